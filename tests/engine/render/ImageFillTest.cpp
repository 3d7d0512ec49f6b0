#include <gtest/gtest.h>

#include "engine/render/ImageFill.h"

namespace engine {
namespace {

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float area;
  Vec2 centroid;  // of the covered part, in the unit square with y up
};

// Centroids of the halves and quarters a fill of 0.5 (or 0.25) should cover.
constexpr Vec2 kLeftHalf{0.25f, 0.5f};
constexpr Vec2 kRightHalf{0.75f, 0.5f};
constexpr Vec2 kTopHalf{0.5f, 0.75f};
constexpr Vec2 kBottomHalf{0.5f, 0.25f};
constexpr Vec2 kWhole{0.5f, 0.5f};
constexpr float kThird = 1.0f / 3.0f;

const FillCase kCases[] = {
    {"simple ignores the amount", FillMethod::Simple, 0, true, 0.2f, 1.0f, kWhole},
    {"horizontal from the left, none", FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {0, 0}},
    {"horizontal from the left, half", FillMethod::Horizontal, 0, true, 0.5f, 0.5f, kLeftHalf},
    {"horizontal from the right, half", FillMethod::Horizontal, 1, true, 0.5f, 0.5f, kRightHalf},
    {"horizontal, full", FillMethod::Horizontal, 0, true, 1.0f, 1.0f, kWhole},
    {"vertical from the bottom, half", FillMethod::Vertical, 0, true, 0.5f, 0.5f, kBottomHalf},
    {"vertical from the top, half", FillMethod::Vertical, 1, true, 0.5f, 0.5f, kTopHalf},
    {"vertical from the bottom, none", FillMethod::Vertical, 0, false, 0.0f, 0.0f, {0, 0}},
    // From the bottom, clockwise on screen: the hand goes left, up, so the left half fills.
    {"radial 360 from the bottom clockwise, half", FillMethod::Radial360, 0, true, 0.5f, 0.5f, kLeftHalf},
    {"radial 360 from the bottom anticlockwise, half", FillMethod::Radial360, 0, false, 0.5f, 0.5f, kRightHalf},
    {"radial 360 from the top clockwise, half", FillMethod::Radial360, 2, true, 0.5f, 0.5f, kRightHalf},
    {"radial 360 from the right clockwise, half", FillMethod::Radial360, 1, true, 0.5f, 0.5f, kBottomHalf},
    {"radial 360 from the bottom clockwise, quarter", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},
    {"radial 360, none", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
    {"radial 360, full", FillMethod::Radial360, 3, false, 1.0f, 1.0f, kWhole},
    // About the bottom-left corner, clockwise starts from the top edge: the upper-left triangle.
    {"radial 90 bottom left clockwise, half", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {kThird, 2 * kThird}},
    {"radial 90 bottom left anticlockwise, half", FillMethod::Radial90, 0, false, 0.5f, 0.5f, {2 * kThird, kThird}},
    {"radial 90 top right clockwise, half", FillMethod::Radial90, 2, true, 0.5f, 0.5f, {2 * kThird, kThird}},
    {"radial 180 from the bottom clockwise, half", FillMethod::Radial180, 0, true, 0.5f, 0.5f, kLeftHalf},
    {"radial 180 from the left clockwise, half", FillMethod::Radial180, 1, true, 0.5f, 0.5f, kTopHalf},
    {"radial 180 from the top anticlockwise, half", FillMethod::Radial180, 2, false, 0.5f, 0.5f, kLeftHalf},
    {"radial 180, full", FillMethod::Radial180, 0, true, 1.0f, 1.0f, kWhole},
};

TEST(ImageFill, EachMethodCoversTheShareAndThePlaceItShould) {
  for (const FillCase& c : kCases) {
    const FillFan fan = fillFan(c.method, c.amount, c.origin, c.clockwise);
    EXPECT_NEAR(fan.area(), c.area, 1e-4f) << c.name;
    if (c.area > 0.0f) {
      EXPECT_NEAR(fan.centroid().x, c.centroid.x, 1e-3f) << c.name;
      EXPECT_NEAR(fan.centroid().y, c.centroid.y, 1e-3f) << c.name;
    } else {
      EXPECT_TRUE(fan.points.empty()) << c.name;
    }
    for (Vec2 point : fan.points) {
      EXPECT_TRUE(point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f) << c.name;
    }
  }
}

TEST(ImageFill, RadialAreaGrowsWithTheAmountAndFansFaceOneWay) {
  for (FillMethod method : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        float previous = 0.0f;
        for (int step = 1; step <= 20; ++step) {
          const float amount = static_cast<float>(step) / 20.0f;
          const FillFan fan = fillFan(method, amount, origin, clockwise);
          // A sweep about a corner or an edge's middle does not cover area evenly with the
          // angle, but it never shrinks; about the centre of a square it is exactly even at
          // each eighth.
          EXPECT_GE(fan.area(), previous - 1e-5f);
          previous = fan.area();
          for (std::size_t i = 1; i + 1 < fan.points.size(); ++i) {
            const Vec2 a = fan.points[i] - fan.points[0];
            const Vec2 b = fan.points[i + 1] - fan.points[0];
            EXPECT_GE(a.x * b.y - a.y * b.x, -1e-5f) << "a clockwise triangle would be culled";
          }
        }
        EXPECT_NEAR(previous, 1.0f, 1e-4f);
      }
    }
  }
  EXPECT_NEAR(fillFan(FillMethod::Radial360, 0.125f, 0, true).area(), 0.125f, 1e-4f);
}

TEST(ImageFill, AmountsOutsideTheRangeAreClamped) {
  EXPECT_TRUE(fillFan(FillMethod::Horizontal, -0.5f, 0, true).points.empty());
  EXPECT_NEAR(fillFan(FillMethod::Radial360, 3.0f, 0, true).area(), 1.0f, 1e-5f);
  EXPECT_TRUE(fillFan(FillMethod::Vertical, std::numeric_limits<float>::quiet_NaN(), 0, true).points.empty());
}

}  // namespace
}  // namespace engine
