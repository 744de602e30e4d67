#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sv {

// The game's sound cues, by value (sources are kept in this order).
enum class Sounds {
  click = 0,
  error = 1,
  clickButton = 2,
  buildSound = 3,
  rockBroke = 4,
  craftSound = 5,
  newQuest = 6,
  fuel = 7,
  spell = 8,
  boxBreak = 9,
  wormhit = 10,
  notification = 11,
  blueprint = 12,
  checkpoint = 13,
  opendrop = 14,
  wormdie = 15,
  shockHit = 16,
};
inline constexpr int kSoundCount = 17;

// The looping cues that run while the player mines.
enum class LoopSounds {
  rock = 0,
  leaf = 1,
};
inline constexpr int kLoopSoundCount = 2;

inline constexpr std::array<std::string_view, kSoundCount> kSoundNames = {
    "click",    "error", "clickButton", "buildSound", "rockBroke",    "craftSound",
    "newQuest", "fuel",  "spell",       "boxBreak",   "wormhit",      "notification",
    "blueprint", "checkpoint", "opendrop", "wormdie", "shockHit"};
inline constexpr std::array<std::string_view, kLoopSoundCount> kLoopSoundNames = {"rock", "leaf"};

constexpr std::string_view SoundName(Sounds s) { return kSoundNames[static_cast<int>(s)]; }
constexpr std::string_view LoopSoundName(LoopSounds s) {
  return kLoopSoundNames[static_cast<int>(s)];
}

// The cue of a name as content files write it; none for an unknown name.
constexpr std::optional<Sounds> SoundFromName(std::string_view name) {
  for (int i = 0; i < kSoundCount; ++i)
    if (kSoundNames[i] == name) return static_cast<Sounds>(i);
  return std::nullopt;
}
constexpr std::optional<LoopSounds> LoopSoundFromName(std::string_view name) {
  for (int i = 0; i < kLoopSoundCount; ++i)
    if (kLoopSoundNames[i] == name) return static_cast<LoopSounds>(i);
  return std::nullopt;
}

}  // namespace sv
