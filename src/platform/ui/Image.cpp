/*
 * Draws an image into the frame's ImGui draw list. Draw takes the element's pixel rectangle and
 * packed colour, leaves early when nothing would show, and then picks one of three paths: a
 * cropped rectangle for horizontal or vertical fills, a pie for radial fills, or the whole
 * rectangle. The pie's outline is worked out in Draw and handed to Fan, which writes the triangles
 * straight into the list's buffers.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/ui/RectTransform.h"

namespace sv {
namespace {

ImTextureID ToIm(UITextureId id) { return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)); }

// A triangle fan around `center` through `points`, with texture coordinates taken from
// each point's place in `r`.
void Fan(ImDrawList* dl, ImVec2 center, const ImVec2* points, int count, const Rect& r,
         const Rect& uv, ImU32 col, bool textured) {
  // Two outline points are the least that make a triangle with the centre.
  if (count < 2) return;
  ImVec2 white = dl->_Data->TexUvWhitePixel;
  auto uvOf = [&](ImVec2 p) {
    // Untextured vertices sample the atlas's white pixel, so the vertex colour comes through
    // unchanged.
    if (!textured) return white;
    float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return ImVec2(uv.x + u * uv.width, uv.y + v * uv.height);
  };
  // The reserved counts must match the writes below exactly: 5 points need 12 indices and 6
  // vertices.
  dl->PrimReserve((count - 1) * 3, count + 1);
  // Read after PrimReserve, which may restart the vertex numbering, and before PrimWriteVtx, which
  // advances it.
  ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
  dl->PrimWriteVtx(center, uvOf(center), col);
  for (int i = 0; i < count; ++i) dl->PrimWriteVtx(points[i], uvOf(points[i]), col);
  for (int i = 0; i < count - 1; ++i) {
    dl->PrimWriteIdx(base);
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
  }
}

}  // namespace

void Image::Draw(UIDrawContext& ctx) {
  Rect r = rectTransform().drawRect();
  if (r.width <= 0 || r.height <= 0) return;
  ImDrawList* dl = ctx.list;
  const ImU32 col = PackColor(DrawColor(ctx.alpha));
  if ((col >> 24) == 0) return;
  const bool textured = texture != 0;
  const float rounding = std::min(cornerRadius * ctx.scaleFactor * rectTransform().canvasScale().y,
                                  std::min(r.width, r.height) * 0.5f);
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);

  if (type == Type::Filled && fillMethod != FillMethod::Radial360) {
    if (fill <= 0) return;
    Rect part = r;
    // The texture is cropped together with the rectangle, so a fill uncovers the picture instead
    // of squeezing it: 0.25 of a 200-pixel bar draws 50 pixels with the first quarter of uvRect.
    Rect uvPart = uvRect;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * fill;
      uvPart.width = uvRect.width * fill;
      if (fillFromEnd) {
        part.x = r.xMax() - part.width;
        uvPart.x = uvRect.x + uvRect.width - uvPart.width;
      }
    } else {
      part.height = r.height * fill;
      uvPart.height = uvRect.height * fill;
      if (!fillFromEnd) {  // from the bottom: screen y grows downwards
        part.y = r.yMax() - part.height;
        uvPart.y = uvRect.y + uvRect.height - uvPart.height;
      }
    }
    r = part;
    if (textured) {
      dl->AddImageRounded(ToIm(texture), {r.x, r.y}, {r.xMax(), r.yMax()}, {uvPart.x, uvPart.y},
                          {uvPart.xMax(), uvPart.yMax()}, col, rounding);
    } else {
      dl->AddRectFilled({r.x, r.y}, {r.xMax(), r.yMax()}, col, rounding);
    }
    return;
  }

  if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
    if (fill <= 0) return;
    ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // A pie from the top, clipped to the rectangle: points on a circle through the corners,
    // clamped onto the rectangle's edges.
    const int segments = std::max(4, static_cast<int>(64 * fill));
    // A full pie has 64 segments and so 65 points, which fit here; a very small fill still gets 4
    // segments.
    ImVec2 pts[66];
    // The whole diagonal is twice the distance to a corner, so each point starts outside the
    // rectangle and is pulled in: 30 by 40 gives 50, with the corners 25 away.
    const float radius = std::sqrt(r.width * r.width + r.height * r.height);
    for (int i = 0; i <= segments; ++i) {
      float a = fill * 2.0f * kPi * i / segments;
      float dir = fillFromEnd ? -1.0f : 1.0f;
      // Angle 0 is straight up because y grows downwards; a fill of 0.25 ends at the right, or at
      // the left with fillFromEnd.
      ImVec2 p(c.x + std::sin(a) * dir * radius, c.y - std::cos(a) * radius);
      // Pull the point back along its ray to the rectangle's border.
      float dx = p.x - c.x, dy = p.y - c.y;
      float tx = dx != 0 ? (r.width * 0.5f) / std::abs(dx) : 1e9f;
      float ty = dy != 0 ? (r.height * 0.5f) / std::abs(dy) : 1e9f;
      float t = std::min({tx, ty, 1.0f});
      pts[i] = ImVec2(c.x + dx * t, c.y + dy * t);
    }
    // Fan adds to the current draw command, so the texture has to be bound around the call.
    if (textured) dl->PushTextureID(ToIm(texture));
    Fan(dl, c, pts, segments + 1, r, uvRect, col, textured);
    if (textured) dl->PopTextureID();
    return;
  }

  if (textured) {
    dl->AddImageRounded(ToIm(texture), {r.x, r.y}, {r.xMax(), r.yMax()}, {uvRect.x, uvRect.y},
                        {uvRect.xMax(), uvRect.yMax()}, col, rounding);
  } else {
    dl->AddRectFilled({r.x, r.y}, {r.xMax(), r.yMax()}, col, rounding);
  }
}

}  // namespace sv
