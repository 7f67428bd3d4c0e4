/*
 * Counts vibration requests and runs the handler if one is set. The count rises first, so a
 * handler that reads Count sees its own call included.
 */
#include "engine/io/Vibration.h"
#include "engine/internal/Context.h"

namespace eng {

namespace {
struct VibrationState {
    int count = 0;
    std::function<void()> handler;
};
VibrationState& V() { return internal::Slot<VibrationState>(); }
}  // namespace

void Vibration::Vibrate() {
    ++V().count;
    if (V().handler) V().handler();
}

int Vibration::Count() { return V().count; }

void Vibration::SetHandler(std::function<void()> handler) { V().handler = std::move(handler); }

void Vibration::Reset() {
    V().count = 0;
    V().handler = nullptr;
}

}  // namespace eng
