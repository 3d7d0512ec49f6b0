package com.dimlight.game;

import org.libsdl.app.SDLActivity;

// The game's activity: SDL's, with the native libraries it loads. The game itself is
// SDL_main in libmain.so, built by the project's CMake with the NDK; the installed-apps query
// and the link opener reach the system through SDL's JNI bridge from there.
public class DimlightActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}
