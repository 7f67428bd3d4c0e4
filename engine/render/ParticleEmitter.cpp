/*
 * Simulates a node's particles: Emit creates them from random numbers, and Update ages, moves and
 * drops them and then adds new ones by rate and burst. Play starts a run by resetting the clock
 * and seeding the generator that Emit draws from. Stop ends emission, while particles it does not
 * clear live on through Update. Enabling the component can start a run, and disabling it clears
 * everything. SizeOf and ColorOf derive a particle's look from its age.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Serialize indexes this with the value of `space`, so the order must follow the Space enum.
constexpr const char* kSpaceNames[] = {"World", "Local", "Canvas"};

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// A unit vector within `spread` degrees of `axis`, from two random numbers.
Vector3 Cone(Vector3 axis, float spreadDegrees, float u, float v, bool planar) {
    axis = axis.Normalized();
    // A zero direction has no axis to spread around, so up is used.
    if (axis.SqrMagnitude() == 0) axis = Vector3::up();
    const float spread = Clamp(spreadDegrees, 0.0f, 180.0f) * kDeg2Rad;
    if (planar) {
        // Canvas particles fly in the screen's plane.
        const float a = (u * 2.0f - 1.0f) * spread;
        // Only the axis's x and y count here. With a spread of 30, u = 0.75 turns the direction 15
        // degrees anticlockwise from it.
        const float base = std::atan2(axis.y, axis.x);
        return {std::cos(base + a), std::sin(base + a), 0.0f};
    }
    // Uniform over the spherical cap around the axis.
    const float cosMax = std::cos(spread);
    // On a sphere, equal steps in z cover equal areas, so an even z gives an even spread. For 60
    // degrees cosMax is 0.5 and z runs from 1 down to 0.5; for 180 it reaches -1, the whole
    // sphere.
    const float z = 1.0f - u * (1.0f - cosMax);
    // Rounding can push 1 - z * z slightly below zero, and the square root would then be NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = v * 2.0f * kPi;
    const Vector3 local(r * std::cos(phi), r * std::sin(phi), z);
    // Turns the cap from +z onto the axis. The up hint must not be parallel to the axis, so a
    // nearly vertical axis uses forward instead.
    return Quaternion::LookRotation(axis, std::abs(axis.y) > 0.99f ? Vector3::forward() : Vector3::up()) * local;
}

}  // namespace

// Particles from an earlier run stay and count towards maxParticles.
void ParticleEmitter::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // Seeding must come before the burst, which already draws from random_. A seed of 0 takes a
    // fresh one from the shared generator, so runs differ.
    random_.Seed(seed != 0 ? seed : Random::Shared().Next());
    Emit(burst);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

// Does not look at playing_, so particles can also be emitted while stopped.
void ParticleEmitter::Emit(int n) {
    if (n <= 0 || !node()) return;
    const bool canvas = space == Space::Canvas;
    const bool world = space == Space::World;
    // Reserving the full limit once avoids reallocation while particles are added.
    if (particles_.capacity() < std::size_t(std::max(0, maxParticles)))
        particles_.reserve(std::size_t(std::max(0, maxParticles)));
    // Particles beyond the limit are dropped, not postponed.
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // Always draw the same numbers in the same order, so a seed fixes everything.
        const float u = random_.Value(), v = random_.Value();
        const float ru = random_.Value(), rv = random_.Value(), rw = random_.Value();
        const float sr = random_.Value(), lr = random_.Value(), spr = random_.Value();
        Vector3 dir = Cone(direction, spread, u, v, canvas);
        // A spread of 180 picks any direction. In a ball, volume grows with the cube of the
        // distance, so the cube root fills it evenly: rw = 0.125 gives half the radius, and an
        // eighth of the particles lie within it.
        Vector3 offset = Cone(Vector3::up(), 180.0f, ru, rv, canvas) * (radius * std::cbrt(rw));
        // Varies both ways: speed 2 with speedRandom 0.5 gives 1.5 to 2.5. If speedRandom exceeds
        // speed, some particles fly backwards.
        const float s = speed + (sr * 2.0f - 1.0f) * speedRandom;
        // Position and velocity are fixed in world space at birth, so moving the node later does
        // not change them.
        if (world) {
            dir = node()->TransformDirection(dir);
            offset = node()->TransformDirection(offset);
            p.position = node()->Position() + offset;
        } else if (canvas) {
            // In the canvas's units: the node's position through the canvas tree.
            p.position = node()->Position() + offset;
        } else {
            // Relative to the node: its position is not included.
            p.position = offset;
        }
        p.velocity = dir * s;
        // Randomness only lengthens a life: 1 with lifetimeRandom 0.5 gives 1 to 1.5. The lower
        // bound keeps SizeOf and ColorOf from dividing by zero.
        p.lifetime = std::max(0.001f, lifetime + lr * lifetimeRandom);
        p.spin = spin + (spr * 2.0f - 1.0f) * spinRandom;
        p.rotation = 0.0f;
        particles_.push_back(p);
    }
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    return LerpUnclamped(startSize, endSize, Clamp01(p.age / p.lifetime));
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.age / p.lifetime);
}

const SpritePtr& ParticleEmitter::ResolvedSprite() { return Assets::Resolve(sprite, spriteName, triedGeneration_); }

// Runs on every enabling, not just the first; as OnDisable clears the particles, each run started
// here begins empty.
void ParticleEmitter::OnEnable() {
    ResolvedSprite();
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() { Stop(true); }

void ParticleEmitter::Update(float dt) {
    // The negated comparison also rejects NaN.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Age and move what lives; the dead leave (order kept).
    const Vector3 g(0.0f, -gravity, 0.0f);
    // Survivors are moved forward in place. `keep` never passes `i`, so no unread particle is
    // overwritten.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position: from rest, gravity 10 and dt 0.1 give a velocity of -1
        // and a move of -0.1 in y.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        particles_[keep++] = p;
    }
    // Emission comes after this, so new particles are first aged and moved in the next Update.
    particles_.resize(keep);
    if (playing_) {
        playTime_ += dt;
        if (rate > 0) {
            // The fraction is carried over so that the rate holds at any frame time: rate 25 with
            // dt 0.1 gives 2.5, emitting 2 and keeping 0.5, and the next step emits 3.
            emitDebt_ += rate * dt;
            const int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
        }
        // A duration of 0 never ends.
        if (duration > 0 && playTime_ >= duration) {
            if (loop) {
                // Subtracting keeps the overshoot, so loops do not drift: 1.02 with duration 1
                // restarts at 0.02.
                playTime_ -= duration;
                Emit(burst);
            } else {
                playing_ = false;
            }
        }
    }
    // Tested last, so particles emitted in this step are already in the list.
    if (destroyWhenDone && !IsAlive() && node()) node()->Destroy();
}

void ParticleEmitter::Deserialize(const Json& f) {
    fields::Read(f, "burst", &burst);
    fields::Read(f, "rate", &rate);
    fields::Read(f, "duration", &duration);
    fields::Read(f, "loop", &loop);
    fields::Read(f, "playOnAwake", &playOnAwake);
    fields::Read(f, "lifetime", &lifetime);
    fields::Read(f, "lifetimeRandom", &lifetimeRandom);
    fields::Read(f, "speed", &speed);
    fields::Read(f, "speedRandom", &speedRandom);
    fields::Read(f, "direction", &direction);
    fields::Read(f, "spread", &spread);
    fields::Read(f, "radius", &radius);
    fields::Read(f, "gravity", &gravity);
    fields::Read(f, "startSize", &startSize);
    fields::Read(f, "endSize", &endSize);
    fields::Read(f, "startColor", &startColor);
    fields::Read(f, "endColor", &endColor);
    fields::Read(f, "spin", &spin);
    fields::Read(f, "spinRandom", &spinRandom);
    fields::ReadEnum(f, "space", kSpaceNames, &space);
    fields::Read(f, "maxParticles", &maxParticles);
    int s = int(seed);
    fields::Read(f, "seed", &s);
    seed = std::uint32_t(s);
    fields::Read(f, "destroyWhenDone", &destroyWhenDone);
    fields::Read(f, "sprite", &spriteName);
    // Limits are applied after all reads, so they also cover values that were not in the JSON.
    // Finite goes first for the floats: an infinite rate would make the conversion of emitDebt_ to
    // int undefined.
    burst = std::max(0, burst);
    // Also bounds the memory Emit reserves.
    maxParticles = std::clamp(maxParticles, 0, 100000);
    rate = std::max(0.0f, Finite(rate, 0));
    duration = std::max(0.0f, Finite(duration, 0));
    lifetime = std::max(0.001f, Finite(lifetime, 1));
    lifetimeRandom = std::max(0.0f, Finite(lifetimeRandom, 0));
}

Json ParticleEmitter::Serialize() const {
    Json o = JsonValue::Object();
    o->Set("burst", JsonValue::Int(burst));
    o->Set("rate", fields::Number(rate));
    o->Set("duration", fields::Number(duration));
    o->Set("loop", JsonValue::Bool(loop));
    o->Set("playOnAwake", JsonValue::Bool(playOnAwake));
    o->Set("lifetime", fields::Number(lifetime));
    o->Set("lifetimeRandom", fields::Number(lifetimeRandom));
    o->Set("speed", fields::Number(speed));
    o->Set("speedRandom", fields::Number(speedRandom));
    o->Set("direction", fields::Of(direction));
    o->Set("spread", fields::Number(spread));
    o->Set("radius", fields::Number(radius));
    o->Set("gravity", fields::Number(gravity));
    o->Set("startSize", fields::Number(startSize));
    o->Set("endSize", fields::Number(endSize));
    o->Set("startColor", fields::Of(startColor));
    o->Set("endColor", fields::Of(endColor));
    o->Set("spin", fields::Number(spin));
    o->Set("spinRandom", fields::Number(spinRandom));
    o->Set("space", JsonValue::String(kSpaceNames[int(space)]));
    o->Set("maxParticles", JsonValue::Int(maxParticles));
    o->Set("seed", JsonValue::Int(std::int64_t(seed)));
    o->Set("destroyWhenDone", JsonValue::Bool(destroyWhenDone));
    if (!spriteName.empty()) o->Set("sprite", JsonValue::String(spriteName));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ParticleEmitter, ParticleEmitter)
