#pragma once
// The device's short vibration. The desktop has none: Vibrate only counts
// the calls (and runs the handler, when one is set).
#include <functional>

namespace eng {

class Vibration {
public:
    static void Vibrate();
    static int Count();
    static void SetHandler(std::function<void()> handler);
    // Count back to 0, handler removed.
    static void Reset();
};

}  // namespace eng
