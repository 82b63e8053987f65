/*
 * Holds a level's settings and scales the traction of its four surfaces by a weather factor in
 * Awake; since that changes the surfaces in place, a copy gets its own.
 */
#include "track/LevelInfo.h"

namespace velmora {

namespace {
std::shared_ptr<RoadSurface> copyOf(const std::shared_ptr<RoadSurface>& s) {
    return s ? std::make_shared<RoadSurface>(*s) : nullptr;
}
}  // namespace

LevelInfo::LevelInfo(const LevelInfo& other)
    : engine::Component(other),
      levelRect(other.levelRect),
      miniMapTexture(other.miniMapTexture),
      infoMap(other.infoMap),
      wather(other.wather),
      isNight(other.isNight),
      redChanelSurface(copyOf(other.redChanelSurface)),
      greenChanelSurface(copyOf(other.greenChanelSurface)),
      blueChanelSurface(copyOf(other.blueChanelSurface)),
      alphaChanelSurface(copyOf(other.alphaChanelSurface)),
      _tractionWatherMultipler(other._tractionWatherMultipler) {}

float LevelInfo::WatherFactor(EnumWather wather) {
    switch (wather) {
        case EnumWather::Snow: return 0.6f;
        case EnumWather::Rain: return 0.8f;
        // Covers Sunny and any authored number outside the enum.
        default: return 1.0f;
    }
}

void LevelInfo::Awake() {
    _tractionWatherMultipler = WatherFactor(wather);
    // Empty channels are skipped. A traction of 0.5 becomes 0.3 in snow; a surface held by two
    // channels would be scaled twice.
    for (auto* s : {&redChanelSurface, &greenChanelSurface, &blueChanelSurface, &alphaChanelSurface})
        if (*s) (*s)->traction *= _tractionWatherMultipler;
}

}  // namespace velmora
