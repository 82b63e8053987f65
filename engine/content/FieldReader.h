#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {

class Component;
class GameObject;

/// Reads field values of one content file: knows where it is (file, object path, field path) for error
/// messages, and holds references by path until the whole tree exists.
class FieldReader {
public:
    using Json = nlohmann::ordered_json;

    /// The objects a file's paths start from: each root by the name the file gives it.
    struct Scope {
        std::vector<std::pair<std::string, GameObject*>> roots;
        /// Paths of objects left out because a file they need does not load; references into them stay empty.
        std::vector<std::string> skipped;
    };

    explicit FieldReader(std::vector<ContentError>& errors) : errors_(errors) {}

    /// Where the following reads happen. `owner` identifies the component (or object) whose fields are read,
    /// so that a later value of the same field replaces references still waiting from an earlier one.
    /// `fieldPrefix` (a component's type name) starts the field path without replacing anything.
    void SetLocation(std::string file, std::string objectPath, const Scope* scope, const void* owner,
                     std::string fieldPrefix = {});
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }

    /// Enters a field (or struct member, or list element with an index) for the duration of the guard.
    class FieldGuard {
    public:
        FieldGuard(FieldReader& r, std::string_view name);
        FieldGuard(FieldReader& r, size_t index);
        ~FieldGuard();
        FieldGuard(const FieldGuard&) = delete;
        FieldGuard& operator=(const FieldGuard&) = delete;

    private:
        FieldReader& r_;
        size_t length_;
    };

    /// Records a problem at the current field.
    void Fail(const std::string& message);
    /// Records a problem at an explicit field of the current object.
    void FailAt(const std::string& field, const std::string& message);
    /// Records a file that does not load: the field stays as it is and the rest loads (ContentError::contained).
    void FailContained(const std::string& message);
    bool hasErrors() const { return !errors_.empty(); }
    size_t errorCount() const { return errors_.size(); }
    /// "Car.wheels[1]".
    const std::string& fieldPath() const { return field_; }

    /// Reads {"ref": path[, "component": type]} and calls `assign` once every object exists, with the object
    /// the path names and the component type named (empty when none). Missing objects are reported here.
    void DeferRef(const Json& refJson, std::function<void(FieldReader&, GameObject*, const std::string&)> assign);
    /// Runs every deferred assignment, each with the location it was read at.
    void ResolveAll();
    /// How many references wait; with DropPendingFrom, forgets those of an object tree that was left out.
    size_t pendingCount() const { return pending_.size(); }
    void DropPendingFrom(size_t index);

    /// The object at a slash path of the current scope; null with the reason when there is none, or when
    /// a segment names several siblings (a reference must not depend on which one comes first).
    GameObject* FindObject(std::string_view path, std::string& problem) const;
    /// The descendant of `from` at a slash path, with the same rules.
    static GameObject* FindBelow(GameObject* from, std::string_view path, std::string& problem);
    /// The first component on `go` registered under `typeName`, or null after reporting what is wrong.
    Component* FindComponent(GameObject* go, const std::string& typeName);

    /// Context saved with deferred work.
    struct Location {
        std::string file, objectPath, field;
        const Scope* scope = nullptr;
        const void* owner = nullptr;
    };

private:
    void dropPending(std::string_view field);

    std::vector<ContentError>& errors_;
    std::string file_, objectPath_, field_;
    const Scope* scope_ = nullptr;
    const void* owner_ = nullptr;

    struct Pending {
        Location where;
        std::string path, component;
        std::function<void(FieldReader&, GameObject*, const std::string&)> assign;
        bool dropped = false;
    };
    std::vector<Pending> pending_;
    std::unordered_map<const void*, std::vector<size_t>> pendingByOwner_;
};

}  // namespace engine
