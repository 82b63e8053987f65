#pragma once
#include <chrono>

namespace engine {

class Component;

/// Times what components' callbacks cost, for the benchmarks. It costs one test per callback unless a sink is set
/// and recording is on; each callback is then timed without the callbacks it runs itself (an Update that
/// instantiates a template does not count the new components' creation steps).
class CallbackProfiler {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        /// `seconds` of wall time spent in one callback of `component`, its nested callbacks left out.
        virtual void Spent(const Component& component, double seconds) = 0;
    };
    /// Null stops it.
    static void SetSink(Sink* sink);
    /// A benchmark records some frames and not others; nothing is recorded without a sink.
    static void SetRecording(bool on);

    /// Times one callback of a component while it lives (on the stack around the call); null times nothing.
    class Scope {
    public:
        explicit Scope(const Component* component) {
            if (recording_ && component != nullptr) begin(component);
        }
        ~Scope() {
            if (component_ != nullptr) end();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void begin(const Component* component);
        void end();
        const Component* component_ = nullptr;
        Scope* outer_ = nullptr;
        std::chrono::steady_clock::time_point start_;
        double nested_ = 0.0;
    };

private:
    static inline bool recording_ = false;
};

}  // namespace engine
