#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// Sits on the parent of a piece of static scenery. Before its first frame it merges the
// meshes of its visible children (and its own) into one mesh per material, so the scenery
// draws with a few big meshes instead of many small ones, and switches the children's
// renderers off. With one material the merged mesh goes on this object itself; with more,
// each goes on a new child named "Combined mesh". It merges once; later changes to the
// children are not picked up.
class CombineChildren : public engine::Behaviour {
 public:
  // Build the merged meshes as triangle strips.
  bool generateTriangleStrips = true;

  static void describe(engine::TypeBuilder<CombineChildren>& type);

 protected:
  void start() override;
};

}  // namespace game
