#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine {

class Object;
class World;

// The look of the local networks' advertisements, built from engine/ui widgets so that the
// renderer draws them like any interface and the headless driver can click them. Both kinds
// survive scene changes: an ad asked for just before a scene change stays up across it.
struct AdCardLayout {
  std::string subtitle;
  // Called when the Close button is clicked.
  std::function<void()> onClose;
  // When set, the card has a Quit button that calls it (the exit advertisement).
  std::function<void()> onQuit;
  int sortOrder = 0;
};

// A full-screen card "AdCard": a dark panel that catches every press under it, the title
// "Advertisement", the subtitle, a Close button at the top right and, for the exit
// advertisement, a Quit button at the bottom.
Object& buildAdCard(World& world, const AdCardLayout& layout);

// A strip "AdBanner" across the top or bottom of the screen with the text "Advertisement";
// a press on it calls onClick. height is in the banner's density-independent pixels.
Object& buildAdBanner(World& world, BannerSize size, BannerPosition position, int sortOrder,
                      std::function<void()> onClick);

}  // namespace engine
