#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Light.h"

namespace engine {

class World;

// A light as the shader takes it, in world space.
struct LightData {
  LightType type = LightType::Point;
  Vec3 position{0.0f};
  Vec3 direction{0.0f, 0.0f, -1.0f};  // spot and directional: where the light goes
  Vec3 color{1.0f};                   // colour × intensity
  float range = 10.0f;
  float innerCos = 1.0f;
  float outerCos = 0.0f;
};

// Everything drawn with one draw call: one sub-mesh with one material, at each of its
// instances' places (instancing).
struct DrawBatch {
  MeshPtr mesh;
  std::uint32_t subMesh = 0;
  std::uint32_t material = 0;       // index into SceneDrawList::materials()
  std::uint32_t firstInstance = 0;  // into SceneDrawList::instances()
  std::uint32_t instanceCount = 0;
  // The lights that reach the batch's instances, as indices into SceneDrawList::lights(),
  // nearest the eye first, at most the build's light limit.
  std::array<std::uint8_t, 8> lights{};
  std::uint8_t lightCount = 0;
  // Blended over what is behind (material opacity below 1): drawn after every opaque batch,
  // farthest first, and casting no shadow.
  bool transparent = false;
  // Whether the torch's shadow map sees the batch (opaque batches inside its cone).
  bool castsShadow = false;
  // A skinned body's part (one instance): its bones' matrices are boneCount entries of
  // SceneDrawList::palettes() from firstBone, in the instance's own frame.
  bool skinned = false;
  std::uint32_t firstBone = 0;
  std::uint32_t boneCount = 0;
};

// The shadow-casting spot light of a frame: where its shadow map looks from.
struct ShadowCaster {
  std::uint32_t light = 0;  // index into SceneDrawList::lights()
  Mat4 viewProjection{1.0f};
};

// A frame's 3D view as plain data, built from the world on the CPU (no GL): the camera,
// the darkness (ambient, fog), the lights that reach the view, and the visible meshes
// grouped into batches of identical sub-mesh and material, so a level of a thousand
// boxes in a handful of materials is a few dozen draws. The renderer keeps one and
// rebuilds it every frame; tests read it directly.
//
// What is drawn: every MeshRenderer enabled on an object active in the hierarchy whose
// MeshFilter holds a well-formed mesh, sub-mesh i with material i (the last for extra
// sub-meshes), unless its bounding sphere lies outside the view. Meshes with the same
// contents (every box of one size, built apart by each MeshFilter) share one batch: each
// mesh's contents are hashed once, and the first live mesh with equal contents stands for
// the others. Lights: every Light enabled
// on an object active in the hierarchy; directional lights always, spots and points whose
// range reaches into the view, the nearest first, at most kMaxLights; each batch is then
// lit by the first lightLimit of them whose range reaches its instances. The first spot
// light that casts shadows among them is the frame's shadow caster.
//
// Skinned bodies (SkinnedMeshRenderer) are drawn the same way, a batch for each part of each
// body, with its bones' palette; their bounds follow the bones, so a body that falls or
// reaches out is not culled while any of it shows.
//
// Order: opaque batches first, grouped by material, the skinned ones after the rest; then
// transparent ones, farthest from the eye first, so each blends over what stands behind it.
class SceneDrawList {
 public:
  static constexpr std::size_t kMaxLights = 8;

  void build(const World& world, float aspect, std::size_t lightLimit = kMaxLights);

  [[nodiscard]] bool hasCamera() const { return hasCamera_; }
  [[nodiscard]] const Mat4& view() const { return view_; }
  [[nodiscard]] const Mat4& projection() const { return projection_; }
  [[nodiscard]] Vec3 eye() const { return eye_; }
  [[nodiscard]] Color ambient() const { return ambient_; }
  [[nodiscard]] Color fogColor() const { return fogColor_; }
  [[nodiscard]] float fogStart() const { return fogStart_; }
  [[nodiscard]] float fogEnd() const { return fogEnd_; }

  [[nodiscard]] const std::vector<LightData>& lights() const { return lights_; }
  [[nodiscard]] const std::vector<Material>& materials() const { return materials_; }
  [[nodiscard]] const std::vector<DrawBatch>& batches() const { return batches_; }
  [[nodiscard]] const std::vector<Mat4>& instances() const { return instances_; }
  [[nodiscard]] const std::vector<Mat4>& palettes() const { return palettes_; }
  [[nodiscard]] const std::optional<ShadowCaster>& shadowCaster() const { return shadowCaster_; }
  // Sub-mesh draws seen this frame before and after culling.
  [[nodiscard]] std::size_t submittedDraws() const { return submitted_; }
  [[nodiscard]] std::size_t culledDraws() const { return culled_; }

 private:
  struct Bounds {
    std::weak_ptr<const Mesh> mesh;
    Vec3 center{0.0f};
    float radius = 0.0f;
    bool wellFormed = false;
    std::uint64_t contentHash = 0;
    std::weak_ptr<const Mesh> canonical;  // the mesh drawn for this one
  };
  struct Item {
    const Mesh* mesh;
    std::uint32_t subMesh;
    std::uint32_t material;
    std::uint32_t instance;
    float depth;  // the instance's distance from the eye, for blending order
    bool castsShadow;
    std::int32_t firstBone = -1;  // a skinned body's palette in palettes_, or -1
    std::uint32_t boneCount = 0;
  };
  struct Sphere {
    Vec3 center{0.0f};
    float radius = 0.0f;
  };

  Bounds& boundsOf(const MeshPtr& mesh);
  MeshPtr canonicalOf(const MeshPtr& mesh, Bounds& bounds);
  std::uint32_t materialIndex(const Material& material);
  void collectLights(const World& world, const Vec4 (&planes)[6]);
  void findShadowCaster();
  void assignLights(DrawBatch& batch, Sphere bounds, std::size_t lightLimit) const;
  void collectSkinned(const World& world, const Vec4 (&planes)[6]);

  bool hasCamera_ = false;
  Mat4 view_{1.0f};
  Mat4 projection_{1.0f};
  Vec3 eye_{0.0f};
  Color ambient_;
  Color fogColor_;
  float fogStart_ = 0.0f;
  float fogEnd_ = 1.0f;
  std::vector<LightData> lights_;
  std::vector<Material> materials_;
  std::vector<DrawBatch> batches_;
  std::vector<Mat4> instances_;
  std::vector<Mat4> palettes_;
  std::vector<Sphere> spheres_;  // each instance's world bounds
  std::vector<bool> shadowCasters_;  // which of lights_ cast shadows
  std::optional<ShadowCaster> shadowCaster_;
  std::vector<Item> items_;
  std::vector<MeshPtr> meshes_;  // kept alive for the frame
  std::unordered_map<const Mesh*, Bounds> bounds_;
  std::unordered_multimap<std::uint64_t, std::weak_ptr<const Mesh>> byContent_;
  std::size_t submitted_ = 0;
  std::size_t culled_ = 0;
  std::uint64_t builds_ = 0;
};

// The six planes of a view-projection's frustum (normals pointing in, normalised), and
// whether a sphere touches the inside.
void frustumPlanes(const Mat4& viewProjection, Vec4 (&planes)[6]);
[[nodiscard]] bool sphereInFrustum(const Vec4 (&planes)[6], Vec3 center, float radius);

}  // namespace engine
