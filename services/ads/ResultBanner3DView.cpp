/*
 * Prepares an ad's content for a 3D banner. setData logs the parts and stores them, wrapping the
 * body and headline with resolveTextSize and fitting each shown image to its slot with
 * fitToAspect. Separately, placementFor works out how far from the camera the banner sits and how
 * large it must be there.
 */
#include "services/ads/ResultBanner3DView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace velmora {
namespace {

// Line limits for resolveTextSize, in chars.
constexpr int kBodyWrap = 30;
constexpr int kHeadlineWrap = 25;

std::string describe(const engine::sdk::AdImage& image) {
    return image.id + " (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")";
}

}  // namespace

void ResultBanner3DView::setData(const engine::sdk::AdImage& adChoicesLogo, const std::string& body,
                                 const std::string& callToAction, const std::string& header,
                                 const engine::sdk::AdImage& icon, const std::vector<engine::sdk::AdImage>& images,
                                 const std::string& price, const std::string& store) {
    engine::Log::Info("adChoicesLogo: " + describe(adChoicesLogo));
    engine::Log::Info("body: " + body);
    engine::Log::Info("callToAction: " + callToAction);
    engine::Log::Info("header: " + header);
    engine::Log::Info("icon: " + describe(icon));
    for (const auto& image : images) engine::Log::Info("image: " + describe(image));
    engine::Log::Info("price: " + price);
    engine::Log::Info("store: " + store);

    _adChoicesLogoImage = adChoicesLogo;
    _iconImage = icon;
    _bodyText = resolveTextSize(body, kBodyWrap);
    _headlineText = resolveTextSize(header, kHeadlineWrap);
    _callToActionText = callToAction;
    _priceText = price;
    _storeText = store;
    // Surplus images are dropped and surplus slots get no scale: five images and three slots show
    // three.
    _shownImages = static_cast<int>(std::min(images.size(), imageSlots.size()));
    // Without this a second setData would append to the old scales, and entry i would no longer
    // belong to slot i.
    _imageScales.clear();
    for (int i = 0; i < _shownImages; ++i)
        _imageScales.push_back(fitToAspect(imageSlots[i], images[i].width, images[i].height));
}

// Wraps greedily at blanks and never splits a word. With a length of 8, "aaa bbb cc" first grows
// to " aaa bbb", exactly 8 with its leading blank; adding "cc" would make 11, so "cc" starts the
// second line.
std::string ResultBanner3DView::resolveTextSize(const std::string& text, int length) {
    std::string result;
    std::string line;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        const std::string word = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        const std::string joined = line + " " + word;
        if (static_cast<int>(joined.size()) > length) {
            result += line + "\n";
            line = word;
        } else {
            line = joined;
        }
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    // If the very first word is too long, the result begins with a line break instead of a blank,
    // and the final substr drops that instead.
    result += line;
    // Every line is built with a blank in front of its first word; only the first one remains to drop.
    return result.empty() ? result : result.substr(1);
}

ResultBanner3DView::Placement ResultBanner3DView::placementFor(float nearClipPlane, float fieldOfViewDegrees) {
    Placement p;
    // Just beyond the near plane, so the banner isn't clipped away.
    p.distance = nearClipPlane + 0.01f;
    // Width of the view angle at that distance: a near plane of 0.3 and 60 degrees give 0.62 × tan
    // 30°, about 0.358.
    const float side = 2.0f * p.distance * std::tan(fieldOfViewDegrees * engine::Mathf::Deg2Rad / 2.0f);
    p.localScale = engine::Vector3(side, side, 1.0f);
    return p;
}

engine::Vector3 ResultBanner3DView::fitToAspect(const engine::Vector3& scale, int width, int height) {
    // Without a usable size the slot's scale is kept, which also avoids a division by zero.
    if (width <= 0 || height <= 0) return scale;
    engine::Vector3 fitted = scale;
    // The image's longer side keeps the slot's scale and the other is derived from it: a 2 by 2
    // slot becomes 2 by 1 for a 400x200 image and 1 by 2 for 200x400.
    if (width >= height) {
        fitted.y = scale.x * static_cast<float>(height) / static_cast<float>(width);
    } else {
        fitted.x = scale.y * static_cast<float>(width) / static_cast<float>(height);
    }
    return fitted;
}

}  // namespace velmora
