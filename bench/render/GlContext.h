/*
 * Opens a hidden SDL window with an OpenGL ES context and closes both on destruction. A failed
 * step leaves context null, which ready() reports, so check it before drawing.
 */
#pragma once

#include <SDL.h>

namespace bench {

// A hidden window with an ES 3.0 context for the renderer.
struct GlContext {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  explicit GlContext(int width = 1280, int height = 720) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // SDL applies these attributes when it creates the window and context, so they must come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("bench", 0, 0, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window != nullptr) context = SDL_GL_CreateContext(window);
    // No waiting for the display's refresh, which would otherwise cap frame times.
    if (context != nullptr) SDL_GL_SetSwapInterval(0);
  }
  ~GlContext() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  [[nodiscard]] bool ready() const { return context != nullptr; }
};

}  // namespace bench
