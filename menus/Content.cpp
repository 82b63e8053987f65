#include "menus/Content.h"

namespace velmora {}  // namespace velmora
