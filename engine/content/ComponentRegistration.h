#pragma once
// How a component type is described for content: its fields, and what it needs of the scene around it.
//
// Declare every child object the code looks up by name, and look it up with ChildLookup (ChildLookup.h), never
// with a bare transform()->Find(): a declared child that is missing then logs one error at run time naming the
// component, its object and the child, `velmora --check-content` reports it in every scene and template that
// carries the type, and the generators in tools/ refuse to write such a scene (they read the declarations
// from `velmora --write-registry`). Children the code copes without are declared optional; children the game's
// rules give a fallback for, but which shipped content must still provide, are declared expected (the check
// reports a miss, a run does not).
//
//   ENGINE_REGISTER_COMPONENT(FuelGauge) {
//       type.field("tank", &FuelGauge::tank)
//           .child("Needle")                          // the object "<gauge>/Needle"
//           .child("Dial/Label", "Text")              // and the Text it must carry
//           .optionalChild("Glow")                    // used when it is there
//           .expectedChild("Shadow")                  // the rules say what happens without it; content has it
//           .requiredField("tank")                    // a reference content must set
//           .fieldChild("tank", "Level")              // below the object "tank" names
//           .requireComponent("Image")                // on the gauge's own object
//           .sceneObject("Pump")                      // found by name anywhere in the scene
//           .sceneComponent("ScreenOverlay");         // exactly one (active) in the scene
//   }
//   // in the code:
//   _needle = engine::ChildLookup::Find(*this, "Needle");
//   _label = engine::ChildLookup::Get<engine::Text>(*this, "Dial/Label");
//   _level = engine::ChildLookup::FindIn(*this, "tank", tank.get(), "Level");
//
// Paths are relative to the component's object, with "/" between names. A derived type that calls base<B>()
// inherits B's fields and declarations. What no declaration can say ("the list holds a sprite per booster") goes
// into check(), which the content check runs on every instance written in a scene or template.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "engine/content/ContentFields.h"

namespace engine {

/// Describes a component type for content: `ComponentRegistration<Car>("Car").field("maxSpeed", &Car::maxSpeed)`.
/// Registering a name again replaces its description, so registration functions may run more than once.
template <class T>
class ComponentRegistration {
    static_assert(std::is_base_of_v<Component, T>, "ComponentRegistration is for components");

public:
    explicit ComponentRegistration(const std::string& name) : info_(&ComponentRegistry::Define(name, typeid(T))) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info_->add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        }
        info_->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }

    /// A field stored in a data member. Supported: bool, integers, enums (as integers), float, double,
    /// std::string, Vector2/3/4, Quaternion (Euler degrees), Color, Ref<GameObject>, Ref<component type>,
    /// std::shared_ptr<asset type or GameObject (a template)>, SceneHandler, registered structs, and
    /// std::vector of any of these.
    template <class M, class Owner>
    ComponentRegistration& field(const std::string& name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the component or a base of it");
        info_->fields.push_back({name, [member](void* object, const nlohmann::ordered_json& j, FieldReader& r) {
                                     Owner* self = static_cast<T*>(static_cast<Component*>(object));
                                     content_detail::readField(j, self->*member, r);
                                 }, {}});
        if constexpr (content_detail::IsRef<M>::value) {
            info_->fields.back().referenced = [member](const void* object) -> GameObject* {
                const Owner* self = static_cast<const T*>(static_cast<const Component*>(object));
                auto* target = (self->*member).get();
                if constexpr (std::is_same_v<typename content_detail::IsRef<M>::Target, GameObject>) return target;
                else return target != nullptr ? target->gameObject() : nullptr;
            };
        }
        return *this;
    }

    /// A field set through a setter (the component reacts to the new value). Plain values only: a reference
    /// is resolved after the tree is built, so it needs a data member.
    template <class M, class Owner>
    ComponentRegistration& field(const std::string& name, void (Owner::*setter)(M)) {
        using V = std::remove_cvref_t<M>;
        static_assert(std::is_base_of_v<Owner, T>, "the setter must belong to the component or a base of it");
        static_assert(content_detail::isPlainValue<V>(), "setters take plain values; bind references to members");
        info_->fields.push_back({name, [setter](void* object, const nlohmann::ordered_json& j, FieldReader& r) {
                                     Owner* self = static_cast<T*>(static_cast<Component*>(object));
                                     V value{};
                                     const size_t before = r.errorCount();
                                     content_detail::readField(j, value, r);
                                     if (r.errorCount() == before) (self->*setter)(value);
                                 }, {}});
        return *this;
    }

    /// Takes over the fields and declarations of a registered base class (register the base first).
    template <class Base>
    ComponentRegistration& base() {
        static_assert(std::is_base_of_v<Base, T>, "not a base class");
        const ComponentTypeInfo* b = ComponentRegistry::Find(typeid(Base));
        if (b == nullptr) {
            Log::Error("Component type '" + info_->name + "': its base class is not registered yet.");
            return *this;
        }
        for (auto& f : b->fields) info_->fields.push_back(f);
        addOnce(info_->bases, b->name);
        for (auto& n : b->bases) addOnce(info_->bases, n);
        for (auto& c : b->children) declareChild(c);
        for (auto& f : b->requiredFields) requiredField(f);
        for (auto& c : b->requiredComponents) requireComponent(c);
        for (auto& o : b->sceneObjects) declare(info_->sceneObjects, o);
        for (auto& c : b->sceneComponents) sceneComponent(c);
        for (auto& c : b->checks) info_->checks.push_back(c);
        return *this;
    }

    /// A check of an authored instance's values that the declarations cannot say ("the list holds a sprite for
    /// every booster"); `--check-content` runs it on every instance written in a scene or template.
    ComponentRegistration& check(std::function<void(const T&, std::vector<std::string>& problems)> fn) {
        info_->checks.push_back([fn = std::move(fn)](const Component& c, std::vector<std::string>& problems) {
            fn(static_cast<const T&>(c), problems);
        });
        return *this;
    }

    /// A child object the code needs, by slash path below the component's object, optionally with a
    /// component type it must carry.
    ComponentRegistration& child(const std::string& path, const std::string& component = {}) {
        return declareChild({path, "", component, false, false});
    }
    /// A child object the code uses when it is there.
    ComponentRegistration& optionalChild(const std::string& path, const std::string& component = {}) {
        return declareChild({path, "", component, true, false});
    }
    /// A child that shipped content must provide although the game's rules say how the code goes on without it:
    /// the content check reports a miss, a run does not.
    ComponentRegistration& expectedChild(const std::string& path, const std::string& component = {}) {
        return declareChild({path, "", component, false, true});
    }
    /// A child the code needs below the object that a reference field (declared before) names.
    ComponentRegistration& fieldChild(const std::string& field, const std::string& path,
                                      const std::string& component = {}) {
        return declareChild({path, field, component, false, false});
    }
    /// A reference field (declared before) that content must set.
    ComponentRegistration& requiredField(const std::string& field) {
        addOnce(info_->requiredFields, field);
        return *this;
    }
    /// A component type the component's own object must carry.
    ComponentRegistration& requireComponent(const std::string& type) {
        addOnce(info_->requiredComponents, type);
        return *this;
    }
    /// An object the code finds by name anywhere in the component's scene.
    ComponentRegistration& sceneObject(const std::string& name) {
        declare(info_->sceneObjects, {name, "", "", false, false});
        return *this;
    }
    /// A scene object that shipped content must provide although the game's rules say how the code goes on
    /// without it (as expectedChild).
    ComponentRegistration& expectedSceneObject(const std::string& name) {
        declare(info_->sceneObjects, {name, "", "", false, true});
        return *this;
    }
    /// A component type of which the component's scene must hold exactly one.
    ComponentRegistration& sceneComponent(const std::string& type) {
        addOnce(info_->sceneComponents, type);
        return *this;
    }

