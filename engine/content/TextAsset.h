#pragma once
#include <string>

#include "engine/content/Asset.h"

namespace engine {

/// A text file of the content folder (.txt, .json, .xml): data tables, locale files.
class TextAsset : public Asset {
public:
    static constexpr const char* kAssetType = "TextAsset";
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
