#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/vehicles/ParticleData.h"

/// A car body of small cubes on a grid, with its driver figure and wheels: hits knock cubes off as debris, an
/// explosion throws everything off and a staggered routine brings it all back.
class DestructibleVehicle : public engine::Component {
    ENGINE_COMPONENT(DestructibleVehicle)
public:
    static constexpr int XDimension = 8;
    static constexpr int YDimension = 6;
    static constexpr int ZDimension = 10;
    /// Face neighbours: back, down, forward, left, right, up.
    static const std::array<engine::Vector3, 6> Offsets;
    /// Shared by all bodies for the whole run: staggers the reassembly waits.
    static float& _delayShift;

    DestructibleVehicle() = default;
    DestructibleVehicle(const DestructibleVehicle& other);

    bool drawGizmos = false;
    /// Debris template of every wheel part; empty: each wheel's own name.
    std::string wheelType = "Wheel";
    engine::Event<> onExplodeCompleteEvent;
    engine::Event<> onFactoryRestoreEvent;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<engine::Transform> _shadowTransform;
    std::vector<std::unique_ptr<ParticleData>> _avatarDataParticles;
    std::vector<std::unique_ptr<ParticleData>> _suspensionDataParticles;
    std::vector<engine::Ref<engine::GameObject>> _extractParticles;
    /// The cubes, kept ordered by enabled neighbours, fewest first.
    std::vector<ParticleData*> _particleDataList;

    /// Enabled cubes.
    int health() const;
    /// Cubes of the intact body.
    int maxHealth() const { return static_cast<int>(_cubes.size()); }
    float weight() const;

    void hit(const engine::Vector3& position, const engine::Vector3& direction, int count);
    virtual void explode(const engine::Vector3& direction);
    void restore(int count);

    ParticleData* getItemByPosition(const engine::Vector3& position) const;
    void setItemByPosition(const engine::Vector3& position, ParticleData* item);
    void calculateCoherence(ParticleData* itemData);
    void sortParticles();
    void poolParts();
    /// The grid cell of a local position, or false when it lies outside the grid.
    static bool cellOf(const engine::Vector3& localPosition, int& x, int& y, int& z);

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Starts the staggered reassembly (explode does this).
    void startRestoreFactory();

protected:
    /// False when no debris could be had; the cube then stays on.
    bool knockOff(ParticleData& cube, const engine::Vector3& v);
    void throwPart(ParticleData& part, const std::string& templateName, const engine::Vector3& localScale,
                   const engine::Vector3& v);
    engine::Routine restoreFactory();
    void bringBack(ParticleData& part, float increment);
    static engine::GameObject* takeDebris(const std::string& name);
    static void pushDebris(engine::GameObject* debris, const engine::Vector3& v);

private:
    /// Whether the piece still animates afterwards.
    bool animate(ParticleData& part, const engine::Quaternion& target, float snap, float dt);
    std::string wheelTemplate(const ParticleData& wheel) const;

    std::vector<std::unique_ptr<ParticleData>> _cubes;
    // Some piece has isAnimated set: the frame's walk over every piece is needed only then.
    bool _anyAnimated = false;
    std::array<std::array<std::array<ParticleData*, ZDimension>, XDimension>, YDimension> _matrix{};
};
