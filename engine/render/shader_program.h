// ShaderProgram: a linked vertex + fragment program written once for GLSL 3.30 core and GLSL ES 3.00.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/platform/window_options.h"

namespace tusk {

class ShaderProgram {
public:
    // The sources have no #version line: it is chosen for `api`, and both stages get a float precision.
    static Result<ShaderProgram> Build(std::string_view name, std::string_view vertexSource,
                                       std::string_view fragmentSource, GraphicsApi api);
    ShaderProgram() = default;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ~ShaderProgram();

    void Use() const;
    // Uniforms of the program in use; a name the program does not have is ignored.
    void Set(const char* name, float value);
    void Set(const char* name, int value);
    void Set(const char* name, Vec2 value);
    void Set(const char* name, Vec3 value);
    void Set(const char* name, Vec4 value);
    void Set(const char* name, const Mat4& value);

private:
    explicit ShaderProgram(unsigned id) : id(id) {}
    int Location(const char* name);

    unsigned id = 0;
    std::unordered_map<std::string, int> locations;
};

}  // namespace tusk
