#pragma once
#include <ostream>
#include <string>

namespace engine {

/// Loads every scene (scenes/*.json), template (*.template.json) and data file (other .json, .xml) under
/// the content root and prints one line per problem: file, object path, field, what is wrong.
/// Nothing it loads is attached to a scene.
class ContentCheck {
public:
    /// Returns the number of problems (0: all content loads).
    static int Run(std::ostream& out);
};

}  // namespace engine
