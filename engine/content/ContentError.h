#pragma once
#include <string>

namespace engine {

/// One problem found in a content file: where it is (file, object path, field) and what is wrong.
struct ContentError {
    std::string file;        // relative to the content root
    std::string objectPath;  // "Canvas/Panel/PausePanel"; empty for file-level problems
    std::string field;       // "MainMenu.target", "transform.position"; may be empty
    std::string message;
    /// A file that does not load, named by a field or an instance: it costs only that field (left empty, or
    /// given its type's stand-in) or that object (skipped). A running game logs it and loads the rest;
    /// the content check reports it like any other problem.
    bool contained = false;

    /// "scenes/Garage.json: Canvas/Panel: MainMenu.target: no object at path 'Canvas/Pnael'"
    std::string ToString() const {
        std::string s = file;
        if (!objectPath.empty()) s += ": " + objectPath;
        if (!field.empty()) s += ": " + field;
        return s + ": " + message;
    }
};

}  // namespace engine
