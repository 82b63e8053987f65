#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/FieldReader.h"

namespace engine {

class Component;
class GameObject;

/// Builds object trees from scene and template files into detached objects (no lifecycle step runs).
/// Every problem is collected; a build with any problem returns nothing, so nothing half-loaded is used.
///
/// Object node: {"name", "active", "tag", "layer", "transform": {"position", "rotation" (Euler), "scale"},
///               "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
/// Template instance: {"template": "Vehicles/Wheel", "name", "active", "tag", "layer", "transform",
///               "overrides": {".": {"Car": {...}}, "Body/Wheel": {"Suspension[1]": {...}}},
///               "components": [...], "children": [...]}
/// Scene file: {"objects": [node, ...]}. Template file: one node (<path>.template.json).
class ObjectTreeBuilder {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kTemplateExtension = ".template.json";
    static constexpr const char* kScenesFolder = "scenes";

    explicit ObjectTreeBuilder(std::vector<ContentError>& errors);

    /// The roots of a scene file ("scenes/Garage.json", relative to the content root); empty on any problem.
    std::vector<std::shared_ptr<GameObject>> BuildSceneFile(const std::string& file);
    /// The root of the template at a resource path ("Vehicles/Wheel"); null on any problem.
    std::shared_ptr<GameObject> BuildTemplateFile(const std::string& resourcePath);

    /// Same from parsed documents; `file` names them in messages and `name` is a template's default name.
    std::vector<std::shared_ptr<GameObject>> BuildScene(const Json& document, const std::string& file);
    std::shared_ptr<GameObject> BuildTemplate(const Json& document, const std::string& file, const std::string& name);

    /// From now on records, for every component built, the file its entry is written in (the scene, or the
    /// template an instance comes from), so that a check reports a problem once, where it is authored.
    void RecordOrigins(std::unordered_map<const Component*, std::string>* origins) { origins_ = origins; }

private:
    struct Where {
        std::string file;
        std::string path;  // of the object being built
        FieldReader::Scope* scope;
    };
    const Json* readDocument(const std::string& file, bool& exists);
    std::shared_ptr<GameObject> buildNode(const Json& node, const std::string& file, const std::string& parentPath,
                                          FieldReader::Scope* scope, const std::string& defaultName);
    std::shared_ptr<GameObject> buildInstance(const Json& node, const Where& parent);
    std::shared_ptr<GameObject> buildTemplateRoot(const Json& document, const std::string& file,
                                                  const std::string& name);
    void applyObjectValues(GameObject& go, const Json& node, const Where& at);
    void applyTransform(GameObject& go, const Json& value, const Where& at);
    void addComponents(GameObject& go, const Json& list, const Where& at);
    void readFields(Component& c, const std::string& typeName, const Json& fields, const Where& at);
    void addChildren(GameObject& go, const Json& list, const Where& at);
    void applyOverrides(GameObject& root, const Json& overrides, const std::string& templatePath, const Where& at);
    void fail(const Where& at, const std::string& field, const std::string& message);

    std::vector<ContentError>& errors_;
    FieldReader reader_;
    std::deque<FieldReader::Scope> scopes_;
    std::map<std::string, std::unique_ptr<Json>> documents_;
    std::vector<std::string> templateStack_;
    std::unordered_map<const Component*, std::string>* origins_ = nullptr;
};

}  // namespace engine
