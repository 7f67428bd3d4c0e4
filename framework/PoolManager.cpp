/*
 * Pool operations that do not depend on the object type, kept out of the header's templates.
 */
#include "framework/PoolManager.h"

#include "engine/core/Log.h"

void PoolManager::Init() { mPool.clear(); }

bool PoolManager::HasOne(const std::string& className) const {
    auto it = mPool.find(className);
    // GetClass leaves an emptied list under its key, so finding the key is not enough.
    return it != mPool.end() && !it->second.empty();
}

void PoolManager::WrongClass(const std::string& className) {
    eng::Log::Warning("PoolManager: the oldest object pooled under " + className +
                      " is of another class than the one asked for");
}
