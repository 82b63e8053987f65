#pragma once
#include <string>

namespace velmora {

/// One theme of the quick-race carousel. The name is also the theme's scene name and its text key.
class QuickRaceItemData {
public:
    explicit QuickRaceItemData(std::string name, float height = 1.0f, float width = 1.0f);

    const std::string& name() const { return _name; }
    float height() const { return _height; }
    float width() const { return _width; }

private:
    std::string _name;
    float _height = 1.0f;
    float _width = 1.0f;
};

}  // namespace velmora
