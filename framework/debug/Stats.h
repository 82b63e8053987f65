#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "engine/platform/Formatter.h"

namespace engine {
class Text;
}

namespace velmora {

/// Developer overlay of named lines "key: value", optionally with the scene's triangle and vertex totals.
/// Lines are clones of the child "ItemRenderer", whose child "Text" shows them.
class Stats : public engine::Component {
    ENGINE_COMPONENT(Stats)
public:
    static bool DEBUG();
    static void setDEBUG(bool value);
    /// Throws std::runtime_error "Stats instance is not initialized." without a live overlay.
    static Stats* instance();

    /// Only while DEBUG is on.
    template <class T>
    static void setValue(const std::string& key, const T& value, const engine::Color& colour = engine::Color::white) {
        if (!DEBUG()) return;
        instance()->showLine(key, engine::Formatter::ToText(engine::Formatter::ToArg(value)), colour);
    }
    /// Forgets the lines; their objects stay.
    static void clear();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool showCommonInfo = false;
    std::int64_t tris = 0;
    std::int64_t verts = 0;

private:
    void showLine(const std::string& key, const std::string& text, const engine::Color& colour);
    void countMeshes(engine::GameObject* object);

    std::map<std::string, engine::Ref<engine::Text>> _dataList;
    engine::Ref<engine::GameObject> _itemRenderer;

    static engine::Ref<Stats>& _instance;
};

}  // namespace velmora
