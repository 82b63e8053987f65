#pragma once
#include <string>

#include "services/backend/BaseResponse.h"

namespace velmora {

/// Reply of "replay-get.php".
class ReplayData : public BaseResponse {
public:
    ReplayData() = default;

    /// The stored replay text.
    std::string data;

    static void Fields(engine::JsonMapper<ReplayData>& m) {
        BaseFields(m);
        m.field("data", &ReplayData::data);
    }
};

}  // namespace velmora
