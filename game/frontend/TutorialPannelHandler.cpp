/*
 * Pages through a tutorial by switching children of TutorialScreens on and off, with TutorialCheck
 * as the state the three buttons share. The button handlers go through showPage, which goes
 * through page, so the bounds check sits in one place. Closing scales the frame to 0 before the
 * panel is hidden, and onEnable undoes that scale for the next opening.
 */
#include "game/frontend/TutorialPannelHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/SceneFlow.h"

namespace game {

namespace {
// The tutorial has five pages; the last one is index 4.
constexpr int kLastPage = 4;
}  // namespace

// Gives nullptr for an index outside the children, which showPage turns into doing nothing, so the
// button handlers need no range check.
engine::Object* TutorialPannelHandler::page(int index) const {
  if (!TutorialScreens || index < 0 || index >= pageCount()) return nullptr;
  return TutorialScreens->children()[static_cast<std::size_t>(index)];
}

int TutorialPannelHandler::pageCount() const {
  return TutorialScreens ? static_cast<int>(TutorialScreens->children().size()) : 0;
}

void TutorialPannelHandler::showPage(int index, bool shown) const {
  if (engine::Object* found = page(index)) found->setActive(shown);
}

void TutorialPannelHandler::onEnable() {
  if (!TutorialScreens || TutorialScreens->parent() == nullptr) return;
  engine::Object& frame = *TutorialScreens->parent();
  // A close may still be shrinking the frame when the panel is enabled again; its tween has to go
  // before the scale is reset, or it would go on changing it.
  world().system<engine::Tweens>().killTweensOf(frame);
  frame.transform().setLocalScale(engine::Vec3(1.0f));
}

void TutorialPannelHandler::TutorialScreenRightBtnClick() {
  engine::Log& log = world().log();
  // Pages 0 to 3 move on by one; page 4 takes the other branch and wraps to page 0.
  if (TutorialCheck <= kLastPage - 1) {
    showPage(TutorialCheck, false);
    showPage(TutorialCheck + 1, true);
    ++TutorialCheck;
    log.info("game", "Tutorial check if condition" + std::to_string(TutorialCheck));
  } else {
    log.info("game", "ksdgfjksdfgsjkfgk");
    TutorialCheck = 0;
    showPage(0, true);
    showPage(pageCount() - 1, false);
  }
  log.info("game", std::to_string(TutorialCheck));
}

void TutorialPannelHandler::TutorialScreenLeftBtnClick() {
  // Back one page, from the first page round to the last: the pages stay within 0 to 4.
  const int previous = TutorialCheck > 0 ? TutorialCheck - 1 : kLastPage;
  showPage(TutorialCheck, false);
  showPage(previous, true);
  TutorialCheck = previous;
  world().log().info("game", "Tutorial check if condition" + std::to_string(TutorialCheck));
}

void TutorialPannelHandler::TutorialCloseBtnClick() {
  TutorialCheck = 0;
  // The pages are reset before the animation starts, so page 0 is what shrinks away and what the
  // next opening finds.
  for (int index = 0; index < pageCount(); ++index) showPage(index, false);
  showPage(0, true);
  // With no frame to shrink there is no tween end to wait for, so the panel is hidden at once.
  if (!TutorialScreens || TutorialScreens->parent() == nullptr) {
    flow::setShown(TutorialPannel, false);
    return;
  }
  // The callback holds its own copy of the reference instead of this, so it does not reach into
  // the handler when the tween ends.
  engine::Ref<engine::Object> panel = TutorialPannel;
  world()
      .system<engine::Tweens>()
      .scale(*TutorialScreens->parent(), 0.0f, 0.35f)
      .setEase(engine::Ease::BackOut)
      .setTimeStream(engine::TimeStream::Game)
      .onComplete([panel] { flow::setShown(panel, false); });
}

void TutorialPannelHandler::describe(engine::TypeBuilder<TutorialPannelHandler>& type) {
  type.field("TutorialPannel", &TutorialPannelHandler::TutorialPannel)
      .field("TutorialScreens", &TutorialPannelHandler::TutorialScreens)
      .method("TutorialScreenRightBtnClick", &TutorialPannelHandler::TutorialScreenRightBtnClick)
      .method("TutorialScreenLeftBtnClick", &TutorialPannelHandler::TutorialScreenLeftBtnClick)
      .method("TutorialCloseBtnClick", &TutorialPannelHandler::TutorialCloseBtnClick);
}

}  // namespace game
