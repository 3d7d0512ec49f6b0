/*
 * Turns the world into sorted draw batches for one view. build resets the last view's lists, picks
 * the settings and camera, gathers lights, then culls static and skinned meshes into items that
 * point into shared lists of matrices, spheres, materials and bones. Sorting the items puts equal
 * draws side by side, and a last pass folds such runs into batches and gives each its lights. The
 * caches of bounds and of meshes with equal contents outlive a build and hold weak pointers, so
 * they keep no mesh alive.
 */
#include "engine/render/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// Reads the planes straight from the matrix: a point is inside when -w <= x <= w in clip space,
// and likewise for y and z, so each plane is the last row plus or minus another. glm indexes by
// column first, hence m[column][row]. Normals point inwards.
void frustumPlanes(const Mat4& m, Vec4 (&planes)[6]) {
  const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  planes[0] = row3 + row0;
  planes[1] = row3 - row0;
  planes[2] = row3 + row1;
  planes[3] = row3 - row1;
  planes[4] = row3 + row2;
  planes[5] = row3 - row2;
  // With unit normals, a dot product gives a true distance that can be compared with a radius.
  for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
}

// A sphere is dropped once it lies wholly behind one plane: at distance -2 a radius of 3 stays, at
// -4 it goes. Near a corner a sphere outside may still pass, which costs a draw but loses nothing
// visible.
bool sphereInFrustum(const Vec4 (&planes)[6], Vec3 center, float radius) {
  for (const Vec4& plane : planes) {
    if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
  }
  return true;
}

namespace {

template <class T>
void hashBytes(std::uint64_t& hash, const std::vector<T>& values) {
  // FNV-1a over the raw bytes: equal contents hash equal, which is all batching needs.
  const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
  for (std::size_t i = 0; i < values.size() * sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  // The count marks where one array ends, so the same bytes split differently between arrays feed
  // the hash differently.
  hash = (hash ^ values.size()) * 1099511628211ull;
}

std::uint64_t contentHash(const Mesh& mesh) {
  std::uint64_t hash = 14695981039346656037ull;
  hashBytes(hash, mesh.positions);
  hashBytes(hash, mesh.normals);
  hashBytes(hash, mesh.uvs);
  hashBytes(hash, mesh.colors);
  for (const SubMesh& sub : mesh.subMeshes) {
    hashBytes(hash, sub.indices);
    // Equal indices draw other triangles as a strip than as a list, so the kind counts as content.
    hash = (hash ^ (sub.strip ? 1u : 2u)) * 1099511628211ull;
  }
  return hash;
}

// The hash merely narrows the search; this full comparison keeps two different meshes with
// colliding hashes from being drawn as one.
bool sameContents(const Mesh& a, const Mesh& b) {
  if (a.positions != b.positions || a.normals != b.normals || a.uvs != b.uvs || a.colors != b.colors ||
      a.subMeshes.size() != b.subMeshes.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.subMeshes.size(); ++i) {
    if (a.subMeshes[i].strip != b.subMeshes[i].strip || a.subMeshes[i].indices != b.subMeshes[i].indices) return false;
  }
  return true;
}

}  // namespace

MeshPtr SceneDrawList::canonicalOf(const MeshPtr& mesh, Bounds& bounds) {
  if (MeshPtr known = bounds.canonical.lock()) return known;
  auto [first, last] = byContent_.equal_range(bounds.contentHash);
  for (auto it = first; it != last;) {
    MeshPtr candidate = it->second.lock();
    if (!candidate) {
      // erase returns the next entry, so the loop goes on without stepping.
      it = byContent_.erase(it);
      continue;
    }
    if (candidate == mesh || sameContents(*candidate, *mesh)) {
      bounds.canonical = candidate;
      return candidate;
    }
    ++it;
  }
  byContent_.emplace(bounds.contentHash, mesh);
  bounds.canonical = mesh;
  return mesh;
}

// Measures a mesh on first sight and then answers from the cache. Changes made in place to a mesh
// already measured are not seen, because the cache goes by pointer. Callers must check wellFormed
// before using the other fields.
SceneDrawList::Bounds& SceneDrawList::boundsOf(const MeshPtr& mesh) {
  Bounds& bounds = bounds_[mesh.get()];
  // A new mesh at the address of a freed one must not inherit its bounds.
  if (bounds.mesh.lock() == mesh) return bounds;
  bounds = Bounds{};
  bounds.mesh = mesh;
  bounds.wellFormed = isWellFormed(*mesh) && !mesh->positions.empty();
  if (bounds.wellFormed) {
    Vec3 low = mesh->positions.front();
    Vec3 high = low;
    for (const Vec3& p : mesh->positions) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    bounds.center = (low + high) * 0.5f;
    bounds.radius = 0.0f;
    // The sphere sits at the box's centre and reaches the farthest vertex: (0,0,0), (2,0,0) and
    // (0,2,0) give centre (1,1,0) and radius 1.41.
    for (const Vec3& p : mesh->positions) bounds.radius = std::max(bounds.radius, glm::length(p - bounds.center));
    bounds.contentHash = contentHash(*mesh);
  }
  return bounds;
}

// Equal materials get one index, which lets objects with separate but equal materials batch
// together. The indices hold until the next build clears the list.
std::uint32_t SceneDrawList::materialIndex(const Material& material) {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] == material) return static_cast<std::uint32_t>(i);
  }
  materials_.push_back(material);
  return static_cast<std::uint32_t>(materials_.size() - 1);
}

