// Shader compilation and uniforms.
#include "engine/render/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/detail/gl.h"

namespace tusk {
namespace {

// Turns a pair of GLSL bodies into a linked GL program and feeds its uniforms. Build compiles each
// body behind the preamble for its API, links the two and hands the program to a move-only
// ShaderProgram, whose destructor deletes it; a compile or link failure comes back as an Error
// with the driver's log. After that a caller runs Use and then Set, which finds locations through
// a cache kept per program. Building, using and destroying a program need the GL context to be
// current.
std::string Preamble(GraphicsApi api) {
    // Desktop GLSL accepts and ignores precision statements, so one source serves both.
    return api == GraphicsApi::OpenGlEs30 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                          : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

Result<unsigned> CompileStage(std::string_view name, GLenum stage, std::string_view body, GraphicsApi api) {
    // The preamble goes first because GLSL allows only comments and white space before #version.
    // The joined string stays in a local since `text` points into it until glShaderSource has
    // copied it.
    const std::string source = Preamble(api) + std::string(body);
    const char* text = source.c_str();
    const unsigned shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glDeleteShader(shader);
    return Error{"The " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                 " shader does not compile: " + log};
}

}  // namespace

Result<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                                           std::string_view fragmentSource, GraphicsApi api) {
    auto vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource, api);
    if (!vertex) return Error{vertex.ErrorMessage()};
    auto fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource, api);
    if (!fragment) {
        // The vertex stage has compiled and has no other owner yet, so it is freed before leaving;
        // CompileStage has already deleted the failed fragment stage.
        glDeleteShader(vertex.Value());
        return Error{fragment.ErrorMessage()};
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vertex.Value());
    glAttachShader(program, fragment.Value());
    glLinkProgram(program);
    // GL only flags an attached shader for deletion and drops it together with the program, so
    // both stages can be released here, whether or not the link succeeded.
    glDeleteShader(vertex.Value());
    glDeleteShader(fragment.Value());
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        glDeleteProgram(program);
        return Error{"The " + std::string(name) + " shader does not link: " + log};
    }
    return ShaderProgram(program);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : id(std::exchange(other.id, 0)), locations(std::move(other.locations)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Moving a program onto itself would otherwise delete it and go on holding the dead id.
    if (this != &other) {
        if (id) glDeleteProgram(id);
        id = std::exchange(other.id, 0);
        locations = std::move(other.locations);
    }
    return *this;
}

ShaderProgram::~ShaderProgram() {
    if (id) glDeleteProgram(id);
}

void ShaderProgram::Use() const { glUseProgram(id); }

// Asks GL once per name and keeps the answer. Locations are fixed by linking, so entries do not go
// stale, and they move along with the id. A missing name is cached as -1, a location the glUniform
// calls silently skip.
int ShaderProgram::Location(const char* name) {
    auto found = locations.find(name);
    if (found != locations.end()) return found->second;
    const int location = glGetUniformLocation(id, name);
    locations.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, Vec2 value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, Vec3 value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, Vec4 value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const Mat4& value) {
    // No transpose: glm stores matrices column by column, as GL reads them.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace tusk
