/*
 * Fills the optional friends list from the parsed reply, keeping a missing or null list apart from
 * an empty one.
 */
#include "services/backend/ProgressCollection.h"

#include <utility>

namespace velmora {

void ProgressCollection::ReadExtra(const nlohmann::ordered_json& reply) {
    const auto it = reply.find("friends");
    if (it == reply.end() || it->is_null()) {
        friends.reset();
        return;
    }
    std::vector<ProgressData> list;
    engine::json_detail::fromJson(*it, list, "friends");
    friends = std::move(list);
}

}  // namespace velmora
