#pragma once

#include <filesystem>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace sv {

// The interface fonts: DejaVu Sans regular and bold, Latin and Cyrillic, rasterised by
// FreeType at a ladder of pixel sizes into one atlas. A text asks for any size and gets the
// nearest baked size at or above it (or the largest), which ImGui scales to the exact size.
// Building needs no GL; the GL backend uploads the atlas and sets its texture id.
class UIFonts {
 public:
  // Larger texts scale the largest size up; every step more would double the atlas.
  static constexpr float kSizes[] = {14, 20, 28, 40, 56};
  // The texture id the draw lists carry for the atlas (no texture's own id is this).
  static constexpr unsigned long long kAtlasTextureId = ~0ull;
  static ImFontAtlas& Atlas();
  static ImFont* Get(float pixelSize, bool bold);
  // False when the DejaVu files were missing and ImGui's own font stands in.
  static bool HasDejaVu();
  static bool HasGlyph(unsigned int codepoint);
  // The font file of that name in the game's fonts folder or the system's; empty if neither
  // has it.
  static std::filesystem::path FontFile(const std::string& name);
};

}  // namespace sv
