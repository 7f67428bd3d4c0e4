#pragma once
// The player's values: stored values, kept across runs in the save file
// "kk.aka", and temporary values, the custom properties of the role entity.
// Every write announces its key on the role entity unless asked not to.
#include <string>
#include <type_traits>

#include "engine/core/Json.h"
#include "framework/Singleton.h"

class Entity;

// A plain value that makes a JSON value: a number, a boolean or a text.
template <class T>
concept PlainJsonValue = !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t> &&
                         !std::is_same_v<std::remove_cvref_t<T>, eng::Json> &&
                         requires(T v) { eng::JsonValue::Of(v); };

class RoleData : public Singleton<RoleData> {
public:
    // The role entity.
    Entity* entity = nullptr;
    // The role entity's own customProp object: the temporary values.
    eng::Json customProp;
    // The stored values; none until the save file has been read.
    eng::Json storeProp;
    // Stored-value writes made before the save file was read.
    eng::Json tempProp = eng::JsonValue::Object();

    // Takes the role entity, reads the save file and writes it back.
    void Init() override;

    eng::Json GetRoleData(const std::string& key, eng::Json defaultValue = nullptr);
    eng::Json GetRoleDataBase(const std::string& key, eng::Json defaultValue = nullptr);
    // Writes a stored value (none removes it), rewrites the save file and
    // announces the key unless noCall.
    void SetRoleData(const std::string& key, eng::Json value, bool noCall = false);
    void SetRoleDataBase(const std::string& key, eng::Json value, bool noCall = false);
    // Adds to a stored number, in single precision.
    void AddRoleData(const std::string& key, float value, bool nocallback = false);

    eng::Json GetRoleTempData(const std::string& key, eng::Json defaultValue = nullptr);
    eng::Json GetRoleTempDataBase(const std::string& key, eng::Json defaultValue = nullptr);
    void SetRoleTempData(const std::string& key, eng::Json value, bool nocallback = false);
    void SetRoleTempDataBase(const std::string& key, eng::Json value, bool nocallback = false);
    void AddRoleTempData(const std::string& key, float value, bool nocallback = false);
    void AddRoleTempDataBase(const std::string& key, float value, bool nocallback = false);

    // Conveniences taking plain values: GetRoleData("Gold", 0),
    // SetRoleData("SoundOff", true).
    template <PlainJsonValue T>
    eng::Json GetRoleData(const std::string& key, T defaultValue) {
        return GetRoleData(key, eng::JsonValue::Of(defaultValue));
    }
    template <PlainJsonValue T>
    void SetRoleData(const std::string& key, T value, bool noCall = false) {
        SetRoleData(key, eng::JsonValue::Of(value), noCall);
    }
    template <PlainJsonValue T>
    eng::Json GetRoleTempData(const std::string& key, T defaultValue) {
        return GetRoleTempData(key, eng::JsonValue::Of(defaultValue));
    }
    template <PlainJsonValue T>
    void SetRoleTempData(const std::string& key, T value, bool nocallback = false) {
        SetRoleTempData(key, eng::JsonValue::Of(value), nocallback);
    }

private:
    void Announce(const std::string& key);
};
