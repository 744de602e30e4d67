/*
 * Turns script text into a list of commands and plays them into Input as queued mouse, finger, key
 * and text events. Parsing stops at the first bad line and then yields no commands. Playback walks
 * the list by index and keeps a little progress state for the current command, cleared before the
 * next one starts. Points stay as written until their command runs, then are converted with the
 * screen size of that moment. Commands that name an object search the live scene, helped by a
 * file-wide locator when one is set.
 */
#include "platform/input/InputScript.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneObjects.h"

namespace sv {
namespace {

using Kind = ScriptCommand::Kind;

// Takes the whole word or nothing: "12" passes, while "12px" fails because strtof stops at the
// 'p'. The finite check is needed since strtof also reads "inf" and "nan".
bool ParseNumber(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

bool ParseCoord(const std::string& s, ScriptCommand::Coord& c) {
  // "50%" gives value 50 with percent set. A lone "%" leaves an empty string, which ParseNumber
  // refuses.
  if (!s.empty() && s.back() == '%') {
    c.percent = true;
    return ParseNumber(s.substr(0, s.size() - 1), c.value);
  }
  c.percent = false;
  return ParseNumber(s, c.value);
}

float Resolve(const ScriptCommand::Coord& c, int size) {
  return c.percent ? c.value / 100.0f * size : c.value;
}
// Script points are from the top-left; Input's are from the bottom-left.
Vector2 ToInput(const ScriptCommand::Coord& x, const ScriptCommand::Coord& y) {
  // On an 800 by 600 screen, x 50% and y 25% are 400 across and 150 down, so the result is (400,
  // 450).
  return {Resolve(x, Screen::width()), Screen::height() - Resolve(y, Screen::height())};
}

// The fingers of a scripted pinch get ids no real device uses.
constexpr int64_t kScriptFingerA = -2001;
constexpr int64_t kScriptFingerB = -2002;
// How long `waitfor` waits unless told: a minute of frames at 60 a second.
constexpr int kDefaultWaitForFrames = 3600;

// Null until the interface layer sets it; DrawnAt then relies on the camera alone.
ScreenPointLocator gLocator = nullptr;

// The first active object called `name` (not one being destroyed), or null.
GameObject* FindShown(const std::string& name) {
  // Being active is enough here, even outside the view. So `waitfor` can succeed on an object for
  // which `tapon` still finds no point.
  for (auto& go : SceneObjects::All())
    if (go->name == name && !go->IsDestroyPending() && go->activeInHierarchy()) return go.get();
  return nullptr;
}

// Where an active object called `name` is drawn, in Input's pixels: an interface element's
// rectangle through the locator (the first such element), else the middle of its renderers'
// bounds, lines left out (or its position when it draws nothing) through the main camera. Of
// several objects of one name (the stones of a planet) the one nearest the camera among those
// inside the view is taken: the first made may stand on the far side of the planet, drawn
// over ground that hides it.
bool DrawnAt(const std::string& name, Vector2& out) {
  Camera* camera = Camera::main();
  float best = 0;
  bool found = false;
  for (auto& go : SceneObjects::All()) {
    if (go->name != name || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
    // A locator hit ends the search at once, even if a nearer-camera candidate was already noted
    // in `out`.
    if (gLocator && gLocator(*go, out)) return true;
    if (!camera) continue;
    // Lines reach out to other things (a building's wires): its body is what it draws else.
    std::vector<Renderer*> renderers = go->GetComponentsInChildren<Renderer>();
    std::erase_if(renderers, [](Renderer* r) { return dynamic_cast<LineRenderer*>(r) != nullptr; });
    Vector3 at = go->transform().position();
    if (!renderers.empty()) {
      // The box starts from a real renderer's bounds rather than an empty one, which could pull
      // the centre towards the world's origin.
      Bounds b = renderers.front()->bounds();
      for (Renderer* r : renderers) b.Encapsulate(r->bounds());
      at = b.center;
    }
    const Vector3 s = camera->WorldToScreenPoint(at);
    // A point behind the camera can still project to plausible x and y, so depth is tested first.
    // Points exactly on the screen's edge count as inside.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > Screen::width() || s.y > Screen::height()) continue;
    const float distance = glm::distance(at, camera->transform().position());
    // `found` guards the first candidate, when `best` holds no real distance yet. On a tie the
    // earlier object stays.
    if (found && distance >= best) continue;
    found = true;
    best = distance;
    out = {s.x, s.y};
  }
  return found;
}

}  // namespace

// The last call wins, and passing null goes back to the camera alone.
void SetScriptScreenPointLocator(ScreenPointLocator locator) {
  gLocator = locator;
}

ParsedScript ParseInputScript(const std::string& text) {
  static const std::map<std::string, std::pair<Kind, int>> kinds = {
      // name: kind, required argument count
      {"wait", {Kind::Wait, 1}},     {"frames", {Kind::Frames, 1}}, {"tap", {Kind::Tap, 2}},
      {"tapon", {Kind::TapOn, 1}},   {"waitfor", {Kind::WaitFor, 1}},
      {"waitgone", {Kind::WaitGone, 1}}, {"mark", {Kind::Mark, 1}},
      {"down", {Kind::Down, 2}},     {"move", {Kind::Move, 2}},     {"up", {Kind::Up, 2}},
      {"drag", {Kind::Drag, 4}},     {"pinch", {Kind::Pinch, 4}},   {"wheel", {Kind::Wheel, 1}},
      {"key", {Kind::Key, 1}},       {"keydown", {Kind::KeyDown, 1}},
      {"keyup", {Kind::KeyUp, 1}},   {"type", {Kind::Type, 1}},
      {"resize", {Kind::Resize, 2}}, {"rotate", {Kind::Rotate, 0}},
      {"screenshot", {Kind::Screenshot, 0}}, {"quit", {Kind::Quit, 0}}};
  ParsedScript out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Captures by reference, so the message carries the line being read. Clearing the commands means
  // an error never comes with half a script.
  auto fail = [&](const std::string& why) {
    out.error = fmt::format("line {}: {}", lineNo, why);
    out.commands.clear();
    return out;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // A '#' starts a comment anywhere, also inside typed text: `type a#b` types only "a".
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    // Blank and comment-only lines give no command but were already counted, so reported line
    // numbers match an editor's.
    if (w.empty()) continue;
    auto it = kinds.find(w[0]);
    if (it == kinds.end()) return fail(fmt::format("unknown command '{}'", w[0]));
    auto [kind, need] = it->second;
    const size_t args = w.size() - 1;
    // How many arguments may follow the required ones. `drag` takes 4 or 5, the fifth being its
    // duration; for `type` the bound is larger than the word count can reach, so its text has no
    // upper limit.
    const size_t optional = (kind == Kind::Drag || kind == Kind::Pinch ||
                             kind == Kind::Screenshot || kind == Kind::WaitFor ||
                             kind == Kind::WaitGone)
                                ? 1
                            : kind == Kind::Type ? w.size()  // the words of the text
                                                 : 0;
    if (args < static_cast<size_t>(need) || args > need + optional)
      return fail(fmt::format("'{}' takes {} arguments, got {}", w[0], need, args));
    ScriptCommand c;
    c.kind = kind;
    c.line = lineNo;
    bool good = true;
    switch (kind) {
      case Kind::Wait:
        good = ParseNumber(w[1], c.seconds) && c.seconds >= 0;
        break;
      case Kind::Frames: {
        float f = 0;
        // Only whole numbers pass: 2.5 becomes 2 when cast and no longer compares equal.
        good = ParseNumber(w[1], f) && f >= 0 && f == static_cast<int>(f);
        c.frames = static_cast<int>(f);
        break;
      }
      case Kind::Tap:
      case Kind::Down:
      case Kind::Move:
      case Kind::Up:
        good = ParseCoord(w[1], c.x1) && ParseCoord(w[2], c.y1);
        break;
      case Kind::Drag:
        good = ParseCoord(w[1], c.x1) && ParseCoord(w[2], c.y1) && ParseCoord(w[3], c.x2) &&
               ParseCoord(w[4], c.y2);
        c.seconds = 0.3f;
        // Testing `good` first matters, as the assignment would otherwise let a valid duration
        // hide a bad coordinate.
        if (good && args == 5) good = ParseNumber(w[5], c.seconds) && c.seconds >= 0;
        break;
      case Kind::Pinch:
        // The two distances, at the start and at the end, are plain pixels. Only the centre may be
        // given in percent.
        good = ParseCoord(w[1], c.x1) && ParseCoord(w[2], c.y1) && ParseNumber(w[3], c.a) &&
               ParseNumber(w[4], c.b) && c.a >= 0 && c.b >= 0;
        c.seconds = 0.5f;
        if (good && args == 5) good = ParseNumber(w[5], c.seconds) && c.seconds >= 0;
        break;
      case Kind::Wheel:
        good = ParseNumber(w[1], c.a);
        break;
      case Kind::Key:
      case Kind::KeyDown:
      case Kind::KeyUp:
        c.key = KeyFromName(w[1]);
        if (c.key == KeyCode::None) return fail(fmt::format("unknown key '{}'", w[1]));
        break;
      case Kind::TapOn:
      case Kind::Mark:
        c.name = w[1];
        break;
      case Kind::WaitFor:
      case Kind::WaitGone: {
        c.name = w[1];
        // The default stands only when no count is written. An explicit 0 replaces it and means
        // waiting without a limit.
        c.frames = kDefaultWaitForFrames;
        float f = 0;
        if (args == 2) {
          good = ParseNumber(w[2], f) && f >= 0 && f == static_cast<int>(f);
          c.frames = static_cast<int>(f);
        }
        break;
      }
      case Kind::Type:
        // The rest of the line, its words joined by single spaces.
        for (size_t i = 1; i < w.size(); ++i) c.name += (i > 1 ? " " : "") + w[i];
        break;
      case Kind::Resize:
        // The player cuts sizes to whole pixels, and the lower bound of 1 keeps that from ever
        // giving 0.
        good = ParseNumber(w[1], c.a) && ParseNumber(w[2], c.b) && c.a >= 1 && c.b >= 1;
        break;
      case Kind::Screenshot:
        // Without an argument the name stays empty, which tells the player to number the picture
        // itself.
        if (args == 1) {
          c.name = w[1];
          // A name, not a path: scripts come from outside and must not write elsewhere.
          std::filesystem::path p(c.name);
          if (p.has_parent_path() || p.is_absolute() || c.name == "." || c.name == "..")
            return fail(fmt::format("screenshot name '{}' must be a plain file name", c.name));
          // "menu" becomes "menu.png", and "menu.jpg" becomes "menu.jpg.png".
          if (p.extension() != ".png") c.name += ".png";
        }
        break;
      case Kind::Rotate:
      case Kind::Quit:
        break;
    }
    // The shared exit for cases that only cleared `good`; nothing is stored for a failed line.
    if (!good) return fail(fmt::format("bad arguments to '{}'", w[0]));
    out.commands.push_back(c);
  }
  return out;
}

// Several commands can finish in one call, so their events land in the same frame. Put `frames 1`
// between two commands that must be seen in separate frames.
void InputScriptPlayer::Update(float dt) {
  // Run commands until one has to wait for a later frame.
  while (index_ < commands_.size() && !quit_) {
    // The index stays put, so the next frame steps the same command again with its progress kept.
    if (!Step(commands_[index_], dt)) return;
    ++index_;
    // Step recognises a command's first call by this flag, so it has to be cleared together with
    // the counters.
    started_ = false;
    elapsed_ = 0;
    framesLeft_ = -1;
    dt = 0;  // time already spent by the finished command
  }
}

bool InputScriptPlayer::Step(const ScriptCommand& c, float dt) {
  // Read before the flag is set, because the cases below need to know whether this is the first
  // call.
  const bool first = !started_;
  started_ = true;
  switch (c.kind) {
    case Kind::Wait:
      elapsed_ += dt;
      return elapsed_ >= c.seconds;
    case Kind::Frames:
      // `frames 3` started in frame 10 counts down in frames 11, 12 and 13, and the next command
      // runs in frame 13. `frames 0` passes straight through.
      if (first) {
        framesLeft_ = c.frames;
        return framesLeft_ == 0;
      }
      return --framesLeft_ <= 0;
    case Kind::Tap: {
      Vector2 p = ToInput(c.x1, c.y1);
      Input::QueueMouseMove(p);
      Input::QueueMouseButton(0, true, p);
      Input::QueueMouseButton(0, false, p);
      return true;
    }
    case Kind::TapOn: {
      Vector2 p;
      // A missing object costs only this tap: the script logs it and carries on.
      if (!DrawnAt(c.name, p)) {
        Log::Warning(fmt::format("Input script: line {}: nothing named {} is on screen", c.line, c.name));
        return true;
      }
      Input::QueueMouseMove(p);
      Input::QueueMouseButton(0, true, p);
      Input::QueueMouseButton(0, false, p);
      return true;
    }
    case Kind::WaitFor:
    case Kind::WaitGone:
      // One comparison serves both commands. With the object present, `waitfor` gets true == true
      // and ends, while `waitgone` gets true == false and keeps waiting.
      if ((FindShown(c.name) != nullptr) == (c.kind == Kind::WaitFor)) return true;
      if (first) framesLeft_ = c.frames;
      // With a limit of 2, the first two checks see 2 and 1 and wait, and the third sees 0, warns
      // and moves on. A limit of 0 skips the countdown.
      if (c.frames > 0 && framesLeft_-- <= 0) {
        Log::Warning(fmt::format("Input script: line {}: {} was {} within {} frames", c.line,
                                 c.name, c.kind == Kind::WaitFor ? "not shown" : "still shown",
                                 c.frames));
        return true;
      }
      return false;
    case Kind::Mark:
      section_ = c.name;
      return true;
    case Kind::Down:
      Input::QueueMouseMove(ToInput(c.x1, c.y1));
      Input::QueueMouseButton(0, true, ToInput(c.x1, c.y1));
      return true;
    case Kind::Move:
      Input::QueueMouseMove(ToInput(c.x1, c.y1));
      return true;
    case Kind::Up:
      Input::QueueMouseMove(ToInput(c.x1, c.y1));
      Input::QueueMouseButton(0, false, ToInput(c.x1, c.y1));
      return true;
    case Kind::Drag: {
      Vector2 a = ToInput(c.x1, c.y1), b = ToInput(c.x2, c.y2);
      if (first) {
        Input::QueueMouseMove(a);
        Input::QueueMouseButton(0, true, a);
        return false;  // the press gets a frame of its own, as a finger would
      }
      elapsed_ += dt;
      // With a duration of 0.4 and 0.1 elapsed, t is 0.25, a quarter of the way. A zero duration
      // would divide by zero, so it jumps to the end.
      float t = c.seconds > 0 ? Mathf::Clamp01(elapsed_ / c.seconds) : 1.0f;
      Vector2 p = a + (b - a) * t;
      Input::QueueMouseMove(p);
      if (t < 1.0f) return false;
      // Reached only at t = 1, after the move to `b` is queued, so the release happens at the end
      // point.
      Input::QueueMouseButton(0, false, b);
      return true;
    }
    case Kind::Pinch: {
      Vector2 centre = ToInput(c.x1, c.y1);
      if (first) elapsed_ = 0;
      else elapsed_ += dt;
      float t = c.seconds > 0 ? Mathf::Clamp01(elapsed_ / c.seconds) : 1.0f;
      // Going from 100 to 300, halfway gives 200, so each finger sits 100 to its side of the
      // centre.
      float half = Mathf::Lerp(c.a, c.b, t) * 0.5f;
      Vector2 pa = centre - Vector2(half, 0), pb = centre + Vector2(half, 0);
      // The first call only puts the fingers down, which leaves a frame of contact before any
      // movement or release.
      if (first) {
        Input::QueueFinger(kScriptFingerA, true, pa);
        Input::QueueFinger(kScriptFingerB, true, pb);
        return false;
      }
      Input::QueueFingerMove(kScriptFingerA, pa);
      Input::QueueFingerMove(kScriptFingerB, pb);
      if (t < 1.0f) return false;
      // The final positions are queued before the fingers lift, so the full change of distance is
      // delivered.
      Input::QueueFinger(kScriptFingerA, false, pa);
      Input::QueueFinger(kScriptFingerB, false, pb);
      return true;
    }
    case Kind::Wheel:
      Input::QueueScroll({0, c.a});
      return true;
    case Kind::Key:
      Input::QueueKey(c.key, true);
      Input::QueueKey(c.key, false);
      return true;
    case Kind::KeyDown:
      Input::QueueKey(c.key, true);
      return true;
    case Kind::KeyUp:
      Input::QueueKey(c.key, false);
      return true;
    case Kind::Type:
      Input::QueueText(c.name);
      return true;
    case Kind::Resize:
      Window::SetSize(static_cast<int>(c.a), static_cast<int>(c.b));
      return true;
    case Kind::Rotate:
      Window::Rotate();
      return true;
    case Kind::Screenshot: {
      // Only unnamed pictures use up a number: shot-1.png, a named one, then shot-2.png.
      std::string name = c.name.empty() ? fmt::format("shot-{}.png", ++shots_) : c.name;
      Graphics::RequestScreenshot((std::filesystem::path(screenshotDir) / name).string());
      return true;
    }
    case Kind::Quit:
      // Ends the loop in Update, and later calls do nothing. Commands after `quit` never run, so
      // finished() can stay false while quitRequested() is true.
      quit_ = true;
      return true;
  }
  return true;
}

}  // namespace sv
