/*
 * Runs the ad façade against the desktop's simulated networks and looks at the card a player would
 * see. The fixture brings the world to a state where ads are loaded; the tests then ask for one,
 * read the card's subtitle to learn which network answered, and close it. Closing starts the next
 * load, so the moment of the next request decides which network gets its turn.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/LocalAdNetworks.h"
#include "engine/input/Input.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdsDemoScript.h"
#include "game/services/QuillmoorAds.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using testing::GameWorld;

// The desktop's own networks behind the real façade: what a player sees when a menu or an
// in-level screen asks for an advertisement.
struct LocalAdsGame {
  GameWorld game;
  QuillmoorAds* quillmoor = nullptr;
  AdsDemoScript* demo = nullptr;

  // The networks must be in place before the ad component is added, because it requests its ads
  // when it starts. The full second at the end is longer than the 0.5 s load delay, so tests begin
  // with ads ready.
  LocalAdsGame() {
    engine::RecordingPlatform::install(*game.world);
    engine::LocalAdConfig config;
    config.loadDelaySeconds = 0.5f;
    config.videoSeconds = 1.0f;
    game.world->system<engine::Ads>().useLocalNetworks(config);
    engine::Object& ads = game.world->createObject("Advertising");
    quillmoor = &ads.addComponent<QuillmoorAds>();
    demo = &ads.addComponent<AdsDemoScript>();
    game.seconds(1.0);
  }

  // A card that is closing can still be found by path until it is really destroyed, so its root,
  // two parents above the subtitle, is checked for that. Both cases give an empty string.
  [[nodiscard]] std::string cardSubtitle() const {
    engine::Object* subtitle = game.world->findByPath("AdCard/Panel/Subtitle");
    return subtitle != nullptr && !subtitle->parent()->parent()->isDestroyPending()
               ? subtitle->getComponent<engine::Text>()->text()
               : "";
  }
  // The frames after the click let the close event arrive and the card go away before the caller
  // looks again.
  void close() {
    ASSERT_TRUE(engine::clickByPath(*game.world, "AdCard/Panel/Close"));
    game.frames(2);
  }
};

TEST(LocalAds, TheMenusAskShowsTheBannerNetworksCardAndClosingItRunsTheFacadesEvents) {
  LocalAdsGame local;
  ASSERT_TRUE(local.quillmoor->isLoaded);
  EXPECT_TRUE(local.quillmoor->isBannerLoaded);
  EXPECT_TRUE(local.quillmoor->isBannerShown) << "the strip at the top counted its impression";
  EXPECT_NE(local.game.world->findByPath("AdBanner/Strip"), nullptr);

  local.demo->ShowInterstitialMediation();
  EXPECT_EQ(local.cardSubtitle(), "banner network: interstitial");
  local.game.frames(1);
  EXPECT_EQ(local.game.gameLinesContaining("Interstitial ad logged impression."), 1);

  local.close();
  EXPECT_EQ(local.cardSubtitle(), "");
  EXPECT_EQ(local.game.gameLinesContaining("Interstitial ad did close."), 1);
  EXPECT_TRUE(local.quillmoor->didClose);
  EXPECT_FALSE(local.quillmoor->isLoaded);

  // Before the replacement has loaded, the interstitial network's turn.
  local.demo->ShowInterstitialMediation();
  EXPECT_EQ(local.cardSubtitle(), "interstitial network: interstitial");
  EXPECT_EQ(local.game.gameLinesContaining("SHOW AD XXX"), 1);
  local.close();
  EXPECT_EQ(local.game.gameLinesContaining("HandleInterstitialClosed event received"), 1);

  // Just past the 0.5 s load delay.
  local.game.seconds(0.6);
  EXPECT_TRUE(local.quillmoor->isLoaded) << "the replacement";
}

TEST(LocalAds, TheLevelsAskShowsTheVideoNetworksCard) {
  LocalAdsGame local;
  // Set only after the fixture has finished loading, so this test is about showing, closing and
  // reloading while game time stands still.
  local.game.world->time().setTimeScale(0.0f);  // the result screen has stopped the game
  ASSERT_TRUE(local.quillmoor->videoAdAvailable);
  local.demo->ShowVideoInterstitial();
  EXPECT_EQ(local.cardSubtitle(), "video network: video");

  local.game.world->input().press(engine::buttons::kBack);
  local.game.frames(2);
  EXPECT_EQ(local.cardSubtitle(), "") << "the back key closes it too";
  local.game.world->input().release(engine::buttons::kBack);

  // Availability is polled once per frame, so the flag needs another frame to follow the network.
  local.game.frames(1);
  EXPECT_FALSE(local.quillmoor->videoAdAvailable) << "the placement loads its next video";
  local.game.frames(36);  // 0.6 s of real time; game time stands still
  EXPECT_TRUE(local.quillmoor->videoAdAvailable);
}

}  // namespace
}  // namespace game
