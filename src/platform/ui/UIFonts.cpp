#include "platform/ui/UIFonts.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>
#include <imgui_freetype.h>

#include "platform/log/Log.h"
#include "platform/storage/AssetFolder.h"

namespace sv {
namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr int kCount = sizeof(UIFonts::kSizes) / sizeof(UIFonts::kSizes[0]);

struct Fonts {
  ImFontAtlas atlas;
  ImFont* regular[kCount] = {};
  ImFont* bold[kCount] = {};
  bool dejaVu = false;
};

Fonts& Build() {
  static std::unique_ptr<Fonts> fonts = [] {
    auto f = std::make_unique<Fonts>();
    f->atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    f->atlas.Flags |= ImFontAtlasFlags_NoMouseCursors;
    // Latin with its accents, Cyrillic, and the punctuation and signs texts use (dashes,
    // quotes, ellipsis, arrows, check marks).
    static const ImWchar ranges[] = {0x0020, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F,
                                     0x20A0, 0x20CF, 0x2190, 0x21FF, 0x2713, 0x2717,
                                     0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};
    const std::string regular = UIFonts::FontFile(kRegularFile).string();
    const std::string bold = UIFonts::FontFile(kBoldFile).string();
    f->dejaVu = !regular.empty() && !bold.empty();
    if (f->dejaVu) {
      for (int i = 0; i < kCount; ++i) {
        ImFontConfig cfg;
        cfg.OversampleH = cfg.OversampleV = 1;
        f->regular[i] =
            f->atlas.AddFontFromFileTTF(regular.c_str(), UIFonts::kSizes[i], &cfg, ranges);
        f->bold[i] = f->atlas.AddFontFromFileTTF(bold.c_str(), UIFonts::kSizes[i], &cfg, ranges);
        if (!f->regular[i] || !f->bold[i]) f->dejaVu = false;
      }
    }
    if (!f->dejaVu) {
      Log::Warning("UI fonts: DejaVu Sans not found, using the built-in font");
      f->atlas.Clear();
      f->atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
      ImFont* fallback = f->atlas.AddFontDefault();
      for (int i = 0; i < kCount; ++i) f->regular[i] = f->bold[i] = fallback;
    }
    f->atlas.Build();
    f->atlas.TexID =
        reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(UIFonts::kAtlasTextureId));
    return f;
  }();
  return *fonts;
}

}  // namespace

std::filesystem::path UIFonts::FontFile(const std::string& name) {
  // The game's data folder first (the package links the system's DejaVu files there), then
  // the system's own, for a build-tree run.
  namespace fs = std::filesystem;
  std::vector<fs::path> folders;
  if (fs::path assets = AssetFolder::Path(); !assets.empty()) folders.push_back(assets / "fonts");
  folders.push_back(kSystemFonts);
  std::error_code ec;
  for (const fs::path& folder : folders)
    if (fs::is_regular_file(folder / name, ec)) return folder / name;
  return {};
}

ImFontAtlas& UIFonts::Atlas() {
  return Build().atlas;
}

ImFont* UIFonts::Get(float pixelSize, bool bold) {
  Fonts& f = Build();
  ImFont** set = bold ? f.bold : f.regular;
  for (int i = 0; i < kCount; ++i)
    if (kSizes[i] >= pixelSize) return set[i];
  return set[kCount - 1];
}

bool UIFonts::HasDejaVu() {
  return Build().dejaVu;
}

bool UIFonts::HasGlyph(unsigned int codepoint) {
  ImFont* font = Get(kSizes[0], false);
  return font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

}  // namespace sv
