#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec3;

struct Box {
  Vec3 low{1e9f};
  Vec3 high{-1e9f};
  void add(Vec3 point) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  [[nodiscard]] bool holds(const Box& other, float margin) const {
    return glm::all(glm::greaterThanEqual(other.low, low - margin)) &&
           glm::all(glm::lessThanEqual(other.high, high + margin));
  }
};

// The world box round a collider's box, every corner taken through the object's transform.
Box colliderBox(const engine::BoxCollider& collider) {
  Box box;
  const engine::Mat4 toWorld = collider.transform().localToWorld();
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    box.add(Vec3(toWorld * engine::Vec4(collider.center + sign * collider.size, 1.0f)));
  }
  return box;
}

Box meshBox(const engine::MeshFilter& filter) {
  Box box;
  const engine::Mat4 toWorld = filter.transform().localToWorld();
  for (const Vec3& p : filter.mesh()->positions) box.add(Vec3(toWorld * engine::Vec4(p, 1.0f)));
  return box;
}

void collect(Object& object, const std::vector<std::string>& names, std::vector<Object*>& found) {
  if (std::find(names.begin(), names.end(), object.name()) != names.end()) found.push_back(&object);
  for (Object* child : object.children()) collect(*child, names, found);
}

// The vehicles of the level scene as it loads, before their meshes are combined: every one in
// the story's levels, the bus-stop square and hit mode's car park.
struct Vehicles {
  testing::GameWorld game{testing::realScenes()};
  std::vector<Object*> found;

  Vehicles() {
    game.playAs(kStoryMode, 1);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
    const std::vector<std::string> names{"Ice-cream Van", "Parked Car", "Burnt-out Car", "Broken Truck",
                                         "Repaired Truck"};
    for (Object* root : game.world->rootObjects()) collect(*root, names, found);
  }
};

// What is seen of a vehicle lies within the boxes it collides with, so the player never walks
// into its body nor stops short of it in the air; the seen parts do not collide and the colliders
// are not drawn; and its body is an outline pushed across its width, on turned wheels.
TEST(Vehicles, AreSeenWithinTheBoxesTheyCollideWithAsExtrudedBodiesOnTurnedWheels) {
  Vehicles level;
  ASSERT_GE(level.found.size(), 15u) << "the van, both trucks, the cars of the square and of the car park";
  for (const Object* vehicle : level.found) {
    const std::string where = vehicle->path();
    Box colliders;
    int extrusions = 0;
    int lathes = 0;
    std::vector<Box> seen;
    for (const Object* part : vehicle->children()) {
      const auto* collider = part->getComponent<engine::BoxCollider>();
      const auto* filter = part->getComponent<engine::MeshFilter>();
      if (collider != nullptr) {
        const Box box = colliderBox(*collider);
        colliders.add(box.low);
        colliders.add(box.high);
        EXPECT_EQ(part->getComponent<engine::MeshRenderer>(), nullptr) << where << "/" << part->name();
      }
      if (filter != nullptr) {
        EXPECT_EQ(collider, nullptr) << where << "/" << part->name() << " is seen and collides";
        extrusions += filter->shape() == engine::MeshShape::Extrusion ? 1 : 0;
        lathes += filter->shape() == engine::MeshShape::Lathe ? 1 : 0;
        seen.push_back(meshBox(*filter));
      }
    }
    ASSERT_FALSE(seen.empty()) << where;
    for (const Box& part : seen) {
      EXPECT_TRUE(colliders.holds(part, 0.06f))
          << where << ": a part reaches from (" << part.low.x << ", " << part.low.y << ", " << part.low.z << ") to ("
          << part.high.x << ", " << part.high.y << ", " << part.high.z << "), out of its colliders' box";
    }
    EXPECT_GE(extrusions, 1) << where;
    EXPECT_GE(lathes, 4) << where << ": four wheels at least";
  }
}

}  // namespace
}  // namespace game
