/*
 * Maps each type id to one service handle, with Add checking the service before it is stored.
 * Lookups go through Get, which gives null both for a type never added and for a service since
 * destroyed.
 */
#include "framework/services/ServiceManager.h"

#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
namespace velmora {

engine::Object* ServiceManager::Add(const ServiceType& serviceType, engine::Object* service) {
    if (service == nullptr || !serviceType.accepts(service)) {
        throw std::invalid_argument("Expecting service to implement " + serviceType.fullName +
                                    " (Parameter 'service')");
    }
    // emplace would keep an existing entry, so the old one goes first. A rejected service has
    // thrown by now and leaves it in place.
    _serviceDict.erase(serviceType.id);
    _serviceDict.emplace(serviceType.id, engine::Ref<engine::Object>(service));
    return service;
}

void ServiceManager::Remove(const ServiceType& serviceType) { _serviceDict.erase(serviceType.id); }

engine::Object* ServiceManager::Get(const ServiceType& serviceType) const {
    auto it = _serviceDict.find(serviceType.id);
    return it == _serviceDict.end() ? nullptr : it->second.get();
}

bool ServiceManager::Has(const ServiceType& serviceType) const { return Get(serviceType) != nullptr; }

ENGINE_REGISTER_COMPONENT(ServiceManager) {}

}  // namespace velmora
