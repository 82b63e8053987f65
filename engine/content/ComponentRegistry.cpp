/*
 * Keeps one process-wide table of component and struct descriptions, which registration code fills
 * through Define and DefineStruct and content code reads by name or by C++ type. The name map owns
 * the component entries and the type map only borrows pointers into it, so the two must change
 * together. Add goes from a name to the stored factory, while Describe writes the table as JSON
 * and builds trial instances to learn which registered types each one counts as.
 */
#include "engine/content/ComponentRegistry.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct State {
    // The transparent std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName;
    std::map<std::type_index, ComponentTypeInfo*> byType;
    std::map<std::type_index, std::unique_ptr<StructTypeInfo>> structs;
};
State& state() {
    // Built on first use, so a registration works whatever order static objects are initialised
    // in.
    static State s;
    return s;
}
}  // namespace

ComponentTypeInfo& ComponentRegistry::Define(const std::string& name, std::type_index type) {
    auto& s = state();
    // A known name keeps its ComponentTypeInfo object and has only the contents reset, so pointers
    // handed out earlier stay valid and a second registration does not append every field twice.
    auto& slot = s.byName[name];
    if (!slot) slot = std::make_unique<ComponentTypeInfo>();
    else if (slot->type != type)
        // Two classes of one simple name (steering's and the track's GraphPath): one needs a qualified name.
        Log::Error("Component type name '" + name + "' is registered for two classes; the later one replaces the other.");
    // If the name moves from class A to class B, A's type entry must go, or Find(A) would return
    // B's description. The pointer comparison spares an entry that A has meanwhile gained under
    // another name. A new slot still has type void and finds nothing.
    if (auto old = s.byType.find(slot->type); old != s.byType.end() && old->second == slot.get()) s.byType.erase(old);
    *slot = ComponentTypeInfo{};
    slot->name = name;
    slot->type = type;
    s.byType[type] = slot.get();
    return *slot;
}

StructTypeInfo& ComponentRegistry::DefineStruct(const std::string& name, std::type_index type) {
    auto& slot = state().structs[type];
    // Unlike Define, this replaces the object itself, so a pointer obtained from FindStruct before
    // a repeated registration must not be kept.
    slot = std::make_unique<StructTypeInfo>();
    slot->name = name;
    slot->type = type;
    return *slot;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view typeName) {
    auto& s = state();
    auto it = s.byName.find(typeName);
    return it == s.byName.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) {
    auto& s = state();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::TypeOf(const Component& component) { return Find(typeid(component)); }

const StructTypeInfo* ComponentRegistry::FindStruct(std::type_index type) {
    auto& s = state();
    auto it = s.structs.find(type);
    return it == s.structs.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> out;
    for (auto& [name, info] : state().byName) out.push_back(name);
    return out;
}

nlohmann::ordered_json ComponentRegistry::Describe() {
    using Json = nlohmann::ordered_json;
    Json components = Json::object();
    // What each type counts as: an instance, made as content loading makes one (detached, no lifecycle step),
    // tested against every registered type.
    std::map<std::string, std::vector<std::string>> countsAs;
    for (auto& [name, info] : state().byName) {
        if (!info->add) continue;
        // The probe owns the new component and is declared inside the loop, so the instance lives
        // until its type tests below are done.
        auto probe = GameObject::CreateDetached("probe");
        const Component* made = nullptr;
        try {
            made = info->add(*probe);
        } catch (const std::exception&) {
            made = nullptr;
        }
        // A type that could not be made is still described, with an empty "bases" list.
        if (made == nullptr) continue;
        for (auto& [other, otherInfo] : state().byName)
            if (other != name && otherInfo->isInstance && otherInfo->isInstance(*made)) countsAs[name].push_back(other);
    }
    for (auto& [name, info] : state().byName) {
        Json fields = Json::array();
        for (auto& f : info->fields) fields.push_back(f.name);
        Json children = Json::array();
        for (auto& c : info->children)
            children.push_back({{"path", c.path}, {"field", c.field}, {"component", c.component}, {"optional", c.optional}});
        Json sceneObjects = Json::array();
        for (auto& o : info->sceneObjects)
            if (!o.optional) sceneObjects.push_back(o.path);
        // "abstract" means there is no factory, which also covers a class without a default
        // constructor. Such a type cannot be probed, so its "bases" come from its base<B>()
        // declarations.
        components[name] = {{"abstract", !info->add},
                            {"bases", info->add ? countsAs[name] : info->bases},
                            {"fields", fields},
                            {"children", children},
                            {"requiredFields", info->requiredFields},
                            {"requiredComponents", info->requiredComponents},
                            {"sceneObjects", sceneObjects},
                            {"sceneComponents", info->sceneComponents}};
    }
    // By name, so the file reads the same from build to build.
    std::map<std::string, const StructTypeInfo*> byName;
    for (auto& [type, info] : state().structs) byName[info->name] = info.get();
    Json structs = Json::object();
    for (auto& [name, info] : byName) {
        Json fields = Json::array();
        for (auto& f : info->fields) fields.push_back(f.name);
        structs[name] = {{"fields", fields}};
    }
    return {{"components", components}, {"structs", structs}};
}

Component* ComponentRegistry::Add(GameObject* gameObject, std::string_view typeName) {
    if (gameObject == nullptr) {
        Log::Error("Cannot add component '" + std::string(typeName) + "' to a null object.");
        return nullptr;
    }
    const ComponentTypeInfo* info = Find(typeName);
    if (info == nullptr || !info->add) {
        Log::Error("Cannot add component '" + std::string(typeName) + "' to '" + gameObject->name() + "': " +
                   (info ? "the type is abstract." : "no such component type is registered."));
        return nullptr;
    }
    return info->add(*gameObject);
}

}  // namespace engine
