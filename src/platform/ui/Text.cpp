#include "platform/ui/Text.h"

#include <algorithm>

#include <imgui.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFonts.h"

namespace sv {

float Text::MeasureWidth(const std::string& line, float size, bool bold) {
  ImFont* font = UIFonts::Get(size, bold);
  return font->CalcTextSizeA(size, 1e9f, 0.0f, line.data(), line.data() + line.size()).x;
}

std::vector<std::string> Text::BreakLines(const std::string& text, float size, bool bold,
                                          float width) {
  std::vector<std::string> lines;
  ImFont* font = UIFonts::Get(size, bold);
  const float scale = size / font->FontSize;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    const char* b = text.data() + start;
    const char* e = text.data() + (nl == std::string::npos ? text.size() : nl);
    if (width <= 0 || b == e) {
      lines.emplace_back(b, e);
    } else {
      while (b < e) {
        const char* cut = font->CalcWordWrapPositionA(scale, b, e, width);
        if (cut == b) ++cut;  // a single glyph wider than the box still takes a line
        const char* lineEnd = cut;
        while (lineEnd > b && (lineEnd[-1] == ' ' || lineEnd[-1] == '\t')) --lineEnd;
        lines.emplace_back(b, lineEnd);
        b = cut;
        while (b < e && (*b == ' ' || *b == '\t')) ++b;
      }
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Texts are measured before their object is first activated (templates), when a rectangle
// may not have been added yet.
static const Rect& RectOf(const Text& t) {
  static const Rect none;
  const RectTransform* rt = t.GetComponent<RectTransform>();
  return rt ? rt->rect() : none;
}

void Text::Refresh() const {
  const Rect& r = RectOf(*this);
  Cache& c = cache_;
  if (c.text == text && c.width == r.width && c.height == r.height && c.fontSize == fontSize &&
      c.bold == bold && c.wrap == wrap && c.autoSize == autoSize && c.minSize == minSize &&
      c.maxSize == maxSize && c.lineSpacing == lineSpacing)
    return;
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

  auto layout = [&](float size) { return BreakLines(text, size, bold, wrap ? r.width : 0.0f); };
  auto fits = [&](float size, const std::vector<std::string>& lines) {
    if (lines.size() * size * lineSpacing > r.height) return false;
    for (auto& l : lines)
      if (MeasureWidth(l, size, bold) > r.width) return false;
    return true;
  };
  auto measure = [&] {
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
    int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid), layout(static_cast<float>(mid))))
      lo = mid;
    else
      hi = mid - 1;
  }
  c.resolved = static_cast<float>(lo);
  c.lines = layout(c.resolved);
  measure();
}

float Text::ResolvedFontSize() const {
  Refresh();
  return cache_.resolved;
}

const std::vector<std::string>& Text::Lines() const {
  Refresh();
  return cache_.lines;
}

float Text::PreferredSize(int axis) const {
  const float width = wrap ? RectOf(*this).width : 0.0f;
  PreferredCache& p = preferred_;
  if (!(p.text == text && p.fontSize == fontSize && p.bold == bold && p.wrap == wrap &&
        p.width == width && p.lineSpacing == lineSpacing)) {
    p.text = text, p.fontSize = fontSize, p.bold = bold, p.wrap = wrap, p.width = width;
    p.lineSpacing = lineSpacing;
    p.preferredWidth = 0;
    for (auto& l : BreakLines(text, fontSize, bold, 0))
      p.preferredWidth = std::max(p.preferredWidth, MeasureWidth(l, fontSize, bold));
    p.preferredHeight = BreakLines(text, fontSize, bold, width).size() * fontSize * lineSpacing;
  }
  return axis == 0 ? p.preferredWidth : p.preferredHeight;
}

void Text::Draw(UIDrawContext& ctx) {
  if (text.empty()) return;
  RectTransform& rt = rectTransform();
  const auto& lines = Lines();
  const float size = cache_.resolved;
  const ImU32 col = PackColor(DrawColor(ctx.alpha));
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
