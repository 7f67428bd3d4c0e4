/*
 * Keeps entities in two tables by kind, active and free, as plain pointers, while mMade owns the
 * objects, so a pointer stays valid when its entity changes table. The kind itself is the custom
 * property "EntityType", which decides the list an entity is filed under. Property writes end in
 * SetProp, which stores the value and then tells BindPropManager when it counts as changed.
 */
#include "framework/EntityManager.h"

#include <algorithm>

#include "framework/BindPropManager.h"
#include "framework/CHelper.h"
#include "framework/SC.h"

// Only the two lists are emptied: mMade still owns the entities and EntityID goes on counting, so
// pointers handed out earlier stay valid and IDs do not repeat.
void EntityManager::Init() {
    EntityArray.clear();
    FreeEntityArray.clear();
}

Entity* EntityManager::GetMe() {
    if (!RoleEntity) RoleEntity = CreateEntity(EntityType::Role);
    return RoleEntity;
}

// Takes the longest waiting free entity of the kind before making a new one; a recycled one gets a
// fresh ID, so an old ID does not lead to it.
Entity* EntityManager::CreateEntity(EntityType tagStr) {
    Entity* entity = GetFreeEntity(tagStr);
    if (!entity) {
        mMade.push_back(std::make_unique<Entity>());
        entity = mMade.back().get();
    }
    entity->customProp = eng::JsonValue::Object();
    entity->ID = EntityID++;
    // The kind has to be written before AddEntity, which reads it to choose the list. This write
    // is also announced, at a moment when the entity is not yet in EntityArray.
    SetCustomProp(entity, "EntityType", eng::JsonValue::Int(static_cast<std::int32_t>(tagStr)));
    AddEntity(entity);
    return entity;
}

Entity* EntityManager::GetFreeEntity(EntityType tag) {
    auto it = FreeEntityArray.find(tag);
    if (it == FreeEntityArray.end() || it->second.empty()) return nullptr;
    Entity* entity = it->second.front();
    it->second.erase(it->second.begin());
    return entity;
}

EntityType EntityManager::KindOf(Entity* entity, EntityType whenAbsent) {
    eng::Json kind = CHelper::GetJsonValue(entity->customProp, "EntityType");
    if (!kind || !kind->IsNumber()) return whenAbsent;
    return static_cast<EntityType>(static_cast<std::int32_t>(kind->AsInt()));
}

void EntityManager::AddEntity(Entity* entity) {
    if (!entity) return;
    auto& list = EntityArray[KindOf(entity, EntityType::Common)];
    // An entity already listed is not added again, so adding twice is harmless and one removal is
    // enough.
    if (std::find(list.begin(), list.end(), entity) == list.end()) list.push_back(entity);
}

void EntityManager::RemoveEntity(Entity* entity) {
    if (!entity) return;
    auto it = EntityArray.find(KindOf(entity, EntityType::Default));
    if (it == EntityArray.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), entity), list.end());
}

void EntityManager::SetEntityFree(Entity* entity) {
    if (!entity) return;
    // The kind is read before the bags are replaced below, because it lives in customProp and
    // would be lost with it.
    EntityType kind = KindOf(entity, EntityType::Default);
    auto active = EntityArray.find(kind);
    if (active != EntityArray.end()) {
        auto& list = active->second;
        list.erase(std::remove(list.begin(), list.end(), entity), list.end());
    }
    entity->customProp = eng::JsonValue::Object();
    entity->storeProp = eng::JsonValue::Object();
    FreeEntityArray[kind].push_back(entity);
}

// Since the caller gets its own list, it can remove or free entities while walking it.
std::vector<Entity*> EntityManager::GetEntityByTag(EntityType tagStr) const {
    auto it = EntityArray.find(tagStr);
    return it == EntityArray.end() ? std::vector<Entity*>{} : it->second;
}

// Searches the active lists of every kind, so the cost grows with the number of entities; one that
// has been freed is not found.
Entity* EntityManager::GetEntityByID(std::int32_t id) const {
    for (const auto& [kind, list] : EntityArray)
        for (Entity* entity : list)
            if (entity && entity->ID == id) return entity;
    return nullptr;
}

