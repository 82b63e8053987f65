/*
 * Keeps at most one live overlay registered and turns key/value pairs into text rows under it. The
 * static functions reach that overlay through the shared instance slot, which Awake claims and
 * OnDestroy releases. A value passes from setValue to showLine, which clones the hidden template
 * row the first time it sees a key and afterwards only rewrites that row's label. With
 * showCommonInfo on, Update recounts the meshes of the loaded scenes and publishes the totals by
 * the same route.
 */
#include "framework/debug/Stats.h"

#include <stdexcept>

#include "engine/content/ChildLookup.h"
#include "engine/core/Object.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Text.h"
#include "engine/core/RunState.h"

namespace velmora {

namespace {
struct RunValues {
    engine::Ref<Stats> instance;
};
}  // namespace

engine::Ref<Stats>& Stats::_instance = engine::RunState::Part<RunValues>().instance;

bool Stats::DEBUG() {
    Stats* live = _instance.get();
    // activeSelf looks at the object's own flag only, so an overlay under an inactive parent still
    // counts as on.
    return live != nullptr && live->gameObject()->activeSelf();
}

void Stats::setDEBUG(bool value) {
    if (Stats* live = _instance.get()) live->gameObject()->SetActive(value);
}

Stats* Stats::instance() {
    if (Stats* live = _instance.get()) return live;
    throw std::runtime_error("Stats instance is not initialized.");
}

void Stats::clear() {
    // Once its entry is gone, a key shown again gets a newly cloned row instead of a rewrite of
    // the old one.
    if (Stats* live = _instance.get()) live->_dataList.clear();
}

void Stats::Awake() {
    // The check comes before the assignment, so a second overlay throws without displacing the
    // first.
    if (Stats* live = _instance.get(); live != nullptr && live != this) {
        throw std::runtime_error("Stats instance is already initialized.");
    }
    _instance = this;
    if (engine::Transform* row = engine::ChildLookup::Find(*this, "ItemRenderer")) {
        _itemRenderer = row->gameObject();
        // The template is hidden so that it does not appear as a line itself; showLine activates
        // each clone.
        row->gameObject()->SetActive(false);
    }
}

void Stats::OnDestroy() {
    // An overlay that Awake rejected must not empty the slot held by the registered one.
    if (_instance.get() == this) _instance = nullptr;
}

void Stats::showLine(const std::string& key, const std::string& text, const engine::Color& colour) {
    auto it = _dataList.find(key);
    if (it == _dataList.end()) {
        if (!_itemRenderer) return;
        engine::GameObject* row = engine::Object::Instantiate(_itemRenderer.get(), transform());
        row->SetActive(true);
        engine::Transform* label = row->transform()->Find("Text");
        // A row without a "Text" child is stored as null, so later calls find the key and do not
        // clone another row.
        it = _dataList.emplace(key, label ? label->gameObject()->GetComponent<engine::Text>() : nullptr).first;
    }
    if (engine::Text* line = it->second.get()) {
        line->SetText(key + ": " + text);
        line->SetColor(colour);
    }
}

void Stats::countMeshes(engine::GameObject* object) {
    if (!object->activeInHierarchy()) return;
    // Each mesh counts once for its own object and once more for every ancestor, as the overlay always has.
    for (engine::MeshFilter* filter : object->GetComponentsInChildren<engine::MeshFilter>()) {
        if (const auto& mesh = filter->sharedMesh()) {
            tris += static_cast<std::int64_t>(mesh->triangles().size() / 3);
            verts += mesh->vertexCount();
        }
    }
    // With active objects root > a > b and a 12-triangle mesh on b, the visits to root, a and b
    // each add 12, giving 36. An inactive object ends its branch.
    for (engine::Transform* child : object->transform()->childrenSnapshot()) countMeshes(child->gameObject());
}

void Stats::Update() {
    if (!showCommonInfo) return;
    // countMeshes only adds, so both totals must restart from zero before the walk.
    tris = 0;
    verts = 0;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) countMeshes(root);
    }
    setValue("triangles", tris);
    setValue("vertices", verts);
}

ENGINE_REGISTER_COMPONENT(Stats) {
    // The row template: each shown line is a copy of it with its "Text".
    type.field("showCommonInfo", &Stats::showCommonInfo).child("ItemRenderer").child("ItemRenderer/Text", "Text");
}

}  // namespace velmora
