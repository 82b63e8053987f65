#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "track/EnumWather.h"
#include "track/RoadSurface.h"

namespace engine {
class Texture2D;
}

namespace velmora {

/// Describes a race scene: weather, area and the four road surfaces by colour channel.
class LevelInfo : public engine::Component {
    ENGINE_COMPONENT(LevelInfo)
public:
    LevelInfo() = default;
    /// A clone gets surfaces of its own.
    LevelInfo(const LevelInfo& other);

    engine::Rect levelRect{0, 0, 100, 100};
    std::shared_ptr<engine::Texture2D> miniMapTexture;
    std::shared_ptr<engine::Texture2D> infoMap;
    EnumWather wather = EnumWather::Sunny;
    bool isNight = false;
    std::shared_ptr<RoadSurface> redChanelSurface = std::make_shared<RoadSurface>();
    std::shared_ptr<RoadSurface> greenChanelSurface = std::make_shared<RoadSurface>();
    std::shared_ptr<RoadSurface> blueChanelSurface = std::make_shared<RoadSurface>();
    std::shared_ptr<RoadSurface> alphaChanelSurface = std::make_shared<RoadSurface>();

    /// The weather lowers every surface's traction once, on creation.
    void Awake() override;
    float tractionWatherMultipler() const { return _tractionWatherMultipler; }
    static float WatherFactor(EnumWather wather);

private:
    float _tractionWatherMultipler = 1.0f;
};

}  // namespace velmora
