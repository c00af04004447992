/*
 * Compiles two shader sources and links them into one program, passing the driver's log back as
 * text on failure. Each failure path deletes what the attempt has made so far, so a failed build
 * leaves none of its own GL objects behind.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace engine::gl {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // Holds at least one zeroed char, so the text is a valid empty string when there is no
        // log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    // Locations belong to one linked program, so those cached from an earlier one must go.
    _uniforms.clear();
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // GL keeps an attached shader until its program goes, so both can be released here whether or
    // not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(_program, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(_program);
        // Zero keeps the destructor from deleting it again.
        _program = 0;
        return false;
    }
    return true;
}

}  // namespace engine::gl
