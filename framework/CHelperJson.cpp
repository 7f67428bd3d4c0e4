// CHelper: JSON bag access and lookups in JSON arrays.
#include "engine/scene/Fields.h"

#include "framework/CHelper.h"

// Only a missing value yields the default: a stored false or 0 is present and is returned as it
// is.
eng::Json CHelper::GetJsonValue(const eng::Json& jsonObj, std::string_view prop, eng::Json defaultValue) {
    eng::Json value = eng::JsonGet(jsonObj, prop);
    return value ? value : defaultValue;
}

// When jsonObj is none, the new object is reachable only through the return value, so the caller
// must keep it.
eng::Json CHelper::AddJsonValue(eng::Json jsonObj, std::string_view prop, eng::Json val) {
    if (!jsonObj) jsonObj = eng::JsonValue::Object();
    if (!val)
        jsonObj->Remove(prop);
    else
        jsonObj->Set(prop, std::move(val));
    return jsonObj;
}

eng::Json CHelper::FloatNumber(float value) {
    return eng::JsonValue::Number(eng::fields::Widen(value));
}

eng::Json CHelper::GetDataByID(const eng::Json& jsonArray, const std::string& id) {
    if (!jsonArray || !jsonArray->IsArray()) return nullptr;
    for (const auto& item : jsonArray->Items()) {
        eng::Json itemId = eng::JsonGet(item, "ID");
        if (itemId && itemId->IsString() && itemId->AsString() == id) return item;
    }
    return nullptr;
}

eng::Json CHelper::GetConfigDataFromID(int id, const eng::Json& config) {
    if (!config || !config->IsArray()) return nullptr;
    for (const auto& item : config->Items()) {
        eng::Json itemId = eng::JsonGet(item, "ID");
        // An "ID" stored as text is passed over, the reverse of GetDataByID: 7 and "7" can find
        // different elements.
        if (itemId && itemId->IsNumber() && itemId->AsNumber() == id) return item;
    }
    return nullptr;
}

// Stores nothing, whatever its name: it hands back values, or defaultValue when values is none.
eng::Json CHelper::SetValue(const eng::Json& values, const eng::Json& defaultValue) {
    return values ? values : defaultValue;
}
