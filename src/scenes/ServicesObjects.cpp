#include "scenes/ServicesObjects.h"

#include <algorithm>
#include <cmath>

#include "core/AppConfig.h"
#include "guidance/BlinkUI.h"
#include "guidance/Dialog.h"
#include "guidance/Toast.h"
#include "loading/GameplayLoading.h"
#include "loading/Loading.h"
#include "menu/AdOverlay.h"
#include "menu/MenuManager.h"
#include "menu/MenuStyle.h"
#include "menu/OrientationLayout.h"
#include "persistence/Settings.h"
#include "persistence/WorldSelector.h"
#include "platform/app/App.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"

namespace sv {
namespace {

using namespace MenuStyle;

// Overlay canvases, bottom to top.
constexpr int kDialogOrder = 55;
constexpr int kLoadingOrder = 60;
constexpr int kToastOrder = 70;
constexpr int kBlinkOrder = 75;
constexpr int kAdOrder = 90;

RectTransform* Root(Canvas* canvas) { return &canvas->rectTransform(); }

// Shows the loading glow as opaque bands while its screen is fully shown, as translucent
// layers while it fades (the same picture either way).
class GlowBands : public Component {
 public:
  CanvasGroup* group = nullptr;
  Ref<GameObject> layers, bands;
  void LateUpdate() override {
    const bool opaque = !group || group->alpha >= 1.0f;
    if (GameObject* b = bands.get(); b && b->activeSelf() != opaque) b->SetActive(opaque);
    if (GameObject* l = layers.get(); l && l->activeSelf() == opaque) l->SetActive(!opaque);
  }
};

RectTransform* FullScreen(const std::string& name, RectTransform* parent, const Color& color) {
  RectTransform* rt = Element(name, parent);
  rt->Stretch();
  AddImage(rt, color);
  return rt;
}

void BuildLoadingScreen(GameObject& root, Loading& loading) {
  Canvas* canvas = CreateCanvas("Loading Screen", kLoadingOrder, &root.transform());
  canvas->gameObject().SetActive(false);
  loading.loadingGroup.Reset(&canvas->gameObject());
  loading.fadeGroup = canvas->gameObject().AddComponent<CanvasGroup>();
  // Opaque: the scene being built behind it is not for the player's eyes.
  const Color backdrop{0.015f, 0.02f, 0.055f, 1.0f};
  RectTransform* back = FullScreen("Backdrop", Root(canvas), backdrop);
  // A faint horizon glow that reads as a gradient: twelve thin translucent layers stacked
  // from the bottom. While the screen is fully shown they are drawn as the opaque bands they
  // make, filling the screen once instead of blending over it some four times (a software
  // rasteriser's whole cost); the layers themselves serve the fades, where the scene shows
  // through them.
  constexpr int kLayers = 12;
  const Color glowColor{0.12f, 0.2f, 0.45f, 0.035f};
  auto* glow = back->gameObject().AddComponent<GlowBands>();
  glow->group = loading.fadeGroup;
  RectTransform* layers = Element("Layers", back);
  layers->Stretch();
  RectTransform* bands = Element("Bands", back);
  bands->Stretch();
  glow->layers.Reset(&layers->gameObject());
  glow->bands.Reset(&bands->gameObject());
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // An 8-bit framebuffer's blend: each product rounded to a byte, as the rasteriser does.
  auto mul = [](int x, int y) {
    const int p = x * y + 128;
    return (p + (p >> 8)) >> 8;
  };
  const int alpha = byte(glowColor.a);
  const int tint[3] = {byte(glowColor.r), byte(glowColor.g), byte(glowColor.b)};
  float bandBottom = 0;
  for (int i = 0; i < kLayers; ++i) {
    const float top = 40.0f + 36.0f * i;
    RectTransform* layer = Element("Glow", layers);
    layer->anchorMin = {0, 0};
    layer->anchorMax = {1, 0};
    layer->pivot = {0.5f, 0};
    layer->sizeDelta = {0, top};
    AddImage(layer, glowColor)->raycastTarget = false;
    // The band from the last layer's top to this one's lies under layers i..kLayers-1.
    int rgb[3] = {byte(backdrop.r), byte(backdrop.g), byte(backdrop.b)};
    for (int over = i; over < kLayers; ++over)
      for (int k = 0; k < 3; ++k) rgb[k] = std::min(255, mul(tint[k], alpha) + mul(rgb[k], 255 - alpha));
    RectTransform* band = Element("Band", bands);
    band->anchorMin = {0, 0};
    band->anchorMax = {1, 0};
    band->pivot = {0.5f, 0};
    band->anchoredPosition = {0, bandBottom};
    band->sizeDelta = {0, top - bandBottom};
    AddImage(band, {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f})->raycastTarget = false;
    bandBottom = top;
  }
  RectTransform* title = Element("Title", back);
  title->anchorMin = {0.1f, 0.55f};
  title->anchorMax = {0.9f, 0.75f};
  title->sizeDelta = {0, 0};
  AddText(title, "STARVANE", 88)->bold = true;

  RectTransform* bar = Element("Bar", back);
  bar->anchorMin = {0.15f, 0.36f};
  bar->anchorMax = {0.85f, 0.36f};
  bar->sizeDelta = {0, 28};
  AddImage(bar, {0.14f, 0.18f, 0.3f, 1}, 14);
  RectTransform* fill = Element("Fill", bar);
  fill->sizeDelta = {0, 0};
  AddImage(fill, kPrimary, 14)->raycastTarget = false;
  Slider* slider = bar->gameObject().AddComponent<Slider>();
  slider->fillRect.Reset(fill);
  slider->interactable = false;
  slider->colors.disabledColor = Color::white();
  loading.loadingSlider = slider;

  RectTransform* label = Element("Label", back);
  label->anchorMin = {0.1f, 0.22f};
  label->anchorMax = {0.9f, 0.32f};
  label->sizeDelta = {0, 0};
  loading.loadingText = AddText(label, "", 34, TextAnchor::MiddleCenter, kTextDim);
}

void BuildToast(GameObject& root, Toast& toast) {
  Canvas* canvas = CreateCanvas("Toast", kToastOrder, &root.transform());
  RectTransform* pill = Element("Toast", Root(canvas));
  // At the top, clear of the buttons along the bottom of every screen. In landscape it keeps
  // to the right half: the menu's panels and their titles fill the left one; upright, those
  // panels sit low and the message spans the top.
  auto place = [pill](bool portrait) {
    pill->anchorMin = {portrait ? 0.05f : 0.52f, 1};
    pill->anchorMax = {portrait ? 0.95f : 0.97f, 1};
  };
  place(false);
  if (auto* layout = canvas->GetComponent<OrientationLayout>()) {
    layout->changed.AddListener(place);
    layout->Refresh(true);
  }
  pill->pivot = {0.5f, 1};
  pill->sizeDelta = {0, 84};
  pill->anchoredPosition = {0, -24};
  AddImage(pill, {0.06f, 0.08f, 0.14f, 0.94f}, 42)->raycastTarget = false;
  RectTransform* label = Element("Text", pill);
  label->Stretch({28, 6}, {28, 6});
  toast.text = AddText(label, "", 30);
  toast.canvasGroup = pill->gameObject().AddComponent<CanvasGroup>();
  toast.canvasGroup->blocksRaycasts = false;
  toast.canvasGroup->alpha = 0.0f;
}

void BuildDialog(GameObject& root, Dialog& dialog) {
  Canvas* canvas = CreateCanvas("Dialog", kDialogOrder, &root.transform());
  RectTransform* window = FullScreen("Dialog", Root(canvas), {0, 0, 0, 0.55f});
  window->gameObject().SetActive(false);
  dialog.dialog.Reset(&window->gameObject());
  RectTransform* panel = Element("Panel", window);
  panel->anchorMin = {0.5f, 0.5f};
  panel->anchorMax = {0.5f, 0.5f};
  panel->sizeDelta = {640, 380};
  AddImage(panel, kCard, 24);
  RectTransform* text = Element("Text", panel);
  text->Stretch({32, 120}, {32, 28});
  dialog.text = AddText(text, "", 30);
  dialog.text->wrap = true;
  Button* close = MakeButton(panel, "Close", "close", kPrimary, [&dialog] { dialog.CloseDialog(); });
  close->GetComponent<RectTransform>()->Place({0.5f, 0}, {280, kButtonHeight}, {0, 70});
}

void BuildBlink(GameObject& root, BlinkUI& blink) {
  Canvas* canvas = CreateCanvas("Blink", kBlinkOrder, &root.transform());
  RectTransform* black = FullScreen("Blink", Root(canvas), {0, 0, 0, 1});
  black->GetComponent<Image>()->raycastTarget = false;
  blink.canvasGroup = black->gameObject().AddComponent<CanvasGroup>();
  blink.canvasGroup->alpha = 0.0f;
  blink.canvasGroup->blocksRaycasts = false;
  blink.blinkCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);
  blink.blinkCurve.AddKey(1.0f, 0.0f);
}

void BuildAds(GameObject& root, AdsManager& ads, AdOverlay& overlay) {
  Canvas* canvas = CreateCanvas("Ads", kAdOrder, &root.transform());

  // The interstitial's three-second countdown.
  RectTransform* wait = FullScreen("Ad Countdown", Root(canvas), {0, 0, 0, 0.7f});
  wait->gameObject().SetActive(false);
  RectTransform* waitLabel = Element("Text", wait);
  waitLabel->Stretch();
  Text* waitText = AddText(waitLabel, "", 96);
  waitText->bold = true;
  ads.waitAdsGroup.Reset(&wait->gameObject());
  ads.waitAdsText = [waitText](const std::string& t) { waitText->text = t; };
  ads.waitInterstitial = AppConfig::Get().waitInterstitial;

  // The full-screen ad.
  RectTransform* panel = FullScreen("Ad", Root(canvas), {0.02f, 0.02f, 0.04f, 0.97f});
  panel->gameObject().SetActive(false);
  overlay.panel.Reset(&panel->gameObject());
  RectTransform* card = Element("Card", panel);
  card->anchorMin = {0.5f, 0.5f};
  card->anchorMax = {0.5f, 0.5f};
  card->sizeDelta = {600, 420};
  AddImage(card, {0.1f, 0.14f, 0.3f, 1}, 28);
  RectTransform* art = Element("Art", card);
  art->Place({0.5f, 0.62f}, {180, 180});
  AddImage(art, kPrimary, 90);
  RectTransform* kind = Element("Kind", card);
  kind->anchorMin = {0, 0};
  kind->anchorMax = {1, 0};
  kind->pivot = {0.5f, 0};
  kind->sizeDelta = {-40, 60};
  kind->anchoredPosition = {0, 90};
  overlay.kindText = AddText(kind, "", 34);
  overlay.kindText->bold = true;
  RectTransform* count = Element("Countdown", card);
  count->anchorMin = {0, 0};
  count->anchorMax = {1, 0};
  count->pivot = {0.5f, 0};
  count->sizeDelta = {-40, 50};
  count->anchoredPosition = {0, 36};
  overlay.countdownText = AddText(count, "", 28, TextAnchor::MiddleCenter, kTextDim);
  Button* close = MakeButton(panel, "Close", "close", kTextLight, [&overlay] { overlay.CloseAd(); }, 28);
  close->GetComponent<RectTransform>()->Place({1, 1}, {200, 80}, {-130, -70});
  close->gameObject().SetActive(false);
  overlay.closeButton.Reset(&close->gameObject());

  // The banner strip, top centre (twice the 320 x 50 standard size, for the reference screen).
  RectTransform* banner = Element("Banner", Root(canvas));
  banner->anchorMin = banner->anchorMax = {0.5f, 1};
  banner->pivot = {0.5f, 1};
  banner->sizeDelta = {640, 100};
  AddImage(banner, {0.95f, 0.95f, 0.98f, 1}, 6);
  RectTransform* bannerText = Element("Text", banner);
  bannerText->Stretch({12, 6}, {12, 6});
  AddLocalizedText(bannerText, "adbanner", 30, TextAnchor::MiddleCenter, kTextDark);
  banner->gameObject().SetActive(false);
  overlay.banner.Reset(&banner->gameObject());
}

void WireHooks() {
  WorldSelector::Hooks& world = WorldSelector::hooks();
  world.openMenuUnit = [](int unit) {
    if (MenuManager::Instance) MenuManager::Instance->OpenUnit(unit);
  };
  world.startLoading = [] {
    if (GameplayLoading::Instance) GameplayLoading::Instance->StartLoading();
  };
  world.canShowRewarded = [] { return AdsManager::CanShowRewarded(); };
  world.showRewarded = [](std::function<void()> onRewarded) {
    AdsManager::ShowRewarded(std::move(onRewarded));
  };
  Settings::Outputs& out = Settings::outputs();
  // The player's scale holds while the frame rate does not steer it.
  out.setRenderScale = [](float scale) { DynamicResolution::SetBaseScale(scale); };
  out.setDynamicResolution = [](bool on) { DynamicResolution::SetEnabled(on); };
  out.dynamicResolutionDefault = [] {
    return DynamicResolution::IsSmallScreen(Screen::width(), Screen::height(), Screen::dpi());
  };
  out.setMixerFloat = [](const std::string& name, float decibels) {
    AudioMixer::main().SetFloat(name, decibels);
  };
  MenuManager::Outputs& pacing = MenuManager::outputs();
  pacing.setTargetFrameRate = [](int fps) { App::SetTargetFrameRate(fps); };
  pacing.setVSyncCount = [](int count) { App::SetVSyncCount(count); };
}

}  // namespace

