#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace engine {

namespace {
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
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Build(const char* vertex, const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    id_ = glCreateProgram();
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
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
