/*
 * Walks built object trees and compares each registered component with what its type's
 * registration declares, adding a ContentError to the caller's list for each mismatch. The object
 * check looks at a component's own object, its required references and the children it names. The
 * scene check first gathers needs and holdings over the whole tree and only then compares them, so
 * the order of objects does not matter. The key check needs no tree: it asks Resources and
 * SceneLoader whether the listed keys resolve. No state is kept between calls.
 */
#include "engine/content/ContractCheck.h"

#include <functional>
#include <map>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentKeys.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::string join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

/// Every object below the roots with its path in the file and whether it is active in the tree as authored.
void walk(const std::vector<GameObject*>& roots,
          const std::function<void(GameObject&, const std::string& path, bool active)>& visit) {
    // A parent is visited before its children, and roots in the order given. An object counts as
    // active only when its ancestors are too: an active 'Panel' under an inactive 'Canvas' is
    // visited as "Canvas/Panel" with false.
    std::function<void(GameObject&, const std::string&, bool)> step = [&](GameObject& go, const std::string& parent,
                                                                          bool parentActive) {
        const std::string path = join(parent, go.name());
        const bool active = parentActive && go.activeSelf();
        visit(go, path, active);
        for (Transform* child : go.transform()->children()) step(*child->gameObject(), path, active);
    };
    for (GameObject* root : roots) step(*root, "", true);
}

bool carries(const GameObject& go, const std::string& typeName) {
    const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
    // A type that is not registered counts as not carried, so a misspelt requirement shows up as a
    // missing component.
    if (info == nullptr || !info->isInstance) return false;
    for (auto& c : go.components())
        if (info->isInstance(*c)) return true;
    return false;
}
}  // namespace

void ContractCheck::CheckObjects(const std::vector<GameObject*>& roots, const std::string& file, const Origins& origins,
                                 std::vector<ContentError>& problems) {
    walk(roots, [&](GameObject& go, const std::string& path, bool) {
        for (auto& c : go.components()) {
            auto origin = origins.find(c.get());
            // Components of a template placed in this file have another origin, so one broken
            // template is not reported again for each instance.
            if (origin == origins.end() || origin->second != file) continue;
            const ComponentTypeInfo* info = ComponentRegistry::TypeOf(*c);
            if (info == nullptr) continue;
            for (auto& need : info->requiredComponents)
                if (!carries(go, need))
                    problems.push_back({file, path, info->name, "needs a " + need + " on its own object, which has none"});
            std::vector<std::string> found;
            // A check only appends messages, none when the component is in order; the file, path
            // and type name are added below.
            for (auto& check : info->checks) check(*c, found);
            for (auto& message : found) problems.push_back({file, path, info->name, message});
            for (auto& field : info->requiredFields) {
                const FieldBinding* binding = info->Field(field);
                // Only a field whose binding can tell what it references is tested here.
                if (binding != nullptr && binding->referenced && binding->referenced(c.get()) == nullptr)
                    problems.push_back({file, path, info->name + "." + field, "must name an object, and it is not set"});
            }
            for (auto& child : info->children) {
                if (child.optional) continue;
                GameObject* from = &go;
                std::string where = "its child '" + child.path + "'";
                if (!child.field.empty()) {
                    const FieldBinding* binding = info->Field(child.field);
                    // The child path then starts at the object the field references, which may lie
                    // elsewhere in the tree.
                    from = binding != nullptr && binding->referenced ? binding->referenced(c.get()) : nullptr;
                    // An unset field is reported once, as a required field.
                    if (from == nullptr) continue;
                    where = "the child '" + child.path + "' of its field '" + child.field + "'";
                }
                Transform* target = from->transform()->Find(child.path);
                // A missing child gives one problem; its component is looked for only when the
                // child exists.
                if (target == nullptr)
                    problems.push_back({file, path, info->name, "needs " + where + ", which is missing"});
                else if (!child.component.empty() && !carries(*target->gameObject(), child.component))
                    problems.push_back({file, path, info->name, "needs a " + child.component + " on " + where + ", which has none"});
            }
        }
    });
}

// There is no origin filter here, unlike in CheckObjects: a component that came in through a
// template raises needs, and meets them, like one written in the scene.
void ContractCheck::CheckScene(const std::vector<GameObject*>& roots, const std::string& file,
                               std::vector<ContentError>& problems) {
    // What is asked for, by the first component that asks; and what the scene holds.
    std::map<std::string, std::pair<std::string, std::string>> objectAskers, componentAskers;
    std::map<std::string, int> names;
    std::vector<std::pair<const Component*, bool>> all;
    walk(roots, [&](GameObject& go, const std::string& path, bool active) {
        // Objects count by bare name, at any depth and also when inactive.
        ++names[go.name()];
        for (auto& c : go.components()) {
            all.emplace_back(c.get(), active);
            const ComponentTypeInfo* info = ComponentRegistry::TypeOf(*c);
            if (info == nullptr) continue;
            for (auto& o : info->sceneObjects)
                if (!o.optional) objectAskers.emplace(o.path, std::make_pair(path, info->name));
            // emplace keeps the first asker, so ten components needing the same type give one
            // problem, placed at the first one walked.
            for (auto& t : info->sceneComponents) componentAskers.emplace(t, std::make_pair(path, info->name));
        }
    });
    for (auto& [name, asker] : objectAskers)
        if (names.count(name) == 0)
            problems.push_back({file, asker.first, asker.second,
                                "needs an object named '" + name + "' in the scene, which has none"});
    for (auto& [type, asker] : componentAskers) {
        const ComponentTypeInfo* info = ComponentRegistry::Find(type);
        int active = 0, inactive = 0;
        // An unregistered type matches nothing and ends up reported as "0 active".
        for (auto& [c, isActive] : all)
            if (info != nullptr && info->isInstance && info->isInstance(*c)) ++(isActive ? active : inactive);
        // One active and two inactive instances pass; two active and one inactive are reported as
        // "2 active and 1 inactive".
        if (active == 1) continue;
        std::string held = std::to_string(active) + " active";
        if (inactive > 0) held += " and " + std::to_string(inactive) + " inactive";
        problems.push_back({file, asker.first, asker.second, "needs exactly one active " + type + " in the scene, which has " + held});
    }
}

void ContractCheck::CheckKeys(std::vector<ContentError>& problems) {
    std::vector<ContentKey> keys;
    try {
        // If a source throws, `keys` stays empty: the failure becomes one problem and the loop
        // below has nothing to check.
        keys = ContentKeys::All();
    } catch (const std::exception& e) {
        problems.push_back({kCodeFile, "", "", std::string("the keys the code loads cannot be listed: ") + e.what()});
    }
    // The key's user takes the place of the object path, so a problem prints like "(code):
    // RailwayManager: loads the Template 'Cars/A', which does not exist".
    for (const ContentKey& key : keys) {
        if (key.type == ContentKeys::kScene) {
            // The code's scenes are scene files (SceneManager::Exists says yes to any name once files load).
            if (!SceneLoader::Exists(key.path))
                problems.push_back({kCodeFile, key.usedBy, "", "loads the scene '" + key.path + "', which does not exist"});
        } else if (!Resources::HasLoader(key.type)) {
            // An unknown type gets its own message before the file lookup could report it as a
            // missing file.
            problems.push_back({kCodeFile, key.usedBy, "", "loads '" + key.path + "' as '" + key.type + "', an unknown asset type"});
        } else if (Resources::FileFor(key.path, key.type).empty()) {
            problems.push_back({kCodeFile, key.usedBy, "", "loads the " + key.type + " '" + key.path + "', which does not exist"});
        }
    }
}

}  // namespace engine
