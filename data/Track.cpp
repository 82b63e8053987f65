/*
 * Builds the key of a track's picture, copies tracks deeply and maps their members to JSON keys.
 */
#include "data/Track.h"

std::string Track::thumbnailKey(const std::string& season) const { return "Cups/" + season + "/" + thumbnail_image; }

std::shared_ptr<Track> Track::Clone() const {
    auto t = std::make_shared<Track>(*this);
    // The member-wise copy still shares its Spawn objects with the source, so the list is rebuilt
    // from clones; otherwise changing an opponent in one track would change it in the other. Null
    // entries are dropped, so the copy may hold fewer spawns.
    t->spawns.clear();
    for (const auto& s : spawns)
        if (s) t->spawns.push_back(s->Clone());
    t->collectAllItems = false;
    return t;
}

void Track::Fields(engine::JsonMapper<Track>& m) {
    m.field("name", &Track::name)
        .field("scene_name", &Track::scene_name)
        .field("lapsCount", &Track::lapsCount)
        .field("spawns", &Track::spawns)
        .field("description", &Track::description)
        .field("fullscreen_image", &Track::fullscreen_image)
        .field("thumbnail_image", &Track::thumbnail_image)
        .field("finishPosition", &Track::finishPosition)
        .field("isWin", &Track::isWin)
        .field("bestLapTime", &Track::bestLapTime)
        .field("bestRaceTime", &Track::bestRaceTime)
        .field("collectAllItems", &Track::collectAllItems)
        .field("opponents", &Track::opponents)
        .field("cashPrize", &Track::cashPrize)
        .field("carsPrize", &Track::carsPrize)
        .field("isLocked", &Track::isLocked);
}
