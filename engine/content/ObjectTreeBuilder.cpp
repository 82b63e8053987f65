/*
 * Turns scene and template documents into trees of detached objects by recursive descent. An
 * ordinary node creates an object, then gives it its values, components and children; an instance
 * node first builds the template it names, then lays its own values and overrides on top. Problems
 * go into one shared error list while building continues, and references are resolved once the
 * whole tree stands. Only then is the list searched for errors not marked contained, which discard
 * the result.
 */
#include "engine/content/ObjectTreeBuilder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPath.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"

namespace engine {

namespace {
// Stops at the first key that is not allowed, so a node with several unknown keys reports one of
// them. The last argument is written only when the result is false.
bool checkKeys(const nlohmann::ordered_json& node, std::initializer_list<const char*> allowed, std::string& bad) {
    for (auto& [key, value] : node.items()) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            bad = key;
            return false;
        }
    }
    return true;
}
std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
// Looks only at errors added since the list had the given size. A position is used rather than an
// iterator because the list grows, and may reallocate, during a build.
bool hardErrorsSince(const std::vector<ContentError>& errors, size_t before) {
    return std::any_of(errors.begin() + static_cast<std::ptrdiff_t>(before), errors.end(),
                       [](const ContentError& e) { return !e.contained; });
}
}  // namespace

// The reader gets the same list, so what it reports lies in the same sequence as the builder's own
// errors.
ObjectTreeBuilder::ObjectTreeBuilder(std::vector<ContentError>& errors) : errors_(errors), reader_(errors) {}

void ObjectTreeBuilder::fail(const Where& at, const std::string& field, const std::string& message) {
    errors_.push_back({at.file, at.path, field, message});
}

// Has three outcomes: the document; null with exists false for a file that cannot be opened, which
// the caller must report; and null with exists true for invalid JSON, which is reported here.
const ObjectTreeBuilder::Json* ObjectTreeBuilder::readDocument(const std::string& file, bool& exists) {
    exists = true;
    // Invalid JSON is remembered as a null entry, so a second request returns null without another
    // message. A file that could not be opened is not remembered and is tried again.
    if (auto it = documents_.find(file); it != documents_.end()) return it->second.get();
    std::ifstream in(Resources::Root() + "/" + file, std::ios::binary);
    if (!in) {
        exists = false;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto doc = std::make_unique<Json>();
    try {
        *doc = engine::Json::Parse(text.str());
    } catch (const JsonError& e) {
        errors_.push_back({file, "", "", std::string("not valid JSON: ") + e.what()});
        doc.reset();
    }
    // The pointer stays valid after the move because the map owns the document through a
    // unique_ptr. Callers walk the document while nested templates add more entries to the map.
    auto* raw = doc.get();
    documents_[file] = std::move(doc);
    return raw;
}

std::vector<std::shared_ptr<GameObject>> ObjectTreeBuilder::BuildSceneFile(const std::string& file) {
    bool exists = false;
    const Json* doc = readDocument(file, exists);
    if (!exists) errors_.push_back({file, "", "", "the scene file does not exist"});
    if (doc == nullptr) return {};
    return BuildScene(*doc, file);
}

std::shared_ptr<GameObject> ObjectTreeBuilder::BuildTemplateFile(const std::string& resourcePath) {
    const std::string file = resourcePath + kTemplateExtension;
    // The path is checked before it is used to open anything.
    if (auto problem = ContentPath::Problem(resourcePath); !problem.empty()) {
        errors_.push_back({file, "", "", "template path refused: " + problem});
        return nullptr;
    }
    bool exists = false;
    const Json* doc = readDocument(file, exists);
    if (!exists) errors_.push_back({file, "", "", "the template file does not exist"});
    if (doc == nullptr) return nullptr;
    return BuildTemplate(*doc, file, ContentPath::LastSegment(resourcePath));
}

std::vector<std::shared_ptr<GameObject>> ObjectTreeBuilder::BuildScene(const Json& document, const std::string& file) {
    // The list belongs to the caller and may already hold errors; only those added from here on
    // decide whether this scene fails.
    const size_t before = errors_.size();
    std::vector<std::shared_ptr<GameObject>> roots;
    std::string bad;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        errors_.push_back({file, "", "", "a scene file is an object with a list \"objects\""});
        return {};
    }
    // The error already dooms the result, but building goes on so that the remaining problems are
    // collected in the same pass.
    if (!checkKeys(document, {"objects"}, bad)) errors_.push_back({file, "", bad, "unknown key"});
    // Scopes live in a deque because adding one at the end leaves references to the others valid.
    // Templates built below add their own scopes while this one is in use.
    FieldReader::Scope& scope = scopes_.emplace_back();
    for (auto& node : document["objects"]) {
        auto root = buildNode(node, file, "", &scope, "GameObject");
        if (!root) continue;
        // Must come before the move on the next line, which empties the pointer.
        scope.roots.emplace_back(root->name(), root.get());
        roots.push_back(std::move(root));
    }
    // Runs after the last root is registered, so that a field can refer to an object that comes
    // later in the file, and before the error check, so that what it reports counts too.
    reader_.ResolveAll();
    if (hardErrorsSince(errors_, before)) return {};
    return roots;
}

