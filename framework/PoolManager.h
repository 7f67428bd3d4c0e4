#pragma once
// A pool of plain objects by class name, used to recycle small records (the
// game pools its CallbackItem records under "CallbackItem").
//
// Objects are held as shared pointers; each list keeps its objects oldest
// first and holds an object at most once. An object is handed out as it was
// put in: the taker re-initialises it.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Singleton.h"

class PoolManager : public Singleton<PoolManager> {
public:
    struct PoolEntry {
        std::any object;         // a std::shared_ptr<T>
        const void* identity;    // the object's address, for the once-only test
    };

    std::map<std::string, std::vector<PoolEntry>> mPool;

    void Init() override;

    // Appends item to the list of className unless it is there; none is ignored.
    template <class T>
    void AddItem(const std::string& className, std::shared_ptr<T> item) {
        if (!item) return;
        auto& list = mPool[className];
        for (const PoolEntry& entry : list)
            if (entry.identity == item.get()) return;
        const void* identity = item.get();
        list.push_back(PoolEntry{std::move(item), identity});
    }

    template <class T>
    void AddList(const std::string& className, const std::vector<std::shared_ptr<T>>& cList) {
        for (const auto& item : cList) AddItem(className, item);
    }

    // The list of className exists and is not empty.
    bool HasOne(const std::string& className) const;

    // Removes and returns the oldest object of the list; none when the list is
    // empty. An oldest object of another class than T stays in the pool and
    // none is returned.
    template <class T>
    std::shared_ptr<T> GetClass(const std::string& className) {
        auto it = mPool.find(className);
        if (it == mPool.end() || it->second.empty()) return nullptr;
        auto* object = std::any_cast<std::shared_ptr<T>>(&it->second.front().object);
        if (!object) {
            WrongClass(className);
            return nullptr;
        }
        std::shared_ptr<T> taken = std::move(*object);
        it->second.erase(it->second.begin());
        return taken;
    }

    // GetClass, or a new default-made object when the pool has none.
    template <class T>
    std::shared_ptr<T> CreateClass(const std::string& className) {
        if (auto taken = GetClass<T>(className)) return taken;
        return std::make_shared<T>();
    }

private:
    static void WrongClass(const std::string& className);
};
