#pragma once
#include <memory>
#include <string>

#include "data/TitlePanel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AsyncOperationHandle;
}

namespace velmora {

/// The loading scene "Loader": title, a random tip and a progress bar, then the target scene.
class Loader : public engine::Component {
    ENGINE_COMPONENT(Loader)
public:
    enum class Type { Addressable = 1, BuiltIn = 2 };
    static constexpr int TipCount = 8;
    static constexpr const char* kSceneName = "Loader";
    static constexpr float kWait = 1.5f;
    static constexpr float kProgressStep = 0.05f;

    /// The one way to change scene through the loading scene.
    static void LoadScene(const std::string& sceneName, Type sceneType);
    static const std::string& sceneName() { return _sceneName; }
    static Type sceneType() { return _sceneType; }

    void Awake() override;
    void Start() override;
    /// Follows a scene load on the progress bar until it is done.
    void showProgress(std::shared_ptr<engine::AsyncOperationHandle> operation);

    engine::Ref<engine::Text> _loadingText;
    /// Filled horizontally.
    engine::Ref<engine::Image> _loadingProgress;
    engine::Ref<TitlePanel> _titlePanel;

private:
    engine::Routine loadRoutine();
    engine::Routine progressRoutine(std::shared_ptr<engine::AsyncOperationHandle> operation);
    void setProgress(float fill);

    struct RunValues {
        std::string sceneName;
        Type sceneType = Type::BuiltIn;
    };
    static inline std::string& _sceneName = engine::RunState::Part<RunValues>().sceneName;
    static inline Type& _sceneType = engine::RunState::Part<RunValues>().sceneType;
};

}  // namespace velmora