private:
    ComponentRegistration& declareChild(const ChildRequirement& c) {
        declare(info_->children, c);
        return *this;
    }
    static void declare(std::vector<ChildRequirement>& list, const ChildRequirement& c) {
        for (auto& existing : list)
            if (existing.path == c.path && existing.field == c.field) {
                existing = c;
                return;
            }
        list.push_back(c);
    }
    static void addOnce(std::vector<std::string>& list, const std::string& value) {
        for (auto& v : list)
            if (v == value) return;
        list.push_back(value);
    }

    ComponentTypeInfo* info_;
};

/// Describes a plain struct used as a field: `StructRegistration<Gear>("Gear").field("ratio", &Gear::ratio)`.
template <class S>
class StructRegistration {
public:
    explicit StructRegistration(const std::string& name) : info_(&ComponentRegistry::DefineStruct(name, typeid(S))) {}

    template <class M>
    StructRegistration& field(const std::string& name, M S::*member) {
        info_->fields.push_back({name, [member](void* object, const nlohmann::ordered_json& j, FieldReader& r) {
                                     content_detail::readField(j, static_cast<S*>(object)->*member, r);
                                 }, {}});
        return *this;
    }

private:
    StructTypeInfo* info_;
};

}  // namespace engine

/// Describes a component type beside its class, in its .cpp, in the class's own namespace:
///
///   ENGINE_REGISTER_COMPONENT(Car) {
///       type.field("maxSpeed", &Car::maxSpeed).field("target", &Car::target);
///   }
///
/// This defines the function `engineRegisterComponent_Car()`. Static libraries drop object files nothing
/// refers to, so nothing registers by itself: each library's registration function (for example
/// `RegisterRaceComponents()`, called at start-up) lists its types with ENGINE_LINK_COMPONENT(Car), in the
/// same namespace as the class, base classes before derived ones.
#define ENGINE_REGISTER_COMPONENT(T) ENGINE_REGISTER_COMPONENT_AS(T, T::kTypeName)

/// The same under an explicit content name (two classes of one simple name in different namespaces).
#define ENGINE_REGISTER_COMPONENT_AS(T, NAME)                                                     \
    void engineDescribeComponent_##T(::engine::ComponentRegistration<T>& type);                  \
    void engineRegisterComponent_##T() {                                                          \
        ::engine::ComponentRegistration<T> registration(NAME);                                    \
        engineDescribeComponent_##T(registration);                                                \
    }                                                                                             \
    void engineDescribeComponent_##T([[maybe_unused]] ::engine::ComponentRegistration<T>& type)

/// Registers a type described with ENGINE_REGISTER_COMPONENT (use inside a function body).
#define ENGINE_LINK_COMPONENT(T)               \
    do {                                       \
        void engineRegisterComponent_##T();    \
        engineRegisterComponent_##T();         \
    } while (false)

/// Describes a struct used as a field, in a .cpp; link it with ENGINE_LINK_STRUCT(S) like a component.
#define ENGINE_REGISTER_STRUCT(S)                                                           \
    static void engineDescribeStruct_##S(::engine::StructRegistration<S>& type);           \
    void engineRegisterStruct_##S() {                                                       \
        ::engine::StructRegistration<S> registration(#S);                                   \
        engineDescribeStruct_##S(registration);                                             \
    }                                                                                       \
    static void engineDescribeStruct_##S([[maybe_unused]] ::engine::StructRegistration<S>& type)

#define ENGINE_LINK_STRUCT(S)                 \
    do {                                      \
        void engineRegisterStruct_##S();      \
        engineRegisterStruct_##S();           \
    } while (false)
