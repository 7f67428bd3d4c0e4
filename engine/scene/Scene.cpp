/*
 * Keeps the node tree and the scripts on it in step. Attaching a tree recomputes its activation
 * flags from the top down, then gives scripts Awake, OnEnable or OnDisable. Destruction has two
 * stages: things are marked and get their last calls at once, then wait in the dead lists of the
 * shared SceneState until FlushDestroyed frees them outside a frame. Callbacks may change the
 * scene, so loops walk lists of raw pointers, test the destroyed flags again, and rely on that
 * delayed freeing.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/internal/SceneState.h"
#include "engine/internal/Context.h"

namespace eng {

namespace detail {

SceneState& State() {
    // Never freed: scripts freed at program exit must not find it gone.
    return internal::Slot<SceneState>();
}

// The list that holds node's owning pointer, or null for a node that was created detached or has
// been taken out.
std::vector<std::shared_ptr<Node>>* SiblingList(const Node* node) {
    if (node->parent_) return &node->parent_->children_;
    if (node->inRoots_) return &State().roots;
    return nullptr;
}

std::shared_ptr<Node> Detach(Node* node) {
    std::shared_ptr<Node> self;
    if (auto* list = SiblingList(node)) {
        auto it = std::find_if(list->begin(), list->end(), [node](const auto& p) { return p.get() == node; });
        if (it != list->end()) {
            // Copied out before the erase, since the list may hold the last owner and node would
            // be freed here.
            self = *it;
            list->erase(it);
        }
    }
    if (!self) self = node->shared_from_this();
    node->parent_ = nullptr;
    node->inRoots_ = false;
    return self;
}

}  // namespace detail

namespace {

void CollectPreOrder(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* c : node->Children()) CollectPreOrder(c, out);
}

}  // namespace

// ---- SceneAccess

std::shared_ptr<Node> SceneAccess::CreateDetached(std::string name) {
    return std::shared_ptr<Node>(new Node(std::move(name)));
}

bool SceneAccess::AttachTree(const std::shared_ptr<Node>& tree, Node* parent) {
    if (!tree || tree->destroyed_) return false;
    if (parent && parent->destroyed_) return false;
    // Leaving the old list first keeps a moved tree from being listed twice.
    detail::Detach(tree.get());
    if (parent) {
        tree->parent_ = parent;
        parent->children_.push_back(tree);
    } else {
        tree->inRoots_ = true;
        detail::State().roots.push_back(tree);
    }
    Sync(tree.get());
    return true;
}

void SceneAccess::SyncComponent(Component* c) {
    if (!c || c->destroyed_ || !c->node_) return;
    Node* n = c->node_;
    bool active = n->ActiveInHierarchy();
    if (active && !c->awoken_) {
        // Set before the call, so a nested sync from inside Awake cannot wake the script twice.
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_) return;
        // Awake may have switched the node off. Then want is false while live_ is still false, and
        // neither OnEnable nor OnDisable is called.
        active = n->ActiveInHierarchy();
    }
    bool want = active && c->enabled_;
    if (want && !c->live_) {
        // live_ flips before the callback, here and below, so a nested sync sees the new state and
        // does not repeat the call.
        c->live_ = true;
        c->OnEnable();
    } else if (!want && c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
}

void SceneAccess::Sync(Node* subtree) {
    if (!subtree) return;
    std::vector<Node*> nodes;
    CollectPreOrder(subtree, nodes);
    // Activation first, for the whole subtree (parents before children), so
    // a script waking below sees every node's final state.
    for (Node* n : nodes) {
        // Pre-order means a parent inside the subtree already has its new flag. A parentless node
        // is active only when it is in the roots, which keeps detached trees asleep.
        const Node* p = n->parent_;
        n->activeInHierarchy_ =
            n->activeSelf_ && !n->destroyed_ && (p ? p->activeInHierarchy_ && !p->destroyed_ : n->inRoots_);
    }
    for (Node* n : nodes) {
        if (n->destroyed_) continue;
        for (Component* c : n->Components()) SyncComponent(c);
    }
}

void SceneAccess::CollectLive(const Node* n, std::vector<Component*>& out) {
    // An inactive node has no active descendants, so the whole branch is skipped.
    if (!n->ActiveInHierarchy()) return;
    for (const auto& c : n->components_)
        if (c->live_) out.push_back(c.get());
    for (const auto& child : n->children_) CollectLive(child.get(), out);
}

void SceneAccess::RunScripts(float dt) {
    // The frame's script list: a snapshot, so scripts made or woken during
    // the phase wait for the next frame. Not reentrant (a frame never is).
    std::vector<Component*>& scripts = detail::State().frameScripts;
    scripts.clear();
    for (const auto& root : detail::State().roots) CollectLive(root.get(), scripts);
    for (Component* c : scripts) {
        if (c->destroyed_ || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->Start();
    }
    for (Component* c : scripts) {
        // A script disabled during the Start pass and enabled again later in it is live but not
        // started, so its Update waits for a frame that has run its Start.
        if (c->destroyed_ || !c->live_ || !c->started_) continue;
        c->Update(dt);
    }
}

void SceneAccess::SetInFrame(bool inFrame) { detail::State().inFrame = inFrame; }

// ---- Scene

Node* Scene::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    // "Canvas/GUIParent" splits into "Canvas" and "GUIParent". Without a slash, substr takes the
    // whole path and rest stays empty.
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Node* root : Roots()) {
        if (root->Name() != first) continue;
        if (Node* found = root->Find(rest)) return found;
    }
    if (slash == std::string_view::npos) {
        for (Node* n : AllNodes())
            if (n->Name() == first) return n;
    }
    return nullptr;
}

std::vector<Node*> Scene::Roots() {
    std::vector<Node*> out;
    for (const auto& r : detail::State().roots) out.push_back(r.get());
    return out;
}

std::vector<Node*> Scene::AllNodes() {
    std::vector<Node*> out;
    for (Node* r : Roots()) CollectPreOrder(r, out);
    return out;
}

void Scene::ForEachNode(const std::function<void(Node*)>& fn) {
    if (!fn) return;
    std::vector<Node*> nodes = AllNodes();
    // Keep every node alive for the walk even when fn destroys some.
    for (Node* n : nodes)
        if (!n->IsDestroyed()) fn(n);
}

void SceneAccess::FinishComponent(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;  // from here on no other call reaches it
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    // OnDestroy pairs with Awake: a script that never woke gets no last call.
    if (c->awoken_) c->OnDestroy();
    c->EndLife();  // its bound callbacks go quiet now, not when it is freed
}

void Scene::Destroy(Node* node) {
    if (!node || node->destroyed_) return;
    std::vector<Node*> nodes;
    CollectPreOrder(node, nodes);
    auto owner = detail::Detach(node);
    // The dead list takes ownership before any callback runs, so the subtree outlives them.
    detail::State().deadNodes.push_back(owner);
    // The whole subtree is marked before the first callback, so one that destroys another node of
    // it returns early.
    for (Node* n : nodes) n->destroyed_ = true;
    for (Node* n : nodes) {
        for (Component* c : n->Components()) SceneAccess::FinishComponent(c);
    }
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    SceneAccess::FinishComponent(component);
    Node* n = component->node_;
    if (!n || n->destroyed_) return;  // freed with its node
    auto& list = n->components_;
    // Searched only after the callbacks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    // The script moves to the dead list instead of being freed, as one of its own methods may
    // still be running.
    detail::State().deadComponents.push_back(std::move(*it));
    list.erase(it);
}

void Scene::FlushDestroyed() {
    auto& s = detail::State();
    if (s.inFrame) return;
    // Freeing may run destructors that destroy more; repeat until quiet.
    while (!s.deadNodes.empty() || !s.deadComponents.empty()) {
        // Moved to locals because destructors may add to the shared lists while these are being
        // cleared.
        auto nodes = std::move(s.deadNodes);
        auto comps = std::move(s.deadComponents);
        s.deadNodes.clear();
        s.deadComponents.clear();
        comps.clear();
        nodes.clear();
    }
}

std::size_t Scene::PendingFreeCount() {
    auto& s = detail::State();
    // A destroyed subtree counts once, whatever its size, since only its top node is listed.
    return s.deadNodes.size() + s.deadComponents.size();
}

void Scene::Reset() {
    auto& s = detail::State();
    for (Node* n : AllNodes()) {
        // Flags are set directly because FinishComponent would call OnDisable and OnDestroy.
        n->destroyed_ = true;
        for (auto& c : n->components_) {
            c->destroyed_ = true;
            c->live_ = false;
            c->EndLife();
        }
    }
    auto roots = std::move(s.roots);
    s.roots.clear();
    for (auto& r : roots) {
        r->inRoots_ = false;
        s.deadNodes.push_back(std::move(r));
    }
    FlushDestroyed();
}

}  // namespace eng
