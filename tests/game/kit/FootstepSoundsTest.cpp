/*
 * Walks an object over strips of floor that differ only in texture and listens to which clips its
 * feet play. The walk helper moves the walker by hand, one frame at a time, and reads the newest
 * voice whenever the step count rises. The single test keeps one walker throughout, so the step
 * count runs on from walk to walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/kit/FootstepSounds.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

// A tenth of a second of constant level, 2205 samples at 22050 a second; the test tells clips
// apart by name alone.
engine::AudioClipPtr step(const std::string& name) {
  return engine::AudioClip::fromSamples(name, 22050, 1, std::vector<float>(2205, 0.1f));
}

// A strip of floor 10 m long (along x, from x0) with that texture, its top at y = 0.
void floor(GameWorld& game, float x0, engine::ProceduralTexture texture) {
  engine::Object& made = game.world->createObject("Floor");
  // The box is 0.5 m thick, so its middle at -0.25 puts the top at 0, and the middle at x0 + 5
  // makes it span x0 to x0 + 10.
  made.transform().setPosition(engine::Vec3(x0 + 5.0f, -0.25f, 0.0f));
  auto& box = made.addComponent<engine::BoxCollider>();
  box.size = engine::Vec3(10.0f, 0.5f, 4.0f);
  box.shapeChanged();
  engine::Material material;
  material.texture = texture;
  made.addComponent<engine::MeshRenderer>().setMaterial(material);
}

// The clip names the feet played, in order.
std::vector<std::string> walk(GameWorld& game, engine::Object& walker, float fromX, float toX, float speed) {
  // The walker must already carry both components, as the pointers are dereferenced unchecked.
  auto& ears = *walker.getComponent<engine::AudioSource>();
  const auto& feet = *walker.getComponent<FootstepSounds>();
  std::vector<std::string> heard;
  walker.transform().setPosition(engine::Vec3(fromX, 0.9f, 0.0f));
  // Lets a frame pass at the new start before listening, so a step caused by the jump from the
  // last walk's end is not taken for one of this walk.
  game.world->step(kFrame);
  for (float x = fromX; x < toX; x += speed * kFrame) {
    walker.transform().setPosition(engine::Vec3(x, 0.9f, 0.0f));
    const int before = feet.steps();
    game.world->step(kFrame);
    // The newest one-shot is the last of the player's voices.
    if (feet.steps() > before && !ears.voices().empty()) heard.push_back(ears.voices().back().clip->name());
  }
  return heard;
}

TEST(FootstepSounds, StepsSoundOfTheFloorUnderFootAndNotInTheAir) {
  GameWorld game;
  floor(game, 0.0f, engine::ProceduralTexture::Wood);
  floor(game, 10.0f, engine::ProceduralTexture::Grass);
  floor(game, 20.0f, engine::ProceduralTexture::Tiles);
  game.world->system<engine::Physics>().syncTransforms();
  engine::Object& walker = game.world->createObject("FPS Player");
  walker.addComponent<engine::AudioSource>();
  auto& feet = walker.addComponent<FootstepSounds>();
  feet.wood = {step("step_wood_1"), step("step_wood_2")};
  feet.grass = {step("step_grass_1"), step("step_grass_2")};
  feet.concrete = {step("step_concrete_1")};

  const std::vector<std::string> wooden = walk(game, walker, 1.0f, 9.0f, 4.0f);
  // Steps fall at 1.8, 3.6, 5.4 and 7.2 m; the fifth would need 9 m.
  ASSERT_EQ(wooden.size(), 4u) << "8 m at 1.8 m a step";
  for (const std::string& name : wooden) EXPECT_EQ(name.rfind("step_wood_", 0), 0u) << name;
  for (std::size_t i = 1; i < wooden.size(); ++i) EXPECT_NE(wooden[i], wooden[i - 1]) << "never the same twice";

  const std::vector<std::string> grassy = walk(game, walker, 11.0f, 19.0f, 4.0f);
  ASSERT_FALSE(grassy.empty());
  for (const std::string& name : grassy) EXPECT_EQ(name.rfind("step_grass_", 0), 0u) << name;
  // Concrete has a single clip, so the first name is certain whichever way clips are picked.
  EXPECT_EQ(walk(game, walker, 21.0f, 29.0f, 4.0f).front(), "step_concrete_1") << "tiles step as concrete";

  EXPECT_LT(walk(game, walker, 1.0f, 9.0f, 7.0f).size(), wooden.size()) << "a sprint's strides are longer";

  // This count also covers the frame in which the walker is put at 31, so the jump through the air
  // must not add a step either.
  const int before = feet.steps();
  walk(game, walker, 31.0f, 39.0f, 4.0f);  // beyond the floor: in the air
  EXPECT_EQ(feet.steps(), before);
}

}  // namespace
}  // namespace game::testing
