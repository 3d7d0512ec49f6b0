#pragma once

#include <string_view>

namespace game::scenes {

// Every scene the game loads, by the names of the scene list (assets/scenes/scenes.json).

// The first scene: it brings the game manager and the long-lived services.
inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kMainMenu = "MainMenu";
// Loads the level scene by position, in the background, with a progress bar.
inline constexpr std::string_view kLoading = "Loading";
// The level scene: every story level and hit mode are played here.
inline constexpr std::string_view kGameplay = "Gameplay";
// The teaser level, a stand-alone scene that restarts itself.
inline constexpr std::string_view kGamePlay1 = "GamePlay 1";
inline constexpr std::string_view kLevelSelection = "LevelSelection";
// The weapon carousel.
inline constexpr std::string_view kShop = "Shop";

// The loading screen reaches the level scene by this position of the scene list (from 0);
// the next-level button reaches the same scene by its name.
inline constexpr int kLevelScenePosition = 3;

}  // namespace game::scenes
