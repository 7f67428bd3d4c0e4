/*
 * Implements the scene tree: handles, child lists, activation, transforms and the attaching of
 * scripts. The shared pointers in a parent's child list or in the root list own the nodes, while
 * parent_ is a plain back pointer. World transforms are not cached but worked out on each call by
 * climbing the parents. A change of parent or of the active flag ends in SceneAccess::Sync, which
 * keeps activeInHierarchy_ up to date.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/internal/SceneState.h"

namespace eng {

NodeRef::NodeRef(Node* node) {
    if (node) node_ = node->weak_from_this();
}

NodeRef::NodeRef(const Node* node) {
    // const_pointer_cast takes a shared_ptr, so the weak pointer is locked for the cast.
    if (node) node_ = std::const_pointer_cast<Node>(node->weak_from_this().lock());
}

Node* NodeRef::Get() const {
    auto p = node_.lock();
    // A destroyed node's memory lives on until the frame ends, so a successful lock alone does not
    // mean the node is still in use.
    return p && !p->IsDestroyed() ? p.get() : nullptr;
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
    auto node = SceneAccess::CreateDetached(std::move(name));
    if (parent && parent->destroyed_) {
        Log::Warning("Node::Create: parent " + parent->name_ + " is destroyed; " + node->name_ +
                     " goes to the scene root");
        parent = nullptr;
    }
    SceneAccess::AttachTree(node, parent);
    return node.get();
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Node::SetLayer: layer " + std::to_string(layer) + " of " + name_ + " is outside 0..31");
        return;
    }
    layer_ = layer;
}

Node* Node::Root() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n);
}

Node* Node::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (destroyed_) return;
    // Asking for the current parent does nothing, not even a move to the last place. A null parent
    // counts as current only if the node is in the root list, so a detached node can still be put
    // there.
    if (parent == parent_ && (parent || inRoots_)) return;
    if (parent && parent->destroyed_) {
        Log::Warning("Node::SetParent: " + name_ + " cannot go under the destroyed node " + parent->name_);
        return;
    }
    // IsChildOf is true for the node itself, so this also refuses making a node its own parent.
    // Either case would close a loop and the climbs through parent_ would never end.
    if (parent && parent->IsChildOf(this)) {
        Log::Warning("Node::SetParent: " + name_ + " cannot go under its own descendant " + parent->name_);
        return;
    }
    // Read before detaching, since these values depend on the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    // Holds the node alive while it is in neither list.
    std::shared_ptr<Node> self = detail::Detach(this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self);
    } else {
        detail::State().roots.push_back(self);
        inRoots_ = true;
    }
    // The setters below convert through parent_, so they must run after the new parent is in
    // place.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->LossyScale() : Vector3::one();
        // Dividing by the parent's scale undoes it: world scale 6 under a parent scale of 2 gives
        // local 3. A zero axis cannot be undone, so the world value is stored there as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last, so that scripts woken or disabled by the move find the final parent and
    // transform.
    SceneAccess::Sync(this);
}

int Node::GetSiblingIndex() const {
    const auto* list = detail::SiblingList(this);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto* list = detail::SiblingList(this);
    if (!list || list->empty()) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    // This copy keeps the node alive, as erase drops the list's own pointer.
    std::shared_ptr<Node> self = *it;
    list->erase(it);
    // Clamped after the erase, when the list is one shorter, so the index is the final position:
    // in A, B, C, moving A to 1 gives B, A, C, and a huge index becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(pos, slash - pos);
        // Empty parts are skipped, so "A//B" and "/A/B" both mean "A/B", still relative to this
        // node. There is no backtracking: if the first "A" has no "B", the result is null even if
        // a later "A" has one.
        if (!part.empty()) {
            n = n->FindChild(part);
            if (!n) return nullptr;
        }
        pos = slash + 1;
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    std::string out = name_;
    for (const Node* n = parent_; n; n = n->parent_) out = n->name_ + "/" + out;
    return out;
}

void Node::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    SceneAccess::Sync(this);
}

Matrix4x4 Node::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Node::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Node::Position() const {
    // localPosition_ is expressed in the parent's space, so the parent's matrix applies and not
    // this node's own.
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Node::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(world) : world;
}

Quaternion Node::Rotation() const {
    return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Node::SetRotation(Quaternion world) {
    // Solves world = parent * local for local; normalizing keeps rounding errors from building up
    // in the stored rotation.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->Rotation()) * world).Normalized() : world.Normalized();
}

Vector3 Node::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Node::TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }

Vector3 Node::InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint3x4(world); }

Vector3 Node::TransformDirection(Vector3 local) const { return Rotation() * local; }

// Goes through the rotation alone, so unlike InverseTransformPoint it ignores position and scale.
Vector3 Node::InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

Component* Node::AddComponent(std::string_view className) {
    if (destroyed_) return nullptr;
    auto c = ComponentRegistry::Create(className);
    if (!c) {
        Log::Warning("AddComponent: no node script class named " + std::string(className));
        return nullptr;
    }
    return Attach(std::move(c));
}

Component* Node::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry are set before SyncComponent, because Awake may run
    // there and look up its node or other scripts. The raw pointer stays good when the list grows,
    // as only the unique_ptr moves.
    raw->node_ = this;
    components_.push_back(std::move(component));
    SceneAccess::SyncComponent(raw);
    return raw;
}

Component* Node::GetComponent(std::string_view className) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->ClassName() == className) return c.get();
    return nullptr;
}

std::vector<Component*> Node::Components() const {
    std::vector<Component*> out;
    for (const auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

void Node::Destroy() { Scene::Destroy(this); }

}  // namespace eng
