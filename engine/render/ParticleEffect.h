#pragma once
// A simple particle system: emits from the object's position along its forward axis within a cone,
// moves particles under gravity and fades their colour over their lifetime. Showing the object
// plays it (when playOnAwake), hiding it stops and clears it. The particles are kept so the state is
// observable headless; the window draws them as billboards.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AnimatedComponent.h"

namespace df {

class GameObject;

class ParticleEffect : public AnimatedComponent {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();  // colour at the end of a particle's life
    float emissionRate = 10.0f;       // particles per second while emitting
    int burstCount = 0;               // particles emitted at once on Play
    int maxParticles = 1000;
    float gravityModifier = 0;     // multiples of 9.81 down
    float coneAngle = 25.0f;       // degrees around the forward axis
    std::uint32_t randomSeed = 1;  // own generator: effects never disturb the game's random draws

    // Plays this effect and, with children, every effect below it.
    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out unless clear.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || particleCount() > 0; }
    float time() const { return time_; }
    // Runs the effect forward by seconds at once (as if that much time had passed).
    void Simulate(float seconds);

    int particleCount() const { return static_cast<int>(positions_.size()); }
    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& velocities() const { return velocities_; }
    Color ParticleColor(int index) const;
    float ParticleAge(int index) const { return ages_[static_cast<std::size_t>(index)]; }

    // Sets the start speed of every effect on root and below it, except those on objects named except.
    static void SetStartSpeedInChildren(GameObject& root, float speed, std::string_view except = "faguang");

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float dt) override;

private:
    std::vector<ParticleEffect*> Family(bool withChildren);
    void Emit(int count);
    float Random01();
    void Reserve();

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::uint32_t rng_ = 1;
    std::vector<Vec3> positions_;
    std::vector<Vec3> velocities_;
    std::vector<float> ages_;
    std::vector<float> lifetimes_;
};

}  // namespace df
