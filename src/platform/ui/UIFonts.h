#pragma once

#include <cstdint>

#include <filesystem>
#include <string>
#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace sv {

// The interface fonts: DejaVu Sans regular and bold, Latin and Cyrillic, rasterised by
// FreeType at a ladder of pixel sizes into one atlas, with the characters of other scripts
// that texts use merged in from WenQuanYi Micro Hei. A text asks for any size and gets the
// nearest baked size at or above it (or the largest), which ImGui scales to the exact size.
// Building needs no GL; the GL backend uploads the atlas and sets its texture id.
class UIFonts {
 public:
  // Larger texts scale the largest size up; every step more would double the atlas.
  static constexpr float kSizes[] = {14, 20, 28, 40, 56};
  // The texture id the draw lists carry for the atlas (no texture's own id is this).
  // The largest pointer-sized value: draw lists carry it as a pointer, which a 32-bit build
  // (the browser's WebAssembly) would cut down from a wider constant.
  static constexpr unsigned long long kAtlasTextureId = ~uintptr_t{0};
  static ImFontAtlas& Atlas();
  static ImFont* Get(float pixelSize, bool bold);
  // False when the DejaVu files were missing and ImGui's own font stands in.
  static bool HasDejaVu();
  static bool HasGlyph(unsigned int codepoint);
  // Notes the characters of `text` that the atlas lacks (Chinese in a world name), to be
  // baked from the fallback font before the next drawing.
  static void Require(std::string_view text);
  // Rebuilds the atlas with what Require noted; true when it did. Fonts got before are gone.
  static bool BakePending();
  // Changes with each rebuild: measurements and uploaded atlases of an older one are stale.
  static int Generation();
  // The fallback font for scripts DejaVu lacks is installed.
  static bool HasFallback();
  // The font file of that name in the game's fonts folder or the system's; empty if neither
  // has it.
  static std::filesystem::path FontFile(const std::string& name);
};

}  // namespace sv
