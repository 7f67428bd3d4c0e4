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
        std::string key = sc_detail::ClassName(typeid(T));
        if (sSingleClassDic.count(key)) return;
        auto service = std::make_unique<T>();
        service->Init();
        sSingleClassDic.emplace(key, std::move(service));
    }

    template <class T>
    static T* GetC() {
        auto it = sSingleClassDic.find(sc_detail::ClassName(typeid(T)));
        return it == sSingleClassDic.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    static void BtnInteractable(bool interactable) { Btn_Interactable = interactable; }
    static bool BtnIsInteractable() { return Btn_Interactable; }

    // Empties the registry and resets the statics; for tests only.
    static void ResetForTests();
};