std::shared_ptr<GameObject> ObjectTreeBuilder::BuildTemplate(const Json& document, const std::string& file,
                                                             const std::string& name) {
    const size_t before = errors_.size();
    // Lets buildInstance notice a nested node that names this same file while it is still being
    // built.
    templateStack_.push_back(file);
    auto root = buildTemplateRoot(document, file, name);
    templateStack_.pop_back();
    reader_.ResolveAll();
    if (hardErrorsSince(errors_, before)) return nullptr;
    return root;
}

std::shared_ptr<GameObject> ObjectTreeBuilder::buildTemplateRoot(const Json& document, const std::string& file,
                                                                 const std::string& name) {
    // Paths in a template start at its own root, whatever an instance later renames it to.
    FieldReader::Scope& scope = scopes_.emplace_back();
    auto root = buildNode(document, file, "", &scope, name);
    // Registered under the name the template gives its root. buildInstance renames the object only
    // afterwards, which does not change this entry.
    if (root) scope.roots.emplace_back(root->name(), root.get());
    return root;
}

// Returns null when the node is not a JSON object or when an instance could not be built. Other
// problems are recorded and the object is still made, so that its components and children are
// checked as well.
std::shared_ptr<GameObject> ObjectTreeBuilder::buildNode(const Json& node, const std::string& file,
                                                         const std::string& parentPath, FieldReader::Scope* scope,
                                                         const std::string& defaultName) {
    // Until the name is known, errors are placed at the parent's path.
    Where parent{file, parentPath, scope};
    if (!node.is_object()) {
        fail(parent, "", "an object node must be a JSON object");
        return nullptr;
    }
    // Instances have a different set of allowed keys and take their default name from the
    // template, so defaultName is not used for them.
    if (node.contains("template")) return buildInstance(node, parent);
    std::string name = defaultName;
    if (node.contains("name")) {
        if (!node["name"].is_string() || node["name"].get<std::string>().empty()) {
            // The default name stays in use, which gives the paths of later messages something to
            // show.
            fail(parent, "name", "expected a non-empty string");
        } else {
            name = node["name"].get<std::string>();
        }
    }
    Where at{file, childPath(parentPath, name), scope};
    std::string bad;
    if (!checkKeys(node, {"name", "active", "tag", "layer", "transform", "components", "children"}, bad))
        fail(at, bad, "unknown key");
    auto go = GameObject::CreateDetached(name);
    applyObjectValues(*go, node, at);
    if (node.contains("components")) addComponents(*go, node["components"], at);
    if (node.contains("children")) addChildren(*go, node["children"], at);
    return go;
}

