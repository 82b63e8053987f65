#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Md5.h"
#include "engine/render/gl/GlProgramWorkshop.h"

namespace engine {

namespace {

// A kept program: this tag, the driver's binary format (4 bytes), the MD5 of the driver's bytes (32 hex
// digits), then those bytes.
constexpr std::string_view kTag = "VLMPROG1";
constexpr std::size_t kHeader = kTag.size() + 4 + 32;
constexpr std::size_t kLargestKept = 16u << 20;

GLuint compile(GLenum stage, const char* src) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

std::string glText(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

bool driverKeepsPrograms() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

std::string GlProgram::KeptFile(const char* vertex, const char* fragment) {
    // The driver and its version are part of the name: another driver never sees these bytes.
    const std::string key = glText(GL_VENDOR) + '\n' + glText(GL_RENDERER) + '\n' + glText(GL_VERSION) + '\n' +
                            vertex + '\n' + fragment;
    return Application::temporaryCachePath() + "/programs/" + Md5::Hash(key) + ".bin";
}

bool GlProgram::loadKept(const std::string& file) {
    std::optional<std::string> bytes;
    try {
        bytes = FileSystem::ReadAllText(file, kLargestKept);
    } catch (const std::exception&) {
        return false;
    }
    if (!bytes || bytes->size() <= kHeader || bytes->compare(0, kTag.size(), kTag) != 0) return false;
    const std::string_view payload = std::string_view(*bytes).substr(kHeader);
    if (Md5::Hash(payload) != std::string_view(*bytes).substr(kTag.size() + 4, 32)) return false;
    GLenum format = 0;
    std::memcpy(&format, bytes->data() + kTag.size(), 4);
    glProgramBinary(id_, format, payload.data(), static_cast<GLsizei>(payload.size()));
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    return ok != 0;
}

void GlProgram::keep(const std::string& file) const {
    GLint length = 0;
    glGetProgramiv(id_, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) > kLargestKept) return;
    std::string payload(static_cast<std::size_t>(length), '\0');
    GLenum format = 0;
    glGetProgramBinary(id_, length, nullptr, &format, payload.data());
    std::string bytes(kTag);
    bytes.append(reinterpret_cast<const char*>(&format), 4);
    bytes += Md5::Hash(payload);
    bytes += payload;
    try {
        FileSystem::CreateDirectories(file.substr(0, file.find_last_of('/')));
        FileSystem::WriteAllText(file, bytes);
    } catch (const std::exception& e) {
        Log::Info(std::string("A compiled shader program is not kept for the next start: ") + e.what());
    }
}

void GlProgram::Build(const char* vertex, const char* fragment) {
    fromKept_ = false;
    const bool keeping = driverKeepsPrograms();
    const std::string file = keeping ? KeptFile(vertex, fragment) : std::string();
    id_ = glCreateProgram();
    // The GLSL compiler's first use costs the process several megabytes for its whole life; a program kept from
    // an earlier start does without it.
    if (keeping && loadKept(file)) {
        fromKept_ = true;
        return;
    }
    if (keeping && GlProgramWorkshop::RunHelperOnce()) {
        // The helper has made every program this engine draws with; a refused binary leaves the program object
        // unusable, so the kept one goes into a new one.
        glDeleteProgram(id_);
        id_ = glCreateProgram();
        if (loadKept(file)) {
            fromKept_ = true;
            return;
        }
    }
    if (keeping) {
        // A refused binary leaves the program object unusable for linking from source.
        glDeleteProgram(id_);
        id_ = glCreateProgram();
        glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Detached, the compiled stages are freed at once; the linked program keeps what it needs.
    glDetachShader(id_, vs);
    glDetachShader(id_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("program does not link: ") + log);
    }
    if (keeping) keep(file);
}

void GlProgram::Use() const { glUseProgram(id_); }

// A name the linked program does not use gives -1, which is cached too; glUniform calls silently
// ignore that location.
int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
