/*
 * Tracks the place in a content file that is being read, collects problems with that place
 * attached, and links objects by path in a second pass. SetLocation and nested guards build the
 * field path; DeferRef stores a reference with a copy of the current location; ResolveAll, run
 * once the objects exist, restores each location, finds the target and calls the stored
 * assignment. Scopes are kept by pointer, so they must stay alive until ResolveAll has run.
 */
#include "engine/content/FieldReader.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Call this with no FieldGuard open: a guard cuts the field path back to the length it noted,
// which would be wrong for the new prefix. A null owner switches off the replacing of earlier
// references.
void FieldReader::SetLocation(std::string file, std::string objectPath, const Scope* scope, const void* owner,
                              std::string fieldPrefix) {
    file_ = std::move(file);
    objectPath_ = std::move(objectPath);
    scope_ = scope;
    owner_ = owner;
    field_ = std::move(fieldPrefix);
}

// The length is noted before the name is added, so the destructor can cut it off again. From
// "Car", entering "wheels" notes 3 and gives "Car.wheels"; entering index 1 then notes 10 and
// gives "Car.wheels[1]". Guards must therefore end in reverse order.
FieldReader::FieldGuard::FieldGuard(FieldReader& r, std::string_view name) : r_(r), length_(r.field_.size()) {
    if (!r_.field_.empty()) r_.field_ += '.';
    r_.field_ += name;
    r_.dropPending(r_.field_);
}

FieldReader::FieldGuard::FieldGuard(FieldReader& r, size_t index) : r_(r), length_(r.field_.size()) {
    r_.field_ += "[" + std::to_string(index) + "]";
    r_.dropPending(r_.field_);
}

FieldReader::FieldGuard::~FieldGuard() { r_.field_.resize(length_); }

void FieldReader::dropPending(std::string_view field) {
    // A field read again (a template instance's override) replaces what its earlier value was waiting for;
    // the earlier storage may not even exist any more (a list that was resized).
    if (owner_ == nullptr) return;
    auto it = pendingByOwner_.find(owner_);
    if (it == pendingByOwner_.end()) return;
    for (size_t index : it->second) {
        Pending& p = pending_[index];
        std::string_view f = p.where.field;
        // Covers the field and what lies inside it: reading "Car.wheels" again drops
        // "Car.wheels[1]" but leaves "Car.wheelsFront" alone, because the next character must be
        // '.' or '['.
        if (f == field || (f.size() > field.size() && f.substr(0, field.size()) == field &&
                           (f[field.size()] == '.' || f[field.size()] == '[')))
            p.dropped = true;
    }
}

void FieldReader::Fail(const std::string& message) { errors_.push_back({file_, objectPath_, field_, message}); }

void FieldReader::FailAt(const std::string& field, const std::string& message) {
    errors_.push_back({file_, objectPath_, field, message});
}

void FieldReader::FailContained(const std::string& message) {
    errors_.push_back({file_, objectPath_, field_, message, true});
}

// Entries are marked, not erased, because pendingByOwner_ holds indices into this vector. The
// caller takes pendingCount() before building a tree and passes it here to forget that tree's
// references.
void FieldReader::DropPendingFrom(size_t index) {
    for (size_t i = index; i < pending_.size(); ++i) pending_[i].dropped = true;
}

// Bad input is reported at once and nothing is queued. A JSON null fails too, so it has to be
// handled before the call.
void FieldReader::DeferRef(const Json& refJson, std::function<void(FieldReader&, GameObject*, const std::string&)> assign) {
    if (!refJson.is_object() || !refJson.contains("ref") || !refJson["ref"].is_string()) {
        Fail("expected {\"ref\": \"Object/Path\"} or null");
        return;
    }
    // Refusing other keys makes a misspelt "component" an error instead of a silently ignored one,
    // and ensures that "component" is a string when it is read below.
    for (auto& [key, value] : refJson.items()) {
        if (key == "ref") continue;
        if (key == "component" && value.is_string()) continue;
        Fail("unexpected key '" + key + "' in a reference");
        return;
    }
    Pending p;
    p.where = {file_, objectPath_, field_, scope_, owner_};
    p.path = refJson["ref"].get<std::string>();
    p.component = refJson.contains("component") ? refJson["component"].get<std::string>() : std::string();
    p.assign = std::move(assign);
    // The index is taken before the push, so it is that of the entry added next.
    if (owner_ != nullptr) pendingByOwner_[owner_].push_back(pending_.size());
    pending_.push_back(std::move(p));
}

