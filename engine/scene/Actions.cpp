/*
 * Turns names held in data into calls on scripts. Registration fills a table of functions by class
 * and method; a binding read from JSON keeps only strings and an argument, and each Invoke
 * resolves node, component and function afresh before calling. No result of a lookup is kept, so
 * nodes may come and go between calls.
 */
#include "engine/scene/Actions.h"

#include <map>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/internal/Context.h"

namespace eng {
namespace {

// std::less<> lets Find and MethodsOf look up a string_view without building a std::string.
struct Registry {
    // class name -> (method name, function), in registration order
    std::map<std::string, std::vector<std::pair<std::string, ActionRegistry::Method>>, std::less<>> methods;
};

Registry& R() { return internal::Slot<Registry>(); }

}  // namespace

void ActionRegistry::Register(std::string_view className, std::string_view method, Method fn) {
    if (!fn) return;
    auto& list = R().methods[std::string(className)];
    // Returning on a known name keeps the first function and lists each name once.
    for (const auto& [name, f] : list)
        if (name == method) return;
    list.emplace_back(std::string(method), fn);
}

ActionRegistry::Method ActionRegistry::Find(std::string_view className, std::string_view method) {
    auto it = R().methods.find(className);
    if (it == R().methods.end()) return nullptr;
    for (const auto& [name, f] : it->second)
        if (name == method) return f;
    return nullptr;
}

std::vector<std::string> ActionRegistry::MethodsOf(std::string_view className) {
    std::vector<std::string> out;
    auto it = R().methods.find(className);
    if (it != R().methods.end())
        for (const auto& [name, f] : it->second) out.push_back(name);
    return out;
}

Node* FindByActionPath(const Node* from, std::string_view path) {
    if (!path.empty() && path.front() == '/') return Scene::Find(path);
    if (!from || from->IsDestroyed()) return nullptr;
    const Node* at = from;
    // Takes one segment per turn: "../Panel" goes to the parent, then to its child Panel. Empty
    // segments and "." stay put, so "a//b" equals "a/b" and an empty path yields `from` itself.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") at = at->Parent();
        else at = at->FindChild(part);
        if (!at) return nullptr;
    }
    return at->IsDestroyed() ? nullptr : const_cast<Node*>(at);
}

bool BoundAction::FromJson(const Json& json, BoundAction* out) {
    if (!json || !json->IsObject()) return false;
    // Filled locally so that a failed parse leaves *out untouched; a missing or non-string target
    // stays empty, which means the bound node itself.
    BoundAction a;
    const Json type = json->Get("type"), method = json->Get("method"), target = json->Get("target");
    if (!type || !type->IsString() || !method || !method->IsString()) return false;
    a.type = type->AsString();
    a.method = method->AsString();
    if (target && target->IsString()) a.target = target->AsString();
    a.arg = json->Get("arg");
    *out = std::move(a);
    return true;
}

Json BoundAction::ToJson() const {
    Json o = JsonValue::Object();
    o->Set("target", JsonValue::String(target));
    o->Set("type", JsonValue::String(type));
    o->Set("method", JsonValue::String(method));
    if (arg) o->Set("arg", arg);
    return o;
}

bool BoundAction::Invoke(const Node* from) const {
    Node* node = FindByActionPath(from, target);
    Component* script = node ? node->GetComponent(type) : nullptr;
    ActionRegistry::Method fn = ActionRegistry::Find(type, method);
    if (!node || !script || !fn) {
        // The flag is mutable because Invoke is const, and a later success does not clear it, so a
        // binding that fails every frame logs once.
        if (!warned) {
            warned = true;
            Log::Warning("Action: " + type + "." + method + " on \"" + target + "\" " +
                         (!fn ? "is not registered" : !node ? "finds no node" : "finds no script"));
        }
        return false;
    }
    // The method gets a JSON null value when the binding has no arg.
    fn(script, arg ? arg : JsonValue::Null());
    return true;
}

}  // namespace eng
