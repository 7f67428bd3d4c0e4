#pragma once
// Template-bound actions: a template binds a widget's event to a method of a
// script on another node by name, so screens can be wired in data.
//
// A script class makes methods callable by name with
//   ENG_REGISTER_ACTION(ClassName, MethodName)
// in its .cpp, at global scope (like ENG_REGISTER_COMPONENT); the method
// takes nothing, or one `const eng::Json&` (the binding's "arg").
//
// A binding (template JSON, e.g. a Button's "onClick" list):
//   {"target": "../../Panel", "type": "VandrelGameGUI", "method": "OnHint", "arg": 3}
// - "target": the node, a path from the bound widget's node: "" (the node
//   itself), child names joined by "/", ".." for a parent; a leading "/"
//   starts from the scene root (Scene::Find). Looked up at each call, so a
//   target made later is found and a destroyed one is not.
// - "type": the script class on the target (its ClassName), "method" the
//   registered method, "arg" optional.
// A call whose target, script or method cannot be found does nothing and
// logs a warning once per binding.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

class Component;
class Node;

class ActionRegistry {
public:
    using Method = void (*)(Component* target, const Json& arg);
    // Registers a method of a class by name; a second registration of the
    // same pair keeps the first.
    static void Register(std::string_view className, std::string_view method, Method fn);
    // The method, or null.
    static Method Find(std::string_view className, std::string_view method);
    // Every method name registered for a class, in registration order.
    static std::vector<std::string> MethodsOf(std::string_view className);
};

struct BoundAction {
    std::string target;
    std::string type;
    std::string method;
    Json arg;
    mutable bool warned = false;

    // False when json is not an object naming a "type" and a "method".
    static bool FromJson(const Json& json, BoundAction* out);
    Json ToJson() const;
    // Calls the method on the target found from `from`; false (nothing
    // done) when the target, its script or the method is missing.
    bool Invoke(const Node* from) const;
};

// The node at a binding path from `from` (see above), or null.
Node* FindByActionPath(const Node* from, std::string_view path);

namespace detail {
template <class C>
void CallAction(C* c, void (C::*m)(), const Json&) { (c->*m)(); }
template <class C>
void CallAction(C* c, void (C::*m)(const Json&), const Json& arg) { (c->*m)(arg); }
struct ActionRegistrar {
    ActionRegistrar(const char* className, const char* method, ActionRegistry::Method fn) {
        ActionRegistry::Register(className, method, fn);
    }
};
}  // namespace detail

}  // namespace eng

#define ENG_ACTION_CONCAT2(a, b) a##b
#define ENG_ACTION_CONCAT(a, b) ENG_ACTION_CONCAT2(a, b)
#define ENG_REGISTER_ACTION(ClassName, MethodName)                                                      \
    static ::eng::detail::ActionRegistrar ENG_ACTION_CONCAT(engActionRegistrar_, __LINE__)(            \
        #ClassName, #MethodName, [](::eng::Component* c, const ::eng::Json& a) {                       \
            ::eng::detail::CallAction(static_cast<ClassName*>(c), &ClassName::MethodName, a);          \
        })
