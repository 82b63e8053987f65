/*
 * Hands out texture ids from an atomic counter, unique across threads and starting at 1.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

std::uint64_t Texture::nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace engine
