#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/sdk/ads/AdTypes.h"

namespace velmora {

/// The native-ad layout under the main camera. Native ads are switched off, so nothing creates it; it keeps
/// the data it would show and the layout rules, and drawing is left to the renderer's parts.
class ResultBanner3DView : public engine::Component {
    ENGINE_COMPONENT(ResultBanner3DView)
public:
    /// Where the layout sits in front of the camera and how large it is to fill the view's height.
    struct Placement {
        float distance = 0;
        engine::Vector3 localScale;
    };

    void setData(const engine::sdk::AdImage& adChoicesLogo, const std::string& body, const std::string& callToAction,
                 const std::string& header, const engine::sdk::AdImage& icon,
                 const std::vector<engine::sdk::AdImage>& images, const std::string& price, const std::string& store);

    /// Breaks the text at single blanks into lines of at most `length` characters.
    static std::string resolveTextSize(const std::string& text, int length);
    /// At the camera's viewport point (0, 0.5), just past the near clip plane.
    static Placement placementFor(float nearClipPlane, float fieldOfViewDegrees);
    /// Keeps the scale along the picture's longer side and derives the other from its aspect ratio.
    static engine::Vector3 fitToAspect(const engine::Vector3& scale, int width, int height);

    const std::string& body() const { return _bodyText; }
    const std::string& callToAction() const { return _callToActionText; }
    const std::string& headline() const { return _headlineText; }
    const std::string& price() const { return _priceText; }
    const std::string& store() const { return _storeText; }
    bool priceVisible() const { return !_priceText.empty(); }
    bool storeVisible() const { return !_storeText.empty(); }
    /// Image slots shown: one per picture, at most the slots the layout has.
    int shownImageCount() const { return _shownImages; }
    const std::vector<engine::Vector3>& imageScales() const { return _imageScales; }

    /// The image slots of the layout and their authored scales.
    std::vector<engine::Vector3> imageSlots{engine::Vector3(1, 1, 1), engine::Vector3(1, 1, 1), engine::Vector3(1, 1, 1)};

private:
    std::string _bodyText, _callToActionText, _headlineText, _priceText, _storeText;
    engine::sdk::AdImage _adChoicesLogoImage, _iconImage;
    int _shownImages = 0;
    std::vector<engine::Vector3> _imageScales;
};

}  // namespace velmora
