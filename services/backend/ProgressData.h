#pragma once
#include <cstdint>
#include <string>

#include "services/backend/BaseResponse.h"

namespace velmora {

/// One user's campaign standing: an element of the friends' list, or the player's own, built locally.
class ProgressData : public BaseResponse {
public:
    ProgressData() = default;
    ProgressData(std::string id, std::int32_t track, std::int32_t gold, std::int32_t silver, std::int32_t copper,
                 std::int32_t collectable);

    /// 1-based position of the progress track in campaign order.
    std::int32_t track = 0;
    /// Tracks up to the progress track won, finished at most second, at most third.
    std::int32_t gold = 0;
    std::int32_t silver = 0;
    std::int32_t copper = 0;
    /// Tracks on which every collectable was gathered.
    std::int32_t collectable = 0;

    /// The leaderboard's ranking figure.
    int cups() const;
    std::string ToString() const;

    static void Fields(engine::JsonMapper<ProgressData>& m);
};

}  // namespace velmora