// An empty path gives `from` itself. `problem` is written only on failure.
GameObject* FieldReader::FindBelow(GameObject* from, std::string_view path, std::string& problem) {
    GameObject* at = from;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        GameObject* next = nullptr;
        for (Transform* child : at->transform()->children()) {
            if (child->gameObject()->name() != segment) continue;
            // The loop goes on after a match so that a second sibling of that name is noticed.
            if (next != nullptr) {
                problem = "several objects under '" + at->name() + "' are named '" + std::string(segment) + "'";
                return nullptr;
            }
            next = child->gameObject();
        }
        if (next == nullptr) {
            problem = "'" + at->name() + "' has no child '" + std::string(segment) + "'";
            return nullptr;
        }
        at = next;
    }
    return at;
}

GameObject* FieldReader::FindObject(std::string_view path, std::string& problem) const {
    if (scope_ == nullptr || path.empty()) {
        problem = "the path is empty";
        return nullptr;
    }
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    GameObject* root = nullptr;
    // Roots match by the name the scope lists, not by the object's own name; segments below them
    // match by object name.
    for (auto& [name, r] : scope_->roots) {
        if (name != first) continue;
        if (root != nullptr) {
            problem = "several root objects are named '" + std::string(first) + "'";
            return nullptr;
        }
        root = r;
    }
    if (root == nullptr) {
        problem = "there is no root object '" + std::string(first) + "'";
        return nullptr;
    }
    return slash == std::string_view::npos ? root : FindBelow(root, path.substr(slash + 1), problem);
}

// Reports at the current field, which during ResolveAll is the field the reference was read from.
// Destroyed components are passed over.
Component* FieldReader::FindComponent(GameObject* go, const std::string& typeName) {
    const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
    if (info == nullptr) {
        Fail("unknown component type '" + typeName + "'");
        return nullptr;
    }
    for (auto& c : go->components())
        if (!c->isDestroyed() && info->isInstance && info->isInstance(*c)) return c.get();
    Fail("object '" + go->name() + "' has no component '" + typeName + "'");
    return nullptr;
}

void FieldReader::ResolveAll() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].dropped) continue;
        // A copy, and a loop by index, because the assignment gets this reader: a DeferRef made
        // from it may reallocate pending_, and its entry is still reached in this pass.
        Pending p = pending_[i];
        file_ = p.where.file;
        objectPath_ = p.where.objectPath;
        field_ = p.where.field;
        scope_ = p.where.scope;
        owner_ = nullptr;  // nothing is read from here on, so nothing may be dropped
        std::string problem;
        GameObject* target = FindObject(p.path, problem);
        if (target == nullptr) {
            // With "Canvas/Panel" skipped, "Canvas/Panel/Button" counts as left out but
            // "Canvas/Panel2" does not. Either way the assignment is not called.
            const bool intoSkipped =
                scope_ != nullptr && std::any_of(scope_->skipped.begin(), scope_->skipped.end(), [&](const std::string& s) {
                    return p.path == s || (p.path.size() > s.size() && p.path.compare(0, s.size(), s) == 0 &&
                                           p.path[s.size()] == '/');
                });
            if (intoSkipped) FailContained("no object at path '" + p.path + "': it was left out, a file it needs does not load");
            else Fail("no object at path '" + p.path + "': " + problem);
            continue;
        }
        p.assign(*this, target, p.component);
    }
    // Both are cleared together, since the indices mean nothing without the entries.
    pending_.clear();
    pendingByOwner_.clear();
}

}  // namespace engine
