#pragma once
#include <string>

#include "services/backend/BaseResponse.h"

namespace velmora {

/// Reply of "save-get.php".
class SaveData : public BaseResponse {
public:
    SaveData() = default;

    /// The stored save text.
    std::string data;

    static void Fields(engine::JsonMapper<SaveData>& m) {
        BaseFields(m);
        m.field("data", &SaveData::data);
    }
};

}  // namespace velmora
