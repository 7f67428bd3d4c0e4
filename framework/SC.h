#pragma once
// The service registry: creates each service once, in a fixed order at
// start-up, and hands it out by class.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "framework/Singleton.h"

class GameManager;

namespace sc_detail {
// The unqualified class name of T ("MapManager").
std::string ClassName(const std::type_info& type);
}

class SC {
public:
    // The node script on "Canvas" whose creation started the program.
    static inline ::GameManager* GameManager = nullptr;
    // Registered services by class name; the registry only grows.
    static inline std::map<std::string, std::unique_ptr<SingletonBase>> sSingleClassDic;
    // The shared button lock: true means the game's buttons ignore clicks.
    static inline bool Btn_Interactable = false;

    // The start-up sequence; called once by GameManager when it is created.
    static void Init(::GameManager* gameManager);

    // Registers T unless it is registered already: constructs it, runs its
    // Init, and only then adds it, so GetC<T>() is null during T's Init.
    template <class T>
    static void InitClass() {
        const std::string& key = KeyOf<T>();
        if (sSingleClassDic.count(key)) return;
        auto service = std::make_unique<T>();
        service->Init();
        sSingleClassDic.emplace(key, std::move(service));
    }

    // The registered instance of T; null when T is not registered. Keys are
    // unqualified class names, so a service of another class that happens
    // to share T's name is not handed out as a T.
    template <class T>
    static T* GetC() {
        auto it = sSingleClassDic.find(KeyOf<T>());
        return it == sSingleClassDic.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    static void BtnInteractable(bool interactable) { Btn_Interactable = interactable; }
    static bool BtnIsInteractable() { return Btn_Interactable; }

    // Empties the registry and resets the statics; for tests only.
    static void ResetForTests();

private:
    // The registry key of T, its class name, worked out once.
    template <class T>
    static const std::string& KeyOf() {
        static const std::string key = sc_detail::ClassName(typeid(T));
        return key;
    }
};
