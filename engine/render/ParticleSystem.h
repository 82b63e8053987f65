#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// CPU-simulated particles drawn as camera-facing quads. Emits over time and in bursts from a sphere of
/// `shapeRadius` (moving outwards), in world space. Draws with its material, by default "Particles/Alpha
/// Blended". Has its own random generator, so effects never change the game's random sequence.
/// On a UI object (its transform is a rect transform) it is a UI particle system: it simulates in its own
/// object's units, the 3D pass leaves it out, and the UI draws it in canvas order as flat squares.
class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    struct Burst {
        float time = 0;  ///< seconds into each cycle
        int count = 0;
    };
    /// A living particle as it is drawn now.
    struct Drawn {
        Vector3 position;  ///< world space, or the object's own space on a UI object
        float size = 1;    ///< edge length, same units
        Color color;       ///< faded by age when `fadeOut`
    };

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white;
    /// Units per second squared, times -9.81 along y.
    float gravityModifier = 0;
    int maxParticles = 1000;
    float emissionRate = 10;  ///< particles per second
    std::vector<Burst> bursts;
    float shapeRadius = 1;
    /// Size at the end of a particle's life relative to its start, and whether it fades out.
    float endSizeMultiplier = 1;
    bool fadeOut = true;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    void Play(bool withChildren = true);
    /// Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_; }
    /// Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    void SetEmissionRate(float rate) { emissionRate = rate; }
    /// Sets the generator's seed (same seed, same particles).
    void SetRandomSeed(std::uint32_t seed) { rng_.seed(seed); }

    void OnEnable() override;
    void Update() override;
    /// Moves the simulation on by `dt` seconds.
    void Simulate(float dt);

    /// Whether it is a UI particle system (see the class comment).
    bool onCanvas() const;
    std::vector<Drawn> DrawnParticles() const;

    bool GetLocalBounds(Bounds& out) const override;
    bool GetWorldBounds(Bounds& out) const override;
    void Collect(RenderQueue& queue, const RenderView* view) override;

private:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };
    template <class F> void forTree(bool withChildren, F&& f);
    void spawn(int count);
    float random01();

    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("Particles");
    std::mt19937 rng_{0x5eed};
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
};

}  // namespace engine
