/*
 * Builds a theme entry, moving the by-value name instead of copying it twice.
 */
#include "menus/QuickRaceItemData.h"

#include <utility>

namespace velmora {

QuickRaceItemData::QuickRaceItemData(std::string name, float height, float width)
    : _name(std::move(name)), _height(height), _width(width) {}

}  // namespace velmora
