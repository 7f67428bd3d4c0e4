#pragma once
// An object with an ID and two JSON property bags, and the callback that
// hears about a change of one of its properties.
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"

// Kinds of entity the registry can hold; the game uses Role only.
enum class EntityType : std::int32_t {
    Default = 0,
    Role = 1,
    Npc = 2,
    ThirdPlayer = 3,
    Rubbish = 4,
    Monster = 5,
    Partner = 6,
    FuncItem = 7,
    Common = 8,
    Enemy = 9,
    NormalEnemy = 10,
    BossEnemy = 11,
    StaticEnemy = 12,
    TreasureBox = 13,
    Chess = 14,
};

// Where a bound value lives: a custom property of the entity, or a stored
// player value.
enum class PropType : std::int32_t {
    Temporary = 0,
    Forever = 1,
};

class Entity {
public:
    std::int32_t ID = 0;
    eng::Json customProp = eng::JsonValue::Object();
    eng::Json storeProp = eng::JsonValue::Object();
};

// Called with the entity whose property is announced. Callbacks bound to the
// same method of the same object are equal.
using CustomCallBackDelelage = eng::Callback<void(Entity*)>;
