#pragma once

namespace velmora {

/// Content names and fields of the waypoint graph, the level info and its road surfaces.
class TrackGraphContent {
public:
    static void Register();
};

}  // namespace velmora