// Errors here fall into three stages. A malformed, refused or circular reference is a hard error
// for the enclosing file. Errors while the template is read and built are marked contained, and
// only this instance is lost. Errors in the instance node's own values, after that, are hard
// again.
std::shared_ptr<GameObject> ObjectTreeBuilder::buildInstance(const Json& node, const Where& parent) {
    const Json& t = node["template"];
    if (!t.is_string()) {
        fail(parent, "template", "expected a resource path");
        return nullptr;
    }
    const std::string templatePath = t.get<std::string>();
    if (auto problem = ContentPath::Problem(templatePath); !problem.empty()) {
        fail(parent, "template", "template path '" + templatePath + "' refused: " + problem);
        return nullptr;
    }
    const std::string file = templatePath + kTemplateExtension;
    // The stack holds the files now being built. If A holds B and B holds A, the inner A is
    // refused with a hard error inside B; B is then left out with that error contained, and A
    // still builds without it. If A holds A directly, A itself fails.
    if (std::find(templateStack_.begin(), templateStack_.end(), file) != templateStack_.end()) {
        fail(parent, "template", "template '" + templatePath + "' contains itself");
        return nullptr;
    }
    // A template file that does not load, or does not build, costs only this instance: it is left out and the
    // rest of the file loads.
    const size_t errorsBefore = errors_.size();
    // Together with the error count, this marks the point to which leaveOut goes back.
    const size_t pendingBefore = reader_.pendingCount();
    auto leaveOut = [&] {
        // Covers what this instance added and nothing earlier, so hard errors from the rest of the
        // file keep their effect.
        for (size_t i = errorsBefore; i < errors_.size(); ++i) errors_[i].contained = true;
        // References waiting from the discarded tree must go as well, since the components they
        // were read for are freed with it.
        reader_.DropPendingFrom(pendingBefore);
        std::string name = ContentPath::LastSegment(templatePath);
        if (node.contains("name") && node["name"].is_string()) name = node["name"].get<std::string>();
        // Notes the path the instance would have had, using the node's own name if it is a string
        // and otherwise the last segment of the template path.
        if (parent.scope != nullptr) parent.scope->skipped.push_back(childPath(parent.path, name));
        return nullptr;
    };
    bool exists = false;
    const Json* doc = readDocument(file, exists);
    if (!exists) fail(parent, "template", "no template '" + templatePath + "'");
    if (doc == nullptr) return leaveOut();

    templateStack_.push_back(file);
    auto root = buildTemplateRoot(*doc, file, ContentPath::LastSegment(templatePath));
    templateStack_.pop_back();
    // Contained errors do not count, so a template that merely lost a nested instance of its own
    // is still used.
    if (!root || hardErrorsSince(errors_, errorsBefore)) return leaveOut();

    std::string name = root->name();
    if (node.contains("name")) {
        if (!node["name"].is_string() || node["name"].get<std::string>().empty()) {
            fail(parent, "name", "expected a non-empty string");
        } else {
            name = node["name"].get<std::string>();
        }
    }
    root->SetName(name);
    // From here on the file and scope are those of the node that names the template, because the
    // values below are written there and not in the template.
    Where at{parent.file, childPath(parent.path, name), parent.scope};
    std::string bad;
    if (!checkKeys(node, {"template", "name", "active", "tag", "layer", "transform", "overrides", "components",
                          "children"},
                   bad))
        fail(at, bad, "unknown key");
    // The order matters. Values come after the template's own and so replace them, and overrides
    // run before components and children are added, so their paths and indexes count only what the
    // template built.
    applyObjectValues(*root, node, at);
    if (node.contains("overrides")) applyOverrides(*root, node["overrides"], templatePath, at);
    if (node.contains("components")) addComponents(*root, node["components"], at);
    if (node.contains("children")) addChildren(*root, node["children"], at);
    return root;
}

