/*
 * Keeps one process-wide generator in a function-local static, constructed on the first call.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

RandomGenerator& Random::Generator() {
    static RandomGenerator generator(std::random_device{}());
    return generator;
}

}  // namespace engine
