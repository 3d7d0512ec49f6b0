#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Pages through the tutorial: TutorialScreens' children are the pages, in order (five are
// expected, 0 to 4), and TutorialCheck is the page shown. The right button moves on and
// wraps from the last page to the first; the left button moves back and wraps from the
// first to the last; the close button puts the tutorial back on page 0 and shrinks its
// frame (the parent of TutorialScreens) away before hiding the panel.
//
// The handler sits on the panel: each time the panel is shown the frame is back at its
// full size, so the tutorial opens again after a close.
//
// Scene file ("TutorialPannelHandler"): TutorialPannel, TutorialScreens.
class TutorialPannelHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> TutorialPannel;
  engine::Ref<engine::Object> TutorialScreens;
  int TutorialCheck = 0;

  void TutorialScreenRightBtnClick();
  void TutorialScreenLeftBtnClick();
  void TutorialCloseBtnClick();

  static void describe(engine::TypeBuilder<TutorialPannelHandler>& type);

 protected:
  void onEnable() override;

 private:
  [[nodiscard]] engine::Object* page(int index) const;
  [[nodiscard]] int pageCount() const;
  void showPage(int index, bool shown) const;
};

}  // namespace game
