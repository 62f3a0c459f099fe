// Animation clips read from data: keys that are not numbers a float holds are left out, never thrown on.
#include "engine/Animation.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace {

// Parses each JSON case into a clip and compares the keys kept and the clip's length; a bad key is
// dropped alone and its good neighbour stays.
TEST(ClipData, KeysAndFieldsThatAreNoFloatAreLeftOut) {
  const struct {
    const char* name;
    const char* json;
    size_t keys;
    float length;
  } cases[] = {
      {"good", R"({"tracks":[{"prop":"x","keys":[[0,1],[0.5,2]]}]})", 2, 0.5f},
      {"text_time", R"({"tracks":[{"prop":"x","keys":[["soon",1],[0.5,2]]}]})", 1, 0.5f},
      {"array_value", R"({"tracks":[{"prop":"x","keys":[[0,[1]],[0.25,2]]}]})", 1, 0.25f},
      {"time_beyond_float", R"({"tracks":[{"prop":"x","keys":[[1e300,1]]}]})", 0, 0.f},
      {"length_beyond_float", R"({"length":1e300})", 0, 0.f},
  };
  for (const auto& c : cases) {
    const auto j = eng::ParseJson(c.json);
    ASSERT_TRUE(j) << c.name;
    std::shared_ptr<eng::AnimationClip> clip;
    ASSERT_NO_THROW(clip = eng::AnimationClip::FromJson(c.name, *j)) << c.name;
    EXPECT_EQ(clip->tracks.empty() ? 0u : clip->tracks[0].keys.size(), c.keys) << c.name;
    // No track case states a length, so it comes from the last key kept: [0.5,2] gives 0.5. With
    // no key left it is 0.
    EXPECT_EQ(clip->length, c.length) << c.name;
  }
}

}  // namespace