AudioManager* BuildAudioManager(Transform* parent) {
  Button::clickCue = [] { AudioManager::PlaySound(Sounds::clickButton); };
  // The music is made when it first plays: after the way into a world, not in its middle.
  AudioManager::musicWaits = [] { return Loading::IsLoading; };
  if (AudioManager::instance) return AudioManager::instance;
  GameObject* go = GameObject::Create("Audio", parent, false);
  auto* audio = go->AddComponent<AudioManager>();
  go->SetActive(true);  // it keeps itself across scene loads
  // The sources are made once the object is live: the music starts playing at once.
  if (AudioManager::instance == audio) audio->PrepareSources();
  return AudioManager::instance;
}

void BuildServicesObjects() {
  WireHooks();
  if (GameplayLoading::Instance && Loading::Instance && Toast::instance && AdsManager::Instance) {
    BuildAudioManager();
    return;
  }
  static bool analyticsActive = false;
  if (!analyticsActive) {
    AnalyticsActivator::Activate();
    analyticsActive = true;
  }

  GameObject* root = GameObject::Create("Services", nullptr, false);
  root->AddComponent<GameplayLoading>();
  BuildLoadingScreen(*root, *root->AddComponent<Loading>());
  BuildToast(*root, *root->AddComponent<Toast>());
  BuildDialog(*root, *root->AddComponent<Dialog>());
  BuildBlink(*root, *root->AddComponent<BlinkUI>());
  root->AddComponent<AnalyticsManager>();
  AdsManager* ads = root->AddComponent<AdsManager>();
  BuildAds(*root, *ads, *root->AddComponent<AdOverlay>());
  root->SetActive(true);
  DontDestroyOnLoad(root);
  BuildAudioManager(&root->transform());
}

}  // namespace sv
