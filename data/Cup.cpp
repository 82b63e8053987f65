/*
 * Deep-copies a season and maps it to JSON, so that changing the tracks of a copy leaves the
 * source season alone.
 */
#include "data/Cup.h"

std::shared_ptr<Cup> Cup::Clone() const {
    auto c = std::make_shared<Cup>(*this);
    // The member-wise copy still shares the source's track pointers, so they are dropped and
    // replaced by clones. Null tracks are left out, which shifts the indices after them.
    c->tracks.clear();
    for (const auto& t : tracks)
        if (t) c->tracks.push_back(t->Clone());
    return c;
}

void Cup::Fields(engine::JsonMapper<Cup>& m) {
    m.field("name", &Cup::name)
        .field("cupsToUnlock", &Cup::cupsToUnlock)
        .field("image", &Cup::image)
        .field("description", &Cup::description)
        .field("tracks", &Cup::tracks)
        .field("isLocked", &Cup::isLocked)
        .field("IsAwardReceived", &Cup::IsAwardReceived)
        .field("IsAwardCarReceived", &Cup::IsAwardCarReceived)
        .field("isWin", &Cup::isWin)
        .field("cashPrize", &Cup::cashPrize)
        .field("carsPrize", &Cup::carsPrize)
        .field("traction", &Cup::traction)
        .field("viscosity", &Cup::viscosity)
        .field("tintColor", &Cup::tintColor)
        .field("RoadTintColor", &Cup::RoadTintColor)
        .field("aiCheatFactor", &Cup::aiCheatFactor);
}
