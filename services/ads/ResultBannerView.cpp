/*
 * Keeps one native ad's texts and pictures for the getters to hand out, after writing each text
 * and picture id to the log.
 */
#include "services/ads/ResultBannerView.h"

#include "engine/core/Log.h"

namespace velmora {

// Every field is overwritten, so a call replaces the previous ad completely and an empty argument
// clears what was there.
void ResultBannerView::setData(const engine::sdk::AdImage& adChoicesLogo, const std::string& body,
                               const std::string& callToAction, const std::string& header,
                               const engine::sdk::AdImage& icon, const std::vector<engine::sdk::AdImage>& images,
                               const std::string& price, const std::string& store) {
    engine::Log::Info("adChoicesLogo: " + adChoicesLogo.id);
    engine::Log::Info("body: " + body);
    engine::Log::Info("callToAction: " + callToAction);
    engine::Log::Info("header: " + header);
    engine::Log::Info("icon: " + icon.id);
    // One line per picture, in list order; an ad without pictures logs none.
    for (const auto& image : images) engine::Log::Info("image: " + image.id);
    engine::Log::Info("price: " + price);
    engine::Log::Info("store: " + store);
    _adChoicesLogoImage = adChoicesLogo;
    _bodyText = body;
    _callToActionText = callToAction;
    _headlineText = header;
    _iconImage = icon;
    _images = images;
    _priceText = price;
    _storeText = store;
}

}  // namespace velmora
