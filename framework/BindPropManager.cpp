/*
 * Keeps lists of callbacks by entity ID and property name, and runs a list when that property is
 * reported as changed. Binding creates the nested map entries on demand, and unbinding a callback
 * removes the entries it leaves empty. A live binding stays until it is unbound, its ID is wiped
 * with UnBindAllCustomProp, or Init or Clear empties the table.
 */
#include "framework/BindPropManager.h"

#include <algorithm>

void BindPropManager::Init() { customCallbackTable.clear(); }

void BindPropManager::BindCustomProp(Entity* mObj, const std::string& prop, const CustomCallBackDelelage& callback,
                                     bool FirstCall) {
    if (!mObj || !callback || prop.empty()) return;
    auto& list = customCallbackTable[mObj->ID][prop];
    eng::EraseDead(list);
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
    if (FirstCall) {
        // The copy keeps the callable intact if the caller's reference points into storage that
        // the call itself changes, such as a list in this table.
        CustomCallBackDelelage call = callback;
        call(mObj);
    }
}

void BindPropManager::UnBindCustomProp(Entity* player, const std::string& prop,
                                       const CustomCallBackDelelage& callback) {
    if (!player) return;
    UnBindCustomProp(player->ID, prop, callback);
}

void BindPropManager::UnBindCustomProp(std::int32_t ID, const std::string& prop,
                                       const CustomCallBackDelelage& callback) {
    auto byId = customCallbackTable.find(ID);
    if (byId == customCallbackTable.end()) return;
    auto byName = byId->second.find(prop);
    if (byName == byId->second.end()) return;
    auto& list = byName->second;
    eng::EraseDead(list);
    auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end()) list.erase(it);
    // The erase destroys the vector that list refers to, so list must not be used after it.
    if (list.empty()) byId->second.erase(byName);
    if (byId->second.empty()) customCallbackTable.erase(byId);
}

void BindPropManager::UnBindAllCustomProp(std::int32_t ID) { customCallbackTable.erase(ID); }

void BindPropManager::CallBackCustomProp(Entity* gobj, const std::string& prop) {
    if (!gobj) return;
    // Callbacks may bind and unbind while we walk, so the list is looked up
    // again before each step and the callback copied out before the call.
    // A callback whose object is gone is dropped on the way.
    for (std::size_t i = 0;;) {
        auto byId = customCallbackTable.find(gobj->ID);
        if (byId == customCallbackTable.end()) return;
        auto byName = byId->second.find(prop);
        // The size is read afresh each round, so a list shortened by a callback ends the walk in
        // time, and a callback bound during the walk is still reached.
        if (byName == byId->second.end() || i >= byName->second.size()) return;
        CustomCallBackDelelage call = byName->second[i];
        if (call.Dead()) {
            // The index stays put because the next callback slides into this slot: with a dead one
            // and then B at i = 0, the next round calls B at 0.
            byName->second.erase(byName->second.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        call(gobj);
        ++i;
    }
}

void BindPropManager::Clear() { customCallbackTable.clear(); }
