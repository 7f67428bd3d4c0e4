#pragma once
// A number that counts to its new value. Put on a text widget's node (the
// game screen's gold); Show(text) with a whole number, while the widget
// shows a whole number too, runs the shown number to the new one over
// kCountSeconds (eased, a new whole number each frame); anything else is
// shown at once. A change that arrives while the node is off counts when it
// is shown again.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Text;
}

namespace screens {

class CountUp : public eng::Component {
public:
    static constexpr float kCountSeconds = 0.5f;

    // Counts the widget to `text` (the script is added to its node when
    // missing); shows it at once with `atOnce`.
    static void Show(eng::Text* widget, const std::string& text, bool atOnce = false);

    bool Counting() const { return counting_; }
    void Update(float dt) override;

private:
    std::int64_t from_ = 0, to_ = 0;
    float elapsed_ = 0.0f;
    bool counting_ = false;
    std::string target_;
};

}  // namespace screens
