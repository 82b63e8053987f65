#pragma once
#include <any>

#include "services/backend/BaseResponse.h"

namespace velmora {

/// Reply of "startup.php" as the backend test scene reads it.
class AuthenticationData : public BaseResponse {
public:
    AuthenticationData() = default;

    // The server sends these, but the reply mapping leaves them empty and nothing reads them.
    std::any replay;
    std::any save;
    std::any score;

    static void Fields(engine::JsonMapper<AuthenticationData>& m) { BaseFields(m); }
};

}  // namespace velmora
