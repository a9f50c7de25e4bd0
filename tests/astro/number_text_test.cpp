#include "astro/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(NumberText, ShortestTextWithSignColumnAndTrailingBlank) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {astro::number_text(12.5f), " 12.5 "}, {astro::number_text(-3.25f), "-3.25 "},
      {astro::number_text(0.1f), " 0.1 "},   {astro::number_text(1.0f / 3), " 0.33333334 "},
      {astro::number_text(0.0f), " 0 "},     {astro::number_text(-295.79657f), "-295.79657 "},
      {astro::number_text(0.1), " 0.1 "},    {astro::number_text(6.692256127), " 6.692256127 "},
      {astro::number_text(93), " 93 "},      {astro::number_text(-1), "-1 "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(NumberText, ReadsBackToTheSameValue) {
  for (float value = -360; value < 360; value += 0.7371f) {
    EXPECT_EQ(std::stof(astro::number_text(value)), value) << value;
    const double wide = value * 1.000000123456789;
    EXPECT_EQ(std::stod(astro::number_text(wide)), wide) << wide;
  }
}

}  // namespace
