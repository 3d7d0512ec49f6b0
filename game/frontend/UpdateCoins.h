#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// A coin counter: before its first frame it shows the stored balance ("score", 0 when
// missing) as plain digits. It does not follow the balance by itself; a purchase in the
// shop calls Refresh.
//
// Scene file ("UpdateCoins"): coinText.
class UpdateCoins : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coinText;
  int score = 0;

  // Reads the balance again and shows it.
  void Refresh();

  static void describe(engine::TypeBuilder<UpdateCoins>& type);

 protected:
  void start() override { Refresh(); }
};

}  // namespace game
