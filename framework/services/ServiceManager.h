#pragma once
#include <map>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceType.h"
#include "framework/services/Singleton.h"

namespace velmora {

/// The registry of long-lived services by type; persistent and made on first use.
class ServiceManager : public Singleton<ServiceManager> {
    ENGINE_COMPONENT(ServiceManager)
public:
    /// Throws std::invalid_argument unless the service is a `serviceType`; replaces an earlier entry.
    engine::Object* Add(const ServiceType& serviceType, engine::Object* service);
    void Remove(const ServiceType& serviceType);
    engine::Object* Get(const ServiceType& serviceType) const;
    /// A service destroyed since it was registered counts as no entry, so its owner can make it again.
    bool Has(const ServiceType& serviceType) const;

    template <class T>
    static T* AddService(T* service) {
        return dynamic_cast<T*>(Instance()->Add(ServiceType::Of<T>(), as_object(service)));
    }
    template <class T>
    static T* GetService() {
        return dynamic_cast<T*>(Instance()->Get(ServiceType::Of<T>()));
    }
    template <class T>
    static void RemoveService() {
        Instance()->Remove(ServiceType::Of<T>());
    }
    template <class T>
    static bool HasService() {
        return Instance()->Has(ServiceType::Of<T>());
    }

private:
    template <class T>
    static engine::Object* as_object(T* service) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return service;
        } else {
            return dynamic_cast<engine::Object*>(service);
        }
    }

    std::map<std::type_index, engine::Ref<engine::Object>> _serviceDict;
};

}  // namespace velmora
