/*
 * Emits particles on the CPU, ages and moves them, and turns the living ones into quads for one
 * camera at a time. Update feeds the frame's delta time to Simulate, which moves and removes old
 * particles before it emits, and everything born goes through spawn. Play, Stop and Clear only
 * change the clock, the playing flag or the particle list, so particles keep ageing after emission
 * has stopped. On a UI object Collect and GetWorldBounds give nothing, and DrawnParticles hands
 * out the same particles instead.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderView.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    // Collect refills this mesh on each call that draws, hence the stream buffer.
    mesh_->MarkDynamic();
    SetCastShadows(false);
    SetReceiveShadows(false);
}

// Copies the settings and the generator's state, but not the living particles, clock, emission
// debt or playing flag: a copy starts stopped and empty, with its own mesh. A new setting must be
// added to this list by hand, or copies fall back to its default.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o), duration(o.duration), loop(o.loop), playOnAwake(o.playOnAwake), startLifetime(o.startLifetime),
      startSpeed(o.startSpeed), startSize(o.startSize), startColor(o.startColor), gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles), emissionRate(o.emissionRate), bursts(o.bursts), shapeRadius(o.shapeRadius),
      endSizeMultiplier(o.endSizeMultiplier), fadeOut(o.fadeOut), rng_(o.rng_) {
    mesh_->MarkDynamic();
}

template <class F>
void ParticleSystem::forTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) {
        // A system that is already playing is left alone, so a second Play neither restarts the
        // clock nor repeats the opening bursts.
        if (p.playing_) return;
        p.playing_ = true;
        p.time_ = 0;
        p.emitDebt_ = 0;
        // Bursts at time 0 have to fire here: Simulate only takes bursts strictly later than the
        // clock before its step, which is 0 on the first one.
        for (const Burst& b : p.bursts)
            if (b.time <= 0) p.spawn(b.count);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    forTree(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { spawn(count); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Without children, as each child system decides by its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

float ParticleSystem::random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

bool ParticleSystem::onCanvas() const { return transform()->isRect(); }

std::vector<ParticleSystem::Drawn> ParticleSystem::DrawnParticles() const {
    std::vector<Drawn> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        // Stays below 1, since Simulate removes a particle once its age reaches its lifetime. With
        // endSizeMultiplier 3, a particle at half its life is drawn at twice its size and half its
        // alpha.
        float life = p.age / p.lifetime;
        Color col = p.color;
        if (fadeOut) col.a *= 1 - life;
        out.push_back({p.position, p.size * (1 + (endSizeMultiplier - 1) * life), col});
    }
    return out;
}

void ParticleSystem::spawn(int count) {
    // Screen-space UI moves with the window's size: its particles live in their object's own units.
    const Vector3 origin = onCanvas() ? Vector3::zero : transform()->position();
    // The cap cuts a batch short: with 995 alive and maxParticles 1000, a burst of 30 adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction uniform on the sphere, and a start point inside the shape along it.
        float z = random01() * 2 - 1, a = random01() * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vector3 dir(r * std::cos(a), z, r * std::sin(a));
        Particle p;
        // The cube root spreads the start points evenly through the volume: a draw of 0.125 lands
        // at half the radius, and the inner half of a sphere holds an eighth of its volume.
        p.position = origin + dir * (shapeRadius * std::cbrt(random01()));
        p.velocity = dir * startSpeed;
        // The floor keeps the divisions by lifetime finite.
        p.lifetime = std::max(1e-3f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vector3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before the emission below, so the places of expired particles count as free under
    // maxParticles in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    float before = time_;
    time_ += dt;
    for (const Burst& b : bursts)
        if (b.time > before && b.time <= time_) spawn(b.count);
    // Carries fractions of a particle between steps. At 10 per second and steps of 0.016 s the
    // debt grows by 0.16, reaches 1.12 on the seventh step, emits one particle and keeps 0.12.
    emitDebt_ += std::max(0.0f, emissionRate) * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    spawn(n);
    if (time_ >= duration) {
        if (loop && duration > 0) {
            // Keeps the overshoot, then fires the bursts it has already passed. With duration 5, a
            // step from 4.9 to 5.2 wraps to 0.2 and fires a burst set at 0.1; one at 4.95 has
            // fired above.
            time_ = std::fmod(time_, duration);
            for (const Burst& b : bursts)
                if (b.time <= time_) spawn(b.count);
        } else {
            playing_ = false;
        }
    }
}

bool ParticleSystem::GetLocalBounds(Bounds& out) const {
    Bounds w;
    if (!GetWorldBounds(w)) return false;
    out = Bounds(transform()->InverseTransformPoint(w.center), w.size());
    return true;
}

bool ParticleSystem::GetWorldBounds(Bounds& out) const {
    if (particles_.empty() || onCanvas()) return false;
    Vector3 lo = particles_[0].position, hi = lo;
    float size = 0;
    for (const Particle& p : particles_) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
        // Takes the larger of start and end size, so the box holds for a particle's whole life.
        size = std::max(size, p.size * std::max(1.0f, endSizeMultiplier));
    }
    out.SetMinMax(lo, hi);
    out.Expand(size);
    return true;
}

void ParticleSystem::Collect(RenderQueue& queue, const RenderView* view) {
    if (!view || particles_.empty() || onCanvas()) return;
    if (!sharedMaterial()) {
        static auto fallback = std::make_shared<Material>("Particles/Alpha Blended");
        SetSharedMaterial(fallback);
    }
    // The camera's right and up axes, from the rows of its view matrix.
    Vector3 right(view->view(0, 0), view->view(0, 1), view->view(0, 2));
    Vector3 up(view->view(1, 0), view->view(1, 1), view->view(1, 2));
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int> t;
    v.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        float half = 0.5f * p.size * (1 + (endSizeMultiplier - 1) * life);
        Color col = p.color;
        if (fadeOut) col.a *= 1 - life;
        // Indices continue from the quads before: the third particle has base 8 and gives 8, 9, 10
        // and 8, 10, 11.
        int base = static_cast<int>(v.size());
        Vector3 r = right * half, u = up * half;
        v.insert(v.end(), {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
        uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        c.insert(c.end(), {col, col, col, col});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Clear first, then vertices, as SetTriangles checks its indices against them.
    mesh_->Clear();
    mesh_->SetVertices(std::move(v));
    mesh_->SetUVs(std::move(uv));
    mesh_->SetColors(std::move(c));
    mesh_->SetTriangles(std::move(t));
    Vector3 at = transform()->position();
    // The corners are already in world space, hence the identity matrix.
    AddDraws(queue, mesh_.get(), Matrix4x4::identity, view, &at);
}

}  // namespace engine
