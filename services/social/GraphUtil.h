#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"

namespace engine {
class Texture2D;
}

namespace velmora {

/// Operations on graph replies and picture downloads.
class GraphUtil {
public:
    using PictureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    /// The largest picture body accepted unless the install setting kPictureCapSetting says otherwise; a larger
    /// one is refused while it arrives.
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr const char* kPictureCapSetting = "social.pictureMaxBytes";

    /// "/<id>/picture", then "?g" and "&width=…", "&height=…", "&type=…", "&redirect=false" for what is given.
    static std::string GetPictureQuery(const std::string& facebookID, std::optional<int> width = std::nullopt,
                                       std::optional<int> height = std::nullopt,
                                       std::optional<std::string> type = std::nullopt, bool onlyURL = false);
    /// "picture" → "data" → "url" of a user record; empty when there is none.
    static std::string DeserializePictureURL(const nlohmann::json& userObject);
    /// Downloads a PNG picture; on any failure logs the error and does not call back. Only https (or http on
    /// this machine), no redirects, at most kMaxPictureBytes (the setting).
    static engine::Routine LoadImgEnumerator(std::string imgURL, PictureCallback callback);
    /// The download on a "Coroutiner" object, so it survives scene changes.
    static void LoadImgFromURL(const std::string& imgURL, PictureCallback callback);
    /// The "score" of a record as an integer; 0 when it has none.
    static int GetScoreFromEntry(const nlohmann::json& obj);
};

}  // namespace velmora
