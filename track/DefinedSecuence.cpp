/*
 * Steps through a fixed item list; getFirst leaves the index alone, so after reset the first
 * getNext gives the second item.
 */
#include "track/DefinedSecuence.h"

namespace velmora {

RoadElementData* DefinedSecuence::getFirst(Rule& /*rule*/) { return _items.empty() ? nullptr : _items.front(); }

RoadElementData* DefinedSecuence::getNext(Rule& rule) {
    ++_index;
    --rule.trackLength;
    return _index < static_cast<int>(_items.size()) ? _items[static_cast<size_t>(_index)] : nullptr;
}

}  // namespace velmora
