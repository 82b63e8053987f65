/*
 * Indexes the preset templates by name and creates instances from them; create must run after the
 * presets change, because getElement searches only the index.
 */
#include "track/PrefabFactory.h"

#include <stdexcept>

#include "engine/core/Object.h"

namespace velmora {

void PrefabFactory::create() {
    _repository.clear();
    // Empty slots are skipped, because the key is read from the template itself.
    for (const auto& prefab : _presets)
        if (prefab) _repository[prefab->name()] = prefab;
}

engine::GameObject* PrefabFactory::getElement(const std::string& name) const {
    auto it = _repository.find(name);
    if (it == _repository.end()) throw std::runtime_error("Cannot find Prefab '" + name + "'.");
    engine::GameObject* instance = engine::Object::Instantiate(it->second.get());
    instance->SetName(name);
    return instance;
}

}  // namespace velmora
