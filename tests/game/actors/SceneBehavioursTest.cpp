#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/actors/FaceCamera.h"
#include "engine/render/Light.h"
#include "game/actors/Lightning.h"
#include "game/core/ComfortSettings.h"
#include "game/actors/WeaponRotation.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

engine::AudioClipPtr shortClip(std::string name) {
  constexpr int kRate = 8000;
  return engine::AudioClip::fromSamples(std::move(name), kRate, 1, std::vector<float>(kRate / 2, 0.1f));
}

// A lightning behaviour with its light, watched frame by frame; with thunder clips when
// asked for (the sound service then mixes every frame, which long runs do without).
struct Storm {
  GameWorld w;
  engine::Object* light;
  Lightning* lightning;

  struct Flash {
    double on;
    double off = -1.0;
    std::string sound;  // the thunder clip that started with it, if any
  };
  std::vector<Flash> flashes;

  explicit Storm(bool withThunder) {
    if (withThunder) {
      auto& clips = w.world->createObject("Clips").addComponent<AudioClipsSource>();
      clips.Thunder = shortClip("Thunder");
      clips.Thunder2 = shortClip("Thunder2");
    }
    light = &w.world->createObject("Flash");
    light->setActive(false);
    lightning = &w.world->createObject("Sky").addComponent<Lightning>();
    lightning->Light = light;
  }

  // Runs for the given game time with this frame length, noting every flash.
  void run(double seconds, float frame) {
    const double until = w.world->time().time() + seconds;
    bool wasOn = light->activeSelf();
    // Bounded by frames too: nothing here stops game time, but if something did the run
    // would otherwise never end.
    const long limit = static_cast<long>(std::ceil(seconds / frame)) + 10L;
    for (long i = 0; w.world->time().time() < until; ++i) {
      if (i == limit) {
        ADD_FAILURE() << "game time did not reach " << until << " in " << limit << " frames";
        return;
      }
      w.world->step(frame);
      const bool on = light->activeSelf();
      const double now = w.world->time().time();
      if (on && !wasOn) flashes.push_back(Flash{now, -1.0, newThunder()});
      if (!on && wasOn && !flashes.empty()) flashes.back().off = now;
      wasOn = on;
    }
  }

  // The thunder clip that started sounding this frame, or "" for none.
  [[nodiscard]] std::string newThunder() const {
    if (!AudioClipsSource::Instance) return "";
    auto* sound = Singleton<SoundManager>::Instance(*w.world);
    const double frame = w.world->time().deltaTime();
    for (const auto& voice : sound->effectsPlayer()->voices()) {
      if (voice.oneShot && voice.clip != nullptr && voice.seconds <= frame + 1e-6) return voice.clip->name();
    }
    return "";
  }

  // Pins every draw: the routine's choice (1..9) and each float at its lower or upper bound.
  void pin(int choice, bool floatsAtMax) {
    lightning->drawInt = [choice](int, int) { return choice; };
    lightning->drawFloat = [floatsAtMax](float min, float max) { return floatsAtMax ? max : min; };
  }
};

TEST(LightningCycles, AboutFiveInNineAreSingleFlashes) {
  Storm storm(false);
  constexpr float kFrame = 0.05f;
  storm.run(12000.0, kFrame);
  // A double flash is a second flash of the same length exactly 1 s after the first; after a
  // single one the next cycle waits at least 1 s with a flash of its own length.
  int singles = 0;
  int doubles = 0;
  const auto& f = storm.flashes;
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    const bool secondOfPair = std::abs(f[i + 1].on - f[i].off - 1.0) <= kFrame + 1e-6 &&
                              std::abs((f[i + 1].off - f[i + 1].on) - (f[i].off - f[i].on)) <= kFrame + 1e-6;
    if (secondOfPair) {
      ++doubles;
      ++i;
    } else {
      ++singles;
    }
  }
  const int cycles = singles + doubles;
  ASSERT_GT(cycles, 900);
  EXPECT_NEAR(static_cast<double>(singles) / cycles, 5.0 / 9.0, 0.04) << singles << " of " << cycles;
  // Every flash lasts 0.1 to 0.3 s; every dark wait between cycles lasts at least 1 s.
  for (const auto& flash : f) {
    if (flash.off < 0) continue;
    EXPECT_GE(flash.off - flash.on, 0.1 - 1e-6);
    EXPECT_LE(flash.off - flash.on, 0.3 + kFrame + 1e-6);
  }
}

