/*
 * Reads fields out of one user's graph record through text(), which turns a missing key, or a
 * value that is neither string nor number, into an empty string. The picture is looked up by id in
 * FBDataManager's friend table.
 */
#include "services/social/SocialUserData.h"

#include <utility>

#include "services/social/FBDataManager.h"

namespace velmora {

SocialUserData::SocialUserData(nlohmann::json data) : _data(std::move(data)) {}

std::string SocialUserData::text(const char* key) const {
    if (!_data.is_object()) return {};
    const auto it = _data.find(key);
    if (it == _data.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A numeric id such as 12345 becomes the text 12345, so it can serve as a table key.
    if (it->is_number()) return it->dump();
    return {};
}

std::string SocialUserData::id() const { return text("id"); }
std::string SocialUserData::firstName() const { return text("first_name"); }
std::string SocialUserData::lastName() const { return text("last_name"); }
std::string SocialUserData::name() const { return firstName() + " " + lastName(); }

std::shared_ptr<engine::Texture2D> SocialUserData::texture() const {
    const auto& table = FBDataManager::friendImageTable;
    const auto it = table.find(id());
    return it == table.end() ? nullptr : it->second;
}

}  // namespace velmora
