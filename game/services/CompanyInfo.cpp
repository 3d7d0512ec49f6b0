/*
 * Each button opens a page through the platform, choosing between an app link and a web link by
 * looking for the app among the installed packages. That lookup has three outcomes, present,
 * absent and unknown, and an unknown one opens nothing. The YouTube button skips the lookup and
 * goes straight to its web link.
 */
#include "game/services/CompanyInfo.h"

#include <cstddef>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace game {

std::optional<bool> CompanyInfo::appPresent(std::string_view package) {
  // Fetched afresh on every press: an app may have been installed since the last one.
  const auto packages = world().system<engine::Platform>().installedPackages();
  // An empty result means the list could not be read, which is kept apart from a list that lacks
  // the package.
  if (!packages) return std::nullopt;
  for (std::size_t i = 0; i < packages->size(); ++i) {
    if ((*packages)[i] == package) return true;
  }
  return false;
}

// The unknown outcome is folded into false here; openPage needs the difference and calls
// appPresent directly.
bool CompanyInfo::checkPackageAppIsPresent(std::string_view package) { return appPresent(package).value_or(false); }

void CompanyInfo::openPage(std::string_view package, const std::string& appLink, const std::string& id,
                           const std::string& webLink) {
  const auto present = appPresent(package);
  if (!present) return;
  engine::Platform& platform = world().system<engine::Platform>();
  // Without an id the app has no page to open; the web page is the next best.
  if (*present && !id.empty()) {
    platform.openUrl(appLink);
  } else if (!webLink.empty()) {
    platform.openUrl(webLink);
  }
}

void CompanyInfo::LikeUsFaceBook() {
  // One of the two settings is enough to go on. With just the page number set, openPage opens the
  // app link if the app is there and nothing otherwise.
  if (FacebookLink.empty() && FacebookPageNumber.empty()) return;
  openPage(engine::applinks::kFacebookPackage, engine::applinks::facebookPage(FacebookPageNumber), FacebookPageNumber,
           FacebookLink);
}

void CompanyInfo::LikeUsTwitter() {
  if (TwitterLink.empty() && TwitterPageId.empty()) return;
  openPage(engine::applinks::kTwitterPackage, engine::applinks::twitterUser(TwitterPageId), TwitterPageId, TwitterLink);
}

void CompanyInfo::LikeUsYoutube() {
  if (!YoutubeLink.empty()) world().system<engine::Platform>().openUrl(YoutubeLink);
}

void CompanyInfo::describe(engine::TypeBuilder<CompanyInfo>& type) {
  // Scenes refer to the settings by these strings, so a renamed member must keep its old string
  // here.
  type.field("FacebookLink", &CompanyInfo::FacebookLink)
      .field("TwitterLink", &CompanyInfo::TwitterLink)
      .field("YoutubeLink", &CompanyInfo::YoutubeLink)
      .field("FacebookPageNumber", &CompanyInfo::FacebookPageNumber)
      .field("TwitterPageId", &CompanyInfo::TwitterPageId)
      .method("LikeUsFaceBook", &CompanyInfo::LikeUsFaceBook)
      .method("LikeUsTwitter", &CompanyInfo::LikeUsTwitter)
      .method("LikeUsYoutube", &CompanyInfo::LikeUsYoutube);
}

}  // namespace game
