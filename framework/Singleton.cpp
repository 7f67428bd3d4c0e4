#include "framework/Singleton.h"

eng::Json SingletonBase::GetDataByID(const std::string& ID) {
    if (!config || !config->IsArray()) return nullptr;
    for (auto& item : config->Items()) {
        eng::Json id = item ? item->Get("ID") : nullptr;
        // Only a JSON string can match: an "ID" held as a number never does.
        if (id && id->IsString() && id->AsString() == ID) return item;
    }
    return nullptr;
}
