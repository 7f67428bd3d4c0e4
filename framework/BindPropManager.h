#pragma once
// Per entity and property name, the callbacks that want to hear when that
// property changes. The table knows entities by ID only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/Entity.h"
#include "framework/Singleton.h"

class BindPropManager : public Singleton<BindPropManager> {
public:
    // Entity ID -> property name -> callbacks in binding order, each once.
    std::map<std::int32_t, std::map<std::string, std::vector<CustomCallBackDelelage>>> customCallbackTable;

    void Init() override;

    // Binds unless an equal callback is bound already; with FirstCall the
    // callback is called once at once either way.
    void BindCustomProp(Entity* mObj, const std::string& prop, const CustomCallBackDelelage& callback,
                        bool FirstCall = true);
    void UnBindCustomProp(Entity* player, const std::string& prop, const CustomCallBackDelelage& callback);
    void UnBindCustomProp(std::int32_t ID, const std::string& prop, const CustomCallBackDelelage& callback);
    void UnBindAllCustomProp(std::int32_t ID);
    // Calls every callback bound to (gobj's ID, prop), in binding order.
    void CallBackCustomProp(Entity* gobj, const std::string& prop);
    void Clear();
};
