#pragma once

// The one place the renderer includes OpenGL: ES 3.0, the subset WebGL 2 shares.
#include <GLES3/gl3.h>
