// The OpenGL entry points the renderer uses (Mesa's libOpenGL exports them all); render sources only.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
