#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TestWorld;

// A second kind, so that a change to one type's objects shows in the other's answers too.
class Marker : public Component {};

// What findComponents must answer: every live component of the type on an object active
// in the hierarchy, objects in creation order, components in their object's order.
template <class T>
std::vector<T*> scanned(const World& world) {
  std::vector<T*> found;
  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy() || object->isDestroyed()) continue;
    for (T* component : object->template getComponents<T>()) found.push_back(component);
  }
  return found;
}

std::vector<std::string> labels(const std::vector<Probe*>& probes) {
  std::vector<std::string> names;
  for (const Probe* probe : probes) names.push_back(probe->label);
  return names;
}

// The answers are kept between calls; each step changes what they must be, and each is
// checked against a full scan, asked twice (the second time from what was kept).
TEST(FindComponents, KeepsItsAnswersRightAcrossAddsRemovalsActivationAndDestruction) {
  TestWorld t;
  World& world = *t.world;
  Object& root = world.createObject("Root");
  Object& child = world.createObject("Child", &root);
  Object& loose = world.createObject("Loose");
  Probe& a = t.probe(root, "a", t.journal);
  Probe& b = t.probe(child, "b", t.journal);
  loose.addComponent<Marker>();

  const auto check = [&](const std::vector<std::string>& expected, const char* step) {
    SCOPED_TRACE(step);
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(labels(world.findComponents<Probe>()), expected);
      EXPECT_EQ(world.findComponents<Probe>(), scanned<Probe>(world));
      EXPECT_EQ(world.findComponents<Marker>(), scanned<Marker>(world));
    }
  };
  check({"a", "b"}, "as made");

  Probe& c = t.probe(loose, "c", t.journal);
  check({"a", "b", "c"}, "a component added");

  root.setActive(false);
  check({"c"}, "a parent deactivated takes its child along");
  child.setActive(false);
  root.setActive(true);
  check({"a", "c"}, "the parent back, the child still off");
  child.setActive(true);
  check({"a", "b", "c"}, "the child back");

  Object& off = world.createObject("Off");
  off.setActive(false);
  t.probe(off, "d", t.journal);
  check({"a", "b", "c"}, "added to an inactive object");
  child.setParent(&off);
  check({"a", "c"}, "moved under an inactive object");
  off.setActive(true);
  check({"a", "b", "c", "d"}, "that object activated (objects in creation order)");

  b.destroy();
  check({"a", "b", "c", "d"}, "a destroyed component counts until the end of the frame");
  t.frames(1);
  check({"a", "c", "d"}, "and is gone after it");

  loose.destroy();
  t.frames(1);
  check({"a", "d"}, "an object destroyed with its components");
  EXPECT_TRUE(world.findComponents<Marker>().empty());

  Object& late = world.createObject("Late");
  t.probe(late, "e", t.journal);
  late.addComponent<Marker>();
  check({"a", "d", "e"}, "a new object");
  (void)a;
  (void)c;
}

}  // namespace
}  // namespace engine
