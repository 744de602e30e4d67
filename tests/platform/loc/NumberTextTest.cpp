/*
 * Checks how floats become short decimal text and how such text is read back. Format writes at
 * most two decimals with a point, while TryParse and Parse accept a point or a comma. Case tables
 * fix the rounding and the refused spellings, a random run ties the two directions together, and
 * the last test repeats both under a comma locale.
 */
#include "platform/loc/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iostream>
#include <locale>
#include <random>

namespace sv {
namespace {

// Zeros that carry nothing are dropped on both sides of the point, and a value that rounds to zero
// or is not finite gives empty text. Rounding first goes to seven significant digits, so 16777215
// is written as 16777220 and 1.005f, stored slightly below 1.005, still rounds up to 1.01.
TEST(NumberTextTest, FormatsLikeTheTwoDecimalPattern) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.001f, ""},
      {12.5f, "12.5"},
      {-7.f, "-7"},
      {0.f, ""},
      {-0.f, ""},
      {-0.001f, ""},
      {0.004f, ""},
      {3.f, "3"},
      {0.5f, ".5"},
      {-0.5f, "-.5"},
      {-0.25f, "-.25"},
      {100.f, "100"},
      {10.1f, "10.1"},
      {123.456f, "123.46"},
      {359.99f, "359.99"},
      {-45.678f, "-45.68"},
      // midpoints of the 7-digit decimal value round away from zero
      {1.005f, "1.01"},
      {0.125f, ".13"},
      {-0.125f, "-.13"},
      {2.675f, "2.68"},
      {0.005f, ".01"},
      {-0.005f, "-.01"},
      {0.999f, "1"},
      {9.995f, "10"},
      {-99.999f, "-100"},
      {1e7f, "10000000"},
      {16777215.f, "16777220"},
      {NAN, ""},
      {INFINITY, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::Format(c.value), c.text) << c.value;
}

// A value too small for a float, 1e-60, reads as zero, but one too large, 1e39, is refused.
TEST(NumberTextTest, ReadsEitherSeparatorButNoGroups) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  } cases[] = {
      {"12,5", true, 12.5f}, {"12.5", true, 12.5f}, {".5", true, 0.5f},      {"-.5", true, -0.5f},
      {",25", true, 0.25f},  {"", true, 0.f},       {"  -7 \t", true, -7.f}, {"+2", true, 2.f},
      {"5.", true, 5.f},     {"1e3", true, 1000.f}, {"1,5E-1", true, 0.15f}, {"1e-60", true, 0.f},
      {"1,234.5", false, 0}, {"1.234,5", false, 0}, {"1.2.3", false, 0},     {"1 000", false, 0},
      {"abc", false, 0},     {"12a", false, 0},     {"-", false, 0},         {".", false, 0},
      {"1e", false, 0},      {"1e39", false, 0},    {"NaN", false, 0},       {"inf", false, 0},
      {"0x10", false, 0},    {"--1", false, 0},
  };
  for (const Case& c : cases) {
    // The 42 is a marker: a failed TryParse must leave its output untouched, whereas Parse gives
    // zero for the same text.
    float v = 42.f;
    EXPECT_EQ(NumberText::TryParse(c.text, v), c.ok) << c.text;
    EXPECT_FLOAT_EQ(v, c.ok ? c.value : 42.f) << c.text;
    EXPECT_FLOAT_EQ(NumberText::Parse(c.text), c.value) << c.text;
  }
}

TEST(NumberTextTest, WrittenTextReadsBackWithinAHundredthAndIsStable) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> dist(-5000.f, 5000.f);
  for (int i = 0; i < 20000; ++i) {
    const float f = dist(rng);
    const std::string text = NumberText::Format(f);
    float back = 0;
    ASSERT_TRUE(NumberText::TryParse(text, back)) << text;
    // two decimals of the 7-digit value: off by at most half a hundredth plus that rounding
    ASSERT_NEAR(back, f, 0.006f) << text;
    ASSERT_EQ(NumberText::Format(back), text) << f;
  }
}

// The reason for the fixed separator: a comma culture must change neither side.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character value 3 means groups of three digits, so a stream using this locale would write
  // 1234.5 as 1.234,5.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTextTest, DeviceLocaleDoesNotMatter) {
  // The locale object takes ownership of the facet, so nothing here deletes it. The C locale is
  // set separately below, since number functions may follow either one.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const char* names[] = {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"};
  bool cLocaleSet = false;
  for (const char* n : names)
    if (std::setlocale(LC_ALL, n)) {
      cLocaleSet = true;
      break;
    }
  const std::string written = NumberText::Format(1234.5f);
  const float read = NumberText::Parse("1.5");
  const float readComma = NumberText::Parse("1,5");
  // Both locales are put back before the checks, so a failing check cannot leave them changed for
  // later tests.
  std::setlocale(LC_ALL, "C");
  std::locale::global(previous);
  EXPECT_EQ(written, "1234.5");
  EXPECT_EQ(read, 1.5f);
  EXPECT_EQ(readComma, 1.5f);
  if (!cLocaleSet) std::cout << "(no comma-decimal C locale installed; checked the C++ one)\n";
}

}  // namespace
}  // namespace sv
