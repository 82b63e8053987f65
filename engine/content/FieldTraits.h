/*
 * Turns one JSON value into one C++ field, with the branch picked at compile time from the field's
 * type. Lists and registered structs recurse, structs by way of the bindings in ComponentRegistry.
 * Plain values and assets are stored at once, but references to scene objects and handlers go to
 * FieldReader::DeferRef and are written when the reader resolves them. That late write goes
 * through a raw pointer to the field, so the field must stay at its address until then.
 */
#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPath.h"
#include "engine/content/FieldReader.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::content_detail {

using Json = nlohmann::ordered_json;

// Target and Element exist only in the matching specializations, so they may be named only in a
// branch that has already tested value.
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

/// Values read whole, with nothing resolved later: what a setter can take.
template <class T>
constexpr bool isPlainValue() {
    // Ref, SceneHandler, lists and structs are left out because they are, or may contain,
    // something written later through a pointer. A setter receives a passing value with no lasting
    // address to write to. A shared_ptr qualifies because its asset is loaded during the read.
    return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
           std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
           std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || IsShared<T>::value;
}

// The void_t specialization is chosen only if T::kTypeName compiles. It lets componentLabel fall
// back to a general phrase for types without a name instead of failing to build.
template <class T, class = void> struct HasTypeName : std::false_type {};
template <class T> struct HasTypeName<T, std::void_t<decltype(T::kTypeName)>> : std::true_type {};

template <class T>
std::string componentLabel() {
    if constexpr (HasTypeName<T>::value) return T::kTypeName;
    else return "component of the field's type";
}

std::string jsonKind(const Json& j);
bool readFloats(const Json& j, float* out, size_t minCount, size_t maxCount);
bool readColor(const Json& j, Color& out);
std::shared_ptr<Asset> loadFieldAsset(const Json& j, const std::string& defaultType, FieldReader& r);

