#pragma once
#include <string>
#include <unordered_map>

namespace engine {

/// A linked GLSL program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    void Build(const char* vertex, const char* fragment);
    void Use() const;
    int Uniform(const char* name);
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