void SceneDrawList::collectLights(const World& world, const Vec4 (&planes)[6]) {
  struct Candidate {
    float priority;
    LightData data;
    bool shadows;
  };
  std::vector<Candidate> candidates;
  for (const Light* light : world.findComponents<Light>()) {
    if (!light->enabled() || light->intensity() <= 0.0f) continue;
    const Transform& where = light->transform();
    LightData data;
    data.type = light->type();
    data.position = where.position();
    data.direction = glm::normalize(where.forward());
    const Color c = light->color();
    data.color = Vec3(c.r, c.g, c.b) * light->intensity();
    data.range = light->range();
    data.innerCos = light->spotInnerCos();
    data.outerCos = light->spotOuterCos();
    // Directional lights reach everything, so this value puts them ahead of the others when the
    // list is cut to kMaxLights.
    float priority = -1e9f;
    if (data.type != LightType::Directional) {
      if (!sphereInFrustum(planes, data.position, data.range)) continue;
      // Distance to the edge of the light's reach, negative when the eye is inside it: 10 m away
      // with range 12 gives -2 and comes before 5 m away with range 3, which gives 2.
      priority = glm::length(data.position - eye_) - data.range;
    }
    candidates.push_back({priority, data, data.type == LightType::Spot && light->castsShadows()});
  }
  // Stable, so lights of equal priority keep the world's order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
  for (std::size_t i = 0; i < candidates.size() && i < kMaxLights; ++i) {
    lights_.push_back(candidates[i].data);
    // Runs parallel to lights_: findShadowCaster reads both with one index.
    shadowCasters_.push_back(candidates[i].shadows);
  }
}

// Needs the sorted list from collectLights, and takes the first shadow-casting spot light in it;
// the others get no map.
void SceneDrawList::findShadowCaster() {
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    if (!shadowCasters_[i]) continue;
    const LightData& light = lights_[i];
    // The map's frustum is the cone's, a little wider so the filter has texels past the rim.
    const float fov = 2.0f * std::acos(std::clamp(light.outerCos, -0.99f, 0.99f)) + glm::radians(4.0f);
    // lookAt breaks down when the view direction is parallel to up, so a light pointing almost
    // straight up or down uses the x axis instead.
    const Vec3 up = std::abs(light.direction.y) > 0.95f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f);
    const Mat4 view = glm::lookAt(light.position, light.position + light.direction, up);
    // The angle is capped because a perspective projection degenerates at 180 degrees.
    const Mat4 projection = glm::perspective(std::min(fov, glm::radians(170.0f)), 1.0f, 0.05f, light.range);
    shadowCaster_ = ShadowCaster{static_cast<std::uint32_t>(i), projection * view};
    return;
  }
}

// Since lights_ is in priority order, stopping at the limit keeps the most important lights that
// touch the sphere. With range 6 and radius 2, a light 9 m from the centre is skipped.
void SceneDrawList::assignLights(DrawBatch& batch, Sphere bounds, std::size_t lightLimit) const {
  batch.lightCount = 0;
  for (std::size_t i = 0; i < lights_.size() && batch.lightCount < lightLimit; ++i) {
    const LightData& light = lights_[i];
    if (light.type != LightType::Directional &&
        glm::length(light.position - bounds.center) > light.range + bounds.radius) {
      continue;
    }
    batch.lights[batch.lightCount++] = static_cast<std::uint8_t>(i);
  }
}

