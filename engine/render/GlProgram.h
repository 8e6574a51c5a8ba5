#pragma once
// A linked GLSL program with cached uniform locations. Needs a current OpenGL 3.3 core context.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` holding the driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    int Location(const char* name);

    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

} // namespace engine
