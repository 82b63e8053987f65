#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/ads/AdTypes.h"

namespace velmora {

/// The native-ad layout in UI texts and images; like the 3D one it is never created while native ads are off.
class ResultBannerView : public engine::Component {
    ENGINE_COMPONENT(ResultBannerView)
public:
    void setData(const engine::sdk::AdImage& adChoicesLogo, const std::string& body, const std::string& callToAction,
                 const std::string& header, const engine::sdk::AdImage& icon,
                 const std::vector<engine::sdk::AdImage>& images, const std::string& price, const std::string& store);

    const std::string& body() const { return _bodyText; }
    const std::string& callToAction() const { return _callToActionText; }
    const std::string& headline() const { return _headlineText; }
    const std::string& price() const { return _priceText; }
    const std::string& store() const { return _storeText; }
    const std::vector<engine::sdk::AdImage>& images() const { return _images; }

private:
    std::string _bodyText, _callToActionText, _headlineText, _priceText, _storeText;
    engine::sdk::AdImage _adChoicesLogoImage, _iconImage;
    std::vector<engine::sdk::AdImage> _images;
};

}  // namespace velmora
