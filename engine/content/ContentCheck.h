#pragma once
#include <ostream>
#include <string>

namespace engine {

/// Loads every scene (scenes/*.json), template (*.template.json) and data file (other .json, .xml) under
/// the content root and prints one line per problem: file, object path, field, what is wrong. It also checks
/// what the components' registrations declare (children, components, what a scene must hold) and resolves the
/// keys the code loads (ContractCheck). Nothing it loads is attached to a scene.
class ContentCheck {
public:
    /// Returns the number of problems (0: all content loads and keeps its contract).
    ///
    /// `allowList` names a file of known problems that other work will mend, one a line as
    /// "<problem line, * matching any text> | <why it is allowed>"; '#' starts a comment line. A problem an entry
    /// matches is counted apart and not printed; an entry without a reason, or one that matches nothing any
    /// more, is a problem itself, so the list only ever shrinks to what is still missing.
    static int Run(std::ostream& out, const std::string& allowList = {});
};

}  // namespace engine
