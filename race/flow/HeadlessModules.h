#pragma once
#include <memory>

namespace engine {
class Engine;
class NullRenderBackend;
class RenderModule;
class ScriptedInput;
class UiModule;
}  // namespace engine

namespace velmora {

/// The engine modules of a run without a window, added for as long as this lives: a picture that is never shown
/// (its cameras still tell what became visible), scripted input and the UI's layout. The headless executable and
/// the race benchmark run with the same set.
class HeadlessModules {
public:
    /// `drawLists` off skips gathering what each camera would draw (nothing reads it without a capture).
    HeadlessModules(engine::Engine& engine, bool drawLists);
    ~HeadlessModules();
    HeadlessModules(const HeadlessModules&) = delete;
    HeadlessModules& operator=(const HeadlessModules&) = delete;

    /// The scripted input source (walking tests press keys and click through it).
    engine::ScriptedInput& input() { return *input_; }

private:
    engine::Engine& engine_;
    std::unique_ptr<engine::NullRenderBackend> backend_;
    std::unique_ptr<engine::RenderModule> render_;
    std::unique_ptr<engine::ScriptedInput> input_;
    std::unique_ptr<engine::UiModule> ui_;
};

}  // namespace velmora
