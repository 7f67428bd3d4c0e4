#pragma once
// Creates entities, keeps them by kind, and reads and writes their property
// bags; a property write announces the change to BindPropManager.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "framework/Entity.h"
#include "framework/Singleton.h"

class EntityManager : public Singleton<EntityManager> {
public:
    // Active entities by kind, in the order they were added.
    std::map<EntityType, std::vector<Entity*>> EntityArray;
    // Entities handed back for reuse, by kind.
    std::map<EntityType, std::vector<Entity*>> FreeEntityArray;
    Entity* RoleEntity = nullptr;
    // The ID the next created entity receives; IDs are never reused.
    std::int32_t EntityID = 0;

    void Init() override;

    // The role entity, made by the first call.
    Entity* GetMe();
    Entity* CreateEntity(EntityType tagStr);
    Entity* GetOneEntity(EntityType tag) { return CreateEntity(tag); }
    Entity* GetFreeEntity(EntityType tag);
    void AddEntity(Entity* entity);
    void RemoveEntity(Entity* entity);
    void SetEntityFree(Entity* entity);
    // A copy of the active list of that kind (empty when there is none).
    std::vector<Entity*> GetEntityByTag(EntityType tagStr) const;
    Entity* GetEntityByID(std::int32_t id) const;

    void SetCustomProp(Entity* entity, const std::string& propName, eng::Json propValue, bool callAnyway = false,
                       bool dontCall = false);
    void SetCustomPropWithHead(Entity* entity, const std::string& propName, eng::Json propValue,
                               bool callAnyway = false);
    void SetStoreProp(Entity* entity, const std::string& propName, eng::Json propValue, bool callAnyway = false);
    // Writes propValue (none removes the name) and announces propName unless
    // dontCall; only when the value changed, or always with callAnyway.
    void SetProp(Entity* entity, eng::Json& propJson, const std::string& propName, eng::Json propValue,
                 bool callAnyway = false, bool dontCall = false);

    eng::Json GetCustomProp(Entity* entity, const std::string& propName, eng::Json defaultValue = nullptr) const;
    eng::Json GetStoreProp(Entity* entity, const std::string& propName, eng::Json defaultValue = nullptr) const;
    // The stored value itself (not a copy), or defaultValue when missing.
    eng::Json GetProp(const eng::Json& propJson, const std::string& propName,
                      eng::Json defaultValue = nullptr) const;

    void AddCustomProp(Entity* entity, const std::string& propName, float addValue);
    void AddCustomPropArray(Entity* entity, const std::string& propName, eng::Json propValue);
    void SetEntityDead(Entity* entity, bool dead = true);

    // The change test behind SetProp: true when old and new count as equal.
    static bool SameValue(const eng::Json& oldValue, const eng::Json& newValue);

private:
    static EntityType KindOf(Entity* entity, EntityType whenAbsent);
    // Every entity this service has made; entities are recycled, never freed.
    std::vector<std::unique_ptr<Entity>> mMade;
};
