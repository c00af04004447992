#pragma once

#include <string>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// A linked shader program made of one vertex and one fragment shader written for
// `#version 300 es`. Owns the program object; needs a current context to build and drop.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and describes the compiler's complaint.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return _program; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace engine::gl
