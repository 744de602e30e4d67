#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

struct ImFont;

namespace sv {

// A text label. Sizes are in canvas units; the text is drawn with the nearest baked font
// size for the screen's pixel size. With `wrap`, lines break at word boundaries to fit the
// rectangle's width; with `autoSize`, the largest size in [minSize, maxSize] that fits the
// rectangle is chosen.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 24;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool autoSize = false;
  float minSize = 10;
  float maxSize = 40;
  float lineSpacing = 1.0f;
  // A line wider than the box (after autoSize did what it could) ends in "…" inside it.
  bool ellipsis = false;

  // Width without wrapping (axis 0), or height at the current width (axis 1).
  float PreferredSize(int axis) const;
  // The size used at the current rectangle (fontSize unless autoSize picked another).
  float ResolvedFontSize() const;
  // The lines as laid out at the current rectangle.
  const std::vector<std::string>& Lines() const;

  void Draw(UIDrawContext& ctx) override;

  // Breaks `text` into lines no wider than `width` (no limit when width <= 0).
  static std::vector<std::string> BreakLines(const std::string& text, float size, bool bold,
                                             float width);
  static float MeasureWidth(const std::string& line, float size, bool bold);

 private:
  void Refresh() const;
  struct Cache {
    std::string text;
    float width = -1, height = -1, fontSize = 0, minSize = 0, maxSize = 0;
    bool bold = false, wrap = false, autoSize = false, ellipsis = false;
    float lineSpacing = 0;
    int fonts = -1;
    float resolved = 0;
    std::vector<std::string> lines;
    std::vector<float> widths;  // of each line at the resolved size
  };
  struct PreferredCache {
    std::string text;
    float fontSize = -1, width = -1;
    bool bold = false, wrap = false;
    float lineSpacing = 0;
    int fonts = -1;
    float preferredWidth = 0, preferredHeight = 0;
  };
  mutable Cache cache_;
  mutable PreferredCache preferred_;
};

}  // namespace sv
