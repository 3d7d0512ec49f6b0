#include "tests/bots/driver/Bot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/actors/PursuingZombie.h"

namespace bots {

namespace {

// Where a grab is tried from, and the closer spot when the first does not work out.
constexpr float kGrabStand = 1.2f;
constexpr float kGrabCloser = 0.6f;
constexpr int kAimFrames = 90;
// The use ray's reach, and a shot's.
constexpr float kUseReach = 3.0f;
constexpr float kShotReach = 100.0f;
// A zombie this close and in sight is shot from where the bot stands.
constexpr float kShootingRange = 14.0f;
// Degrees off the target within which the trigger is pulled.
constexpr float kAimTolerance = 1.0f;
// Waiting in an open-button volume for the button.
constexpr int kButtonWaitFrames = 300;
// Metres in front of a zombie to stand in its way.
constexpr float kInTheWay = 5.0f;
constexpr double kSettleSeconds = 0.5;
// A zombie running at the bot from closer than this is shot, whatever the goal.
constexpr float kSelfDefence = 10.0f;

bool partOf(const engine::Object* hit, const engine::Object& whole) {
  for (const engine::Object* at = hit; at != nullptr; at = at->parent()) {
    if (at == &whole) return true;
  }
  return false;
}

const game::PursuingZombie* huntingZombie(const engine::Object* object) {
  if (object == nullptr) return nullptr;
  const auto* zombie = object->getComponent<game::PursuingZombie>();
  return zombie != nullptr && zombie->enabled() && object->activeInHierarchy() ? zombie : nullptr;
}

}  // namespace

Bot::Bot(engine::World& world, float frameSeconds, Planner planner)
    : view_(world), controls_(world.input(), frameSeconds), frameSeconds_(frameSeconds), planner_(std::move(planner)) {}

void Bot::beforeFrame() {
  if (!view_.alive() || view_.world().time().timeScale() <= 0.0f) {
    controls_.letGo();
    return;
  }
  // A player takes in the level for a moment before setting out; the level sets itself up
  // meanwhile.
  const double now = view_.world().time().time();
  if (now < kSettleSeconds) {
    // Use shows the whole objective, and Use again closes its panel.
    if (closingPresses_ < 2 && now >= kSettleSeconds * (closingPresses_ + 1) / 3.0) {
      controls_.press(engine::buttons::kUse);
      ++closingPresses_;
    }
    return;
  }
  if (!goal_ && !planDone_) {
    goal_ = planner_(view_);
    planDone_ = !goal_;
    goalFrames_ = 0;
    phaseFrames_ = 0;
    arrived_ = false;
    pressed_ = false;
    attempts_ = 0;
  }
  if (!goal_) {
    controls_.letGo();
    return;
  }
  ++goalFrames_;
  ++phaseFrames_;
  if (defendItself()) return;
  if (pursue(*goal_)) {
    route_.push_back({goal_->label, view_.world().time().time(), view_.feet(), view_.battery()});
    controls_.release(engine::buttons::kFire1);
    steering_.stop(controls_);
    goal_.reset();
  }
}

void Bot::afterFrame() { controls_.endFrame(); }

bool Bot::pursue(BotGoal& goal) {
  switch (goal.kind) {
    case BotGoal::Kind::Grab: return grab(goal);
    case BotGoal::Kind::PressButton: return pressButton(goal);
    case BotGoal::Kind::Shoot: return shoot(goal);
    case BotGoal::Kind::Reach: return steering_.walkTo(view_, controls_, goal.point, 0.4f);
    case BotGoal::Kind::StandInTheWay: return standInTheWay(goal);
    case BotGoal::Kind::HoldGround: holdGround(); return false;
    case BotGoal::Kind::Wait:
      steering_.stop(controls_);
      return goalFrames_ * frameSeconds_ >= goal.seconds;
  }
  return true;
}

bool Bot::grab(BotGoal& goal) {
  if (!goal.object || goal.object->isDestroyPending() || !goal.object->activeInHierarchy()) return true;
  const engine::Vec3 item = goal.object->transform().position();
  if (!arrived_) {
    // First from a step away; if the use ray finds nothing from there, from closer in.
    arrived_ = steering_.walkTo(view_, controls_, item, attempts_ == 0 ? kGrabStand : kGrabCloser);
    if (arrived_) phaseFrames_ = 0;
    return false;
  }
  steering_.stop(controls_);
  const float off = steering_.face(view_, controls_, item);
  if (off < 2.0f && view_.grabButtonShown() && partOf(view_.underCrosshair(kUseReach), *goal.object)) {
    controls_.press(engine::buttons::kUse);
  } else if (phaseFrames_ > kAimFrames) {
    arrived_ = false;
    phaseFrames_ = 0;
    ++attempts_;
  }
  return false;
}

bool Bot::pressButton(BotGoal& goal) {
  if (pressed_ && !view_.actionButtonShown()) return true;
  if (!arrived_) {
    arrived_ = steering_.walkTo(view_, controls_, goal.point, 0.5f);
    if (arrived_) phaseFrames_ = 0;
    return false;
  }
  steering_.stop(controls_);
  // Looking up and away from the ground, so the use ray rests on nothing to grab.
  steering_.turnTo(view_, controls_, goal.point + engine::Vec3(0.0f, 0.0f, -10.0f), 10.0f);
  if (view_.actionButtonShown() && !pressed_) {
    controls_.press(engine::buttons::kUse);
    pressed_ = true;
  }
  return !pressed_ && phaseFrames_ > kButtonWaitFrames;
}

bool Bot::fireAt(engine::Object& zombie) {
  const auto* hunted = huntingZombie(&zombie);
  if (hunted == nullptr) return false;
  const engine::Vec3 chest = BotView::chest(*hunted);
  const engine::Vec3 eye = view_.eye();
  if (glm::distance(eye, chest) > kShootingRange || !view_.clearLine(eye, chest, &zombie)) return false;
  steering_.stop(controls_);
  const float off = steering_.face(view_, controls_, chest);
  if (off < kAimTolerance && partOf(view_.underCrosshair(kShotReach), zombie)) {
    controls_.hold(engine::buttons::kFire1);
  } else {
    controls_.release(engine::buttons::kFire1);
  }
  return true;
}

bool Bot::defendItself() {
  if (goal_->kind == BotGoal::Kind::StandInTheWay) return false;
  for (game::PursuingZombie* zombie : view_.zombies()) {
    const bool closingIn = zombie->running && glm::distance(zombie->object().transform().position(), view_.feet()) <
                                                  kSelfDefence;
    if (closingIn && fireAt(zombie->object())) return true;
  }
  return false;
}

bool Bot::shoot(BotGoal& goal) {
  if (!goal.object || huntingZombie(goal.object.get()) == nullptr) return true;
  if (fireAt(*goal.object)) return false;
  controls_.release(engine::buttons::kFire1);
  steering_.walkTo(view_, controls_, goal.object->transform().position(), 2.0f);
  return false;
}

bool Bot::standInTheWay(BotGoal& goal) {
  if (!goal.object) return true;
  const engine::Transform& zombie = goal.object->transform();
  if (!arrived_) {
    // Where the zombie is heading, a few steps ahead of it, looked at again as it walks.
    if (phaseFrames_ % 60 == 1) {
      engine::Vec3 ahead = zombie.forward();
      ahead.y = 0.0f;
      ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : engine::kForward;
      spot_ = zombie.position() + ahead * kInTheWay;
    }
    arrived_ = steering_.walkTo(view_, controls_, spot_, 0.6f);
    return false;
  }
  steering_.stop(controls_);
  steering_.face(view_, controls_, zombie.position() + engine::Vec3(0.0f, 1.5f, 0.0f));
  return false;
}

void Bot::holdGround() {
  steering_.stop(controls_);
  for (game::PursuingZombie* zombie : view_.zombies()) {
    if (fireAt(zombie->object())) return;
  }
  controls_.release(engine::buttons::kFire1);
  // Nothing in sight: keep an eye on the nearest.
  const auto zombies = view_.zombies();
  if (!zombies.empty()) steering_.face(view_, controls_, BotView::chest(*zombies.front()));
}

}  // namespace bots
