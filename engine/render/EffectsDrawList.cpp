#include "engine/render/EffectsDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Decals.h"
#include "engine/render/DustMotes.h"
#include "engine/render/EffectHash.h"
#include "engine/render/Glow.h"
#include "engine/render/Light.h"
#include "engine/render/Rain.h"
#include "engine/render/SceneDrawList.h"

namespace engine {

namespace {

// Scene colours are picked as they show on screen; light adds up in linear terms.
Vec3 linear(Color c) { return Vec3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)); }

// The lit shader's tone curve and gamma, so the effects sit in the picture as its surfaces do.
Vec3 shown(Vec3 color) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    const float x = std::max(color[i], 0.0f);
    const float grow = 1.0f + x * (1.0f + x * (0.5f + x / 6.0f));
    const float root = std::sqrt(1.0f - 1.0f / grow);
    out[i] = (0.818f * root + 0.182f * std::sqrt(root)) * 0.95f;
  }
  return out;
}

// How much of a light reaches a point (the lit shader's falloff, without shadows); facing,
// when not zero, is the surface's normal, else the point takes light from every side.
float reachOf(const LightData& light, Vec3 point, Vec3 facing) {
  Vec3 toLight = -light.direction;
  float reach = 1.0f;
  if (light.type != LightType::Directional) {
    const Vec3 apart = light.position - point;
    const float d = glm::length(apart);
    toLight = apart / std::max(d, 1e-4f);
    const float r = d / light.range;
    const float window = std::clamp(1.0f - r * r, 0.0f, 1.0f);
    reach = window * window / (1.0f + 0.02f * d * d);
    if (light.type == LightType::Spot) {
      const float along = glm::dot(-toLight, light.direction);
      const float t = std::clamp((along - light.outerCos) / std::max(light.innerCos - light.outerCos, 1e-4f), 0.0f, 1.0f);
      reach *= t * t * (3.0f - 2.0f * t);
    }
  }
  if (glm::dot(facing, facing) > 0.0f) reach *= std::max(glm::dot(facing, toLight), 0.0f);
  return reach;
}

// ambient is the scene's, already linear.
Vec3 lightAt(const SceneDrawList& scene, Vec3 ambient, Vec3 point, Vec3 facing) {
  Vec3 light = ambient;
  for (const LightData& one : scene.lights()) light += one.color * reachOf(one, point, facing);
  return light;
}

// The colour to show for an albedo under some light, faded into the fog with distance.
Color finish(const SceneDrawList& scene, Vec3 albedo, Vec3 light, float alpha, Vec3 point) {
  const Vec3 lit = shown(albedo * light);
  const float span = std::max(scene.fogEnd() - scene.fogStart(), 1e-3f);
  const float fog = std::clamp((glm::length(point - scene.eye()) - scene.fogStart()) / span, 0.0f, 1.0f);
  const Color f = scene.fogColor();
  const Vec3 out = glm::mix(lit, Vec3(f.r, f.g, f.b), fog);
  return Color{out.x, out.y, out.z, alpha * (1.0f - fog)};
}

// Two unit vectors across a surface facing normal.
void basisOf(Vec3 normal, Vec3& u, Vec3& v) {
  const Vec3 helper = std::abs(normal.y) < 0.9f ? kWorldUp : kRight;
  u = glm::normalize(glm::cross(helper, normal));
  v = glm::cross(normal, u);
}

}  // namespace

void EffectsDrawList::build(const World& world, const SceneDrawList& scene, float density) {
  vertices_.clear();
  decalVertices_ = rainStreaks_ = dustMotes_ = glows_ = 0;
  if (!scene.hasCamera()) return;
  density = std::clamp(density, 0.0f, 1.0f);
  addDecals(world, scene);
  decalVertices_ = vertices_.size();
  addRain(world, scene, density);
  addDust(world, scene, density);
  addGlows(world, scene);
}

