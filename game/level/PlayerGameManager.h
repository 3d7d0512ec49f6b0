#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

struct LevelSetting;

// On the player: counts the objects grabbed, watches the trigger volumes the player walks
// into and applies the chosen level's completion rule (LevelRules), reporting the end of the
// level to the screen manager's events.
//
//   any level     entering a volume tagged "Finish" completes it 2 s later;
//   "openButton"  a grab, then the open button inside an "OpenAbleObject" volume (ObjectGrabed);
//   "lastObject"  the last grab completes it 2 s later;
//   "itemButton"  the last grab readies the item button (ObjectGrabed);
//   "fight"       the last grab shows the fire button; the story zombie's death ends the level
//                 (a story zombie that fell before the last grab: the last grab, 5 s later).
// The story's table gives level 1 the open button, 2 to 4 the last object, 5 the item button
// and 6 to 10 the fight; the open-button volumes are watched on levels 1 and 2.
class PlayerGameManager : public engine::Behaviour {
 public:
  // The latest controller created.
  inline static engine::Ref<PlayerGameManager> instance;

  bool GrabCheck = false;
  bool dropItem = false;
  // What the open or item button needs has been grabbed.
  bool grabed = false;
  // Objects still to grab; may go below 0 when more is grabbed than the level counts.
  int objectstoGrab = 0;
  engine::Ref<engine::Object> GrabButton;
  // The direction arrow's object, hidden once nothing is left to grab.
  engine::Ref<engine::Object> arrow;
  // The teaser level keeps the scene's objectstoGrab instead of the level's object count.
  bool teaserMode = false;
  engine::Ref<engine::Text> totalbeans;
  // The level has been won, or is about to be: later completion rules do nothing. Only
  // ever goes from false to true; enemies read and set it too.
  bool levelCompleteCheck = false;
  bool collisionCheck = false;
  engine::Ref<engine::Object> itemtoGrab;
  // The openable object whose volume the player stands in.
  engine::Ref<engine::Object> OpenAbleObject;

  // The kit's completed use of a "Usable" object (or of nothing), before its own pick-up.
  void GrabButtonPressed(engine::Object* obj);
  // Raises the level-completed event. Called by name after a completion rule's delay.
  void LeveComplete();
  // Raises the level-failed event and empties totalbeans.
  void GameOver();
  // The story zombie has been killed. A fight level's fight begins with its last grab: a kill
  // before it is kept, and that grab completes the level instead. True when the kill itself
  // ends the level (the zombie completes it 5 s later).
  bool storyZombieKilled();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<PlayerGameManager>& type);

 protected:
  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Object& other) override;
  void onTriggerExit(engine::Object& other) override;

 private:
  static constexpr float kFinishDelaySeconds = 2.0f;
  static constexpr float kLastGrabDelaySeconds = 2.0f;
  // From the last grab of a fight level whose story zombie has already fallen.
  static constexpr float kFightWonDelaySeconds = 5.0f;

  void completeAfter(float seconds);
  void showOpenButton(bool shown);

  bool storyZombieDown_ = false;
};

}  // namespace game
