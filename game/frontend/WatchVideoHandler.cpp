/*
 * Registers three object references by name for the scene and adds no behaviour of its own.
 */
#include "game/frontend/WatchVideoHandler.h"

namespace game {

void WatchVideoHandler::describe(engine::TypeBuilder<WatchVideoHandler>& type) {
  type.field("WatchVideoBtn", &WatchVideoHandler::WatchVideoBtn)
      .field("NoThanksBtn", &WatchVideoHandler::NoThanksBtn)
      .field("WatchVideoPannel", &WatchVideoHandler::WatchVideoPannel);
}

}  // namespace game
