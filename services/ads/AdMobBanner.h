#pragma once

namespace velmora {

/// Banners are switched off: the holder exists and does nothing.
class AdMobBanner {};

}  // namespace velmora
