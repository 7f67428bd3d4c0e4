/*
 * Keeps two sets of JSON values, one written through to the save file and one held in memory on
 * the role entity. The plain getters, setters and adders pass to their Base forms, and both kinds
 * of write end in Announce, which tells BindPropManager the key. Stored writes made before Init
 * collect in tempProp, and Init lays them over what it reads from the file.
 */
#include "framework/RoleData.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "framework/BindPropManager.h"
#include "framework/CHelper.h"
#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/SC.h"

namespace {

// A value's text read as a single-precision number; 0 when it is none.
float AsFloat(const eng::Json& value) {
    if (eng::IsMissing(value)) return 0.0f;
    std::string text = value->IsString() ? value->AsString() : eng::JsonText(value);
    float result = 0.0f;
    // Only the leading part has to be a number: "12abc" gives 12, while "+5", " 5" and "true" give
    // 0, as does a number beyond the float range.
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    return parsed.ec == std::errc() ? result : 0.0f;
}

// A sum that is no finite number ("nan" or "inf" stored, or beyond the
// float range) would be written as JSON null: it becomes 0, with a warning.
float FiniteSum(const std::string& key, float sum) {
    if (std::isfinite(sum)) return sum;
    eng::Log::Warning("AddRoleData: \"" + key + "\" is no finite number; 0 is stored");
    return 0.0f;
}

}  // namespace

void RoleData::Init() {
    if (auto* entities = SC::GetC<EntityManager>()) entity = entities->GetMe();
    if (entity) {
        if (!entity->customProp) entity->customProp = eng::JsonValue::Object();
        // Both members refer to one object, so the entity's existing custom properties become the
        // temporary values.
        customProp = entity->customProp;
    } else if (!customProp) {
        // Without a role entity the temporary values live in an object of their own, and one that
        // already exists is kept.
        customProp = eng::JsonValue::Object();
    }
    storeProp = CHelper::ReadJson();
    // Early writes go in after the file is read, so they win over saved values under the same key.
    for (const auto& [key, value] : tempProp->Members()) storeProp = CHelper::AddJsonValue(storeProp, key, value);
    CHelper::StoreJsonStr(storeProp->Dump());
}

void RoleData::Announce(const std::string& key) {
    // Without a registered BindPropManager the write still stands but nobody is told.
    if (auto* binds = SC::GetC<BindPropManager>()) binds->CallBackCustomProp(entity, key);
}

eng::Json RoleData::GetRoleData(const std::string& key, eng::Json defaultValue) {
    return GetRoleDataBase(key, std::move(defaultValue));
}

eng::Json RoleData::GetRoleDataBase(const std::string& key, eng::Json defaultValue) {
    return CHelper::GetJsonValue(storeProp, key, std::move(defaultValue));
}

void RoleData::SetRoleData(const std::string& key, eng::Json value, bool noCall) {
    SetRoleDataBase(key, std::move(value), noCall);
}

void RoleData::SetRoleDataBase(const std::string& key, eng::Json value, bool noCall) {
    // Until Init has read the file, a write is only collected: nothing is saved or announced,
    // whatever noCall says.
    if (!storeProp) {
        tempProp = CHelper::AddJsonValue(tempProp, key, std::move(value));
        return;
    }
    storeProp = CHelper::AddJsonValue(storeProp, key, std::move(value));
    // A failed write is logged there; the value in memory stays as written
    // and the next stored write rewrites the whole file.
    CHelper::StoreJsonStr(storeProp->Dump());
    // Announced last, so a listener that reads the key back gets the new value.
    if (!noCall) Announce(key);
}

void RoleData::AddRoleData(const std::string& key, float value, bool nocallback) {
    float sum = FiniteSum(key, AsFloat(GetRoleData(key)) + value);
    SetRoleDataBase(key, CHelper::FloatNumber(sum), nocallback);
}

eng::Json RoleData::GetRoleTempData(const std::string& key, eng::Json defaultValue) {
    return GetRoleTempDataBase(key, std::move(defaultValue));
}

eng::Json RoleData::GetRoleTempDataBase(const std::string& key, eng::Json defaultValue) {
    return CHelper::GetJsonValue(customProp, key, std::move(defaultValue));
}

void RoleData::SetRoleTempData(const std::string& key, eng::Json value, bool nocallback) {
    SetRoleTempDataBase(key, std::move(value), nocallback);
}

void RoleData::SetRoleTempDataBase(const std::string& key, eng::Json value, bool nocallback) {
    // Either branch of Init leaves customProp set, so the write below has an object to go to.
    if (!customProp) Init();
    customProp = CHelper::AddJsonValue(customProp, key, std::move(value));
    if (!nocallback) Announce(key);
}

void RoleData::AddRoleTempData(const std::string& key, float value, bool nocallback) {
    AddRoleTempDataBase(key, value, nocallback);
}

void RoleData::AddRoleTempDataBase(const std::string& key, float value, bool nocallback) {
    // A missing value counts as 0, and a stored text "10" plus 2.5 becomes the number 12.5. Single
    // precision limits large sums: 16777216 plus 1 stays 16777216.
    float sum = FiniteSum(key, AsFloat(GetRoleTempData(key)) + value);
    SetRoleTempDataBase(key, CHelper::FloatNumber(sum), nocallback);
}
