/*
 * Holds one player's result counts for one track, with their JSON keys, a cup total and a readable
 * text form.
 */
#include "services/backend/ProgressData.h"

#include <utility>

#include "engine/platform/Formatter.h"

namespace velmora {

ProgressData::ProgressData(std::string id_, std::int32_t track_, std::int32_t gold_, std::int32_t silver_,
                           std::int32_t copper_, std::int32_t collectable_)
    : track(track_), gold(gold_), silver(silver_), copper(copper_), collectable(collectable_) {
    // The id belongs to the base class, so it cannot stand in the initializer list; status and
    // time keep their defaults.
    id = std::move(id_);
}

// 1 gold, 2 silver, 0 copper and 3 collectable give 4 + 6 + 0 + 3 = 13.
int ProgressData::cups() const { return gold * 4 + silver * 3 + copper * 2 + collectable; }

std::string ProgressData::ToString() const {
    return "{ " +
           engine::Formatter::Format("id={0}, track={1}, gold={2}, silver={3}, copper={4}, collectable={5}", id, track,
                                     gold, silver, copper, collectable) +
           " }";
}

void ProgressData::Fields(engine::JsonMapper<ProgressData>& m) {
    BaseFields(m);
    m.field("track", &ProgressData::track);
    m.field("gold", &ProgressData::gold);
    m.field("silver", &ProgressData::silver);
    m.field("copper", &ProgressData::copper);
    m.field("collectable", &ProgressData::collectable);
}

}  // namespace velmora
