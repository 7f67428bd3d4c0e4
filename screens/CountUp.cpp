/*
 * Runs a text widget from the whole number it shows to a new one. Show fixes both ends and Update
 * writes the steps between, finishing with the exact target text rather than a formatted number.
 */
#include "screens/CountUp.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"

namespace screens {

namespace {

std::optional<std::int64_t> Whole(const std::string& text) {
    // Fifteen characters at most keep the value exact as a double too. A leading minus parses, a
    // plus does not.
    if (text.empty() || text.size() > 15) return std::nullopt;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

void CountUp::Show(eng::Text* widget, const std::string& text, bool atOnce) {
    if (!widget || !widget->node()) return;
    eng::Node* node = widget->node();
    CountUp* counter = node->GetComponent<CountUp>();
    if (!counter && !atOnce) counter = node->AddComponent<CountUp>();
    const std::string shown = widget->text;
    if (counter) {
        // Stops a running count first, or the next Update would overwrite text shown at once.
        counter->counting_ = false;
        counter->target_ = text;
    }
    auto from = Whole(shown), to = Whole(text);
    if (atOnce || !counter || !from || !to || *from == *to) {
        widget->text = text;
        return;
    }
    counter->from_ = *from;
    counter->to_ = *to;
    counter->elapsed_ = 0.0f;
    counter->counting_ = true;
}

void CountUp::Update(float dt) {
    eng::Text* widget = counting_ && node() ? node()->GetComponent<eng::Text>() : nullptr;
    if (!widget) return;
    elapsed_ += dt;
    if (elapsed_ >= kCountSeconds) {
        counting_ = false;
        widget->text = target_;
        return;
    }
    const double f = eng::EaseValue(eng::Ease::OutQuad, elapsed_ / kCountSeconds);
    // Halfway in time OutQuad gives 0.75, so 100 to 200 shows 175.
    const auto value = static_cast<std::int64_t>(std::llround(static_cast<double>(from_) + (to_ - from_) * f));
    widget->text = std::to_string(value);
}

}  // namespace screens
