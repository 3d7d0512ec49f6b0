#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

#include "app/WindowHints.h"

namespace app {
namespace {

// The window sets its hints before SDL's video starts: whatever an earlier run left, SDL
// reads landscape, either way up, when it makes the window, and a phone's back button stays
// the game's.
TEST(WindowHints, TheOrientationIsLandscapeBeforeTheWindowIsMade) {
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the hints are read as the video starts";
  applyWindowHints();
  ASSERT_NE(SDL_GetHint(SDL_HINT_ORIENTATIONS), nullptr);
  EXPECT_EQ(std::string(SDL_GetHint(SDL_HINT_ORIENTATIONS)), "LandscapeLeft LandscapeRight");
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, SDL_FALSE));
}

}  // namespace
}  // namespace app
