#pragma once
// A small particle emitter: a node script that makes particles and moves
// them on the frame clock, drawn as sprites (world space: in the snapshot's
// world items, facing the camera; canvas space: as canvas quads).
//
// Emission: `burst` particles at once when the emitter starts playing (on
// enable with playOnAwake, or Play()), then `rate` per second while playing
// for `duration` seconds (0: while enabled; with `loop` the burst repeats
// every `duration`). Each particle lives `lifetime` seconds (plus up to
// `lifetimeRandom`), starts at the node's position (plus a random point
// within `radius`) moving at `speed` (± `speedRandom`) in a direction
// within `spread` degrees of the emitter's `direction` (local to the node;
// world space: turned with the node), pulled by `gravity` (units/s², world
// or canvas units along −y). Its size goes from `startSize` to `endSize`
// and its colour from `startColor` to `endColor` over its life; it spins at
// `spin` degrees per second (± `spinRandom`).
//
// Random numbers come from the emitter's own eng::Random, seeded from the
// shared source when it starts playing, or from `seed` when that is not 0:
// a fixed seed gives the same particles every run.
//
// Space: "World" particles stay where they were emitted when the node moves
// (positions in world units); "Local" ones move with the node; "Canvas" is
// for an emitter under a canvas: positions are in the canvas's units and
// particles are drawn as canvas quads after the node's own graphics.
//
// Template fields: "burst", "rate", "duration", "loop", "playOnAwake",
// "lifetime", "lifetimeRandom", "speed", "speedRandom", "direction",
// "spread", "radius", "gravity", "startSize", "endSize", "startColor",
// "endColor", "spin", "spinRandom", "sprite" (a name), "space" ("World",
// "Local", "Canvas"), "maxParticles", "seed", "destroyWhenDone" (destroys
// the node once it has stopped and every particle has died).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"

namespace eng {

struct Particle {
    Vector3 position;  // world, local or canvas units (see `space`)
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f;  // degrees about the view axis
    float spin = 0.0f;      // degrees per second
};

class ParticleEmitter : public Component {
public:
    ParticleEmitter() { drawKind_ = DrawKind::Particles; }

    enum class Space { World, Local, Canvas };

    int burst = 10;
    float rate = 0.0f;
    float duration = 0.0f;
    bool loop = false;
    bool playOnAwake = true;
    float lifetime = 1.0f;
    float lifetimeRandom = 0.0f;
    float speed = 1.0f;
    float speedRandom = 0.0f;
    Vector3 direction{0, 1, 0};
    float spread = 180.0f;  // degrees either side of the direction
    float radius = 0.0f;
    float gravity = 0.0f;
    float startSize = 0.1f;
    float endSize = 0.1f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float spin = 0.0f;
    float spinRandom = 0.0f;
    Space space = Space::World;
    int maxParticles = 200;
    std::uint32_t seed = 0;
    bool destroyWhenDone = false;
    SpritePtr sprite;
    std::string spriteName;

    // Starts emitting from the beginning (a burst, then the rate).
    void Play();
    // Stops emitting; living particles play out (clear: removes them too).
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    // Emitting or with living particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Makes n particles now.
    void Emit(int n);
    const std::vector<Particle>& Particles() const { return particles_; }
    // A particle's size and colour at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // The sprite, looked up by name when not resolved yet.
    const SpritePtr& ResolvedSprite();

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    Random random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint64_t triedGeneration_ = 0;
};

}  // namespace eng
