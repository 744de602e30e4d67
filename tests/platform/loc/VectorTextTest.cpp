/*
 * Checks that a vector survives the trip through three number strings or a JSON array, and that
 * unusable components become zero instead of failing the whole vector.
 */
#include "platform/loc/VectorText.h"

#include <gtest/gtest.h>

namespace sv {
namespace {

TEST(VectorTextTest, WritesThreeStringsAndReadsThemBack) {
  const Vector3 v(0.001f, 12.5f, -7.f);
  const auto parts = VectorText::ToStrings(v);
  EXPECT_EQ(parts, (std::array<std::string, 3>{"", "12.5", "-7"}));
  EXPECT_EQ(json::Dump(VectorText::ToJson(v)), R"(["","12.5","-7"])");
  // The 0.001 was written as empty text, so it comes back as exactly 0.
  EXPECT_EQ(VectorText::FromStrings(parts), Vector3(0.f, 12.5f, -7.f));
  EXPECT_EQ(VectorText::FromJson(VectorText::ToJson(v)), Vector3(0.f, 12.5f, -7.f));
}

TEST(VectorTextTest, BadComponentsReadAsZero) {
  struct Case {
    const char* json;
    Vector3 expected;
  } cases[] = {
      {R"(["1,5","x","-.25"])", {1.5f, 0.f, -0.25f}},  // comma culture file, one bad part
      {R"(["1"])", {1.f, 0.f, 0.f}},                   // short array
      {R"(["1","2","3","4"])", {1.f, 2.f, 3.f}},
      {R"([1.5,null,{}])", {1.5f, 0.f, 0.f}},
      {R"("1,2,3")", {0.f, 0.f, 0.f}},
      {"null", {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    Json j;
    ASSERT_TRUE(json::TryParse(c.json, j)) << c.json;
    EXPECT_EQ(VectorText::FromJson(j), c.expected) << c.json;
  }
  const std::vector<std::string> two = {"3", "1,234.5"};
  // The grouped number is refused and the third string is absent, so both components read as zero
  // while the first is kept.
  EXPECT_EQ(VectorText::FromStrings(two), Vector3(3.f, 0.f, 0.f));
}

}  // namespace
}  // namespace sv
