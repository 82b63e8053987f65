#pragma once
#include <string>

namespace engine {

/// One problem found in a content file: where it is (file, object path, field) and what is wrong.
struct ContentError {
    std::string file;        // relative to the content root
    std::string objectPath;  // "Canvas/Panel/PausePanel"; empty for file-level problems
    std::string field;       // "MainMenu.target", "transform.position"; may be empty
    std::string message;

    /// "scenes/Garage.json: Canvas/Panel: MainMenu.target: no object at path 'Canvas/Pnael'"
    std::string ToString() const {
        std::string s = file;
        if (!objectPath.empty()) s += ": " + objectPath;
        if (!field.empty()) s += ": " + field;
        return s + ": " + message;
    }
};

}  // namespace engine
