#pragma once
#include "engine/platform/JsonMapper.h"

/// One rung of an upgrade ladder. A price of 0 or more is in coins, a negative one is beads.
struct UpgradePoint {
    float points = 0.0f;
    int price = 0;
    bool bought = false;
    /// Bought during this garage visit; not stored, not cloned.
    bool purchase = false;
    static void Fields(engine::JsonMapper<UpgradePoint>& m) {
        m.field("points", &UpgradePoint::points).field("price", &UpgradePoint::price).field("bought", &UpgradePoint::bought);
    }
};
