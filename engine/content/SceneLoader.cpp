/*
 * Turns a scene name into game objects: the name is checked, mapped to a JSON file, built into a
 * detached tree and, on Load, attached as roots. Prepare and Load share one build step and one map
 * keyed by scene name, so a scene built ahead of the switch is handed over rather than built
 * twice. A failed build leaves the map untouched; its errors go back to the caller of Prepare, and
 * to the log from Load and from the preparer hook.
 */
#include "engine/content/SceneLoader.h"

#include <filesystem>
#include <map>

#include "engine/content/ContentPath.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Being a function-local static, the map is constructed on first use. Its entries own their trees
// until Load or DiscardPrepared removes them.
std::map<std::string, std::vector<std::shared_ptr<GameObject>>>& prepared() {
    static std::map<std::string, std::vector<std::shared_ptr<GameObject>>> p;
    return p;
}

bool build(const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots,
           std::vector<ContentError>& errors) {
    if (auto problem = ContentPath::Problem(name); !problem.empty()) {
        errors.push_back({SceneLoader::FileFor(name), "", "", "scene name '" + name + "' refused: " + problem});
        return false;
    }
    // The list may already hold a caller's entries, so success means this build added none: 2 on
    // entry and 2 on exit is success, 3 is failure.
    const size_t before = errors.size();
    std::vector<ContentError> found;
    roots = ObjectTreeBuilder(found).BuildSceneFile(SceneLoader::FileFor(name));
    // A file that does not load costs only the fields and objects that name it: the scene loads without them,
    // and the problem is in the log once (and in the content check).
    std::vector<ContentError> contained;
    for (auto& e : found) (e.contained ? contained : errors).push_back(std::move(e));
    Resources::LogProblems(contained, " (the scene loads without it)");
    return errors.size() == before;
}
}  // namespace

void SceneLoader::Install() {
    SceneManager::SetLoader(&SceneLoader::Load);
    SceneManager::SetPreparer([](const std::string& name) {
        // A name already held is accepted without a rebuild, so Load gets the tree built first
        // even if the file has changed since.
        if (IsPrepared(name)) return true;
        std::vector<ContentError> errors;
        if (Prepare(name, errors)) return true;
        for (auto& e : errors) Log::Error(e.ToString());
        return false;
    });
}

std::string SceneLoader::FileFor(const std::string& name) {
    return std::string(ObjectTreeBuilder::kScenesFolder) + "/" + name + ".json";
}

bool SceneLoader::Prepare(const std::string& name, std::vector<ContentError>& errors) {
    std::vector<std::shared_ptr<GameObject>> roots;
    if (!build(name, roots, errors)) return false;
    prepared()[name] = std::move(roots);
    return true;
}

bool SceneLoader::Exists(const std::string& name) {
    // The error_code overload makes a filesystem failure read as false instead of throwing.
    std::error_code ec;
    return ContentPath::IsSafe(name) && std::filesystem::is_regular_file(Resources::Root() + "/" + FileFor(name), ec);
}

bool SceneLoader::IsPrepared(const std::string& name) { return prepared().count(name) > 0; }

void SceneLoader::DiscardPrepared(const std::string& name) { prepared().erase(name); }

bool SceneLoader::Load(const std::string& name, Scene&) {
    std::vector<std::shared_ptr<GameObject>> roots;
    if (auto it = prepared().find(name); it != prepared().end()) {
        roots = std::move(it->second);
        // Taking the entry out makes a prepared tree single use; a second Load of the name builds
        // from the file again.
        prepared().erase(it);
    } else {
        std::vector<ContentError> errors;
        if (!build(name, roots, errors)) {
            for (auto& e : errors) Log::Error(e.ToString());
            return false;
        }
    }
    // The engine switched to the new scene before calling us, so roots land in it.
    for (auto& root : roots) root->AttachToScene(root, nullptr, false, root->activeSelf());
    return true;
}

}  // namespace engine
