#include "shared/date_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using shared::DateText;

TEST(DateText, ReadsBothFormsAndWritesSixDigitsOnlyInTheNineteenHundreds) {
  struct Case {
    const char* text;
    std::optional<DateText> date;  // empty: no real date of 1900 to 2099
    const char* stored;
  } cases[] = {
      {"910312", DateText{1991, 3, 12}, "910312"},
      {"19910312", DateText{1991, 3, 12}, "910312"},
      {"20270105", DateText{2027, 1, 5}, "20270105"},
      {"000101", DateText{1900, 1, 1}, "000101"},
      {"20991231", DateText{2099, 12, 31}, "20991231"},
      {"20000229", DateText{2000, 2, 29}, "20000229"},  // 2000 is a leap year
      {"20960229", DateText{2096, 2, 29}, "20960229"},
      {"000229", std::nullopt, ""},  // 1900 is not
      {"20010229", std::nullopt, ""},
      {"18991231", std::nullopt, ""},
      {"21000101", std::nullopt, ""},
      {"2027015", std::nullopt, ""},
      {"020270105", std::nullopt, ""},
      {"911301", std::nullopt, ""},
      {"2027O105", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateText::parse(c.text), c.date) << c.text;
    if (c.date) {
      EXPECT_EQ(c.date->text(), c.stored) << c.text;
    }
  }
}

TEST(DateText, StepsAndComparesAsValuesAcrossTheTwoForms) {
  struct Case {
    const char* date;
    const char* next;
  } cases[] = {
      {"991231", "20000101"},   {"20000228", "20000229"}, {"20000229", "20000301"},
      {"20960228", "20960229"}, {"000228", "000301"},     {"20271231", "20280101"},
      {"20991231", ""},         {"damaged", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shared::next_date_text(c.date), c.next) << c.date;

  EXPECT_LT(*DateText::parse("991231"), *DateText::parse("20000101"));
  EXPECT_EQ(*DateText::parse("19991231"), *DateText::parse("991231"));
  // Stored texts of both forms, and the sentinels before and after every date.
  const char* ascending[] = {"000000",   "000101",   "910312", "19910313", "991231",
                             "20000101", "20991231", "991299", "999999"};
  for (std::size_t i = 1; i < std::size(ascending); ++i)
    EXPECT_LE(shared::date_order(ascending[i - 1]), shared::date_order(ascending[i]))
        << ascending[i];
  EXPECT_EQ(shared::date_order("991299"), shared::date_order("999999"));
  EXPECT_EQ(shared::weekday(shared::day_number(2027, 1, 1)), 6);  // a Friday
  EXPECT_EQ(shared::weekday(shared::day_number(2000, 1, 1)), 7);  // a Saturday
  EXPECT_EQ(shared::days_in_year(2000), 366);
  EXPECT_EQ(shared::days_in_year(2096), 366);
}

TEST(UseMonth, ReadsTheFirstMonthOfUseInBothForms) {
  struct Case {
    const char* tag;  // the value of I( up to its ")"
    std::optional<shared::UseMonth> month;
    const char* stored;
  } cases[] = {
      {"9201", shared::UseMonth{1992, 1}, "9201"},
      {"199201", shared::UseMonth{1992, 1}, "9201"},
      {"202701", shared::UseMonth{2027, 1}, "202701"},
      {"9201x", shared::UseMonth{1992, 1}, "9201"},  // records have always been read by four
      {"209913", std::nullopt, ""},
      {"210001", std::nullopt, ""},
      {"189912", std::nullopt, ""},
      {"9213", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shared::UseMonth::from_tag(c.tag), c.month) << c.tag;
    if (c.month) {
      EXPECT_EQ(c.month->text(), c.stored) << c.tag;
    }
  }
}

}  // namespace
