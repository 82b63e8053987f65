#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/backend/BaseResponse.h"
#include "services/backend/ProgressData.h"

namespace velmora {

/// Reply of "score-get.php": the standings of the friends the server knows.
class ProgressCollection : public BaseResponse {
public:
    ProgressCollection() = default;

    /// Absent when the reply has no "friends" (the leaderboard then stops); an empty list is a real answer.
    std::optional<std::vector<ProgressData>> friends;

    static void Fields(engine::JsonMapper<ProgressCollection>& m) { BaseFields(m); }
    /// Maps "friends", which the record mapper cannot hold as a nullable list.
    void ReadExtra(const nlohmann::ordered_json& reply);
};

}  // namespace velmora
