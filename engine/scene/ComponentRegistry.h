#pragma once
// The registry of node scripts by class name.
//
// Templates name their scripts by class ("type": "MyText"), so every script
// a template may carry must be registered under its name. Two ways:
//
// - `ENG_REGISTER_COMPONENT(ClassName)` in the script's .cpp, at namespace
//   scope outside any namespace. It registers the class while the program's
//   statics are built. A static library member that nothing else refers to
//   is left out by the linker, and its registration with it; the macro
//   therefore also defines `void EngLinkComponent_ClassName()`, an empty
//   function: a library's start-up code can call it (through
//   `ENG_LINK_COMPONENT(ClassName)`) to make sure the member is linked.
//   A script whose class the game's code uses anywhere (GetComponent<T>,
//   AddComponent<T>, a call of one of its functions) is linked anyway.
// - `ComponentRegistry::Register<T>("ClassName")` called at run time, e.g.
//   from a library's registration function.
//
// Registering a name twice keeps the first factory.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Returns false when the name was taken already.
    static bool Register(std::string name, Factory factory);
    template <class T>
    static bool Register(std::string name) {
        return Register(std::move(name), [] { return std::unique_ptr<Component>(new T()); });
    }
    static bool Has(std::string_view name);
    // A new script of that class (its registered name set), or null.
    static std::unique_ptr<Component> Create(std::string_view name);
    // Registered names in sorted order.
    static std::vector<std::string> Names();
    // Forgets one name (tests).
    static void Unregister(std::string_view name);
};

}  // namespace eng

#define ENG_REGISTER_COMPONENT_AS(Type, Name)                                               \
    void EngLinkComponent_##Name() {}                                                      \
    namespace {                                                                            \
    [[maybe_unused]] const bool engComponentRegistered_##Name =                            \
        ::eng::ComponentRegistry::Register<Type>(#Name);                                   \
    }

// Registers class ClassName under the name "ClassName".
#define ENG_REGISTER_COMPONENT(ClassName) ENG_REGISTER_COMPONENT_AS(ClassName, ClassName)

// Makes sure the registration of ClassName, in some library's .cpp, is linked.
#define ENG_LINK_COMPONENT(ClassName)          \
    do {                                       \
        void EngLinkComponent_##ClassName();   \
        EngLinkComponent_##ClassName();        \
    } while (0)
