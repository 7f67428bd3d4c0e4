#pragma once
// Keyframed animation clips, evaluated by the engine into a node's drawn
// pose (Animator::Pose). A backend never eases or blinks: it draws the pose.
//
// A clip has tracks; a track animates one property with keys at times
// (seconds from the clip's start). Between two keys the value goes from the
// first to the second along the *second* key's ease (Ease.h names: "Linear",
// "InQuad", "OutQuad", ..., "OutBack", plus "Step": hold the first value
// until the second key). Before the first key the first value holds, after
// the last key the last value holds, unless the clip loops: then time wraps
// round the clip's length (the last key time, or "length" when given).
//
// Properties and their values (a key's "value"):
//   "position"  [x, y, z]   offset added to the local position
//   "rotation"  [x, y, z]   Euler degrees applied after the local rotation
//                           (interpolated per angle, not the short way)
//   "scale"     [x, y, z] or one number   multiplies the local scale
//   "color"     [r, g, b(, a)]   multiplies the drawn colour
//   "alpha"     a number   multiplies the drawn alpha
//   "visible"   true/false (always held: a step)
//
// JSON (a template's inline clip, or an asset named by "clip"):
//   {"loop": true, "length": 0.6,
//    "tracks": {"scale": [{"t": 0, "value": 1},
//                         {"t": 0.15, "value": [1.2, 0.8, 1.2], "ease": "OutQuad"},
//                         {"t": 0.3, "value": 1, "ease": "InQuad"}],
//               "visible": [{"t": 0, "value": true}, {"t": 0.3, "value": false}]}}
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

// The pose a clip (or an animator) adds to a node's own transform and colour.
struct AnimatedPose {
    Vector3 offset;                  // added to the local position
    Vector3 euler;                   // degrees, applied after the local rotation
    Vector3 scale = Vector3::one();  // multiplies the local scale
    Color color = Color::white();    // multiplies the drawn colour (alpha included)
    bool visible = true;

    bool IsIdentity() const;
    // Combines: offsets and angles add, scales and colours multiply,
    // visible only when both are.
    void Combine(const AnimatedPose& other);
};

enum class ClipProperty { Position, Rotation, Scale, Color, Alpha, Visible };

struct ClipKey {
    float time = 0.0f;
    float value[4] = {0, 0, 0, 1};
    Ease ease = Ease::Linear;  // from the previous key to this one
    bool step = false;         // hold the previous value until this key
};

struct ClipTrack {
    ClipProperty property = ClipProperty::Position;
    std::vector<ClipKey> keys;  // by time
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    float length = 0.0f;  // seconds; 0: the last key's time
    std::vector<ClipTrack> tracks;

    // The clip's length (the given one, else the last key's time).
    float Length() const;
    // The pose at `time` seconds from the start (wrapped when looping, held
    // at the end otherwise).
    AnimatedPose Evaluate(float time) const;
    // Whether a clip that does not loop has reached its end.
    bool Finished(float time) const { return !loop && time >= Length(); }

    // None when json is not an object; bad tracks and keys are skipped.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string name = {});
    Json ToJson() const;
};

}  // namespace eng
