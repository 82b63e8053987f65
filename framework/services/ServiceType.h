#pragma once
#include <string>
#include <typeindex>

#include "engine/core/Object.h"
#include "framework/services/TypeName.h"

namespace velmora {

/// A registry key: a type, its full name for messages, and the is-a test used to check a service against it.
struct ServiceType {
    std::type_index id = typeid(void);
    std::string fullName;
    bool (*accepts)(engine::Object*) = nullptr;

    template <class T>
    static ServiceType Of() {
        return ServiceType{typeid(T), std::string(TypeName<T>::full()),
                           [](engine::Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
    }
};

}  // namespace velmora