// A key that is absent changes nothing. For an instance this keeps the value that the template
// set.
void ObjectTreeBuilder::applyObjectValues(GameObject& go, const Json& node, const Where& at) {
    if (node.contains("active")) {
        if (node["active"].is_boolean()) go.SetActiveSelfDetached(node["active"].get<bool>());
        else fail(at, "active", "expected true or false");
    }
    if (node.contains("tag")) {
        if (node["tag"].is_string()) go.SetTag(node["tag"].get<std::string>());
        else fail(at, "tag", "expected a string");
    }
    if (node.contains("layer")) {
        const Json& l = node["layer"];
        // The range is tested on the wide type before narrowing to int. A value such as 4294967296
        // is thus refused instead of possibly wrapping round to layer 0.
        if (l.is_number_integer() && l.get<long long>() >= 0 && l.get<long long>() <= 31)
            go.SetLayer(l.get<int>());
        else
            fail(at, "layer", "expected an integer from 0 to 31");
    }
    if (node.contains("transform")) applyTransform(go, node["transform"], at);
}

void ObjectTreeBuilder::applyTransform(GameObject& go, const Json& value, const Where& at) {
    if (!value.is_object()) {
        fail(at, "transform", "expected an object with position, rotation and scale");
        return;
    }
    // The reader's messages carry a location that is set once here, with no component; the guard
    // in the loop adds the key.
    reader_.SetLocation(at.file, at.path, at.scope, nullptr, "transform");
    Transform* t = go.transform();
    for (auto& [key, v] : value.items()) {
        FieldReader::FieldGuard g(reader_, key);
        if (key == "position") {
            // Starts from the current value, as do rotation and scale, because the variable is
            // written back without asking whether the read succeeded.
            Vector3 p = t->localPosition();
            content_detail::readField(v, p, reader_);
            t->SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q = t->localRotation();
            content_detail::readField(v, q, reader_);
            t->SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s = t->localScale();
            content_detail::readField(v, s, reader_);
            t->SetLocalScale(s);
        } else {
            reader_.Fail("unknown key");
        }
    }
}

// An entry that cannot become a component is reported and skipped, and the loop carries on, so one
// pass covers the whole list.
void ObjectTreeBuilder::addComponents(GameObject& go, const Json& list, const Where& at) {
    if (!list.is_array()) {
        fail(at, "components", "expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        // Names the entry by position, as in "components[2]", for errors where no usable type is
        // known.
        const std::string slot = "components[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            fail(at, slot, "a component needs a \"type\"");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        std::string bad;
        if (!checkKeys(entry, {"type", "enabled", "fields"}, bad)) fail(at, type + "." + bad, "unknown key");
        const ComponentTypeInfo* info = ComponentRegistry::Find(type);
        if (info == nullptr) {
            fail(at, slot, "unknown component type '" + type + "'");
            continue;
        }
        // An entry in the registry without an add function stands for an abstract type: it can be
        // looked up, for instance by overrides, but not created.
        if (!info->add) {
            fail(at, slot, "component type '" + type + "' is abstract");
            continue;
        }
        Component* c = nullptr;
        try {
            c = info->add(go);
        } catch (const std::exception& e) {
            // An exception while the component is created becomes an error at this slot instead of
            // ending the whole build.
            fail(at, slot, "component '" + type + "' could not be created: " + e.what());
            continue;
        }
        // Inside a template, at.file is the template's file, so its components are recorded under
        // it. Overrides go through readFields and leave the record as it is.
        if (origins_ != nullptr) (*origins_)[c] = at.file;
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) c->SetEnabled(entry["enabled"].get<bool>());
            else fail(at, type + ".enabled", "expected true or false");
        }
        if (entry.contains("fields")) readFields(*c, type, entry["fields"], at);
    }
}

