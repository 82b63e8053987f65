#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Texture2D;
}

namespace velmora {

/// A view over one user's graph record; a key the record lacks reads as empty.
class SocialUserData {
public:
    explicit SocialUserData(nlohmann::json data);

    std::string id() const;
    std::string firstName() const;
    std::string lastName() const;
    /// First and last name, as the race results show the player.
    std::string name() const;
    /// The user's picture from the friends' picture table, or null.
    std::shared_ptr<engine::Texture2D> texture() const;

    const nlohmann::json& data() const { return _data; }

private:
    std::string text(const char* key) const;
    nlohmann::json _data;
};

}  // namespace velmora