void EntityManager::SetCustomProp(Entity* entity, const std::string& propName, eng::Json propValue,
                                  bool callAnyway, bool dontCall) {
    if (!entity) return;
    SetProp(entity, entity->customProp, propName, std::move(propValue), callAnyway, dontCall);
}

void EntityManager::SetCustomPropWithHead(Entity* entity, const std::string& propName, eng::Json propValue,
                                          bool callAnyway) {
    SetCustomProp(entity, propName, std::move(propValue), callAnyway, false);
}

void EntityManager::SetStoreProp(Entity* entity, const std::string& propName, eng::Json propValue,
                                 bool callAnyway) {
    if (!entity) return;
    SetProp(entity, entity->storeProp, propName, std::move(propValue), callAnyway, false);
}

// A missing value equals only another missing one. Numbers compare by value, so an integer 3 and a
// floating 3.0 are the same, and texts compare by content; for other kinds only the == on the two
// handles decides.
bool EntityManager::SameValue(const eng::Json& oldValue, const eng::Json& newValue) {
    bool oldMissing = eng::IsMissing(oldValue);
    bool newMissing = eng::IsMissing(newValue);
    if (oldMissing || newMissing) return oldMissing && newMissing;
    if (oldValue == newValue) return true;
    if (oldValue->IsNumber() && newValue->IsNumber()) return oldValue->AsNumber() == newValue->AsNumber();
    if (oldValue->IsString() && newValue->IsString()) return oldValue->AsString() == newValue->AsString();
    return false;
}

void EntityManager::SetProp(Entity* entity, eng::Json& propJson, const std::string& propName,
                            eng::Json propValue, bool callAnyway, bool dontCall) {
    if (!entity) return;
    // The old value must be fetched before the write on the next line, or the change test would
    // compare the new value with itself.
    eng::Json oldValue = CHelper::GetJsonValue(propJson, propName);
    propJson = CHelper::AddJsonValue(propJson, propName, propValue);
    if (dontCall) return;
    if (callAnyway || !SameValue(oldValue, propValue)) {
        if (auto* binds = SC::GetC<BindPropManager>()) binds->CallBackCustomProp(entity, propName);
    }
}

eng::Json EntityManager::GetCustomProp(Entity* entity, const std::string& propName, eng::Json defaultValue) const {
    if (!entity) return defaultValue;
    return GetProp(entity->customProp, propName, std::move(defaultValue));
}

eng::Json EntityManager::GetStoreProp(Entity* entity, const std::string& propName, eng::Json defaultValue) const {
    if (!entity) return defaultValue;
    return GetProp(entity->storeProp, propName, std::move(defaultValue));
}

eng::Json EntityManager::GetProp(const eng::Json& propJson, const std::string& propName,
                                 eng::Json defaultValue) const {
    return CHelper::GetJsonValue(propJson, propName, std::move(defaultValue));
}

// A missing value counts as 0, so adding 1.5 gives 1.5 the first time and 3 the second. The sum is
// made in float, and the write follows the usual change test.
void EntityManager::AddCustomProp(Entity* entity, const std::string& propName, float addValue) {
    if (!entity) return;
    eng::Json old = GetCustomProp(entity, propName);
    float sum = static_cast<float>(old ? old->AsNumber() : 0.0) + addValue;
    SetProp(entity, entity->customProp, propName, CHelper::FloatNumber(sum));
}

void EntityManager::AddCustomPropArray(Entity* entity, const std::string& propName, eng::Json propValue) {
    if (!entity) return;
    eng::Json list = GetCustomProp(entity, propName);
    // A missing value, or one that is not an array, gives way to a new array.
    if (!list || !list->IsArray()) list = eng::JsonValue::Array();
    list->Push(std::move(propValue));
    SetCustomProp(entity, propName, list);
}

// Reviving writes false rather than removing the name, so "Dead" stays present in the bag.
void EntityManager::SetEntityDead(Entity* entity, bool dead) {
    SetCustomProp(entity, "Dead", eng::JsonValue::Bool(dead));
}
