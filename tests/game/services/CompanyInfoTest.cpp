/*
 * Checks which address a social link button opens: the installed app's own link with a page or
 * user id, or the web page when the app is absent. A fake platform supplies the list of installed
 * packages and records what was opened, so each press can be judged by that record. The list is
 * queried again on later presses, and a failed query opens nothing at all. The last test goes
 * through a real button click and the method registry instead of a direct call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/services/CompanyInfo.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

using testing::AdsWorld;

// Package names are matched exactly: the cases below with other capitals count as not installed
// and lead to the web page.
constexpr const char* kFacebook = "com.facebook.katana";
constexpr const char* kTwitter = "com.twitter.android";

// Leaving out the Facebook web address while keeping the page number lets a test show that the app
// link does not depend on it.
CompanyInfo& links(AdsWorld& game, bool withFacebookLink = true) {
  return game.make<CompanyInfo>("Links", [withFacebookLink](CompanyInfo& info) {
    if (withFacebookLink) info.FacebookLink = "https://www.facebook.com/ourstudio";
    info.FacebookPageNumber = "1234567890";
    info.TwitterLink = "https://twitter.com/ourstudio";
    info.TwitterPageId = "987654321";
    info.YoutubeLink = "https://www.youtube.com/@ourstudio";
  });
}

TEST(CompanyInfo, EachButtonOpensTheAppWhenItIsInstalledAndTheWebPageOtherwise) {
  // The press is a pointer to member, so one loop can drive all three buttons through the same
  // steps.
  struct Case {
    const char* name;
    std::vector<std::string> installed;
    void (CompanyInfo::*press)();
    std::string opened;
  };
  const std::vector<Case> cases = {
      {"facebook app", {"com.example.mail", kFacebook}, &CompanyInfo::LikeUsFaceBook, "fb://page/1234567890"},
      {"no facebook app", {kTwitter}, &CompanyInfo::LikeUsFaceBook, "https://www.facebook.com/ourstudio"},
      {"twitter app", {kTwitter}, &CompanyInfo::LikeUsTwitter, "twitter://user?user_id=987654321"},
      {"no twitter app", {kFacebook}, &CompanyInfo::LikeUsTwitter, "https://twitter.com/ourstudio"},
      {"twitter app named in other letter case",
       {"com.Twitter.android"},
       &CompanyInfo::LikeUsTwitter,
       "https://twitter.com/ourstudio"},
      {"facebook app named in other letter case",
       {"COM.FACEBOOK.KATANA"},
       &CompanyInfo::LikeUsFaceBook,
       "https://www.facebook.com/ourstudio"},
      {"youtube", {"com.google.android.youtube"}, &CompanyInfo::LikeUsYoutube, "https://www.youtube.com/@ourstudio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row keeps the record of opened addresses to exactly the one press under
    // test.
    AdsWorld game;
    game.platform.installed = c.installed;
    CompanyInfo& info = links(game);
    (info.*c.press)();
    EXPECT_EQ(game.platform.opened, std::vector<std::string>{c.opened});
  }
}

TEST(CompanyInfo, WithTheFacebookAppThePageOpensEvenWithoutAWebAddress) {
  AdsWorld game;
  game.platform.installed = {kFacebook};
  // The page number alone is enough to build the app link; the web address is needed only when the
  // app is missing.
  links(game, false).LikeUsFaceBook();
  EXPECT_EQ(game.platform.opened, std::vector<std::string>{"fb://page/1234567890"});
}

// The list is fetched on every press (an app may have been installed meanwhile); when
// fetching fails, or there is nothing to open, nothing is opened.
TEST(CompanyInfo, OpensNothingWhenThePackageQueryFailsOrNothingIsSet) {
  AdsWorld game;
  CompanyInfo& info = links(game);
  // Nothing is installed yet, so this press gives the web page. The same button gives the app link
  // once the package appears, and the count of two queries shows that the first answer was not
  // kept.
  info.LikeUsTwitter();
  game.platform.installed = {kTwitter};
  info.LikeUsTwitter();
  EXPECT_EQ(game.platform.opened,
            (std::vector<std::string>{"https://twitter.com/ourstudio", "twitter://user?user_id=987654321"}));
  EXPECT_EQ(game.platform.installedQueries, 2);

  game.platform.opened.clear();
  // A failed query is not treated as "not installed": the web addresses are set, yet neither press
  // falls back to them.
  game.platform.queryFails = true;
  info.LikeUsTwitter();
  info.LikeUsFaceBook();
  EXPECT_FALSE(info.checkPackageAppIsPresent(kTwitter));
  EXPECT_TRUE(game.platform.opened.empty());

  game.platform.queryFails = false;
  CompanyInfo& empty = game.make<CompanyInfo>("Empty");
  // Earlier presses have already raised the counter, so it is compared with its value here and not
  // with zero.
  const int queries = game.platform.installedQueries;
  empty.LikeUsFaceBook();
  empty.LikeUsTwitter();
  empty.LikeUsYoutube();
  EXPECT_TRUE(game.platform.opened.empty());
  EXPECT_EQ(game.platform.installedQueries, queries) << "with nothing set there is nothing to look up";
}

// The app link carries the id straight from the scene; an id that is not a number does not
// become some other app link.
TEST(CompanyInfo, AnAppIdThatIsNotANumberIsRefusedByTheOpener) {
  AdsWorld game;
  game.platform.installed = {kFacebook};
  CompanyInfo& info = links(game);
  // The component puts the id into the link as it stands. The refusal comes from the platform, as
  // the log category shows, and the web address that is also set is not used instead.
  info.FacebookPageNumber = "123/../../settings";
  info.LikeUsFaceBook();
  EXPECT_TRUE(game.platform.opened.empty());
  EXPECT_TRUE(game.capture->contains("platform", "refused to open \"fb://page/123/../../settings\""));
}

// The info panel's button, bound in the scene to the registered method, clicked as a player.
TEST(CompanyInfo, ASocialLinkButtonHandsTheRightAddressToTheLinkOpener) {
  AdsWorld game;
  game.platform.installed = {kTwitter};
  CompanyInfo& info = links(game);

  engine::Object& canvas = game.world->createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  engine::Object& buttonObject = game.world->createObject("Twitter", &canvas);
  buttonObject.addComponent<engine::Image>();
  auto& button = buttonObject.addComponent<engine::Button>();
  const engine::ComponentType* type = game.registry.find("CompanyInfo");
  // The lookup is by the registered type name; stopping here keeps the next statement from using a
  // null type.
  ASSERT_NE(type, nullptr);
  // The binding pairs a reference to the component with the method found by name, and passes no
  // arguments.
  button.onClick().addBinding({engine::Ref<engine::Component>(&info), type->method("LikeUsTwitter"), {}});

  ASSERT_TRUE(engine::clickByPath(*game.world, "Canvas/Twitter"));
  EXPECT_EQ(game.platform.opened, std::vector<std::string>{"twitter://user?user_id=987654321"});
}

}  // namespace
}  // namespace game
