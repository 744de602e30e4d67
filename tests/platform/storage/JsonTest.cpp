/*
 * Checks the conversion between records and JSON text. SV_JSON_RECORD names a struct's members,
 * ToJson writes them in that order and FromJson fills a record from text. A member that is absent
 * or does not fit keeps its default, while text that is not a valid JSON object makes the whole
 * read fail. Either way the record starts from its defaults and not from what the caller had in
 * it.
 */
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace sv {
namespace {

struct StackData {
  std::string itemID;
  int count = 0;
};
SV_JSON_RECORD(StackData, itemID, count)

struct Sample {
  // i, f and s have defaults other than zero or empty, so a kept default can be told from a
  // cleared member.
  int i = 7;
  int64_t big = 0;
  float f = 1.5f;
  double d = 0;
  bool b = false;
  std::string s = "def";
  std::vector<StackData> stacks;
  std::array<std::string, 3> vec;
  std::vector<float> floats;
  std::optional<int> maybe;
  StackData nested;
};
SV_JSON_RECORD(Sample, i, big, f, d, b, s, stacks, vec, floats, maybe, nested)

TEST(JsonTest, WritesCompactInDeclarationOrderWithShortFloats) {
  Sample r;
  r.i = -3;
  r.big = 5000000000LL;
  // Must come out as 0.1, not as the widened double 0.10000000149011612.
  r.f = 0.1f;
  r.d = 0.1;
  r.b = true;
  r.s = "a\"b";
  r.stacks = {{"ore", 2}, {"gem", 1}};
  r.vec = {"", "12.5", "-7"};
  // A third needs eight digits to read back as the same float, and 100 keeps its ".0".
  r.floats = {1.0f / 3.0f, 100.f, 1e-5f};
  r.nested = {"x", 9};
  // maybe is still empty, so it is left out of the text instead of being written as null.
  EXPECT_EQ(ToJson(r), R"({"i":-3,"big":5000000000,"f":0.1,"d":0.1,"b":true,"s":"a\"b",)"
                       R"("stacks":[{"itemID":"ore","count":2},{"itemID":"gem","count":1}],)"
                       R"("vec":["","12.5","-7"],"floats":[0.33333334,100.0,1e-05],)"
                       R"("nested":{"itemID":"x","count":9}})");
  r.maybe = 4;
  EXPECT_NE(ToJson(r).find(R"("maybe":4,)"), std::string::npos);

  Sample back;
  ASSERT_TRUE(FromJson(ToJson(r), back));
  EXPECT_EQ(back.i, -3);
  EXPECT_EQ(back.big, 5000000000LL);
  EXPECT_EQ(back.f, 0.1f);
  EXPECT_EQ(back.floats, r.floats);
  EXPECT_EQ(back.stacks.size(), 2u);
  EXPECT_EQ(back.stacks[1].itemID, "gem");
  EXPECT_EQ(back.vec, r.vec);
  EXPECT_EQ(back.maybe, 4);
  EXPECT_EQ(back.nested.count, 9);
}

TEST(JsonTest, EveryFloatSurvivesTheTrip) {
  // The fixed seed gives the same numbers on every run. Using the bits as floats covers both signs
  // and very small and very large values alike.
  std::mt19937 rng(42);
  for (int k = 0; k < 200000; ++k) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    // JSON has no number form for infinity or NaN.
    if (!std::isfinite(f)) continue;
    Json parsed;
    ASSERT_TRUE(json::TryParse(json::Dump(json::FloatValue(f)), parsed));
    float back = 0;
    ASSERT_TRUE(json::Read(parsed, back));
    // Bits are compared because -0.0 == 0.0, so a lost sign would pass a plain comparison.
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << f;
  }
  EXPECT_TRUE(json::FloatValue(NAN).is_null());
}

TEST(JsonTest, AbsentAndWrongTypedMembersKeepDefaults) {
  // Values of the right kind can still fail to fit: 3000000000 is too large for a 32-bit int,
  // 1e300 for int64_t and float, and 7.5 is not whole.
  const char* texts[] = {
      "{}",
      R"({"i":"7","f":"x","b":1,"s":5,"stacks":{},"vec":"a","maybe":null,"nested":[]})",
      R"({"i":3000000000,"big":1e300,"f":1e300,"d":null,"b":"true"})",
      R"({"i":7.5,"unknown":{"deep":[1,2,3]}})",
  };
  for (const char* text : texts) {
    Sample r;
    r.i = 99;  // a fresh record is filled, not the caller's
    ASSERT_TRUE(FromJson(text, r)) << text;
    EXPECT_EQ(r.i, 7) << text;
    EXPECT_EQ(r.big, 0) << text;
    EXPECT_EQ(r.f, 1.5f) << text;
    EXPECT_FALSE(r.b) << text;
    EXPECT_EQ(r.s, "def") << text;
    EXPECT_TRUE(r.stacks.empty()) << text;
    EXPECT_FALSE(r.maybe.has_value()) << text;
    EXPECT_EQ(r.nested.count, 0) << text;
  }
}

TEST(JsonTest, LenientButExactNumbers) {
  Sample r;
  // 5.0 is whole and therefore fits an int. In vec the number 2 is no string, so its slot stays
  // empty, and "4" is dropped because the array holds three.
  ASSERT_TRUE(FromJson(R"({"i":5.0,"f":2,"vec":["1",2,"3","4"],"stacks":[5,{"count":3}]})", r));
  EXPECT_EQ(r.i, 5);
  EXPECT_EQ(r.f, 2.0f);
  EXPECT_EQ(r.vec, (std::array<std::string, 3>{"1", "", "3"}));
  ASSERT_EQ(r.stacks.size(), 2u);  // a bad element keeps its place with defaults
  EXPECT_EQ(r.stacks[0].count, 0);
  EXPECT_EQ(r.stacks[1].count, 3);
}

TEST(JsonTest, UnreadableTextResetsTheRecordAndNeverThrows) {
  // "[1,2]" and "42" are valid JSON but not objects, so they cannot fill a record.
  const char* texts[] = {"", "{", "not json", "[1,2]", "42", R"({"i":1,})", "\xff\xfe{}"};
  for (const char* text : texts) {
    Sample r;
    r.i = 99;
    r.s = "changed";
    EXPECT_FALSE(FromJson(text, r)) << text;
    EXPECT_EQ(r.i, 7) << text;
    EXPECT_EQ(r.s, "def") << text;
  }
  Sample bad;
  // JSON text has to be valid Unicode, which these bytes are not; writing them must still not
  // throw.
  bad.s = "\xff\xfe broken utf-8";
  EXPECT_NO_THROW(ToJson(bad));
}

}  // namespace
}  // namespace sv