// Adds visible skinned bodies to the same item list as static meshes, so it must run before the
// sort. A firstBone of 0 or more marks an item as skinned.
void SceneDrawList::collectSkinned(const World& world, const Vec4 (&planes)[6]) {
  for (const SkinnedMeshRenderer* renderer : world.findComponents<SkinnedMeshRenderer>()) {
    if (!renderer->enabled() || renderer->materials().empty() || renderer->skinnedBody() == nullptr) continue;
    const MeshPtr& mesh = renderer->skinnedBody()->mesh();
    if (!boundsOf(mesh).wellFormed) continue;
    const Mat4 model = renderer->transform().localToWorld();
    submitted_ += mesh->subMeshes.size();
    Vec3 localCenter{0.0f};
    float localRadius = 0.0f;
    // The sphere comes from the renderer, not from the mesh's cached bounds, which describe the
    // vertices as stored and not as posed.
    renderer->bounds(localCenter, localRadius);
    const Vec3 scale{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
    const Vec3 center = Vec3(model * Vec4(localCenter, 1.0f));
    const float radius = localRadius * std::max({scale.x, scale.y, scale.z});
    if (!sphereInFrustum(planes, center, radius)) {
      culled_ += mesh->subMeshes.size();
      continue;
    }
    const auto instance = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back(model);
    spheres_.push_back(Sphere{center, radius});
    const auto firstBone = static_cast<std::int32_t>(palettes_.size());
    // Bones are appended after culling, so hidden bodies take no palette space; all submeshes of a
    // body share this one range.
    renderer->appendPalette(palettes_);
    const auto boneCount = static_cast<std::uint32_t>(palettes_.size() - static_cast<std::size_t>(firstBone));
    const float depth = glm::length(center - eye_);
    for (std::size_t sub = 0; sub < mesh->subMeshes.size(); ++sub) {
      if (mesh->subMeshes[sub].indices.empty()) continue;
      items_.push_back(Item{mesh.get(), static_cast<std::uint32_t>(sub), materialIndex(*renderer->materialFor(sub)),
                            instance, depth, renderer->castsShadows(), firstBone, boneCount});
    }
    meshes_.push_back(mesh);
  }
}

void SceneDrawList::build(const World& world, float aspect, std::size_t lightLimit) {
  // Clamped here because assignLights trusts the limit when it fills the batch's array.
  lightLimit = std::min(lightLimit, kMaxLights);
  hasCamera_ = false;
  lights_.clear();
  shadowCasters_.clear();
  shadowCaster_.reset();
  spheres_.clear();
  materials_.clear();
  batches_.clear();
  instances_.clear();
  palettes_.clear();
  items_.clear();
  meshes_.clear();
  submitted_ = culled_ = 0;

  const RenderSettings* settings = nullptr;
  for (const RenderSettings* candidate : world.findComponents<RenderSettings>()) {
    if (candidate->enabled()) {
      settings = candidate;
      break;
    }
  }
  ambient_ = settings ? settings->ambient() : RenderSettings::kDefaultAmbient;
  fogColor_ = settings ? settings->fogColor() : RenderSettings::kDefaultFogColor;
  fogStart_ = settings ? settings->fogStart() : RenderSettings::kDefaultFogStart;
  fogEnd_ = settings ? settings->fogEnd() : RenderSettings::kDefaultFogEnd;

  const Camera* camera = nullptr;
  for (const Camera* candidate : world.findComponents<Camera>()) {
    if (candidate->enabled()) {
      camera = candidate;
      break;
    }
  }
  // Without a camera the lists stay empty, but the ambient and fog values above are already set.
  if (camera == nullptr) return;
  hasCamera_ = true;
  view_ = camera->viewMatrix();
  projection_ = camera->projectionMatrix(aspect);
  eye_ = camera->transform().position();
  Vec4 planes[6];
  frustumPlanes(projection_ * view_, planes);
  collectLights(world, planes);
  findShadowCaster();
  Vec4 shadowPlanes[6];
  // Left unfilled without a shadow caster; the batch loop tests shadowCaster_ before reading these
  // planes.
  if (shadowCaster_) frustumPlanes(shadowCaster_->viewProjection, shadowPlanes);

  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy() || object->isDestroyed()) continue;
    const MeshRenderer* renderer = object->getComponent<MeshRenderer>();
    if (renderer == nullptr || !renderer->enabled() || renderer->materials().empty()) continue;
    const MeshFilter* filter = object->getComponent<MeshFilter>();
    if (filter == nullptr) continue;
    MeshPtr mesh = filter->mesh();
    if (!mesh) continue;
    Bounds& bounds = boundsOf(mesh);
    if (!bounds.wellFormed) continue;
    const Mat4 model = object->transform().localToWorld();
    submitted_ += mesh->subMeshes.size();
    const Vec3 scale{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
    const Vec3 center = Vec3(model * Vec4(bounds.center, 1.0f));
    // The largest axis scale is used so that uneven scaling stays inside: radius 2 under scale (1,
    // 3, 1) becomes 6.
    const float radius = bounds.radius * std::max({scale.x, scale.y, scale.z});
    if (!sphereInFrustum(planes, center, radius)) {
      culled_ += mesh->subMeshes.size();
      continue;
    }
    const auto instance = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back(model);
    spheres_.push_back(Sphere{center, radius});
    const float depth = glm::length(center - eye_);
    mesh = canonicalOf(mesh, bounds);
    for (std::size_t sub = 0; sub < mesh->subMeshes.size(); ++sub) {
      if (mesh->subMeshes[sub].indices.empty()) continue;
      const Material* material = renderer->materialFor(sub);
      items_.push_back(Item{mesh.get(), static_cast<std::uint32_t>(sub), materialIndex(*material), instance, depth,
                            renderer->castsShadows()});
    }
    // Items hold raw mesh pointers; this list keeps the meshes alive, so the lock on the cached
    // weak pointer below succeeds.
    meshes_.push_back(std::move(mesh));
  }
  collectSkinned(world, planes);

  // Opaque first, same material together (fewer state changes), then same mesh: each run
  // is one batch. Transparent ones after, each instance its own batch, farthest first.
  const auto transparent = [this](const Item& item) { return materials_[item.material].transparent(); };
  std::sort(items_.begin(), items_.end(), [&transparent](const Item& a, const Item& b) {
    const bool aBlends = transparent(a);
    const bool bBlends = transparent(b);
    if (aBlends != bBlends) return bBlends;
    if (aBlends && a.depth != b.depth) return a.depth > b.depth;
    const bool aSkinned = a.firstBone >= 0;
    const bool bSkinned = b.firstBone >= 0;
    if (aSkinned != bSkinned) return bSkinned;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    if (a.castsShadow != b.castsShadow) return a.castsShadow;
    // The instance number settles the remaining ties, as std::sort does not keep the order of
    // equal items.
    return a.instance < b.instance;
  });
  std::vector<Mat4> ordered;
  ordered.reserve(items_.size());
  std::vector<Sphere> batchBounds;
  // Remembers the run's caster setting apart from DrawBatch::castsShadow, which also depends on
  // the light's frustum and so cannot tell where a run ends.
  bool batchCasts = false;
  for (const Item& item : items_) {
    const bool blends = transparent(item);
    const bool skinned = item.firstBone >= 0;
    // Blended and skinned items always open a batch: the first to keep their back-to-front order,
    // the second because each has its own bones.
    if (batches_.empty() || blends || skinned || batches_.back().skinned || batches_.back().mesh.get() != item.mesh ||
        batches_.back().subMesh != item.subMesh || batches_.back().material != item.material ||
        batchCasts != item.castsShadow) {
      batchCasts = item.castsShadow;
      DrawBatch batch;
      batch.mesh = bounds_[item.mesh].mesh.lock();
      batch.subMesh = item.subMesh;
      batch.material = item.material;
      batch.firstInstance = static_cast<std::uint32_t>(ordered.size());
      batch.transparent = blends;
      batch.skinned = skinned;
      batch.firstBone = skinned ? static_cast<std::uint32_t>(item.firstBone) : 0;
      batch.boneCount = item.boneCount;
      batches_.push_back(std::move(batch));
      batchBounds.push_back(spheres_[item.instance]);
    } else {
      // The sphere around both the batch's bounds and this instance's.
      Sphere& around = batchBounds.back();
      const Sphere& next = spheres_[item.instance];
      const float apart = glm::length(next.center - around.center);
      if (apart + next.radius > around.radius) {
        const float radius = (around.radius + apart + next.radius) * 0.5f;
        if (apart > 1e-6f) around.center += (next.center - around.center) * ((radius - around.radius) / apart);
        around.radius = radius;
      }
    }
    // Matrices are copied in item order, one per submesh drawn, so each batch's instances lie in
    // one unbroken range from firstInstance.
    ordered.push_back(instances_[item.instance]);
    DrawBatch& batch = batches_.back();
    ++batch.instanceCount;
    // One instance inside the light's frustum is enough to make the whole batch cast; blended
    // batches never do.
    if (!blends && item.castsShadow && shadowCaster_ && !batch.castsShadow) {
      batch.castsShadow = sphereInFrustum(shadowPlanes, spheres_[item.instance].center, spheres_[item.instance].radius);
    }
  }
  // Lights are chosen after the loop because a batch's sphere can still change while instances
  // join it.
  for (std::size_t i = 0; i < batches_.size(); ++i) assignLights(batches_[i], batchBounds[i], lightLimit);
  // Replaced last: until here, item.instance refers to the old order.
  instances_ = std::move(ordered);

  // Forget the bounds of meshes nobody holds any more, now and then.
  if (++builds_ % 600 == 0) {
    std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
    // canonicalOf drops dead entries just for the hash it looks up, so the rest would pile up
    // without this sweep.
    std::erase_if(byContent_, [](const auto& entry) { return entry.second.expired(); });
  }
}

}  // namespace engine
