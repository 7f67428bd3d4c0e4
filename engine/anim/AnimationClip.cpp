/*
 * Loads keyframe clips from JSON, evaluates them at a time into a pose and writes them back.
 * FromJson drops malformed keys and sorts the rest by time; Sample depends on that order and on a
 * track having at least one key. Evaluate samples each track at the same time and folds the
 * results into one AnimatedPose, adding offsets and angles and multiplying scales and colours, so
 * several tracks or poses can be layered.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.h"

namespace eng {
namespace {

// Indexed by the numeric value of ClipProperty, both when parsing and when writing, so the order
// must match the enum, and the loop bound in ParseProperty must match the length.
constexpr const char* kPropertyNames[] = {"position", "rotation", "scale", "color", "alpha", "visible"};

bool ParseProperty(std::string_view name, ClipProperty* out) {
    for (int i = 0; i < 6; ++i)
        if (name == kPropertyNames[i]) {
            *out = ClipProperty(i);
            return true;
        }
    return false;
}

// Reads a key's value for the property into key.value; false when it has
// the wrong shape.
bool ReadKeyValue(ClipProperty property, const Json& v, ClipKey& key) {
    switch (property) {
        case ClipProperty::Position:
        case ClipProperty::Rotation:
        case ClipProperty::Scale: {
            Vector3 p;
            if (!fields::ReadValue(v, &p)) return false;
            key.value[0] = p.x, key.value[1] = p.y, key.value[2] = p.z;
            return true;
        }
        case ClipProperty::Color: {
            Color c;
            if (!fields::ReadValue(v, &c)) return false;
            key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
            return true;
        }
        case ClipProperty::Alpha: {
            float a = 1.0f;
            if (!fields::ReadValue(v, &a)) return false;
            key.value[0] = a;
            return true;
        }
        case ClipProperty::Visible: {
            bool b = true;
            if (!fields::ReadValue(v, &b)) return false;
            key.value[0] = b ? 1.0f : 0.0f;
            // A visibility cannot be blended, so its keys always switch at their own time. ToJson
            // relies on this and writes no ease for them.
            key.step = true;
            return true;
        }
    }
    return false;
}

Json WriteKeyValue(ClipProperty property, const ClipKey& key) {
    switch (property) {
        case ClipProperty::Position:
        case ClipProperty::Rotation:
        case ClipProperty::Scale: return fields::Of(Vector3(key.value[0], key.value[1], key.value[2]));
        case ClipProperty::Color: return fields::Of(Color(key.value[0], key.value[1], key.value[2], key.value[3]));
        case ClipProperty::Alpha: return fields::Number(key.value[0]);
        // Uses the same 0.5 threshold as Evaluate, so a key is written as it plays.
        case ClipProperty::Visible: return JsonValue::Bool(key.value[0] > 0.5f);
    }
    return nullptr;
}

// The track's value at time t into out[4].
void Sample(const ClipTrack& track, float t, float out[4]) {
    const auto& keys = track.keys;
    const ClipKey* first = &keys.front();
    // Before the first key its value holds; there is no blend from a neutral pose.
    if (t <= first->time || keys.size() == 1) {
        std::copy(first->value, first->value + 4, out);
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const ClipKey& b = keys[i];
        // Stops at the first key later than t, so b is the key being approached and a the one
        // already reached. Of two keys at the same time, the later one in the list takes over.
        if (t >= b.time) continue;
        const ClipKey& a = keys[i - 1];
        const float span = b.time - a.time;
        // Step and ease belong to the key being approached. With linear keys 0 at time 1 and 10 at
        // time 3, time 1.5 gives u = 0.25 and the value 2.5; if the second key is a step, the
        // value stays 0 until time 3.
        const float u = b.step || span <= 0 ? 0.0f : EaseValue(b.ease, (t - a.time) / span);
        // Angles are blended as plain numbers, not along the shortest turn: halfway from 350 to 10
        // is 180.
        for (int k = 0; k < 4; ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * u;
        return;
    }
    std::copy(keys.back().value, keys.back().value + 4, out);
}

}  // namespace

// Tests for the values that change nothing in Combine: zero where it adds, one where it
// multiplies, and visible.
bool AnimatedPose::IsIdentity() const {
    return offset == Vector3() && euler == Vector3() && scale == Vector3::one() && color == Color::white() &&
           visible;
}

// Euler angles are summed per axis, not composed as rotations. One hidden pose is enough to hide
// the result.
void AnimatedPose::Combine(const AnimatedPose& o) {
    offset += o.offset;
    euler += o.euler;
    scale = Vector3::Scale(scale, o.scale);
    color = Color(color.r * o.color.r, color.g * o.color.g, color.b * o.color.b, color.a * o.color.a);
    visible = visible && o.visible;
}

// An explicit length wins; otherwise the latest last key decides, which needs each track sorted by
// time. Without any keys the result is 0.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0.0f;
    for (const auto& track : tracks)
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    return last;
}

AnimatedPose AnimationClip::Evaluate(float time) const {
    AnimatedPose pose;
    const float len = Length();
    // Negative, infinite and NaN times all play as time 0.
    float t = std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
    // With length 2, time 5 becomes 1 and time 2 becomes 0, so a loop starts again exactly at its
    // length. The len check keeps fmod from dividing by zero and returning NaN.
    if (loop && len > 0) t = std::fmod(t, len);
    for (const auto& track : tracks) {
        if (track.keys.empty()) continue;
        float v[4];
        Sample(track, t, v);
        switch (track.property) {
            case ClipProperty::Position: pose.offset += Vector3(v[0], v[1], v[2]); break;
            case ClipProperty::Rotation: pose.euler += Vector3(v[0], v[1], v[2]); break;
            case ClipProperty::Scale: pose.scale = Vector3::Scale(pose.scale, Vector3(v[0], v[1], v[2])); break;
            case ClipProperty::Color:
                pose.color = Color(pose.color.r * v[0], pose.color.g * v[1], pose.color.b * v[2], pose.color.a * v[3]);
                break;
            // Multiplies the alpha already in the pose, so a colour track and an alpha track of
            // 0.5 each combine to 0.25 of the starting alpha.
            case ClipProperty::Alpha: pose.color.a *= v[0]; break;
            case ClipProperty::Visible: pose.visible = pose.visible && v[0] > 0.5f; break;
        }
    }
    return pose;
}

// Only a root that is not an object gives null. Missing tracks give a clip without tracks, and an
// unknown property or a bad key is skipped while the rest still loads.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name) {
    if (!json || !json->IsObject()) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    fields::Read(json, "name", &clip->name);
    fields::Read(json, "loop", &clip->loop);
    fields::Read(json, "length", &clip->length);
    // Zero means "not set" here: Length then falls back to the last key.
    if (!std::isfinite(clip->length) || clip->length < 0) clip->length = 0;
    Json tracks = json->Get("tracks");
    if (!tracks || !tracks->IsObject()) return clip;
    for (const auto& [propName, keys] : tracks->Members()) {
        ClipTrack track;
        if (!ParseProperty(propName, &track.property) || !keys || !keys->IsArray()) continue;
        for (const Json& k : keys->Items()) {
            if (!k || !k->IsObject()) continue;
            ClipKey key;
            // A NaN time would break the ordering that the sort below needs.
            if (!fields::ReadValue(k->Get("t"), &key.time) || !std::isfinite(key.time)) continue;
            if (!ReadKeyValue(track.property, k->Get("value"), key)) continue;
            std::string ease;
            fields::Read(k, "ease", &ease);
            // "Step" is kept as a flag on the key, apart from the ease curves that ParseEase
            // reads.
            if (ease == "Step") key.step = true;
            else ParseEase(ease, &key.ease);
            track.keys.push_back(key);
        }
        if (track.keys.empty()) continue;
        // Stable, so keys with equal times keep their order in the file. Keys at 0, 1 and 1
        // therefore blend towards the second and jump to the third at time 1.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

// Leaves out what is at its default: no loop, no explicit length, linear ease. On a step key the
// flag wins, and its ease is not written.
Json AnimationClip::ToJson() const {
    Json out = JsonValue::Object();
    if (loop) out->Set("loop", JsonValue::Bool(true));
    if (length > 0) out->Set("length", fields::Number(length));
    Json tracksJson = JsonValue::Object();
    for (const auto& track : tracks) {
        Json keys = JsonValue::Array();
        for (const auto& key : track.keys) {
            Json k = JsonValue::Object();
            k->Set("t", fields::Number(key.time));
            k->Set("value", WriteKeyValue(track.property, key));
            if (track.property != ClipProperty::Visible) {
                if (key.step) k->Set("ease", JsonValue::String("Step"));
                else if (key.ease != Ease::Linear) k->Set("ease", JsonValue::String(EaseName(key.ease)));
            }
            keys->Push(k);
        }
        tracksJson->Set(kPropertyNames[int(track.property)], keys);
    }
    out->Set("tracks", tracksJson);
    return out;
}

}  // namespace eng
