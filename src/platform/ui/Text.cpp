/*
 * Breaks text into lines, settles the font size and hands the lines to ImGui. Refresh does the
 * layout and keeps it in cache_ until the text, a setting, the rectangle's size or the font
 * generation changes. Lines, ResolvedFontSize and Draw go through it, while PreferredSize keeps a
 * cache of its own because it ignores autoSize. Layout works in canvas units, and Draw converts to
 * screen pixels at the end.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include <imgui.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFonts.h"
#include "platform/ui/Utf8.h"

namespace sv {

// The huge maximum width and the zero wrap width keep ImGui from cutting or wrapping, so the
// result is the full width of the line.
float Text::MeasureWidth(const std::string& line, float size, bool bold) {
  ImFont* font = UIFonts::Get(size, bold);
  return font->CalcTextSizeA(size, 1e9f, 0.0f, line.data(), line.data() + line.size()).x;
}

namespace {

// Scripts written without spaces between words (Chinese, Japanese, Korean): a line may break
// next to any of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

// Lines break between words only: a word is never cut, so one wider than the box overflows
// it, which autoSize (and the label tests) see and answer with a smaller size.
std::vector<std::string> Text::BreakLines(const std::string& text, float size, bool bold,
                                          float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    const std::string paragraph =
        text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // An empty paragraph still yields a line, so "a\n\nb" gives three lines and an empty text
    // gives one.
    if (width <= 0 || paragraph.empty()) {
      lines.push_back(paragraph);
    } else {
      const std::u32string cps = Utf8::Decode(paragraph);
      const size_t n = cps.size();
      std::u32string line;
      size_t i = 0;
      while (i < n) {
        // Each round takes the blanks in [i, j) and one unit in [j, k). "ab 日本" splits into "ab",
        // then a blank with "日", then "本" with no gap.
        size_t j = i;
        while (j < n && IsBlank(cps[j])) ++j;
        size_t k = j;
        if (k < n) {
          // Stepping over the first character up front makes sure the loop advances, and leaves a
          // character that breaks anywhere as a unit by itself.
          ++k;
          if (!BreaksAnywhere(cps[k - 1]))
            while (k < n && !IsBlank(cps[k]) && !BreaksAnywhere(cps[k])) ++k;
        }
        const std::u32string gap = cps.substr(i, j - i), word = cps.substr(j, k - j);
        if (line.empty()) {
          line = i == 0 ? gap + word : word;  // a paragraph keeps its indent
        } else if (MeasureWidth(Utf8::Encode(line + gap + word), size, bold) <= width) {
          line += gap + word;
        } else {
          lines.push_back(Utf8::Encode(line));
          // The gap is dropped at a break, so a wrapped line starts with its word and not with
          // blanks.
          line = word;
        }
        i = k;
      }
      while (!line.empty() && IsBlank(line.back())) line.pop_back();
      lines.push_back(Utf8::Encode(line));
    }
    if (nl == std::string::npos) break;
    // A newline at the very end leaves an empty last paragraph, which adds one more line.
    start = nl + 1;
  }
  return lines;
}

// Texts are measured before their object is first activated (templates), when a rectangle
// may not have been added yet.
static const Rect& RectOf(const Text& t) {
  // Static because the function returns a reference, which must outlive the call.
  static const Rect none;
  const RectTransform* rt = t.GetComponent<RectTransform>();
  return rt ? rt->rect() : none;
}

void Text::Refresh() const {
  const Rect& r = RectOf(*this);
  Cache& c = cache_;
  const int fonts = UIFonts::Generation();
  // Every input of the layout has to be compared here and stored below; one left out would leave
  // old lines on show after it changed.
  if (c.text == text && c.width == r.width && c.height == r.height && c.fontSize == fontSize &&
      c.bold == bold && c.wrap == wrap && c.autoSize == autoSize && c.minSize == minSize &&
      c.maxSize == maxSize && c.lineSpacing == lineSpacing && c.ellipsis == ellipsis &&
      c.fonts == fonts)
    return;
  // Must come before c.text is overwritten, as the comparison needs the old text.
  if (c.text != text) UIFonts::Require(text);
  c.fonts = fonts;
  c.ellipsis = ellipsis;
  c.text = text;
  c.width = r.width;
  c.height = r.height;
  c.fontSize = fontSize;
  c.bold = bold;
  c.wrap = wrap;
  c.autoSize = autoSize;
  c.minSize = minSize;
  c.maxSize = maxSize;
  c.lineSpacing = lineSpacing;

  // Width 0 turns wrapping off in BreakLines, leaving newlines as the line breaks.
  auto layout = [&](float size) { return BreakLines(text, size, bold, wrap ? r.width : 0.0f); };
  auto fits = [&](float size, const std::vector<std::string>& lines) {
    // Three lines at size 20 with spacing 1.5 need a height of 90.
    if (lines.size() * size * lineSpacing > r.height) return false;
    for (auto& l : lines)
      if (MeasureWidth(l, size, bold) > r.width) return false;
    return true;
  };
  auto measure = [&] {
    if (ellipsis) {
      // A line still too wide loses characters from its end to an ellipsis.
      for (std::string& l : c.lines) {
        if (MeasureWidth(l, c.resolved, bold) <= r.width) continue;
        std::u32string cps = Utf8::Decode(l);
        // Measures with the ellipsis attached, so the shortened line fits as a whole. If no
        // character fits beside it, the ellipsis stands alone.
        while (!cps.empty() && MeasureWidth(Utf8::Encode(cps) + "\u2026", c.resolved, bold) > r.width)
          cps.pop_back();
        while (!cps.empty() && (cps.back() == U' ' || cps.back() == U'\t')) cps.pop_back();
        l = Utf8::Encode(cps) + "\u2026";
      }
    }
    // Kept parallel to c.lines, because Draw reads both with the same index.
    c.widths.clear();
    for (auto& l : c.lines) c.widths.push_back(MeasureWidth(l, c.resolved, bold));
  };
  if (!autoSize) {
    c.resolved = fontSize;
    c.lines = layout(fontSize);
    measure();
    return;
  }
  // Largest whole size that fits, found by bisection.
  int lo = static_cast<int>(minSize), hi = static_cast<int>(std::max(minSize, maxSize));
  while (lo < hi) {
    // Rounds up so that lo = mid makes progress: with lo 10 and hi 11, rounding down would try 10
    // forever. Between 10 and 40 with 23 as the answer, it tries 25, 17, 21, 23 and 24.
    int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid), layout(static_cast<float>(mid))))
      lo = mid;
    else
      hi = mid - 1;
  }
  // If no size fits, lo is still the whole part of minSize, and the text overflows or is shortened
  // by the ellipsis.
  c.resolved = static_cast<float>(lo);
  c.lines = layout(c.resolved);
  measure();
}

float Text::ResolvedFontSize() const {
  Refresh();
  return cache_.resolved;
}

// The reference points into the cache, so its contents change at the next Refresh that lays out
// anew.
const std::vector<std::string>& Text::Lines() const {
  Refresh();
  return cache_.lines;
}

float Text::PreferredSize(int axis) const {
  const float width = wrap ? RectOf(*this).width : 0.0f;
  PreferredCache& p = preferred_;
  const int fonts = UIFonts::Generation();
  if (!(p.text == text && p.fontSize == fontSize && p.bold == bold && p.wrap == wrap &&
        p.width == width && p.lineSpacing == lineSpacing && p.fonts == fonts)) {
    if (p.text != text) UIFonts::Require(text);
    p.fonts = fonts;
    p.text = text, p.fontSize = fontSize, p.bold = bold, p.wrap = wrap, p.width = width;
    p.lineSpacing = lineSpacing;
    p.preferredWidth = 0;
    for (auto& l : BreakLines(text, fontSize, bold, 0))
      p.preferredWidth = std::max(p.preferredWidth, MeasureWidth(l, fontSize, bold));
    // Height counts the lines wrapped at the current width, while the width above comes from
    // unwrapped lines. Both use fontSize, not the size autoSize picked.
    p.preferredHeight = BreakLines(text, fontSize, bold, width).size() * fontSize * lineSpacing;
  }
  return axis == 0 ? p.preferredWidth : p.preferredHeight;
}

void Text::Draw(UIDrawContext& ctx) {
  if (text.empty()) return;
  RectTransform& rt = rectTransform();
  const auto& lines = Lines();
  // Read after Lines(), which brings the cache up to date.
  const float size = cache_.resolved;
  const ImU32 col = PackColor(DrawColor(ctx.alpha));
  // The top byte is alpha, so fully transparent text adds nothing to the draw list.
  if ((col >> 24) == 0) return;

  const Rect& local = rt.rect();
  const float lineHeight = size * lineSpacing;
  const float total = lines.size() * lineHeight;
  const float ax = AnchorX(alignment);
  const float ay = AnchorYDown(alignment);
  // Pixel size on screen: canvas scale factor times the element's own scale.
  const float pixelScale = ctx.scaleFactor * rt.canvasScale().y;
  ImFont* font = UIFonts::Get(size * pixelScale, bold);
  float yTop = local.yMax() - (local.height - total) * ay;  // canvas y up
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    float w = cache_.widths[i];
    float x = local.x + (local.width - w) * ax;
    Vector2 p = rt.LocalToDraw({x, yTop});
    p = glm::round(p);  // glyphs on whole pixels stay sharp
    ctx.list->AddText(font, size * pixelScale, {p.x, p.y}, col, line.data(),
                      line.data() + line.size());
    yTop -= lineHeight;
  }
}

}  // namespace sv