void ObjectTreeBuilder::readFields(Component& c, const std::string& typeName, const Json& fields, const Where& at) {
    if (!fields.is_object()) {
        fail(at, typeName + ".fields", "expected an object of field values");
        return;
    }
    // The component's actual type is preferred to the written name, because an override finds its
    // target with isInstance and may name a different type from the one created. The named type
    // serves only when the actual one is not found.
    const ComponentTypeInfo* info = ComponentRegistry::TypeOf(c);
    if (info == nullptr) info = ComponentRegistry::Find(typeName);
    // Set again for each component, since the reader keeps one current location that the previous
    // component or transform has left behind.
    reader_.SetLocation(at.file, at.path, at.scope, &c, typeName);
    for (auto& [key, value] : fields.items()) {
        FieldReader::FieldGuard g(reader_, key);
        const FieldBinding* binding = info ? info->Field(key) : nullptr;
        if (binding == nullptr) {
            reader_.Fail("unknown field");
            continue;
        }
        binding->read(static_cast<Component*>(&c), value, reader_);
    }
}

// Each child is built completely, with its own descendants, before it is attached.
void ObjectTreeBuilder::addChildren(GameObject& go, const Json& list, const Where& at) {
    if (!list.is_array()) {
        fail(at, "children", "expected a list");
        return;
    }
    for (auto& node : list) {
        auto child = buildNode(node, at.file, at.path, at.scope, "GameObject");
        // A null child was reported or left out in buildNode; its siblings are still built.
        if (child) child->transform()->SetParent(go.transform(), false);
    }
}

// Works through two levels, object path and then component key, and hands the innermost values to
// readFields. Fields that are not named keep what the template gave them. A wrong path or key is
// reported and the next one is tried.
void ObjectTreeBuilder::applyOverrides(GameObject& root, const Json& overrides, const std::string& templatePath,
                                       const Where& at) {
    if (!overrides.is_object()) {
        fail(at, "overrides", "expected an object of object paths");
        return;
    }
    for (auto& [path, byComponent] : overrides.items()) {
        GameObject* target = &root;
        // "." means the template's root itself; other paths are searched for below it.
        if (path != ".") {
            std::string problem;
            target = FieldReader::FindBelow(&root, path, problem);
            if (target == nullptr) {
                fail(at, "overrides." + path, "template '" + templatePath + "' has no object '" + path + "': " + problem);
                continue;
            }
        }
        // Joins the instance's path with the override's, so "Body/Wheel" under an instance at
        // "Car" is reported as "Car/Body/Wheel".
        Where there{at.file, path == "." ? at.path : at.path + "/" + path, at.scope};
        if (!byComponent.is_object()) {
            fail(there, "overrides", "expected an object of component types");
            continue;
        }
        for (auto& [key, fields] : byComponent.items()) {
            // "Waypoint" is the first of that type, "Waypoint[1]" the second.
            std::string type = key;
            size_t index = 0;
            if (auto open = key.find('['); open != std::string::npos && key.back() == ']') {
                type = key.substr(0, open);
                try {
                    // For "Suspension[1]" the bracket is at 10 and the length is 13, so one
                    // character is taken from position 11 and the index is 1. Empty brackets or
                    // letters in them make stoul throw, which is reported below.
                    index = std::stoul(key.substr(open + 1, key.size() - open - 2));
                } catch (...) {
                    fail(there, key, "expected Type or Type[index]");
                    continue;
                }
            }
            const ComponentTypeInfo* info = ComponentRegistry::Find(type);
            if (info == nullptr) {
                fail(there, key, "unknown component type '" + type + "'");
                continue;
            }
            Component* found = nullptr;
            size_t seen = 0;
            for (auto& c : target->components()) {
                // Components that are not of the named type do not advance the count, so the index
                // runs from zero over the matching ones alone.
                if (!info->isInstance || !info->isInstance(*c)) continue;
                // With index 1, the first match compares 0 and moves on, and the second compares 1
                // and is taken.
                if (seen++ == index) {
                    found = c.get();
                    break;
                }
            }
            if (found == nullptr) {
                fail(there, key, "the template's object has no component " + key);
                continue;
            }
            readFields(*found, type, fields, there);
        }
    }
}

}  // namespace engine
