/*
 * Creates the run's ShareData on the first call and keeps ownership.
 */
#include "data/ShareData.h"

namespace velmora {

ShareData* ShareData::instance() {
    auto& made = values().instance;
    if (!made) made = std::make_unique<ShareData>();
    return made.get();
}

}  // namespace velmora
