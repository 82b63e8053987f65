/*
 * Empties the shared cache, so remembered misses are looked up again too.
 */
#include "framework/assets/ResourceLoader.h"

namespace velmora {

void ResourceLoader::Clear() { _loaded.clear(); }

}  // namespace velmora
