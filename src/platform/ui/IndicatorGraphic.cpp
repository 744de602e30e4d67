/*
 * Draws a marker as four corner brackets or as a rotated arrow head. Both shapes take their size
 * from the element's pixel rectangle, and nothing is drawn when that is empty or the colour is
 * fully transparent.
 */
#include "platform/ui/IndicatorGraphic.h"

#include <cmath>

#include <imgui.h>

#include "platform/ui/RectTransform.h"

namespace sv {

void IndicatorGraphic::Draw(UIDrawContext& ctx) {
  const Rect r = rectTransform().drawRect();
  if (r.width <= 0 || r.height <= 0) return;
  const ImU32 col = PackColor(DrawColor(ctx.alpha));
  if ((col >> 24) == 0) return;
  const ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  if (shape == Shape::Box) {
    const float t = thickness * ctx.scaleFactor;
    // Arms follow the shorter side: a 100 by 50 frame gets 14-pixel arms, leaving 22 pixels open
    // on its short sides.
    const float corner = std::min(r.width, r.height) * 0.28f;
    // Four corner brackets: the marked object stays visible inside.
    const ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    ImDrawList* dl = ctx.list;
    dl->AddLine(a, {a.x + corner, a.y}, col, t);
    dl->AddLine(a, {a.x, a.y + corner}, col, t);
    dl->AddLine({b.x, a.y}, {b.x - corner, a.y}, col, t);
    dl->AddLine({b.x, a.y}, {b.x, a.y + corner}, col, t);
    dl->AddLine({a.x, b.y}, {a.x + corner, b.y}, col, t);
    dl->AddLine({a.x, b.y}, {a.x, b.y - corner}, col, t);
    dl->AddLine(b, {b.x - corner, b.y}, col, t);
    dl->AddLine(b, {b.x, b.y - corner}, col, t);
    return;
  }
  // Draw lists run y down: an anticlockwise screen angle turns the other way here.
  const float rad = -angle * 3.14159265f / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const float half = std::min(r.width, r.height) * 0.5f;
  // Turns a point about the centre. With angle 90, cs is 0 and sn is -1, so the tip (half, 0)
  // lands half above the centre.
  auto at = [&](float x, float y) { return ImVec2(c.x + x * cs - y * sn, c.y + x * sn + y * cs); };
  // The notched head is concave, so it is split into two triangles along the line from tip to
  // notch.
  ctx.list->AddTriangleFilled(at(half, 0), at(-half * 0.6f, half * 0.8f), at(-half * 0.2f, 0), col);
  ctx.list->AddTriangleFilled(at(half, 0), at(-half * 0.2f, 0), at(-half * 0.6f, -half * 0.8f),
                              col);
}

}  // namespace sv
