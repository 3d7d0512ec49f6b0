/*
 * Turns the advertising enums into fixed lower-case phrases, as views of string literals that stay
 * valid for the whole run.
 */
#include "engine/ads/AdTypes.h"

namespace engine {

std::string_view toString(AdRole role) {
  switch (role) {
    case AdRole::Banner:
      return "banner network";
    case AdRole::Interstitial:
      return "interstitial network";
    case AdRole::Video:
      return "video network";
    case AdRole::Splash:
      return "splash service";
  }
  // Reached only by a value outside the enumerators; with no default label, compilers can warn
  // when a new one lacks a case.
  return "?";
}

std::string_view toString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded video";
  }
  return "?";
}

std::string_view toString(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      return "finished";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Failed:
      return "failed";
  }
  return "?";
}

}  // namespace engine