/// Reads one value of type T; reports a mismatch through the reader and leaves the value as it was.
template <class T>
void readField(const Json& j, T& value, FieldReader& r) {
    // bool and enums are tested ahead of the integer branch. bool counts as integral in C++, so in
    // the other order it would accept 0 and 1 and refuse true.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return r.Fail("expected true or false, got " + jsonKind(j));
        value = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) return r.Fail("expected an integer (enum value), got " + jsonKind(j));
        value = static_cast<T>(j.get<long long>());
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return r.Fail("expected an integer, got " + jsonKind(j));
        // The parser stores literals without a minus sign as unsigned and negative ones as signed.
        // Reading each through its own widest type keeps large values intact for the range check:
        // 300 for an 8-bit unsigned field is compared with 255 as 300, not as the 44 it would wrap
        // to.
        if (j.is_number_unsigned()) {
            auto v = j.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                return r.Fail("integer " + std::to_string(v) + " is out of range");
            value = static_cast<T>(v);
        } else {
            auto v = j.get<long long>();
            // Negative values are refused before the cast to unsigned, since -1 would otherwise
            // turn into the largest unsigned value.
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0) return r.Fail("expected a non-negative integer");
                if (static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                    return r.Fail("integer " + std::to_string(v) + " is out of range");
            } else {
                if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                    v > static_cast<long long>(std::numeric_limits<T>::max()))
                    return r.Fail("integer " + std::to_string(v) + " is out of range");
            }
            value = static_cast<T>(v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return r.Fail("expected a number, got " + jsonKind(j));
        value = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return r.Fail("expected a string, got " + jsonKind(j));
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        float f[2];
        // The values go through a local array because readFloats may fail halfway; value is
        // assigned only when all of them are good.
        if (!readFloats(j, f, 2, 2)) return r.Fail("expected [x, y]");
        value = Vector2(f[0], f[1]);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        float f[3];
        if (!readFloats(j, f, 3, 3)) return r.Fail("expected [x, y, z]");
        value = Vector3(f[0], f[1], f[2]);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        float f[4];
        if (!readFloats(j, f, 4, 4)) return r.Fail("expected [x, y, z, w]");
        value = Vector4(f[0], f[1], f[2], f[3]);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        float f[3];
        if (!readFloats(j, f, 3, 3)) return r.Fail("expected Euler angles [x, y, z] in degrees");
        value = Quaternion::Euler(f[0], f[1], f[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!readColor(j, value)) return r.Fail("expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (j.is_null()) {
            value = nullptr;
            return;
        }
        if constexpr (std::is_same_v<Target, GameObject>) {
            if (j.is_object() && j.contains("asset")) {
                // A template held by the resource cache; cloning it is the usual use.
                auto t = std::dynamic_pointer_cast<TemplateAsset>(loadFieldAsset(j, TemplateAsset::kAssetType, r));
                // A failed load gives a null t and has already been reported by loadFieldAsset, so
                // nothing is added here.
                if (t) value = t->root().get();
                return;
            }
        }
        // The object named may not be built yet, so only the address of the field is kept and the
        // lambda fills it in later. Whoever calls readField must pass the real field, or storage
        // that is moved without changing address, never a temporary copy.
        T* slot = &value;
        r.DeferRef(j, [slot](FieldReader& fr, GameObject* go, const std::string& componentType) {
            if constexpr (std::is_same_v<Target, GameObject>) {
                if (!componentType.empty()) return fr.Fail("a reference to an object names no component");
                *slot = go;
            } else {
                Target* found = nullptr;
                if (!componentType.empty()) {
                    Component* c = fr.FindComponent(go, componentType);
                    if (c == nullptr) return;
                    // The name in the JSON is only text, so the cast confirms that the component
                    // really is of the field's type before the pointer is stored.
                    found = dynamic_cast<Target*>(c);
                    if (found == nullptr)
                        return fr.Fail("component '" + componentType + "' is not a " + componentLabel<Target>());
                } else {
                    found = go->GetComponent<Target>();
                    if (found == nullptr)
                        return fr.Fail("object '" + go->name() + "' has no " + componentLabel<Target>());
                }
                *slot = found;
            }
        });
    } else if constexpr (IsShared<T>::value) {
        using Target = typename IsShared<T>::Target;
        if (j.is_null()) {
            value = nullptr;
            return;
        }
        if constexpr (std::is_same_v<Target, GameObject>) {
            auto t = std::dynamic_pointer_cast<TemplateAsset>(loadFieldAsset(j, TemplateAsset::kAssetType, r));
            if (t) value = t->root();
        } else {
            static_assert(std::is_base_of_v<Asset, Target>, "shared_ptr fields hold assets or templates");
            std::string type;
            // For shared_ptr<Asset> the type stays empty, which makes loadFieldAsset demand a
            // "type" in the JSON. For a concrete asset class the class supplies it, and a
            // different "type" in the JSON is refused.
            if constexpr (!std::is_same_v<Target, Asset>) type = Target::kAssetType;
            auto asset = loadFieldAsset(j, type, r);
            if (!asset) return;
            // The type name matched as text; this checks the class of the object that the loader
            // returned.
            auto typed = std::dynamic_pointer_cast<Target>(asset);
            if (!typed) return r.Fail("asset '" + asset->path() + "' is a " + asset->assetType() + ", not a " + type);
            value = std::move(typed);
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        if (!j.is_array()) return r.Fail("expected a list, got " + jsonKind(j));
        // Sized once and never grown, because a deferred reference inside an element remembers
        // that element's address and a reallocation would leave it dangling. An element that fails
        // to read keeps its default value while the rest are still read, so one pass can report
        // several bad entries.
        T list(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldReader::FieldGuard g(r, i);
            // std::vector<bool> hands out proxy objects, which cannot bind to the bool& that
            // readField takes.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                readField(j[i], b, r);
                list[i] = b;
            } else {
                readField(j[i], list[i], r);
            }
        }
        // Deferred references point at the elements, so the list is moved (not copied) into place.
        value = std::move(list);
    } else if constexpr (std::is_same_v<T, SceneHandler>) {
        if (!j.is_object()) return r.Fail("expected {\"target\": path, \"call\": \"method('argument')\"}");
        for (auto& [key, v] : j.items()) {
            if (key != "target" && key != "component" && key != "call")
                return r.Fail("unexpected key '" + key + "' in a handler");
        }
        // The contains test must come first, since operator[] on a const object requires the key
        // to exist. ParseCall fills method and argument directly in value, and the deferred lambda
        // below reads method from there.
        if (!j.contains("call") || !j["call"].is_string() ||
            !SceneHandler::ParseCall(j["call"].get<std::string>(), value.method, value.argument))
            return r.Fail("expected \"call\": \"method('argument')\"");
        if (!j.contains("target") || !j["target"].is_string()) return r.Fail("a handler needs a \"target\" path");
        // Rewrites the handler as an ordinary reference so that DeferRef can look it up the same
        // way. A target "Door" with component "Lock" becomes {"ref": "Door", "component": "Lock"}.
        Json refJson = {{"ref", j["target"]}};
        if (j.contains("component")) {
            if (!j["component"].is_string()) return r.Fail("\"component\" must be a type name");
            refJson["component"] = j["component"];
            value.componentType = j["component"].get<std::string>();
        } else {
            // The handler may already hold a component name, for instance from a template that is
            // now being overridden, and that name must not outlive the new value.
            value.componentType.clear();
        }
        SceneHandler* slot = &value;
        r.DeferRef(refJson, [slot](FieldReader& fr, GameObject* go, const std::string& componentType) {
            slot->target = go;
            if (!componentType.empty()) {
                Component* c = fr.FindComponent(go, componentType);
                if (c == nullptr) return;
                // Checked at resolve time, when the target's components exist, so a misspelled
                // method is reported while loading and not when the handler is first called.
                if (!c->HasMethod(slot->method))
                    return fr.Fail("component '" + componentType + "' has no method '" + slot->method + "'");
                slot->component = c;
                return;
            }
            // Without a component name, this only confirms that some component of the target has
            // the method. Which one matched is not stored.
            for (auto& c : go->components())
                if (c->HasMethod(slot->method)) return;
            fr.Fail("no component of '" + go->name() + "' has a method '" + slot->method + "'");
        });
    } else {
        static_assert(std::is_class_v<T>, "unsupported field type");
        // Registration happens at run time, so a struct that nobody registered compiles fine and
        // is reported here on the first read.
        const StructTypeInfo* info = ComponentRegistry::FindStruct(typeid(T));
        if (info == nullptr) return r.Fail("the field's struct type is not registered");
        if (!j.is_object()) return r.Fail("expected an object, got " + jsonKind(j));
        for (auto& [key, v] : j.items()) {
            const FieldBinding* f = info->Field(key);
            if (f == nullptr) {
                // The guard adds the key to the reported location. The loop then goes on, so
                // several misspelled fields show up in one load.
                FieldReader::FieldGuard g(r, key);
                r.Fail("unknown field '" + key + "' of " + info->name);
                continue;
            }
            FieldReader::FieldGuard g(r, key);
            // The binding gets the address of the struct itself, so references nested in it also
            // point into the final storage. Fields that the JSON does not mention keep their
            // current values.
            f->read(&value, v, r);
        }
    }
}

}  // namespace engine::content_detail
