#pragma once
// Scene nodes.
//
// The scene owns every node: a node lives in its parent's child list, or in
// the scene's root list when it has no parent. Game code keeps `NodeRef`
// handles, never owning pointers; a plain `Node*` is fine for the length of
// a call. Destroying a node detaches it from the scene at once, marks it and
// its subtree destroyed (every NodeRef to them reads null from then on) and
// frees the memory at the end of the frame, so raw pointers taken during the
// frame stay valid until then.
//
// The child order is the drawing order (sibling index 0 is drawn first).
// Transforms: local position, rotation and scale relative to the parent;
// world values are derived through the parents (see docs/engine.md).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Node;
class Component;
class Scene;

namespace detail {
std::shared_ptr<Node> Detach(Node* node);
std::vector<std::shared_ptr<Node>>* SiblingList(const Node* node);
}  // namespace detail

// A handle to a node that reads null once the node is destroyed.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}
    NodeRef(Node* node);  // NOLINT: implicit on purpose
    NodeRef(const Node* node);

    // The node, or null when there is none or it has been destroyed.
    Node* Get() const;
    Node* operator->() const { return Get(); }
    Node& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { node_.reset(); }

    // Identity: the same node (two handles to one destroyed node stay equal).
    friend bool operator==(const NodeRef& a, const NodeRef& b) {
        return !a.node_.owner_before(b.node_) && !b.node_.owner_before(a.node_);
    }
    // True when the handle reads null.
    friend bool operator==(const NodeRef& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const NodeRef& a, const Node* b) { return a == NodeRef(b); }
    // An order by identity, for sets and maps of handles.
    friend bool operator<(const NodeRef& a, const NodeRef& b) { return a.node_.owner_before(b.node_); }

private:
    std::weak_ptr<Node> node_;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    // Creates a node at the scene root or as the last child of `parent`
    // (local position 0, rotation identity, scale 1, active, layer 0).
    static Node* Create(std::string name, Node* parent = nullptr);

    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Layer 0..31; other values are refused with a warning.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    bool IsDestroyed() const { return destroyed_; }
    NodeRef Ref() const { return NodeRef(this); }

    // ---- hierarchy
    Node* Parent() const { return parent_; }
    // The top node of this node's tree.
    Node* Root() const;
    std::size_t ChildCount() const { return children_.size(); }
    // Null outside the list.
    Node* GetChild(std::size_t index) const;
    // A snapshot of the children in order.
    std::vector<Node*> Children() const;
    // Re-parents (null: to the scene root) as the last child. With
    // worldPositionStays the world position, rotation and scale are kept,
    // otherwise the local values are. A parent inside this node's own
    // subtree, or a destroyed parent, is refused with a warning.
    void SetParent(Node* parent, bool worldPositionStays = true);
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
    int GetSiblingIndex() const;
    // Moves within the sibling list; the index is clamped to the list.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at a relative path of child names joined by "/"
    // ("Node/Text"); the first child of each name wins, inactive nodes
    // included; "" gives this node. Null when absent.
    Node* Find(std::string_view path) const;
    // The direct child with that name, or null.
    Node* FindChild(std::string_view name) const;
    // The path from the root, names joined by "/".
    std::string Path() const;

    // ---- activation
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and in the scene. Kept up to
    // date by activation and re-parenting, so asking costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);

    // ---- transform, local
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    // ---- transform, world
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the parents (exact without rotated, skewing parents).
    Vector3 LossyScale() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }

    // ---- node scripts
    // Attaches a script by registered class name; null (and a warning) when
    // no such class is registered or the node is destroyed.
    Component* AddComponent(std::string_view className);
    template <class T>
    T* AddComponent();
    // The first script whose ClassName() is className, or null.
    Component* GetComponent(std::string_view className) const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this node first, then its descendants depth first. Inactive
    // nodes are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This node, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    // A snapshot of the attached scripts in attachment order.
    std::vector<Component*> Components() const;
    // The attached scripts without a copy (for walks that must not
    // allocate): index 0 .. ComponentCount() - 1 in attachment order. A
    // script destroyed alone leaves the list at once; the scripts of a
    // destroyed node stay until it is freed (check IsDestroyed()).
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // Destroys this node and its subtree (see Scene::Destroy).
    void Destroy();

private:
    friend class Scene;
    friend class Component;
    friend struct SceneAccess;
    friend std::shared_ptr<Node> detail::Detach(Node* node);
    friend std::vector<std::shared_ptr<Node>>* detail::SiblingList(const Node* node);
    explicit Node(std::string name);

    Component* Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool inRoots_ = false;  // in the scene's root list
    bool activeInHierarchy_ = false;  // kept by SceneAccess::Sync
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace eng

#include "engine/scene/Component.h"

namespace eng {

template <class T>
T* Node::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "a node script derives from eng::Component");
    if (destroyed_) return nullptr;
    return static_cast<T*>(Attach(std::make_unique<T>()));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (destroyed_) return;
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace eng
