#pragma once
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
        if constexpr (!std::is_abstract_v<T>) {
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
                                 }});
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
                                 }});
        return *this;
    }

    /// Takes over the fields of a registered base class (register the base first).
    template <class Base>
    ComponentRegistration& base() {
        static_assert(std::is_base_of_v<Base, T>, "not a base class");
        const ComponentTypeInfo* b = ComponentRegistry::Find(typeid(Base));
        if (b == nullptr) {
            Log::Error("Component type '" + info_->name + "': its base class is not registered yet.");
            return *this;
        }
        for (auto& f : b->fields) info_->fields.push_back(f);
        return *this;
    }

private:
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
                                 }});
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
