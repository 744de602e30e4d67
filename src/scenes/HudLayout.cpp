/*
 * Places the HUD's buttons, panels and save pill in canvas units, moving the top group down when a
 * toast covers it. LateUpdate compares the canvas size and toast rectangle with those last applied
 * and calls Apply only on a difference. Apply gets the rectangles from Arrange, which touches no
 * scene object.
 */
#include "scenes/HudLayout.h"

#include <algorithm>

#include "guidance/Toast.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BuildingsPart.h"
#include "scenes/MiningPart.h"

namespace sv {
namespace {

constexpr float kMargin = 14;
constexpr float kButton = 56;
constexpr float kGap = 6;
constexpr Vector2 kHealth{260, 26};
constexpr float kSaveHeight = 30;
constexpr Vector2 kQuestPanel{330, 92};
constexpr Vector2 kBottomButton{150, 56};
constexpr float kMyLocationWidth = 140;

// Anchors and pivot all go to the lower left, so the rectangle's minimum corner is the position. A
// missing parent or name is skipped, so a HUD without some part's button still works.
void Put(Transform* parent, const std::string& name, const Rect& r) {
  Transform* t = parent ? parent->Find(name) : nullptr;
  if (t) {
    if (auto* rt = t->gameObject().GetComponent<RectTransform>()) {
      rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
      rt->anchoredPosition = r.min();
      rt->sizeDelta = r.size();
    }
  }
}

}  // namespace

HudRects HudLayout::Arrange(Vector2 canvasSize, std::optional<Rect> toast) {
  const float w = canvasSize.x, h = canvasSize.y;
  const float side = kMargin + kButton + kMargin;  // the column's right edge, where the bar starts
  const float blockRight = side + std::max(kHealth.x, kSaveWidth);
  float top = h - kMargin;
  // Only a toast overlapping the columns of the health bar and save pill counts, and one wholly
  // above the canvas is ignored. On a 450-high canvas top is 436; a toast whose lower edge is at
  // 400 makes it 400 - 6 - 4 = 390.
  if (toast && toast->xMin() < blockRight && toast->xMax() > 0 && toast->yMin() < h)
    top = std::min(top, toast->yMin() - kGap - 4);

  HudRects r;
  r.pause = {kMargin, top - kButton, kButton, kButton};
  r.health = {side, top - 2 - kHealth.y, kHealth.x, kHealth.y};
  r.save = {side, r.health.yMin() - kGap - kSaveHeight, kSaveWidth, kSaveHeight};
  // The quest row starts below whichever reaches lower. With top at 436 the pause button ends at
  // 380 and the save pill at 372, so row2 is 358.
  const float row2 = std::min(r.pause.yMin(), r.save.yMin()) - kMargin;
  r.questButton = {kMargin, row2 - kButton, kButton, kButton};
  r.questPanel = {side, row2 - kQuestPanel.y, kQuestPanel.x, kQuestPanel.y};
  r.inventory = {kMargin, kMargin, kBottomButton.x, kBottomButton.y};
  r.build = {r.inventory.xMax() + 12, kMargin, kBottomButton.x, kBottomButton.y};
  r.myLocation = {w - kMargin - kMyLocationWidth, kMargin, kMyLocationWidth, kBottomButton.y};
  return r;
}

std::optional<Rect> HudLayout::ToastRect() const {
  if (!Toast::instance || !Toast::instance->canvasGroup || !canvas) return std::nullopt;
  auto* pill = Toast::instance->canvasGroup->gameObject().GetComponent<RectTransform>();
  const float s = canvas->scaleFactor();
  if (!pill || s <= 0) return std::nullopt;
  const Rect px = pill->screenRect();
  // Screen pixels become canvas units: at a scale of 2, a toast 400 pixels wide is 200 units. The
  // check above prevents division by zero.
  return Rect{px.x / s, px.y / s, px.width / s, px.height / s};
}

void HudLayout::LateUpdate() {
  if (!canvas) return;
  const Vector2 size = canvas->size();
  const std::optional<Rect> toast = ToastRect();
  if (applied_ && size == lastSize_ && toast == lastToast_) return;
  Apply();
}

void HudLayout::Apply() {
  if (!canvas) return;
  applied_ = true;
  lastSize_ = canvas->size();
  lastToast_ = ToastRect();
  const HudRects r = Arrange(lastSize_, lastToast_);
  Transform* panel = hud ? &hud->transform() : nullptr;
  Put(panel, "PauseButton", r.pause);
  Put(panel, "QuestButton", r.questButton);
  Put(panel, "QuestPanel", r.questPanel);
  Put(panel, "HealthBar", r.health);
  Put(panel, MiningPart::kInventoryButton, r.inventory);
  Put(panel, BuildingsPart::kBuildButton, r.build);
  Put(panel, "MyLocationButton", r.myLocation);
  if (indicator) {
    indicator->anchorMin = indicator->anchorMax = indicator->pivot = {0, 0};
    indicator->anchoredPosition = r.save.min();
    indicator->sizeDelta = r.save.size();
  }
}

}  // namespace sv