struct CycleCase {
  const char* name;
  int choice;
  bool floatsAtMax;
  double period;  // from one cycle's first flash to the next cycle's
  int flashesPerCycle;
  const char* thunder;
  double firstFlash;
};

void PrintTo(const CycleCase& cycle, std::ostream* out) { *out << cycle.name; }

class LightningCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(LightningCycle, LastsAsLongAsItsDrawsSayAndThundersOnce) {
  const CycleCase& cycle = GetParam();
  Storm storm(true);
  storm.pin(cycle.choice, cycle.floatsAtMax);
  constexpr float kFrame = 0.001f;
  storm.run(cycle.period * 3.5, kFrame);
  const std::size_t perCycle = static_cast<std::size_t>(cycle.flashesPerCycle);
  ASSERT_GE(storm.flashes.size(), 3 * perCycle);
  for (std::size_t c = 0; c < 2; ++c) {
    const auto& first = storm.flashes[c * perCycle];
    const auto& next = storm.flashes[(c + 1) * perCycle];
    EXPECT_NEAR(next.on - first.on, cycle.period, 0.01) << "cycle " << c;
    EXPECT_EQ(first.sound, cycle.thunder);
    if (perCycle == 2) {
      const auto& second = storm.flashes[c * perCycle + 1];
      EXPECT_EQ(second.sound, "") << "the second flash is silent";
      EXPECT_NEAR(second.on - first.off, 1.0, 0.005);
      EXPECT_NEAR(second.off - second.on, first.off - first.on, 0.005);
    }
  }
  EXPECT_NEAR(storm.flashes[0].on, cycle.firstFlash, 0.01) << "the first flash comes after the first dark wait";
}

