/*
 * Tests skinned bodies from their JSON text to the posed vertices. A small two-bone bar is parsed
 * directly for the reading and error tests; for the renderer tests the fixture writes it to a
 * temporary folder, from which the body library loads it by name. There the renderer finds or
 * makes an object for each bone, and the tests turn or move those objects and compare the vertices
 * that the palette gives with positions worked out by hand. The last test loads the game's own
 * bodies instead. The library's folder is shared state, so whoever sets it must put it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/BodyLibrary.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/mesh/SkinnedBody.h"
#include "engine/mesh/SkinnedMeshRenderer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A bar of two bones standing on the origin: Base, and Tip a metre above it. Vertex 0 sits on
// Base, 1 at the joint, 2 and 3 on Tip, and 4 two metres up follows both bones half and half.
Json barBody() {
  // Joints and weights come in fours, one set a vertex, and triangles holds one list for each
  // part. Vertex 1 has weights 2 and 2 on purpose, so that the parser has something to scale. The
  // error tests below refer to these flat arrays by index, so a change here shifts the paths they
  // expect.
  return Json::parse(R"({
    "bones": [{"name": "Base", "parent": null, "position": [0, 0, 0]},
              {"name": "Tip", "parent": "Base", "position": [0, 1, 0]}],
    "parts": ["only"],
    "positions": [0, 0, 0,  0, 1, 0,  0, 2, 0,  0.5, 2, 0,  0, 2, 0.5],
    "colors": [1, 1, 1,  1, 1, 1,  1, 1, 1,  1, 1, 1,  1, 1, 1],
    "joints": [0, 0, 0, 0,  0, 1, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,  0, 1, 0, 0],
    "weights": [1, 0, 0, 0,  2, 2, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,  0.5, 0.5, 0, 0],
    "triangles": [[0, 3, 2,  0, 2, 4,  1, 3, 4]]
  })");
}

// Where the palette puts each vertex: the sum of its bones' matrices by their weights, the sum
// the GPU's skinned vertex stage makes.
std::vector<Vec3> skinned(const Mesh& mesh, const std::vector<Mat4>& palette) {
  std::vector<Vec3> out;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // The zero matrix, not the identity, which would add the unposed position on top of the
    // weighted sum.
    Mat4 sum(0.0f);
    // The palette must hold a matrix for every bone, in the order of the body's bones, as joints
    // index straight into it. Unused slots name bone 0 with weight 0 and add nothing.
    for (int k = 0; k < 4; ++k) sum += palette[mesh.joints[i][static_cast<std::size_t>(k)]] * mesh.weights[i][k];
    out.emplace_back(sum * Vec4(mesh.positions[i], 1.0f));
  }
  return out;
}

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(SkinnedBody, ReadsTheSkeletonAndScalesEachVertexsWeightsToOne) {
  std::string error;
  const auto body = SkinnedBody::parse(barBody().dump(), "bar", error);
  ASSERT_NE(body, nullptr) << error;
  ASSERT_EQ(body->bones().size(), 2u);
  // A parent is an index into the same list, so 0 is Base.
  EXPECT_EQ(body->bones()[1].parent, 0);
  expectNear(body->bones()[1].bindPosition, {0.0f, 1.0f, 0.0f}, "Tip's bind position");
  const Mesh& mesh = *body->mesh();
  EXPECT_TRUE(mesh.skinned());
  // 2 / (2 + 2) = 0.5. Without the scaling the vertex would be moved by four times its share.
  EXPECT_FLOAT_EQ(mesh.weights[1].x, 0.5f) << "weights 2 and 2 are half and half";
  EXPECT_FLOAT_EQ(mesh.weights[1].y, 0.5f);
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << "normals are made from the triangles";
  // Tip carries vertices up to 0.5 m beside its bind position (1.0 up, 0.5 across: vertex 3).
  EXPECT_NEAR(body->bones()[1].reach, std::sqrt(1.25f), 1e-5f);
}

TEST(SkinnedBody, RefusesABadFileWithOneLineThatSaysWhere) {
  // One way to spoil a good document, and the text the error must begin with.
  struct Case {
    std::function<void(Json&)> spoil;
    std::string where;
  };
  // The path in each error is the key and then the index in the flat array. Entry 5 of joints is
  // vertex 1's second bone (4 + 1), and entries 4 and 5 of weights are the only two of vertex 1
  // that are not zero, so clearing both leaves it without a bone. Removing three colour numbers
  // leaves 12 of the 15 that five vertices need.
  const Case cases[] = {
      {[](Json& j) { j["extra"] = 1; }, "bar/extra: unknown key"},
      {[](Json& j) { j.erase("joints"); }, "bar: a body needs \"joints\""},
      {[](Json& j) { std::swap(j["bones"][0], j["bones"][1]); }, "bar/bones/0/parent: no bone \"Base\" listed before"},
      {[](Json& j) { j["bones"][1]["name"] = "Base"; }, "bar/bones/1/name: a second bone named \"Base\""},
      {[](Json& j) {
         // Two bones and 33 more make 35, past the limit of 32.
         for (int i = 0; i < 33; ++i) j["bones"].push_back({{"name", "Extra" + std::to_string(i)}, {"parent", "Base"}});
       },
       "bar/bones: at most 32 bones"},
      {[](Json& j) { j["positions"].push_back(1); }, "bar/positions: expected 3 numbers a vertex"},
      {[](Json& j) { j["colors"].erase(0); j["colors"].erase(0); j["colors"].erase(0); },
       "bar/colors: expected 3 numbers for each of the 5 vertices, not 12"},
      {[](Json& j) { j["joints"][5] = 2; }, "bar/joints/5: expected a bone's index below 2"},
      {[](Json& j) { j["joints"][5] = -1; }, "bar/joints/5: expected a bone's index below 2"},
      {[](Json& j) { j["weights"][4] = -1; }, "bar/weights/4: a weight is not negative"},
      {[](Json& j) { j["weights"][4] = 0; j["weights"][5] = 0; }, "bar/weights/4: a vertex's weights add up to nothing"},
      {[](Json& j) { j["weights"][2] = "heavy"; }, "bar/weights/2: expected a finite number"},
      {[](Json& j) { j["triangles"][0][4] = 5; }, "bar/triangles/0/4: expected a vertex's index below 5"},
      {[](Json& j) { j["triangles"][0].erase(0); }, "bar/triangles/0: expected three vertex indices a triangle"},
      {[](Json& j) { j["triangles"].push_back(Json::array()); }, "bar/triangles: expected a list of triangles for each"},
  };
  for (const Case& c : cases) {
    // A new copy each time, so that one case's damage does not hide the next one's error.
    Json document = barBody();
    c.spoil(document);
    std::string error;
    EXPECT_EQ(SkinnedBody::parse(document.dump(), "bar", error), nullptr) << c.where;
    // Searching backwards from position 0 can only match at the start, so this tests the prefix;
    // the rest of the message is free to change.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << "got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  // Text cut off in the middle must come back as an error too, not as an exception from the JSON
  // parser.
  EXPECT_EQ(SkinnedBody::parse("{\"bones\": [", "bar", error), nullptr);
  EXPECT_EQ(error.rfind("bar: bad JSON", 0), 0u) << error;
}

// A bar body on a character object of a small world, its bones made by the renderer or given.
struct SkinnedWorld : ::testing::Test {
  // The world is given pointers to the log and the registry. Members are destroyed in reverse
  // order, so both must stay declared above it to outlive it.
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<World> world;
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("skinned-bodies-" + std::to_string(::getpid()));

  void SetUp() override {
    log.setEcho(false);
    capture = std::make_unique<LogCapture>(log);
    registerMeshComponents(registry);
    world = std::make_unique<World>(WorldConfig{&log, &registry, SceneList::fromEntries({}), nullptr, 1});
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the file is complete before a
    // renderer asks for it.
    std::ofstream(folder / "bar.json") << barBody().dump();
    BodyLibrary::setFolder(folder);
  }
  void TearDown() override {
    // Turns the library away from the folder before it is deleted, so that later tests do not
    // inherit it.
    BodyLibrary::setFolder({});
    std::filesystem::remove_all(folder);
  }

  SkinnedMeshRenderer& bar(Object& on) {
    auto& renderer = on.addComponent<SkinnedMeshRenderer>();
    renderer.setBody("bar");
    return renderer;
  }
  // Starts from an empty palette because appendPalette adds to what is there, while skinned counts
  // bones from entry 0.
  std::vector<Vec3> pose(const SkinnedMeshRenderer& renderer) {
    std::vector<Mat4> palette;
    renderer.appendPalette(palette);
    return skinned(*renderer.skinnedBody()->mesh(), palette);
  }
};

TEST_F(SkinnedWorld, TheBonesAreMadeAtTheBindPoseAndTheSkinThereIsTheMeshAsDrawnUnskinned) {
  Object& character = world->createObject("Character");
  SkinnedMeshRenderer& renderer = bar(character);
  ASSERT_EQ(renderer.bones().size(), 2u);
  Object* tip = character.findPath("Base/Tip");
  ASSERT_NE(tip, nullptr) << "Tip hangs from Base, Base from the renderer's object";
  EXPECT_EQ(renderer.bones()[1].get(), tip);
  expectNear(tip->transform().localPosition(), {0.0f, 1.0f, 0.0f}, "Tip's bind offset");
  const std::vector<Vec3> at = pose(renderer);
  const Mesh& mesh = *renderer.skinnedBody()->mesh();
  // At the bind pose each bone's matrix has to cancel its own offset, so every vertex lands where
  // the mesh stores it, whatever its weights.
  for (std::size_t i = 0; i < at.size(); ++i) expectNear(at[i], mesh.positions[i], "vertex " + std::to_string(i));
}

TEST_F(SkinnedWorld, TurningABoneMovesItsVerticesByTheirWeightsAndCarriesItsChildren) {
  Object& character = world->createObject("Character");
  // The scene gives Base (turned later); the renderer makes only the missing Tip under it.
  Object& base = world->createObject("Base", &character);
  // Base must exist before the body is set: the renderer then takes the object of that name rather
  // than making a second one.
  SkinnedMeshRenderer& renderer = bar(character);
  EXPECT_EQ(renderer.bones()[0].get(), &base);
  Object& tip = *renderer.bones()[1].get();

  // A quarter turn about z takes an offset (x, y) from the joint to (-y, x). Vertex 3 is (0.5, 1)
  // from the joint, so it goes to (-1, 0.5), which is (-1, 1.5) in the world. Vertex 4 is the mean
  // of (0, 2, 0.5), where Base leaves it, and (-1, 1, 0.5), where Tip puts it.
  tip.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});  // the tip swings to -x about the joint
  std::vector<Vec3> at = pose(renderer);
  expectNear(at[0], {0.0f, 0.0f, 0.0f}, "on Base: stays");
  expectNear(at[1], {0.0f, 1.0f, 0.0f}, "at the joint: stays");
  expectNear(at[2], {-1.0f, 1.0f, 0.0f}, "on Tip: swung a quarter turn");
  expectNear(at[3], {-1.0f, 1.5f, 0.0f}, "on Tip, half a metre across: turned with it");
  expectNear(at[4], {-0.5f, 1.5f, 0.5f}, "half on each: half way between where each puts it");

  // Only Base moves, yet vertex 2, which hangs wholly on Tip, must go from x = -1 to x = 1.
  base.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
  at = pose(renderer);
  expectNear(at[0], {2.0f, 0.0f, 0.0f}, "Base moved");
  expectNear(at[2], {1.0f, 1.0f, 0.0f}, "Tip went with its parent");

  // However the bones stand, the bounds hold the whole skin.
  Vec3 center;
  float radius = 0.0f;
  renderer.bounds(center, radius);
  // Checked with Tip turned and Base moved, when a sphere fitted to the unposed mesh would no
  // longer do.
  for (const Vec3& p : at) EXPECT_LE(glm::length(p - center), radius + 1e-4f);
}

TEST_F(SkinnedWorld, ABodyThatCannotBeReadIsLoggedOnceAndDrawsNothing) {
  Object& character = world->createObject("Character");
  auto& renderer = character.addComponent<SkinnedMeshRenderer>();
  renderer.setBody("missing");
  // The failed load leaves a null body and no bones, and appendPalette must cope with that state
  // by adding nothing.
  EXPECT_EQ(renderer.skinnedBody(), nullptr);
  EXPECT_TRUE(renderer.bones().empty());
  std::vector<Mat4> palette;
  renderer.appendPalette(palette);
  EXPECT_TRUE(palette.empty());
  EXPECT_TRUE(capture->contains("mesh", "Character: body \"missing\":")) << capture->text();
}

// The committed bodies: each loads, fits the GPU's palette, and has a bone for every part the
// characters' clips move (but Body, the object the renderer is on).
TEST(SkinnedBody, TheGameBodiesCarryEveryPartTheirClipsMove) {
  // Reads the real assets from the source tree, so the test needs that tree in place when it runs.
  BodyLibrary::setFolder(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/bodies");
  const std::string anim = std::string(DIMLIGHT_SOURCE_DIR) + "/assets/anim/";
  // The second name is the clip file; null means that only the body itself is checked.
  const std::pair<const char*, const char*> pairs[] = {{"zombie", "zombie"}, {"kid", "kid"}, {"icecream", nullptr}};
  for (const auto& [bodyName, clips] : pairs) {
    std::string error;
    const auto body = BodyLibrary::load(bodyName, error);
    ASSERT_NE(body, nullptr) << error;
    EXPECT_LE(body->bones().size(), SkinnedBody::kMaxBones);
    // The order counts as well as the names, as the lists are compared entry by entry.
    EXPECT_EQ(body->parts(), (std::vector<std::string>{"skin", "clothes", "trousers"})) << bodyName;
    if (clips == nullptr) continue;
    std::ifstream file(anim + clips + ".json");
    const Json controller = Json::parse(file);
    for (const auto& [clip, data] : controller["clips"].items()) {
      for (const auto& [part, track] : data["tracks"].items()) {
        if (part == "Body") continue;
        const auto& bones = body->bones();
        // A plain local for the lambda below, since a structured binding such as part cannot be
        // captured by every compiler.
        const std::string boneName = part;
        EXPECT_TRUE(std::any_of(bones.begin(), bones.end(), [&](const Bone& b) { return b.name == boneName; }))
            << bodyName << " has no bone " << part << " for clip " << clip;
      }
    }
  }
  BodyLibrary::setFolder({});
}

}  // namespace
}  // namespace engine
