/*
 * Runs a particle system on the CPU, holding particles in parallel arrays where one index means
 * one particle. Play resets the clock and random state and emits the burst; Advance then ages,
 * moves and emits; Stop ends emission. Particles that are already out keep moving after a Stop
 * without clear, until they die.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace df {

std::vector<ParticleEffect*> ParticleEffect::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleEffect>(true);
}

void ParticleEffect::Reserve() {
    const auto n = static_cast<std::size_t>(std::max(maxParticles, 0));
    positions_.reserve(n);
    velocities_.reserve(n);
    ages_.reserve(n);
    lifetimes_.reserve(n);
}

void ParticleEffect::Play(bool withChildren) {
    for (ParticleEffect* e : Family(withChildren)) {
        // An effect still emitting is not restarted. One that has stopped emitting starts afresh,
        // and its remaining particles stay.
        if (e->playing_ && e->emitting_) continue;
        e->playing_ = e->emitting_ = true;
        e->time_ = 0;
        e->emitCarry_ = 0;
        // Restarting from the same seed repeats the same random sequence; seed 0 is replaced by 1.
        e->rng_ = e->randomSeed ? e->randomSeed : 1;
        e->Reserve();
        e->Emit(e->burstCount);
    }
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
    for (ParticleEffect* e : Family(withChildren)) {
        e->playing_ = e->emitting_ = false;
        // The family is already being walked here, so each member clears only itself.
        if (clear) e->Clear(false);
    }
}

void ParticleEffect::Clear(bool withChildren) {
    for (ParticleEffect* e : Family(withChildren)) {
        e->positions_.clear();
        e->velocities_.clear();
        e->ages_.clear();
        e->lifetimes_.clear();
    }
}

void ParticleEffect::SetStartSpeedInChildren(GameObject& root, float speed, std::string_view except) {
    for (ParticleEffect* e : root.GetComponentsInChildren<ParticleEffect>(true))
        if (e->gameObject()->name() != except) e->startSpeed = speed;
}

void ParticleEffect::OnEnable() {
    AnimatedComponent::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleEffect::OnDisable() {
    AnimatedComponent::OnDisable();
    Stop(false, true);
}

float ParticleEffect::Random01() {
    rng_ = rng_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits of a 32-bit state leaves 24, which a float holds exactly, so the
    // result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Emit(int count) {
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    const float maxTilt = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f));
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // The square root stops directions bunching around the cone's axis: a draw of 0.25 gives
        // half the maximum tilt, so a quarter of the particles fall within that half.
        const float tilt = maxTilt * std::sqrt(Random01());
        const float turn = glm::two_pi<float>() * Random01();
        const Vec3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
        positions_.push_back(origin);
        velocities_.push_back(rotation * local * startSpeed);
        ages_.push_back(0);
        // The floor keeps the lifetime above zero, since ParticleColor divides by it.
        lifetimes_.push_back(std::max(startLifetime, 1e-3f));
    }
}

Color ParticleEffect::ParticleColor(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return Lerp(startColor, endColor, ages_[i] / lifetimes_[i]);
}

void ParticleEffect::Advance(float dt) {
    if (dt <= 0 || (!playing_ && positions_.empty())) return;
    const Vec3 gravity(0, -9.81f * gravityModifier, 0);
    // Age and move; dead particles are swapped out so the arrays stay packed.
    for (std::size_t i = 0; i < positions_.size();) {
        ages_[i] += dt;
        if (ages_[i] >= lifetimes_[i]) {
            // The last particle takes the dead one's place, so the index is not advanced: the
            // moved particle has yet to be aged this step. Order among particles is not kept.
            positions_[i] = positions_.back();
            velocities_[i] = velocities_.back();
            ages_[i] = ages_.back();
            lifetimes_[i] = lifetimes_.back();
            positions_.pop_back();
            velocities_.pop_back();
            ages_.pop_back();
            lifetimes_.pop_back();
            continue;
        }
        velocities_[i] += gravity * dt;
        positions_[i] += velocities_[i] * dt;
        ++i;
    }
    if (emitting_) {
        time_ += dt;
        // Fractions carry over between steps. At 100 per second and a step of 1/60, the first step
        // adds 1.67 and emits 1; the next reaches 2.33 and emits 2.
        emitCarry_ += emissionRate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (!looping && time_ >= duration) emitting_ = false;
    }
    // A non-looping effect stays in play after its last emission until its last particle dies.
    if (!emitting_ && playing_ && positions_.empty()) playing_ = false;
}

void ParticleEffect::Simulate(float seconds) {
    const float step = 1.0f / 60.0f;
    // Splits the time into steps of at most 1/60: 0.04 seconds becomes two full steps and one of
    // about 0.0067. The small threshold ignores rounding leftovers.
    for (float left = seconds; left > 1e-6f; left -= step) Advance(std::min(step, left));
}

}  // namespace df
