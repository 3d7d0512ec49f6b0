#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The four advertising services, by the role each plays in the game.
enum class AdRole {
  Banner,        // banners at the top and interstitials
  Interstitial,  // interstitials, rewarded videos and banners
  Video,         // full-screen videos from named placements
  Splash,        // the start-up splash advertisement and the exit advertisement
};

// What an ad unit of the banner or interstitial network serves.
enum class AdFormat { Banner, Interstitial, Rewarded };

// How a video of the video network ended.
enum class ShowResult { Finished, Skipped, Failed };

enum class BannerPosition { Top, Bottom };

enum class AdGender { Unknown, Male, Female };

// A banner's size in density-independent pixels; a width of 0 spans the screen.
struct BannerSize {
  int width = 320;
  int height = 50;
  friend bool operator==(const BannerSize&, const BannerSize&) = default;
};

struct AdDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const AdDate&, const AdDate&) = default;
};

// What a request tells the network about who is asking; networks may ignore any of it.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdDate> birthday;
  std::optional<bool> childDirected;
  std::map<std::string, std::string> extras;
  friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

// What a finished rewarded video offers.
struct Reward {
  double amount = 0.0;
  std::string type;
  friend bool operator==(const Reward&, const Reward&) = default;
};

// The names every video network answers to without configuration. An empty placement
// means the network's default one, which is the skippable video.
inline constexpr std::string_view kStandardVideoPlacement = "video";
inline constexpr std::string_view kStandardRewardedPlacement = "rewardedVideo";

[[nodiscard]] std::string_view toString(AdRole role);
[[nodiscard]] std::string_view toString(AdFormat format);
[[nodiscard]] std::string_view toString(ShowResult result);

}  // namespace engine
