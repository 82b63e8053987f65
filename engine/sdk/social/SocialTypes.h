#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Texture2D;
}

namespace engine::sdk {

/// The session of the logged-in user. The token text itself never leaves the stand-in.
struct AccessToken {
    std::string userId;
    std::vector<std::string> permissions;
};

/// The answer to a login attempt: an error text on failure, none on success or cancellation.
struct LoginResult {
    std::string error;
    bool cancelled = false;
};

/// The answer to a graph query: an error text, or the reply's map (and a picture for picture queries).
struct GraphResult {
    std::string error;
    nlohmann::json result = nlohmann::json::object();
    std::shared_ptr<Texture2D> texture;
};

}  // namespace engine::sdk
