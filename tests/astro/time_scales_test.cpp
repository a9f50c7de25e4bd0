#include <gtest/gtest.h>

#include "astro/astronomy.h"

TEST(Smoke, Builds) { EXPECT_EQ(astro::next_date("911231"), "920101"); }
