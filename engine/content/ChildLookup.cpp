/*
 * Finds children and scene objects for a component and checks each lookup against what the
 * component's type declared at registration. Problems are only logged: the caller gets the
 * lookup's plain result, null included, whatever the check says. A component whose type has no
 * registration entry is not checked.
 */
#include "engine/content/ChildLookup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::string describe(const Component& owner, const ComponentTypeInfo* info) {
    const std::string type = info != nullptr ? info->name : std::string(owner.typeName());
    return type + " on '" + ChildLookup::PathOf(*owner.gameObject()) + "'";
}

}  // namespace

// Walks up the parents, putting each name in front: "Wheel" becomes "Body/Wheel", then
// "Car/Body/Wheel".
std::string ChildLookup::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform()->parent(); t != nullptr; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

Transform* ChildLookup::Find(const Component& owner, std::string_view path) {
    Transform* found = owner.transform()->Find(path);
    const ComponentTypeInfo* info = ComponentRegistry::TypeOf(owner);
    if (info == nullptr) return found;
    const ChildRequirement* declared = info->Child(path);
    // An undeclared path is an error even when the child exists, so the registration stays a full
    // list of what the component looks up. Returning here keeps it to one message per lookup.
    if (declared == nullptr) {
        Log::Error(describe(owner, info) + " looks up the child '" + std::string(path) +
                   "', which its registration does not declare.");
        return found;
    }
    // Either flag, optional or quiet, is enough to keep a missing child out of the log.
    if (found == nullptr && !declared->optional && !declared->quiet)
        Log::Error(describe(owner, info) + " needs the child '" + std::string(path) + "', which is missing.");
    return found;
}

// Like Find, but starts below the object held by a field. The declaration is looked up by path and
// field together. A null root gives null, yet an undeclared lookup is still reported.
Transform* ChildLookup::FindIn(const Component& owner, std::string_view field, const GameObject* root,
                               std::string_view path) {
    Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
    const ComponentTypeInfo* info = ComponentRegistry::TypeOf(owner);
    if (info == nullptr) return found;
    const ChildRequirement* declared = info->Child(path, field);
    if (declared == nullptr) {
        Log::Error(describe(owner, info) + " looks up '" + std::string(path) + "' below its field '" + std::string(field) +
                   "', which its registration does not declare.");
        return found;
    }
    // An unset field is the content check's to report (a required field); a set one must hold the child.
    if (found == nullptr && root != nullptr && !declared->optional && !declared->quiet)
        Log::Error(describe(owner, info) + " needs the child '" + std::string(path) + "' below its field '" +
                   std::string(field) + "', which has no such child.");
    return found;
}

// Does no component lookup itself; call it once the component is known to be missing. A child with
// no declaration is reported too, since nothing marks it optional or quiet.
void ChildLookup::ReportMissingComponent(const Component& owner, std::string_view path, std::string_view component) {
    const ComponentTypeInfo* info = ComponentRegistry::TypeOf(owner);
    if (info == nullptr) return;
    // "field:path" for a child below a reference field.
    const auto colon = path.find(':');
    // Splits at the first colon: "axle:Hub/Tire" asks for the path "Hub/Tire" declared under the
    // field "axle".
    const ChildRequirement* declared =
        colon == std::string_view::npos ? info->Child(path) : info->Child(path.substr(colon + 1), path.substr(0, colon));
    if (declared != nullptr && (declared->optional || declared->quiet)) return;
    Log::Error(describe(owner, info) + " needs a " + std::string(component) + " on its child '" + std::string(path) +
               "', which has none.");
}

// Searches by name with GameObject::Find rather than below the owner. An undeclared name that is
// also missing logs just the undeclared error.
GameObject* ChildLookup::SceneObject(const Component& owner, std::string_view name) {
    GameObject* found = GameObject::Find(name);
    const ComponentTypeInfo* info = ComponentRegistry::TypeOf(owner);
    if (info == nullptr) return found;
    const ChildRequirement* declared = info->SceneObject(name);
    if (declared == nullptr)
        Log::Error(describe(owner, info) + " looks up the object '" + std::string(name) +
                   "', which its registration does not declare.");
    else if (found == nullptr && !declared->optional && !declared->quiet)
        Log::Error(describe(owner, info) + " needs the object '" + std::string(name) + "' in its scene, which is missing.");
    return found;
}

}  // namespace engine
