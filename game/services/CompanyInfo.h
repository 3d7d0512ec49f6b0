#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// The social-link buttons of the front end: each opens the studio's page on one network.
// Facebook and Twitter open in their own app when it is installed (the app's page link by
// number or id), in the browser otherwise. Addresses go through the Platform's link opener,
// which refuses anything but web addresses and these two app links.
//
// Scene file ("CompanyInfo"): FacebookLink, TwitterLink, YoutubeLink, FacebookPageNumber,
// TwitterPageId — text settings, empty by default.
class CompanyInfo : public engine::Behaviour {
 public:
  std::string FacebookLink;
  std::string TwitterLink;
  std::string YoutubeLink;
  std::string FacebookPageNumber;
  std::string TwitterPageId;

  void LikeUsFaceBook();
  void LikeUsTwitter();
  void LikeUsYoutube();
  // Whether an app with exactly this package name (letter case too) is installed; false
  // when the device's query fails.
  [[nodiscard]] bool checkPackageAppIsPresent(std::string_view package);

  static void describe(engine::TypeBuilder<CompanyInfo>& type);

 private:
  // Nothing when the query failed.
  [[nodiscard]] std::optional<bool> appPresent(std::string_view package);
  // Opens the app's link when the app is installed and its id is set, the web link otherwise.
  void openPage(std::string_view package, const std::string& appLink, const std::string& id,
                const std::string& webLink);
};

}  // namespace game
