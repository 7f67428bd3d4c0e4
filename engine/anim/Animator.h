#pragma once
// Animation controllers.
//
// An Animator is a node script holding named boolean parameters and a
// current state. Game code sets parameters (SetBool) and plays states
// (Play); the animator records what it was told (current state, how many
// times each state was played, how long the current state has run) and
// describes, for the renderer, how the node should look now. It never
// moves the node itself: transforms stay the game's and the tweens'.
//
// Looks. Each parameter (while true) and each state (while current) may
// carry a look; the renderer combines them with Look():
//   "offset" [x, y, z]   added to the node's drawn position (local units)
//   "scale"  [x, y, z] or a number   multiplies the drawn scale
//   "color"  [r, g, b(, a)]   multiplies the drawn colour
//   "blink"  seconds     the node blinks with this period (0: no blink)
//   "duration" seconds   how long a state's own motion lasts (its look eases
//                         in over it; 0: at once)
//   "clip"     a keyframed clip (AnimationClip.h), inline or an asset name
// Pose() evaluates all of it into the pose the render snapshot draws.
// Offsets add up, scales and colours multiply, the shortest blink period
// wins, in the order parameters were declared and then the current state.
//
// Template fields:
//   {"type": "Animator",
//    "state": "Idle",                              the state it starts in
//    "parameters": {"Down": false, "Blink": false},  declared parameters and
//                                                   their start values
//    "parameterLooks": {"Down": {"offset": [0, -0.05, 0]},
//                       "Blink": {"blink": 0.5}},
//    "states": {"StarShow": {"scale": 1.2, "duration": 0.3}}}
//
// Setting a parameter that was not declared adds it (the renderer has no
// look for it); playing a state that has no look is recorded all the same.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/io/Assets.h"
#include "engine/scene/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace eng {

class Node;

struct AnimatorLook {
    Vector3 offset;
    Vector3 scale = Vector3::one();
    Color color = Color::white();
    float blink = 0.0f;     // blink period in seconds, 0 for none
    float duration = 0.0f;  // seconds a state's motion lasts
    // A keyframed clip played while the parameter is true (from the moment
    // it became true) or while the state is current (from its start):
    // inline ("clip": {...}) or by asset name ("clip": "StarPop").
    AnimationClipPtr clip;
    std::string clipName;

    static AnimatorLook FromJson(const Json& value);
    Json ToJson() const;
    // Adds the other look to this one (offsets add, scales and colours
    // multiply, the shorter blink wins, the longer duration).
    void Combine(const AnimatorLook& other);
};

class Animator : public Component {
public:
    Animator() { drawKind_ = DrawKind::Animator; }

    // ---- parameters
    void SetBool(std::string_view name, bool value);
    // False for an unknown parameter.
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // In declaration order, then in order of first setting.
    const std::vector<std::pair<std::string, bool>>& Parameters() const { return parameters_; }
    // Times SetBool was called (any parameter).
    int SetCount() const { return setCount_; }

    // ---- states
    // Makes `state` the current state and starts it from its beginning
    // (also when it was current already).
    void Play(std::string_view state);
    const std::string& CurrentState() const { return state_; }
    // Calls of Play in total, and for one state.
    int PlayCount() const { return playCount_; }
    int PlayCount(std::string_view state) const;
    // Seconds since the current state was entered (advanced by Update).
    float StateTime() const { return stateTime_; }
    // 0..1 through the current state's "duration" (1 when it has none).
    float StateProgress() const;

    // ---- looks
    // The combined look of the true parameters and the current state.
    AnimatorLook Look() const;
    // Whether the node is shown at this moment of its blink (always true
    // without blinking): shown in the first half of each period.
    bool BlinkVisible(double time) const;
    // The drawn pose now: every true parameter's look and clip (its clip at
    // the time since the parameter became true), then the current state's
    // look eased in over its duration (OutQuad) and its clip at StateTime();
    // blinking (at the frame clock's time) makes it invisible in the off
    // half of each period. The renderer draws the node with it.
    AnimatedPose Pose() const;
    // Seconds since the parameter last changed (0 for an unknown one).
    float ParameterTime(std::string_view name) const;
    const AnimatorLook* ParameterLook(std::string_view name) const;
    const AnimatorLook* StateLook(std::string_view name) const;

    void Update(float dt) override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    using Looks = std::vector<std::pair<std::string, AnimatorLook>>;

    std::vector<std::pair<std::string, bool>> parameters_;
    Looks parameterLooks_;
    Looks stateLooks_;
    std::vector<std::pair<std::string, int>> playCounts_;
    std::vector<float> parameterTimes_;  // by parameter index
    std::string state_;
    float stateTime_ = 0.0f;
    int playCount_ = 0;
    int setCount_ = 0;
};

// The animator of a node: on the node itself, else on its first child (in
// child order) that carries one; only when no child carries one, the first
// grandchild that does, and so on level by level. Inactive nodes count, so a
// hidden piece keeps its state for when it is shown. Null when there is none
// or node is null or destroyed.
Animator* FindAnimator(const Node* node);

}  // namespace eng
