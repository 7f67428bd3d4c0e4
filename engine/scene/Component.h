#pragma once
// Node scripts.
//
// A node script derives from `Component` and overrides the lifecycle calls it
// needs. The engine calls them in this order (docs/engine.md has the rules):
//
//   Awake      once, the first time the node is active in hierarchy (right
//              away when the script is added to an active node)
//   OnEnable   each time the script becomes live: node active in hierarchy
//              and the script's own enabled flag set (right after Awake)
//   Start      once, in the frame's script phase before its first Update
//   Update     every frame while live
//   OnDisable  each time it stops being live (also before OnDestroy)
//   OnDestroy  once, when the script or its node is destroyed, if it woke
//
// Scripts are attached by class name through the registry (see
// ComponentRegistry.h, ENG_REGISTER_COMPONENT) or by type with
// Node::AddComponent<T>(). Template fields reach a script through
// Deserialize, right after construction and before Awake; Serialize gives
// them back when a live node is copied or written out as a template.
//
// Components derive from Tracked: a callback bound to a script does nothing
// once the script has been freed.
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"

namespace eng {

class Node;
class NodeRef;

// What a script means to the renderer, so the snapshot's walk needs no
// dynamic casts (set by the engine's drawing-related scripts; derived
// classes inherit it).
enum class DrawKind : unsigned char {
    None, Animator, RectTransform, Canvas, RectMask, Image, RawImage, Text, Mesh, Sprite, Particles,
};

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The node this script is attached to (null before attachment). Stays
    // valid until the end of the frame in which the node is destroyed.
    Node* node() const { return node_; }
    NodeRef nodeRef() const;
    // The unqualified class name ("GameManager"): the registered name when
    // the script was made by name, else its C++ class name.
    const std::string& ClassName() const;

    // The script's own switch; a disabled script gets no Update.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Live: not destroyed, node active in hierarchy and enabled.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    bool IsAwake() const { return awoken_; }
    bool IsStarted() const { return started_; }
    DrawKind drawKind() const { return drawKind_; }

    // Convenience lookups on the script's own node.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    Component* GetComponent(std::string_view className) const;

    // Destroys this script alone (OnDisable, OnDestroy, detached at once,
    // freed at the end of the frame).
    void Destroy();

    // ---- lifecycle, overridden by scripts
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void OnDestroy() {}

    // ---- template fields
    // Reads the fields of a template entry (an object; "type" and "enabled"
    // are the engine's and are present too). Called before Awake.
    virtual void Deserialize(const Json& fields) { (void)fields; }
    // The fields to write into a template entry: an object (none means no
    // fields). The engine adds "type" and, for a disabled script, "enabled".
    virtual Json Serialize() const { return nullptr; }

protected:
    DrawKind drawKind_ = DrawKind::None;

private:
    friend class Node;
    friend class Scene;
    friend struct SceneAccess;
    friend class ComponentRegistry;

    Node* node_ = nullptr;
    mutable std::string registeredName_;  // the class name, filled on first use
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace eng

#include "engine/scene/Node.h"

namespace eng {

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_ ? node_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace eng
