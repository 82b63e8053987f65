#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// A JSON text that cannot be read into the record asked for: not JSON, not an object, or a wrong-kind field.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
