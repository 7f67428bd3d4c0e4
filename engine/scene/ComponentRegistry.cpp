/*
 * Keeps one table from class name to factory and makes node scripts from it. Registration fills
 * the table, and Create looks a name up, runs its factory and stamps the result with the
 * registered name.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>

#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/internal/Context.h"

namespace eng {

namespace {

struct Factories {
    // The transparent comparator lets a string_view be looked up without building a std::string
    // first.
    std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
};
// Built on first use, so registrations from other files' statics find it;
// registrations are the program's, so the engine's reset leaves them alone.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    return internal::Slot<Factories>().byName;
}

}  // namespace

// An empty name or an empty factory is refused as well, and a refused call leaves the table
// unchanged.
bool ComponentRegistry::Register(std::string name, Factory factory) {
    if (name.empty() || !factory) return false;
    auto& t = Table();
    if (t.count(name)) return false;
    t.emplace(std::move(name), std::move(factory));
    return true;
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    if (it == t.end()) return nullptr;
    std::unique_ptr<Component> c = it->second();
    // Set only after the factory has returned, so a script's constructor cannot see its registered
    // name yet.
    if (c) c->registeredName_ = it->first;
    return c;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : Table()) out.push_back(name);
    return out;
}

void ComponentRegistry::Unregister(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    if (it != t.end()) t.erase(it);
}

}  // namespace eng
