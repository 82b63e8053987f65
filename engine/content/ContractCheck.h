#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class Component;
class GameObject;

/// Checks built object trees and the code's keys against what the registrations declare
/// (ComponentRegistration.h, ContentKeys.h); each problem is one ContentError.
class ContractCheck {
public:
    /// The file each component's entry is written in (ObjectTreeBuilder::RecordOrigins).
    using Origins = std::unordered_map<const Component*, std::string>;

    /// The declared children (and the components they must carry) and the components an object must carry,
    /// for every component written in `file`; a template's components are checked in the template's own file.
    static void CheckObjects(const std::vector<GameObject*>& roots, const std::string& file, const Origins& origins,
                             std::vector<ContentError>& problems);
    /// What the components of a scene need of the whole scene: objects by name, exactly one active instance of
    /// a type (the fade overlay).
    static void CheckScene(const std::vector<GameObject*>& roots, const std::string& file,
                           std::vector<ContentError>& problems);
    /// Every key of ContentKeys resolves to a resource of its type, or to a scene.
    static void CheckKeys(std::vector<ContentError>& problems);

    /// File name of the problems with the code's keys.
    static constexpr const char* kCodeFile = "(code)";
};

}  // namespace engine
