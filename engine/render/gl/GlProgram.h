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

    /// Throws std::runtime_error with the compiler's log when a stage does not compile or link. A program once
    /// linked is kept in the cache folder (where the driver can hand it out) and taken from there at the next
    /// start; a kept file that is damaged or from another driver is made again from the sources. A program not
    /// kept yet is first asked of the program helper (GlProgramWorkshop), when the game has one.
    void Build(const char* vertex, const char* fragment);
    /// True when the last Build took the program from the cache folder.
    bool fromKept() const { return fromKept_; }
    /// Where the program of these sources is kept for the current driver.
    static std::string KeptFile(const char* vertex, const char* fragment);
    void Use() const;
    int Uniform(const char* name);
    unsigned id() const { return id_; }

private:
    bool loadKept(const std::string& file);
    void keep(const std::string& file) const;
    unsigned id_ = 0;
    bool fromKept_ = false;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
