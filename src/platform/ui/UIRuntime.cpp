#include "platform/ui/UIRuntime.h"

#include <memory>

#include <SDL.h>
#include "platform/render/GlApi.h"

#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIGLBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInputBridge.h"

namespace sv {
namespace {
// Not destroyed at exit: deleting GL objects after the window (and its context) is gone
// would call into a dead context. Shutdown releases it while the context lives.
UIGLBackend* gBackend = nullptr;
bool gBackendFailed = false;
int gOverlayToken = 0;
int gLayoutToken = 0;
}  // namespace

void UIRuntime::Install() {
  UI::SetScreenSizeSource([] {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  });
  UIInputBridge::Bind();
  // A script's `tapon` and `waitfor` name interface elements too: the middle of the rectangle.
  SetScriptScreenPointLocator([](const GameObject& object, Vector2& out) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || !rect->canvas()) return false;
    out = rect->screenRect().center();
    return true;
  });
  // A focused text field asks for text input: on a phone this brings up the keyboard.
  UI::TextInputWanted() = [](bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  };
  UI::SetWorldToScreen([](const Vector3& world, Vector2& screen) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 p = cam->WorldToScreenPoint(world);
    if (p.z <= 0) return false;
    screen = {p.x, p.y};
    return true;
  });
  Graphics::overlay.Unsubscribe(gOverlayToken);
  Graphics::beforeRender.Unsubscribe(gLayoutToken);
  // Laid out before the 3D view is drawn, so a screen the interface covers (loading) skips it.
  gLayoutToken = Graphics::beforeRender.Subscribe([] {
    if (Graphics::isNull()) return;
    UI::BuildDrawData();
    Graphics::viewHidden = UI::LastDrawCoversScreen();
  });
  gOverlayToken = Graphics::overlay.Subscribe([] {
    if (Graphics::isNull()) return;
    if (!gBackend && !gBackendFailed) {
      gBackend = new UIGLBackend(!epoxy_is_desktop_gl());
      if (!gBackend->ok()) gBackendFailed = true;
    }
    if (gBackend && gBackend->ok()) gBackend->Render(UI::LastDrawData());
  });
}

void UIRuntime::Shutdown() {
  Graphics::overlay.Unsubscribe(gOverlayToken);
  gOverlayToken = 0;
  Graphics::beforeRender.Unsubscribe(gLayoutToken);
  gLayoutToken = 0;
  delete gBackend;
  gBackend = nullptr;
  gBackendFailed = false;
}

}  // namespace sv
