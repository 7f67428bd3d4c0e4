/*
 * Turns named booleans and one current state, each with a running clock, into the pose a node is
 * drawn with. SetBool and Play change them, Update moves the clocks on and fetches clips given by
 * asset name, and Pose reads the result without changing anything. Looks are stored apart and
 * matched by name at evaluation, so a parameter or state may have none. parameterTimes_ follows
 * parameters_ by index, so code that adds, removes or reorders parameters must change both.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace eng {
namespace {

template <class V>
auto FindNamed(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.first == name; });
}
template <class V>
auto FindNamed(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.first == name; });
}

// A value that is not an object, such as a number, gives an empty list, so Deserialize then drops
// the looks it had.
std::vector<std::pair<std::string, AnimatorLook>> ReadLooks(const Json& value) {
    std::vector<std::pair<std::string, AnimatorLook>> looks;
    if (!value || !value->IsObject()) return looks;
    for (const auto& [name, look] : value->Members()) looks.emplace_back(name, AnimatorLook::FromJson(look));
    return looks;
}

Json WriteLooks(const std::vector<std::pair<std::string, AnimatorLook>>& looks) {
    Json out = JsonValue::Object();
    for (const auto& [name, look] : looks) out->Set(name, look.ToJson());
    return out;
}

}  // namespace

// ---- looks

AnimatorLook AnimatorLook::FromJson(const Json& value) {
    AnimatorLook look;
    if (!value || !value->IsObject()) return look;
    fields::Read(value, "offset", &look.offset);
    fields::Read(value, "scale", &look.scale);
    fields::Read(value, "color", &look.color);
    fields::Read(value, "blink", &look.blink);
    fields::Read(value, "duration", &look.duration);
    // A string is only remembered here and Update looks the clip up later; an inline object is
    // parsed at once and leaves clipName empty.
    if (Json clip = value->Get("clip")) {
        if (clip->IsString()) look.clipName = clip->AsString();
        else if (clip->IsObject()) look.clip = AnimationClip::FromJson(clip);
    }
    look.blink = std::max(0.0f, look.blink);
    look.duration = std::max(0.0f, look.duration);
    return look;
}

Json AnimatorLook::ToJson() const {
    const AnimatorLook plain;
    Json out = JsonValue::Object();
    if (!(offset == plain.offset)) out->Set("offset", fields::Of(offset));
    if (!(scale == plain.scale)) out->Set("scale", fields::Of(scale));
    if (!(color == plain.color)) out->Set("color", fields::Of(color));
    if (blink > 0) out->Set("blink", fields::Number(blink));
    if (duration > 0) out->Set("duration", fields::Number(duration));
    // The name goes first, so a clip that Update fetched is written back as its asset name and not
    // as an inline copy.
    if (!clipName.empty()) out->Set("clip", JsonValue::String(clipName));
    else if (clip) out->Set("clip", clip->ToJson());
    return out;
}

void AnimatorLook::Combine(const AnimatorLook& other) {
    offset += other.offset;
    scale = Vector3::Scale(scale, other.scale);
    color = Color(color.r * other.color.r, color.g * other.color.g, color.b * other.color.b, color.a * other.color.a);
    // Zero means no blink, so a plain minimum would let a look without one cancel the other's: 0.5
    // with 0 stays 0.5, while 0.5 with 0.2 gives 0.2.
    if (other.blink > 0 && (blink <= 0 || other.blink < blink)) blink = other.blink;
    duration = std::max(duration, other.duration);
}

// ---- parameters

void Animator::SetBool(std::string_view name, bool value) {
    ++setCount_;
    // The lengths must match before the push_back below, or the new zero would land at another
    // parameter's index.
    parameterTimes_.resize(parameters_.size(), 0.0f);
    auto it = FindNamed(parameters_, name);
    if (it == parameters_.end()) {
        parameters_.emplace_back(std::string(name), value);
        parameterTimes_.push_back(0.0f);
    } else if (it->second != value) {
        // Only a real change restarts the clock, so game code may set the same value every frame
        // without starting the parameter's clip over.
        it->second = value;
        parameterTimes_[std::size_t(it - parameters_.begin())] = 0.0f;
    }
}

float Animator::ParameterTime(std::string_view name) const {
    auto it = FindNamed(parameters_, name);
    // An unknown name gives the end iterator, hence an index equal to parameters_.size(), which
    // fails the bounds check and yields 0.
    const auto i = std::size_t(it - parameters_.begin());
    return i < parameterTimes_.size() ? parameterTimes_[i] : 0.0f;
}

// Clocks of false parameters run too, since they count from the last change either way. A clip
// that arrives late is not started from zero: if its state has run 0.4 s by then, Pose evaluates
// it at 0.4 s.
void Animator::Update(float dt) {
    stateTime_ += dt;
    parameterTimes_.resize(parameters_.size(), 0.0f);
    for (float& t : parameterTimes_) t += dt;
    // Clips named by asset: looked up until they arrive.
    for (auto* looks : {&parameterLooks_, &stateLooks_})
        for (auto& [name, look] : *looks)
            if (!look.clip && !look.clipName.empty()) look.clip = Assets::GetAnimationClip(look.clipName);
}

bool Animator::GetBool(std::string_view name) const {
    auto it = FindNamed(parameters_, name);
    return it != parameters_.end() && it->second;
}

bool Animator::HasParameter(std::string_view name) const { return FindNamed(parameters_, name) != parameters_.end(); }

// ---- states

void Animator::Play(std::string_view state) {
    state_ = std::string(state);
    stateTime_ = 0.0f;
    ++playCount_;
    auto it = FindNamed(playCounts_, state);
    if (it == playCounts_.end()) playCounts_.emplace_back(state_, 1);
    else ++it->second;
}

int Animator::PlayCount(std::string_view state) const {
    auto it = FindNamed(playCounts_, state);
    return it == playCounts_.end() ? 0 : it->second;
}

float Animator::StateProgress() const {
    const AnimatorLook* look = StateLook(state_);
    // No duration counts as finished, which also keeps the division below away from zero.
    if (!look || look->duration <= 0) return 1.0f;
    return Clamp01(stateTime_ / look->duration);
}

const AnimatorLook* Animator::ParameterLook(std::string_view name) const {
    auto it = FindNamed(parameterLooks_, name);
    return it == parameterLooks_.end() ? nullptr : &it->second;
}

const AnimatorLook* Animator::StateLook(std::string_view name) const {
    auto it = FindNamed(stateLooks_, name);
    return it == stateLooks_.end() ? nullptr : &it->second;
}

// Takes the state's look at full strength from its first moment, whereas Pose eases it in. Clips
// are not part of the result, as Combine does not merge them.
AnimatorLook Animator::Look() const {
    AnimatorLook look;
    for (const auto& [name, value] : parameters_)
        if (value)
            if (const AnimatorLook* l = ParameterLook(name)) look.Combine(*l);
    if (const AnimatorLook* l = StateLook(state_)) look.Combine(*l);
    return look;
}

namespace {

// Blinking: shown in the first half of each period.
bool BlinkOn(float period, double time) {
    if (period <= 0) return true;
    // fmod keeps the sign of time, so a negative phase is moved up by one period. With a period of
    // 0.5, time 0.6 gives 0.1 (shown), 0.8 gives 0.3 (hidden) and -0.1 gives 0.4 (hidden).
    const double phase = std::fmod(time, static_cast<double>(period));
    return (phase < 0 ? phase + period : phase) < period * 0.5;
}

// The weight blends from the neutral values (no offset, scale one, white), so weight 0 leaves the
// pose as it was and a scale of 1.2 at weight 0.5 multiplies by 1.1.
void ApplyLook(AnimatedPose& pose, const AnimatorLook& look, float weight) {
    pose.offset += look.offset * weight;
    pose.scale = Vector3::Scale(pose.scale, Vector3::Lerp(Vector3::one(), look.scale, weight));
    const Color c = Color::Lerp(Color::white(), look.color, weight);
    pose.color = Color(pose.color.r * c.r, pose.color.g * c.g, pose.color.b * c.b, pose.color.a * c.a);
}

}  // namespace

AnimatedPose Animator::Pose() const {
    AnimatedPose pose;
    float blinkPeriod = 0.0f;
    double blinkTime = 0.0;
    // Keeps the shortest period together with the clock of the look it came from, so a blink
    // begins in its shown half when the parameter turns true or the state starts. On equal periods
    // the earlier look keeps its clock.
    auto blink = [&](const AnimatorLook& look, float since) {
        if (look.blink > 0 && (blinkPeriod <= 0 || look.blink < blinkPeriod)) {
            blinkPeriod = look.blink;
            blinkTime = since;
        }
    };
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (!parameters_[i].second) continue;
        const AnimatorLook* look = ParameterLook(parameters_[i].first);
        if (!look) continue;
        const float since = i < parameterTimes_.size() ? parameterTimes_[i] : 0.0f;
        ApplyLook(pose, *look, 1.0f);
        if (look->clip) pose.Combine(look->clip->Evaluate(since));
        blink(*look, since);
    }
    if (const AnimatorLook* look = StateLook(state_)) {
        // Only the state's look is eased; parameter looks above apply in full and their duration
        // is not used. Halfway through, OutQuad gives 0.75, so a scale of 1.2 is drawn as 1.15.
        const float weight = look->duration > 0 ? EaseValue(Ease::OutQuad, stateTime_ / look->duration) : 1.0f;
        ApplyLook(pose, *look, weight);
        // The clip is not weighted by the ease: it plays at full strength from the state's first
        // moment.
        if (look->clip) pose.Combine(look->clip->Evaluate(stateTime_));
        blink(*look, stateTime_);
    }
    // This may only hide, never show, or it would undo a clip's own "visible" track.
    if (!BlinkOn(blinkPeriod, blinkTime)) pose.visible = false;
    return pose;
}

// The phase comes from the caller's time, while Pose counts from the start of the blinking
// parameter or state.
bool Animator::BlinkVisible(double time) const {
    const float period = Look().blink;
    if (period <= 0) return true;
    const double phase = std::fmod(time, static_cast<double>(period));
    return (phase < 0 ? phase + period : phase) < period * 0.5;
}

// ---- template fields

void Animator::Deserialize(const Json& fields) {
    if (!fields || !fields->IsObject()) return;
    // The declared set is replaced as a whole, and a value that is not a boolean counts as false.
    // Without this field the current parameters stay.
    if (Json params = fields->Get("parameters"); params && params->IsObject()) {
        parameters_.clear();
        for (const auto& [name, value] : params->Members())
            parameters_.emplace_back(name, value && value->IsBool() && value->AsBool());
        parameterTimes_.assign(parameters_.size(), 0.0f);
    }
    if (Json looks = fields->Get("parameterLooks")) parameterLooks_ = ReadLooks(looks);
    if (Json looks = fields->Get("states")) stateLooks_ = ReadLooks(looks);
    if (Json state = fields->Get("state"); state && state->IsString()) {
        // Entered directly and not through Play, so the starting state does not add to the play
        // counts.
        state_ = state->AsString();
        stateTime_ = 0.0f;
    }
}

Json Animator::Serialize() const {
    Json out = JsonValue::Object();
    if (!state_.empty()) out->Set("state", JsonValue::String(state_));
    Json params = JsonValue::Object();
    // Writes the values as they are now, not the declared start values; clocks and counts are not
    // saved.
    for (const auto& [name, value] : parameters_) params->Set(name, JsonValue::Bool(value));
    out->Set("parameters", params);
    if (!parameterLooks_.empty()) out->Set("parameterLooks", WriteLooks(parameterLooks_));
    if (!stateLooks_.empty()) out->Set("states", WriteLooks(stateLooks_));
    return out;
}

Animator* FindAnimator(const Node* node) {
    if (!node || node->IsDestroyed()) return nullptr;
    if (auto* own = node->GetComponent<Animator>()) return own;
    // Level by level: the first child that carries one, then the first
    // grandchild, and so on (each level in child order).
    std::vector<const Node*> level{node};
    while (!level.empty()) {
        std::vector<const Node*> next;
        for (const Node* n : level)
            for (const Node* child : n->Children()) {
                if (auto* found = child->GetComponent<Animator>()) return found;
                // Children are queued, not descended into, so a nearer animator wins over a deeper
                // one below an earlier sibling.
                next.push_back(child);
            }
        level = std::move(next);
    }
    return nullptr;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Animator, Animator)
