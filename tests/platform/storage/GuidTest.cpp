/*
 * Checks that generated GUID texts have the version 4 form and do not repeat, and that IsGuid
 * accepts a single spelling.
 */
#include "platform/storage/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace sv {
namespace {

TEST(GuidTest, NewTextIsAVersion4GuidAndDoesNotRepeat) {
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string g = Guid::NewText();
    ASSERT_TRUE(Guid::IsGuid(g)) << g;
    // Index 14 is the first digit of the third group (8 + 1 + 4 + 1) and holds the version. Index
    // 19 starts the fourth group, where the two top bits are fixed at 10, leaving 8, 9, a or b.
    EXPECT_EQ(g[14], '4') << g;
    EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
    seen.insert(g);
  }
  // The set drops duplicates, so a full count means that no text came twice.
  EXPECT_EQ(seen.size(), 2000u);
}

TEST(GuidTest, IsGuidAcceptsOnlyTheLowercaseHyphenatedForm) {
  // Checking the length alone would not do: the uppercase row, the moved hyphen and the path all
  // have 36 characters.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
      {"00000000-0000-0000-0000-000000000000", true},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E", false},    // uppercase
      {"0f8fad5bd9cb469fa16570867728950e", false},        // no hyphens
      {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},  // braces
      {"0f8fad5b-d9cb-469f-a165-70867728950", false},     // 35 characters
      {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},   // 37 characters
      {"0f8fad5b-d9cb4-69f-a165-70867728950e", false},    // hyphen moved
      {"0f8fad5g-d9cb-469f-a165-70867728950e", false},    // not hex
      {"../../../../../../../../../etc/passw", false},    // 36 characters of path
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Guid::IsGuid(c.text), c.ok) << c.text;
}

}  // namespace
}  // namespace sv
