/*
 * Indexes the preset records by name and creates road pieces from their templates. create() has to
 * run before the lookups and again after the preset list changes, since both getters read the
 * repository and not the list.
 */
#include "track/ConstructorFactory.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "track/RoadElement.h"

namespace velmora {

void ConstructorFactory::create() {
    _repository.clear();
    for (const auto& record : _presets) {
        if (!record) continue;
        // emplace() does not overwrite, so a second record with the same name is detected here
        // instead of replacing the first.
        if (!_repository.emplace(record->name(), record).second)
            throw std::runtime_error("Road Element '" + record->name() + "' is listed twice.");
        // A bridge end that does not lower the cursor can never bring a bridge back to the ground.
        if (record->name() == "Road Bridge End" && record->levelModifier >= 0)
            engine::Log::Warning("Road Bridge End has levelModifier " + std::to_string(record->levelModifier) +
                                 " and cannot bring a bridge down.");
    }
}

// The pointer is borrowed from the shared record; callers must not delete it.
RoadElementData* ConstructorFactory::getElementData(const std::string& name) const {
    auto it = _repository.find(name);
    if (it == _repository.end()) throw std::runtime_error("Cannot find Road Element '" + name + "'.");
    return it->second.get();
}

RoadElement* ConstructorFactory::getElement(const std::string& name) const {
    auto it = _repository.find(name);
    // A record without a template gives the same error as an unknown name.
    if (it == _repository.end() || !it->second->prefab.prefab)
        throw std::runtime_error("Cannot find road element '" + name + "'.");
    engine::GameObject* piece = engine::Object::Instantiate(it->second->prefab.prefab.get());
    piece->SetName(name);
    auto* element = piece->GetComponent<RoadElement>();
    if (element == nullptr) {
        // Removes the fresh copy before throwing, so it does not stay in the scene.
        engine::Object::DestroyImmediate(piece);
        throw std::runtime_error("Road element '" + name + "' has no RoadElement on its root.");
    }
    return element;
}

}  // namespace velmora
