/*
 * Creates the engine's context on the first call and numbers state types from 0.
 */
#include "engine/internal/Context.h"

namespace eng::internal {

Context& Context::Get() {
    static Context* const context = new Context;
    return *context;
}

std::size_t Context::NextIndex() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace eng::internal