void EffectsDrawList::quad(Vec3 centre, Vec3 across, Vec3 along, Color color, float cover) {
  const EffectVertex a{centre - across - along, {-1.0f, -1.0f}, color, cover};
  const EffectVertex b{centre + across - along, {1.0f, -1.0f}, color, cover};
  const EffectVertex c{centre + across + along, {1.0f, 1.0f}, color, cover};
  const EffectVertex d{centre - across + along, {-1.0f, 1.0f}, color, cover};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void EffectsDrawList::addDecals(const World& world, const SceneDrawList& scene) {
  const Decals* decals = world.findSystem<Decals>();
  if (decals == nullptr) return;
  Vec4 planes[6];
  frustumPlanes(scene.projection() * scene.view(), planes);
  constexpr int kRim = 12;
  const Vec3 ambient = linear(scene.ambient());
  for (const Decals::Decal* decal : decals->inOrder()) {
    const Object* on = decal->on.get();
    if (on == nullptr || !on->activeInHierarchy()) continue;
    if (!sphereInFrustum(planes, decal->position, decal->radius * 1.8f)) continue;
    Vec3 u;
    Vec3 v;
    basisOf(decal->normal, u, v);
    // A hair off the surface, so the depth test keeps it in front.
    const Vec3 centre = decal->position + decal->normal * 0.01f;
    const Color color =
        finish(scene, linear(decal->color), lightAt(scene, ambient, centre, decal->normal), decal->color.a, centre);
    // A ragged splat: a fan whose rim wanders in and out, and a few drops thrown around it.
    const auto fan = [&](Vec3 middle, float radius, int corners, std::uint32_t salt) {
      Vec3 previous{0.0f};
      Vec3 first{0.0f};
      for (int k = 0; k <= corners; ++k) {
        const int corner = k % corners;
        const float angle = 6.2831853f * static_cast<float>(corner) / static_cast<float>(corners);
        const float ragged = 0.7f + 0.45f * effectHash(decal->seed, salt + static_cast<std::uint32_t>(corner));
        const Vec3 rim = middle + (u * std::cos(angle) + v * std::sin(angle)) * radius * ragged;
        if (k == 0) first = rim;
        if (k > 0) {
          vertices_.push_back({middle, {0.0f, 0.0f}, color});
          vertices_.push_back({previous, {std::cos(angle - 6.2831853f / corners), std::sin(angle - 6.2831853f / corners)}, color});
          vertices_.push_back({k == corners ? first : rim, {std::cos(angle), std::sin(angle)}, color});
        }
        previous = rim;
      }
    };
    fan(centre, decal->radius, kRim, 100);
    for (std::uint32_t drop = 0; drop < 3; ++drop) {
      const float angle = 6.2831853f * effectHash(decal->seed, 200 + drop);
      const float out = decal->radius * (1.1f + 0.6f * effectHash(decal->seed, 210 + drop));
      fan(centre + (u * std::cos(angle) + v * std::sin(angle)) * out,
          decal->radius * (0.1f + 0.12f * effectHash(decal->seed, 220 + drop)), 6, 300 + drop * 10);
    }
  }
}

void EffectsDrawList::addRain(const World& world, const SceneDrawList& scene, float density) {
  const auto rains = world.findComponents<Rain>();
  if (rains.empty()) return;
  Vec4 planes[6];
  frustumPlanes(scene.projection() * scene.view(), planes);
  const double now = world.time().time();
  const Vec3 eye = scene.eye();
  // Water scatters what light there is: the ambient counts three times over.
  const Vec3 ambient = linear(scene.ambient()) * 3.0f;
  for (const Rain* rain : rains) {
    if (!rain->enabled()) continue;
    const int drops = static_cast<int>(std::lround(static_cast<float>(rain->drops()) * density));
    const Color tint = rain->color();
    const Vec3 albedo = linear(tint);
    for (int i = 0; i < drops; ++i) {
      const Rain::Streak streak = rain->streak(i, now, eye);
      const Vec3 middle = streak.bottom - streak.fall * (rain->length() * 0.5f);
      if (!sphereInFrustum(planes, middle, rain->length())) continue;
      const Vec3 toEye = eye - middle;
      const float distance = glm::length(toEye);
      if (distance < 0.5f) continue;
      Vec3 across = glm::cross(streak.fall, toEye / distance);
      const float acrossLength = glm::length(across);
      if (acrossLength < 1e-3f) continue;
      // Far streaks would thin below a pixel and flicker: they widen with distance instead,
      // and fade to keep the same weight.
      const float widen = std::max(1.0f, distance / 8.0f);
      across *= rain->width() * widen / acrossLength;
      const Vec3 light = lightAt(scene, ambient, middle, Vec3(0.0f));
      // One passing the lens would be a bar across the view: the near ones fade out.
      const float near = std::clamp((distance - 0.5f) / 1.5f, 0.0f, 1.0f);
      const Color color = finish(scene, albedo, light, tint.a * near / widen, middle);
      if (color.a < 0.01f) continue;
      quad(middle, across, streak.fall * (rain->length() * 0.5f), color);
      ++rainStreaks_;
    }
  }
}

void EffectsDrawList::addDust(const World& world, const SceneDrawList& scene, float density) {
  const auto clouds = world.findComponents<DustMotes>();
  if (clouds.empty()) return;
  Vec4 planes[6];
  frustumPlanes(scene.projection() * scene.view(), planes);
  const double now = world.time().time();
  const Vec3 eye = scene.eye();
  const Mat4& view = scene.view();
  const Vec3 right{view[0][0], view[1][0], view[2][0]};
  const Vec3 up{view[0][1], view[1][1], view[2][1]};
  for (const DustMotes* dust : clouds) {
    if (!dust->enabled()) continue;
    const Light* light = dust->object().getComponent<Light>();
    if (light == nullptr || !light->enabled() || light->type() != LightType::Spot || light->intensity() <= 0.0f) {
      continue;
    }
    LightData beam;
    beam.type = LightType::Spot;
    beam.position = dust->transform().position();
    beam.direction = dust->transform().forward();
    const Color c = light->color();
    beam.color = Vec3(c.r, c.g, c.b) * light->intensity();
    beam.range = light->range();
    beam.innerCos = light->spotInnerCos();
    beam.outerCos = light->spotOuterCos();
    const int motes = static_cast<int>(std::lround(static_cast<float>(dust->motes()) * density));
    const Color tint = dust->color();
    const Vec3 albedo = linear(tint);
    const float half = dust->size() * 0.5f;
    for (int i = 0; i < motes; ++i) {
      const Vec3 at = dust->place(i, now, beam.position, beam.direction);
      const float reach = reachOf(beam, at, Vec3(0.0f));
      if (reach < 0.02f) continue;
      const float distance = glm::length(at - eye);
      // Right at the lens a mote would be a blur filling the view.
      if (distance < 0.25f || !sphereInFrustum(planes, at, half)) continue;
      // Motes glint: each catches the light at its own moments.
      const float glint = 0.6f + 0.4f * std::sin(static_cast<float>(std::fmod(now, 3600.0)) * (1.0f + 2.0f * effectHash(static_cast<std::uint32_t>(i), 30)) +
                                                 6.2831853f * effectHash(static_cast<std::uint32_t>(i), 31));
      const float alpha = tint.a * std::min(reach * glint * 1.5f, 1.0f);
      quad(at, right * half, up * half, finish(scene, albedo, beam.color * reach, alpha, at));
      ++dustMotes_;
    }
  }
}

void EffectsDrawList::addGlows(const World& world, const SceneDrawList& scene) {
  const auto glows = world.findComponents<Glow>();
  if (glows.empty()) return;
  Vec4 planes[6];
  frustumPlanes(scene.projection() * scene.view(), planes);
  const Mat4& view = scene.view();
  const Vec3 right{view[0][0], view[1][0], view[2][0]};
  const Vec3 up{view[0][1], view[1][1], view[2][1]};
  const auto moment = static_cast<std::uint32_t>(std::fmod(world.time().time(), 3600.0) * 60.0);
  const float span = std::max(scene.fogEnd() - scene.fogStart(), 1e-3f);
  for (const Glow* glow : glows) {
    if (!glow->enabled()) continue;
    const Vec3 at = glow->transform().position();
    const float half = glow->size() * 0.5f;
    if (!sphereInFrustum(planes, at, half)) continue;
    // Its own light: no lighting, only the fog between it and the eye takes it away.
    const float fog = std::clamp((glm::length(at - scene.eye()) - scene.fogStart()) / span, 0.0f, 1.0f);
    Color color = glow->color();
    color.a *= 1.0f - fog;
    if (color.a < 0.01f) continue;
    quad(at, right * (half / 3.0f), up * (half / 3.0f), color, 0.0f);
    const int rays = glow->rays();
    const float turn = 3.14159265f * effectHash(moment, 40);
    for (int ray = 0; ray < rays; ++ray) {
      const float angle = turn + 3.14159265f * static_cast<float>(ray) / static_cast<float>(rays);
      const Vec3 along = right * std::cos(angle) + up * std::sin(angle);
      const Vec3 across = glm::cross(along, glm::cross(right, up));
      quad(at, across * (half * 0.08f), along * half, color, 0.0f);
    }
    ++glows_;
  }
}

}  // namespace engine
