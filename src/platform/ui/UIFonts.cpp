#include "platform/ui/UIFonts.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>
#include <imgui_freetype.h>

#include "platform/log/Log.h"
#include "platform/storage/AssetFolder.h"
#include "platform/ui/Utf8.h"

namespace sv {
namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
// Chinese, Japanese, Korean and whatever else DejaVu lacks (fonts-wqy-microhei).
constexpr const char* kFallbackFile = "wqy-microhei.ttc";
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kSystemFallbackFonts = "/usr/share/fonts/truetype/wqy";
constexpr int kCount = sizeof(UIFonts::kSizes) / sizeof(UIFonts::kSizes[0]);

// Baked while the game starts, at every size: what the shipped languages write (Latin with
// the accents of Western Europe, Russian's Cyrillic) and the signs their texts use (dashes,
// quotes, bullet, ellipsis, arrows, check marks). Every glyph costs its bake at ten sizes and
// weights; anything else a text asks for (a name in Polish, Ukrainian or Chinese) is baked on
// demand, from DejaVu where it has the glyph, else from the fallback font.
constexpr ImWchar kBaseRanges[] = {0x0020, 0x00FF, 0x0400, 0x045F, 0x2013, 0x2014,
                                   0x2018, 0x201E, 0x2020, 0x2022, 0x2026, 0x2026,
                                   0x2030, 0x2030, 0x2039, 0x203A, 0x20AC, 0x20AC,
                                   0x2190, 0x2193, 0x2713, 0x2717, 0};

bool InBase(char32_t c) {
  for (int i = 0; kBaseRanges[i]; i += 2)
    if (c >= kBaseRanges[i] && c <= kBaseRanges[i + 1]) return true;
  return false;
}

// A font file read once: every size and each rebake builds from the same bytes.
struct FontData {
  std::string path;
  std::vector<char> bytes;
  bool Load(const std::string& file) {
    if (file.empty()) return false;
    if (path == file && !bytes.empty()) return true;
    path = file;
    bytes.clear();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) bytes.clear();
    return !bytes.empty();
  }
};

struct Fonts {
  ImFontAtlas atlas;
  FontData regularData, boldData, fallbackData;
  ImFont* regular[kCount] = {};
  ImFont* bold[kCount] = {};
  bool dejaVu = false;
  // Glyphs beyond the base ranges that texts have asked for, baked from the fallback font:
  // every ideograph at every size would make an atlas of hundreds of megabytes.
  std::set<ImWchar> extra;
  std::set<ImWchar> pending;
  int generation = 0;
};

std::filesystem::path FindFont(const std::string& name, const char* systemFolder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> folders;
  if (fs::path assets = AssetFolder::Path(); !assets.empty()) folders.push_back(assets / "fonts");
  folders.push_back(systemFolder);
  std::error_code ec;
  for (const fs::path& folder : folders)
    if (fs::is_regular_file(folder / name, ec)) return folder / name;
  return {};
}

void Bake(Fonts& f) {
  f.atlas.Clear();
  f.atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  f.atlas.Flags |= ImFontAtlasFlags_NoMouseCursors;
  const std::string regular = UIFonts::FontFile(kRegularFile).string();
  const std::string bold = UIFonts::FontFile(kBoldFile).string();
  const std::string fallback = FindFont(kFallbackFile, kSystemFallbackFonts).string();
  std::vector<ImWchar> extraRanges;
  for (ImWchar c : f.extra) {
    extraRanges.push_back(c);
    extraRanges.push_back(c);
  }
  extraRanges.push_back(0);
  const bool more = !f.extra.empty();
  const bool hasFallback = more && f.fallbackData.Load(fallback);
  // The atlas only reads the bytes, which the fonts keep. Bytes it is told are not its own it
  // copies into every font it adds (DejaVu ten times over, 7 MB); so they are handed over as
  // its own, which it keeps as they are, and marked as not its own once added.
  auto source = [&f](FontData& data, float size, const ImWchar* ranges, bool merge) {
    ImFontConfig cfg;
    cfg.OversampleH = cfg.OversampleV = 1;
    cfg.FontDataOwnedByAtlas = true;
    cfg.MergeMode = merge;
    ImFont* font = f.atlas.AddFontFromMemoryTTF(data.bytes.data(), static_cast<int>(data.bytes.size()),
                                                size, &cfg, ranges);
    if (!f.atlas.ConfigData.empty() && f.atlas.ConfigData.back().FontData == data.bytes.data())
      f.atlas.ConfigData.back().FontDataOwnedByAtlas = false;
    return font;
  };
  // A glyph goes to the first source that has it.
  auto add = [&](FontData& data, float size) {
    ImFont* font = source(data, size, kBaseRanges, false);
    if (font && more) source(data, size, extraRanges.data(), true);
    if (font && more && hasFallback) source(f.fallbackData, size, extraRanges.data(), true);
    return font;
  };
  f.dejaVu = f.regularData.Load(regular) && f.boldData.Load(bold);
  if (f.dejaVu) {
    for (int i = 0; i < kCount; ++i) {
      f.regular[i] = add(f.regularData, UIFonts::kSizes[i]);
      f.bold[i] = add(f.boldData, UIFonts::kSizes[i]);
      if (!f.regular[i] || !f.bold[i]) f.dejaVu = false;
    }
  }
  if (!f.dejaVu) {
    Log::Warning("UI fonts: DejaVu Sans not found, using the built-in font");
    f.atlas.Clear();
    f.atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFont* builtIn = f.atlas.AddFontDefault();
    for (int i = 0; i < kCount; ++i) f.regular[i] = f.bold[i] = builtIn;
  }
  f.atlas.Build();
  f.atlas.TexID = reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(UIFonts::kAtlasTextureId));
  ++f.generation;
}

Fonts& Build() {
  static std::unique_ptr<Fonts> fonts = [] {
    auto f = std::make_unique<Fonts>();
    Bake(*f);
    return f;
  }();
  return *fonts;
}

}  // namespace

std::filesystem::path UIFonts::FontFile(const std::string& name) {
  // The game's data folder first (the package links the system's DejaVu files there), then
  // the system's own, for a build-tree run.
  return FindFont(name, kSystemFonts);
}

void UIFonts::Require(std::string_view text) {
  Fonts* f = nullptr;
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    // Rare: only texts outside ASCII are decoded at all.
    for (char32_t c : Utf8::Decode(text.substr(i))) {
      if (c < 0x80 || InBase(c) || c > 0xFFFF || c == 0xFFFD) continue;
      if (!f) f = &Build();
      const ImWchar w = static_cast<ImWchar>(c);
      if (!f->extra.count(w)) f->pending.insert(w);
    }
    return;
  }
}

bool UIFonts::BakePending() {
  Fonts& f = Build();
  if (f.pending.empty()) return false;
  f.extra.insert(f.pending.begin(), f.pending.end());
  f.pending.clear();
  Bake(f);
  return true;
}

int UIFonts::Generation() { return Build().generation; }

bool UIFonts::HasFallback() { return !FindFont(kFallbackFile, kSystemFallbackFonts).empty(); }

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
