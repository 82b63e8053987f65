#include "engine/core/CallbackProfiler.h"

namespace engine {

namespace {
CallbackProfiler::Sink* g_sink = nullptr;
bool g_wanted = false;
// The innermost callback being timed; the time a nested one takes is left out of its outer one.
void* g_innermost = nullptr;
}  // namespace

void CallbackProfiler::SetSink(Sink* sink) {
    g_sink = sink;
    recording_ = g_wanted && g_sink != nullptr;
}

void CallbackProfiler::SetRecording(bool on) {
    g_wanted = on;
    recording_ = g_wanted && g_sink != nullptr;
}

void CallbackProfiler::Scope::begin(const Component* component) {
    component_ = component;
    outer_ = static_cast<Scope*>(g_innermost);
    g_innermost = this;
    start_ = std::chrono::steady_clock::now();
}

void CallbackProfiler::Scope::end() {
    const auto now = std::chrono::steady_clock::now();
    const double spent = std::chrono::duration<double>(now - start_).count();
    g_innermost = outer_;
    if (outer_ != nullptr) outer_->nested_ += spent;
    if (g_sink != nullptr) g_sink->Spent(*component_, spent - nested_);
}

}  // namespace engine
