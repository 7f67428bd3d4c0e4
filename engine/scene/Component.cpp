/*
 * Gives components their class name, enabled state and removal. The name comes from the runtime
 * type unless one is already stored; state changes and destruction are handed to the scene.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/scene/Scene.h"

namespace eng {

namespace {

// "ns::Outer::Name" -> "Name"; template arguments are kept.
std::string UnqualifiedName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Searching back from the first "<" skips any "::" inside template arguments: "ns::Box<a::B>"
    // gives "Box<a::B>".
    std::size_t cut = full.find('<');
    std::size_t colon = full.rfind("::", cut);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

Component::~Component() = default;

NodeRef Component::nodeRef() const { return NodeRef(node_); }

const std::string& Component::ClassName() const {
    if (registeredName_.empty()) registeredName_ = UnqualifiedName(typeid(*this));
    return registeredName_;
}

void Component::SetEnabled(bool enabled) {
    // Unchanged values return early, so SyncComponent runs only on a real change, once enabled_
    // holds the new value.
    if (destroyed_ || enabled_ == enabled) return;
    enabled_ = enabled;
    SceneAccess::SyncComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return !destroyed_ && enabled_ && node_ && node_->ActiveInHierarchy();
}

Component* Component::GetComponent(std::string_view className) const {
    return node_ ? node_->GetComponent(className) : nullptr;
}

void Component::Destroy() { Scene::Destroy(this); }

}  // namespace eng
