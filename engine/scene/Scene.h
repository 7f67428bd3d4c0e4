#pragma once
// The scene: the list of root nodes, lookups by path, destruction.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class Scene {
public:
    // The node at a path of names joined by "/" from a root node:
    // "Canvas/GUIParent". The first root of that name whose path matches
    // wins; inactive nodes are found too. A leading "/" is allowed. A
    // single name that is no root's name is searched depth first through
    // the whole scene. Null when absent.
    static Node* Find(std::string_view path);
    // A snapshot of the root nodes in order.
    static std::vector<Node*> Roots();
    // Every node in the scene, depth first, roots in order.
    static std::vector<Node*> AllNodes();
    // Calls fn for every node depth first (a snapshot is taken first).
    static void ForEachNode(const std::function<void(Node*)>& fn);
    // Every live script of type T in the scene, depth first.
    template <class T>
    static std::vector<T*> FindComponents(bool includeInactive = false) {
        std::vector<T*> out;
        for (Node* root : Roots()) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    // Destroys a node and its subtree: the subtree is detached and marked
    // destroyed at once (NodeRefs read null, it is inactive, no script of
    // it gets another call except the OnDisable and OnDestroy that follow
    // now, depth first); memory is freed at the end of the frame. Null or an
    // already destroyed node: nothing.
    static void Destroy(Node* node);
    // Destroys one script (see Component::Destroy).
    static void Destroy(Component* component);

    // Frees what was destroyed (the frame loop does this at the end of each
    // tick). Does nothing while a frame is running.
    static void FlushDestroyed();
    // Number of nodes and scripts waiting to be freed.
    static std::size_t PendingFreeCount();

    // Removes every node without calling any script and frees them (for
    // tests; inside a frame the freeing waits for its end).
    static void Reset();
};

// The engine's own access to the scene's inner state (frame loop,
// templates); not for game code.
struct SceneAccess {
    // A node in no list: not in the scene (never active in hierarchy) until
    // AttachTree puts it there.
    static std::shared_ptr<Node> CreateDetached(std::string name);
    // Puts a detached tree at the root or under parent (as last child) and
    // wakes its scripts as activation asks. False when parent is destroyed.
    static bool AttachTree(const std::shared_ptr<Node>& tree, Node* parent);
    // Brings every script of the subtree in line with its activation:
    // Awake, OnEnable, OnDisable as needed, depth first.
    static void Sync(Node* subtree);
    static void SyncComponent(Component* component);
    // The last calls of a script being destroyed: OnDisable when live,
    // OnDestroy when it woke; marked destroyed first.
    static void FinishComponent(Component* component);
    // The script phase: every pending Start, then every Update.
    static void RunScripts(float dt);
    static void SetInFrame(bool inFrame);
    // The live scripts of an active subtree, depth first (no copies made).
    static void CollectLive(const Node* node, std::vector<Component*>& out);
};

// Short forms.
inline void Destroy(Node* node) { Scene::Destroy(node); }
inline void Destroy(Component* component) { Scene::Destroy(component); }

}  // namespace eng
