/*
 * Scene text goes through SceneFile::parse, which checks it against the registered types and
 * yields either a file or an error, and build then turns the file into objects in a world. The
 * first tests build one good scene and look at its transforms, references, event bindings and the
 * moment its components are created. The last one feeds a table of bad scenes to parseError and
 * looks for the place and the cause in each message.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/SceneFile.h"

namespace engine::testing {
namespace {

// The hub's fields name "door" and "doorProbe" before either is declared, so references have to be
// resolved across the whole file, not in reading order. The door is inactive and its probe
// disabled, which the tests below rely on.
constexpr const char* kGoodScene = R"({
  "objects": [
    { "id": "hub", "name": "Hub", "tag": "Player", "layer": 13, "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [
        { "type": "Probe", "id": "hubProbe", "fields": { "label": "hub", "count": 4, "other": "door", "partner": "door",
          "onPoke": [ { "target": "doorProbe", "method": "Add", "arg": 5 }, { "target": "door", "method": "Rename", "arg": "opened" } ] } }
      ],
      "children": [
        { "id": "door", "name": "Door", "active": false, "position": [0, 0, -2],
          "components": [ { "type": "Probe", "id": "doorProbe", "enabled": false, "fields": { "label": "door" } } ] }
      ] }
  ] })";

// Parses text that must be refused and returns the error. If it is accepted after all, the EXPECT
// records a failure and the caller goes on with whatever error holds. The default file name is the
// one the bad cases look for in their messages.
std::string parseError(const std::string& text, const std::string& fileName = "fixture.json") {
  TestWorld test;
  std::string error;
  const auto file = SceneFile::parse(text, fileName, test.registry, error);
  EXPECT_EQ(file, nullptr);
  return error;
}

TEST(SceneFile, BuildsObjectsWithTheirTransformsComponentsAndReferences) {
  TestWorld test;
  std::string error;
  const auto file = SceneFile::parse(kGoodScene, "good.json", test.registry, error);
  ASSERT_NE(file, nullptr) << error;
  EXPECT_EQ(file->objectCount(), 2u);
  // Only the top-level objects are returned: the file counts two, but the door is reached through
  // its parent.
  const std::vector<Object*> roots = file->build(*test.world);
  ASSERT_EQ(roots.size(), 1u);
  Object& hub = *roots[0];
  Object& door = *hub.findChild("Door");
  EXPECT_EQ(hub.tag(), "Player");
  EXPECT_EQ(hub.layer(), 13);
  EXPECT_FALSE(door.activeSelf());
  // The child's local offset -z turns with the parent's 90° yaw into -x.
  EXPECT_NEAR(door.transform().position().x, -1.0f, 1e-5f);
  // The hub stands at (1, 2, 3) and the offset (0, 0, -2) turns into (-2, 0, 0), so x is 1 - 2 =
  // -1 and z stays 3. The tolerance absorbs the rounding of a 90° rotation in floats.
  EXPECT_NEAR(door.transform().position().z, 3.0f, 1e-5f);

  Probe& hubProbe = *hub.getComponent<Probe>();
  Probe& doorProbe = *door.getComponent<Probe>();
  EXPECT_EQ(hubProbe.count, 4);
  EXPECT_EQ(hubProbe.other.get(), &door);
  EXPECT_EQ(hubProbe.partner.get(), &doorProbe);  // an object id names its first component of the type
  EXPECT_FALSE(doorProbe.enabled());
  // Both bindings take effect although the door is inactive and its probe disabled. One targets
  // the component's id; the other targets the object's id and still reaches Rename on its probe.
  hubProbe.Poke();
  EXPECT_EQ(doorProbe.count, 5);
  EXPECT_EQ(doorProbe.label, "opened");
}

TEST(SceneFile, ComponentsOfInactiveObjectsWaitForActivationAndFieldsAreSetBeforeCreation) {
  TestWorld test;
  std::string error;
  const auto file = SceneFile::parse(kGoodScene, "good.json", test.registry, error);
  ASSERT_NE(file, nullptr) << error;
  std::vector<std::string>& journal = test.journal;
  file->build(*test.world);
  Object& door = *test.world->findByPath("Hub/Door");
  Probe& doorProbe = *door.getComponent<Probe>();
  doorProbe.journal = &journal;
  test.frames(1);
  EXPECT_TRUE(journal.empty());
  // Activation calls awake at once, with no frame in between. The entry's prefix is the label from
  // the file, which shows that the fields were set before awake ran.
  door.setActive(true);
  EXPECT_EQ(journal, std::vector<std::string>{"door.awake"});  // disabled: created, not enabled
}

struct BadScene {
  const char* name;
  std::string text;
  std::vector<std::string> mentions;  // every one must appear in the error
};

TEST(SceneFile, RefusesBadInputWithOneErrorSayingWhereAndWhat) {
  // 300 open brackets and no closing one: the depth limit has to stop the parser at the 257th
  // character, before it can reach the missing end.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "[";
  // Well-formed JSON with 70 levels of objects. Each level adds a brace and a bracket, so the JSON
  // depth is 2 + 2 × 70 = 142, under the limit of 256, and only the limit of 64 on nested objects
  // can refuse it.
  std::string deepObjects = R"({"objects": [)";
  for (int i = 0; i < 70; ++i) deepObjects += R"({"name": "n", "children": [)";
  for (int i = 0; i < 70; ++i) deepObjects += "]}";
  deepObjects += "]}";

  // Faults in the JSON text are located by line and column, faults in its content by the path to
  // the value. So 1e999, too large even for a double, is reported at 2:18, where it begins, while
  // 1e300 fits a double but not a float and is reported at /objects/0/position. Likewise
  // 3000000000 is a valid integer but exceeds the 32-bit maximum of 2147483647, and layer 32 is
  // the first one past the range.
  const std::vector<BadScene> cases = {
      {"bad JSON", "{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}", {"fixture.json:3:", "bad JSON"}},
      {"not an object", "[1, 2]", {"fixture.json", "\"objects\""}},
      {"unknown top key", R"({"objects": [], "extra": 1})", {"/extra", "unknown key"}},
      {"unknown object key", R"({"objects": [{"name": "Lamp", "colour": 1}]})", {"/objects/0/colour", "Lamp"}},
      {"unknown component",
       R"({"objects": [{"name": "Lamp", "components": [{"type": "Flicker"}]}]})",
       {"/objects/0/components/0/type", "object \"Lamp\"", "unknown component type \"Flicker\""}},
      {"unknown field",
       R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "fields": {"colour": 1}}]}]})",
       {"/objects/0/components/0/fields/colour", "object \"Lamp\"", "component Probe", "field colour", "no field"}},
      {"wrong field type",
       R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "fields": {"count": "four"}}]}]})",
       {"fields/count", "field count", "expected an integer", "string"}},
      {"integer out of range",
       R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "fields": {"count": 3000000000}}]}]})",
       {"field count", "32-bit"}},
      {"number too large for a double", "{\"objects\": [{\"name\": \"Lamp\",\n \"position\": [0, 1e999, 0]}]}",
       {"fixture.json:2:18", "finite", "1e999"}},
      {"number too large for a float", R"({"objects": [{"name": "Lamp", "position": [0, 1e300, 0]}]})",
       {"/objects/0/position", "Lamp", "finite"}},
      {"layer out of range", R"({"objects": [{"name": "Lamp", "layer": 32}]})", {"/objects/0/layer", "0 to 31"}},
      {"JSON nested too deep", deep, {"fixture.json:1:257", "deeper than 256"}},
      {"objects nested too deep", deepObjects, {"children", "deeper than 64"}},
      {"duplicate id",
       R"({"objects": [{"id": "a", "name": "One"}, {"id": "a", "name": "Two"}]})",
       {"/objects/1/id", "Two", "duplicate id \"a\"", "/objects/0/id"}},
      {"missing reference",
       R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "fields": {"other": "ghost"}}]}]})",
       {"/objects/0/components/0/fields/other", "object \"Lamp\"", "field other", "missing id \"ghost\""}},
      {"reference of the wrong kind",
       R"({"objects": [{"id": "plain", "name": "Plain"}, {"name": "Lamp", "components": [{"type": "Probe", "fields": {"partner": "plain"}}]}]})",
       {"field partner", "no component of the type"}},
      {"binding to an unknown method",
       R"({"objects": [{"id": "p", "name": "Lamp", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "p", "method": "Explode"}]}}]}]})",
       {"fields/onPoke/0", "Explode"}},
      {"binding with a wrong argument",
       R"({"objects": [{"id": "p", "name": "Lamp", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "p", "method": "Add", "arg": "x"}]}}]}]})",
       {"fields/onPoke/0/arg", "field onPoke"}},
  };
  for (const BadScene& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const std::string error = parseError(testCase.text);
    // The error has to stay on one line, even for the cases whose text spans several.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    for (const std::string& mention : testCase.mentions) {
      // Each mention is searched for on its own, in no set order, and a missing one does not stop
      // the loop, so one run shows everything a message lacks.
      EXPECT_NE(error.find(mention), std::string::npos) << "missing \"" << mention << "\" in: " << error;
    }
  }
}

}  // namespace
}  // namespace engine::testing
