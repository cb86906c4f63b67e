// EGL and GLX both tell the age of a window's back buffer, when the driver supports it; a
// pbuffer (SDL's offscreen video) has one buffer only, which a swap leaves as it is.
#include "platform/sdl/BackBufferAge.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace platform {

void BackBufferAge::Detect() {
  source = Source::Unknown;
  if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return;
    // Only a pbuffer answers this query; on other surfaces the value stays as it was.
    EGLint largest = -1;
    if (eglQuerySurface(display, surface, EGL_LARGEST_PBUFFER, &largest) && largest != -1) {
      source = Source::Unswapped;
    } else if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age")) {
      source = Source::EglAge;
    } else {
      EGLint behaviour = 0;
      if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED)
        source = Source::EglPreserved;
    }
    return;
  }
  // SDL's X11 video uses GLX when it does not use EGL, and has loaded it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  Display* display = glXGetCurrentDisplay();
  if (display && glXGetCurrentDrawable() &&
      epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_EXT_buffer_age"))
    source = Source::GlxAge;
}

int BackBufferAge::Query() const {
  switch (source) {
    case Source::Unknown: return 0;
    case Source::Unswapped:
    case Source::EglPreserved: return 1;
    case Source::EglAge: {
      EGLint age = 0;
      if (!eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age)) return 0;
      return age > 0 ? age : 0;
    }
    case Source::GlxAge: {
      unsigned int age = 0;
      glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
      return static_cast<int>(age);
    }
  }
  return 0;
}

}  // namespace platform