INSTANTIATE_TEST_SUITE_P(Extremes, LightningCycle,
                         ::testing::Values(CycleCase{"ShortestSingle", 1, false, 1.1, 1, "Thunder2", 1.0},
                                           CycleCase{"LongestSingle", 5, true, 20.3, 1, "Thunder2", 20.0},
                                           CycleCase{"ShortestDouble", 6, false, 2.2, 2, "Thunder", 1.0},
                                           CycleCase{"LongestDouble", 9, true, 21.6, 2, "Thunder", 20.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LightningDraws, TheWorldsRandomNumbersKeepWithinTheirBounds) {
  Storm storm(false);
  for (int i = 0; i < 200; ++i) {
    storm.lightning->LightningManager();
    EXPECT_GE(storm.lightning->OnTime, 1.0f);
    EXPECT_LE(storm.lightning->OnTime, 20.0f);
    EXPECT_GE(storm.lightning->OffTime, 0.1f);
    EXPECT_LE(storm.lightning->OffTime, 0.3f);
    storm.lightning->stopAllRoutines();
  }
}

TEST(WeaponRotation, TurnsAboutItsOwnUpAxisAtTheSameRateWhateverTheFrameRate) {
  struct Run {
    float frame;
    int frames;
  };
  for (const Run run : {Run{1.0f / 30.0f, 60}, Run{1.0f / 144.0f, 288}, Run{0.25f, 8}}) {
    GameWorld w;
    engine::Object& gun = w.world->createObject("Gun");
    gun.transform().setEulerAngles(engine::Vec3(0.0f, 0.0f, 30.0f));  // shown tilted
    const engine::Vec3 up = gun.transform().up();
    const engine::Vec3 forward = gun.transform().forward();
    gun.addComponent<WeaponRotation>();
    w.frames(run.frames, run.frame);  // two seconds
    EXPECT_TRUE(near(gun.transform().up(), up)) << "the spin keeps the object's own up axis";
    const engine::Vec3 now = gun.transform().forward();
    const float turned = glm::degrees(std::atan2(glm::dot(glm::cross(forward, now), up), glm::dot(forward, now)));
    EXPECT_NEAR(turned, -30.0f, 0.05f) << "at " << 1.0f / run.frame << " frames a second";
  }
}

TEST(WeaponRotation, AtSpeedZeroStaysStill) {
  GameWorld w;
  engine::Object& gun = w.world->createObject("Gun");
  gun.transform().setEulerAngles(engine::Vec3(10.0f, 20.0f, 0.0f));
  const engine::Quat before = gun.transform().rotation();
  gun.addComponent<WeaponRotation>().rotationSpeed = 0.0f;
  w.frames(120);
  EXPECT_TRUE(sameRotation(gun.transform().rotation(), before));
}

TEST(FaceCamera, KeepsFacingItsTargetAsItMoves) {
  GameWorld w;
  engine::Object& camera = w.world->createObject("Camera");
  engine::Object& sign = w.world->createObject("Sign");
  sign.transform().setPosition(engine::Vec3(0, 1, 0));
  sign.addComponent<FaceCamera>().target = &camera;
  for (const engine::Vec3 at : {engine::Vec3(5, 1, 0), engine::Vec3(0, 4, -3), engine::Vec3(-2, 0, 2)}) {
    camera.transform().setPosition(at);
    w.frames(1);
    EXPECT_TRUE(near(sign.transform().forward(), glm::normalize(at - engine::Vec3(0, 1, 0))));
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The same storm (same seed, same draws) with reduced flashes off and on: the flashes come
// and go at the same moments with the same thunder, but the light shows dimmed.
TEST(LightningCycles, ReducedFlashesDimTheLightButKeepEveryMomentAndSound) {
  struct Run {
    std::vector<Storm::Flash> flashes;
    float litIntensity = -1.0f;
    float darkIntensity = -1.0f;
  };
  const auto storm = [](bool reduced) {
    Storm s(true);
    if (reduced) s.w.store->setInt(kReducedFlashesKey, 1);
    auto& lamp = s.light->addComponent<engine::Light>();
    lamp.setIntensity(4.0f);
    Run run;
    for (int i = 0; i < 6000 && s.flashes.size() < 3; ++i) {
      s.run(1.0 / 60.0, 1.0f / 60.0f);
      if (s.light->activeSelf()) run.litIntensity = lamp.intensity();
    }
    for (int i = 0; i < 60 && s.light->activeSelf(); ++i) s.run(1.0 / 60.0, 1.0f / 60.0f);
    run.darkIntensity = lamp.intensity();
    run.flashes = s.flashes;
    return run;
  };
  const Run plain = storm(false);
  const Run reduced = storm(true);
  ASSERT_GE(plain.flashes.size(), 3u);
  ASSERT_EQ(reduced.flashes.size(), plain.flashes.size());
  for (std::size_t i = 0; i < plain.flashes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(reduced.flashes[i].on, plain.flashes[i].on);
    EXPECT_DOUBLE_EQ(reduced.flashes[i].off, plain.flashes[i].off);
    EXPECT_EQ(reduced.flashes[i].sound, plain.flashes[i].sound);
  }
  EXPECT_FLOAT_EQ(plain.litIntensity, 4.0f);
  EXPECT_FLOAT_EQ(reduced.litIntensity, 0.8f) << "a fifth of the light";
  EXPECT_FLOAT_EQ(reduced.darkIntensity, 4.0f) << "given back between flashes";
}

}  // namespace
}  // namespace game::testing
