#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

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
    // The location of a uniform, asked of GL once per name: the renderers set theirs every
    // frame, and in the browser each question is a call out to JavaScript with a string.
    GLint Uniform(const char* name) const {
        for (const auto& [known, location] : _uniforms) {
            if (known == name || std::strcmp(known, name) == 0) {
                return location;
            }
        }
        const GLint location = glGetUniformLocation(_program, name);
        _uniforms.emplace_back(name, location);
        return location;
    }

private:
    GLuint _program = 0;
    // Names are the renderers' string literals, which outlive the program.
    mutable std::vector<std::pair<const char*, GLint>> _uniforms;
};

}  // namespace engine::gl
