/*
 * Runs the easing curves at chosen progress values: both ends and the name round trip for all of
 * them, then known points, overshoots and out-of-range progress for a few.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndKnowsItsName) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(easeName(ease)));
    // The exponential curves miss their flat end by 2^-10.
    EXPECT_NEAR(evaluateEase(ease, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(evaluateEase(ease, 1.0f), 1.0f, 1e-3f);
    EXPECT_EQ(easeFromName(easeName(ease)), ease);
  }
  // An unmatched name gives an empty optional, not a fallback curve.
  EXPECT_EQ(easeFromName("quadOut"), std::nullopt);
}

TEST(Ease, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand: QuadOut at 0.5 is 1 - 0.5² = 0.75, and QuadInOut at 0.75 is 1 - 2 × 0.25² =
  // 0.875. At 1 / 2.75 the first bounce arc touches the end value.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::QuadIn, 0.5f, 0.25f},      {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::QuadInOut, 0.25f, 0.125f}, {Ease::QuadInOut, 0.75f, 0.875f}, {Ease::BounceOut, 1.0f / 2.75f, 1.0f},
      {Ease::BounceInOut, 0.5f, 0.5f},  {Ease::BackIn, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f);
  }
  // Back overshoots the end value and Elastic springs past it before settling.
  EXPECT_GT(evaluateEase(Ease::BackOut, 0.6f), 1.0f);
  EXPECT_GT(evaluateEase(Ease::ElasticOut, 0.1f), 1.0f);
  EXPECT_LT(evaluateEase(Ease::BackIn, 0.2f), 0.0f);
}

TEST(Ease, ProgressOutsideTheTweenIsClamped) {
  EXPECT_FLOAT_EQ(evaluateEase(Ease::QuadOut, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(evaluateEase(Ease::QuadOut, -1.0f), 0.0f);
  // Comparisons with NaN are false, so a plain clamp may let it through; it has to count as no
  // progress.
  EXPECT_FLOAT_EQ(evaluateEase(Ease::Linear, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace engine
