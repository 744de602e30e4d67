/*
 * Collects raw input events in a queue and turns them, once per Update, into a steady picture of
 * buttons, keys, touches, scroll and text for that frame. Update first ends last frame's one-frame
 * states, then applies the queue in arrival order, then builds the touch list. A press and release
 * that arrive in the same frame are spread over two, so that polling code sees both. The left
 * mouse button and pinch events drive synthetic fingers, which lets touch code run without a touch
 * screen. All of it shares the single State object `s`.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <variant>

namespace sv {
namespace {

struct MouseMove {
  Vector2 p;
};
struct MouseButton {
  int button;
  bool down;
  Vector2 p;
};
struct Scroll {
  Vector2 d;
};
struct Finger {
  int64_t id;
  int phase;  // 0 down, 1 move, 2 up
  Vector2 p;
};
struct Key {
  KeyCode key;
  bool down;
};
struct Text {
  std::string s;
};
struct ReleaseAll {};
struct Pinch {
  bool active;
  Vector2 centre;
  float spread;
};
using RawEvent = std::variant<MouseMove, MouseButton, Scroll, Finger, Key, Text, ReleaseAll, Pinch>;

// Synthetic finger ids for the mouse and the pinch stand-in; real SDL ids are others.
constexpr int64_t kMouseFinger = -1000;
constexpr int64_t kPinchA = -1001;
constexpr int64_t kPinchB = -1002;

// A finger reports Began in the frame it appears. A lift first sets `liftQueued`, which becomes
// `ended` when Ended is reported, and the following Update erases the entry. `previous` is the
// position before this frame's events, so the delta covers all moves of the frame.
struct FingerState {
  int id;  // the small id game code sees
  Vector2 position, previous;
  bool began = false;
  bool liftQueued = false;  // up arrived; reported as Ended next Update
  bool ended = false;       // reported as Ended this frame; removed next Update
};

struct State {
  std::vector<RawEvent> queue;
  std::map<int64_t, FingerState> fingers;  // by backend id
  // The map sorts by backend id, so the touch order is kept apart; an entry added to or erased
  // from one must be added to or erased from the other.
  std::vector<int64_t> order;              // fingers in touch-down order
  bool buttons[3] = {false, false, false};
  bool buttonsDown[3] = {false, false, false};
  bool buttonsUp[3] = {false, false, false};
  bool releaseButton[3] = {false, false, false};  // pressed and released in one frame
  std::set<KeyCode> keys, keysDown, keysUp, keysRelease;
  Vector2 scroll{0, 0};
  std::string text;
  Vector2 mouse{0, 0};
  bool pinchActive = false;
} s;

// With ids 0 and 2 in use it returns 1. An ended finger keeps its id until it is erased.
int LowestFreeId() {
  for (int id = 0;; ++id) {
    bool used = false;
    for (auto& [k, f] : s.fingers)
      if (f.id == id) used = true;
    if (!used) return id;
  }
}

bool HasRealFingers() {
  for (auto& [k, f] : s.fingers)
    if (k != kMouseFinger && !f.ended) return true;
  return false;
}

// A second down for a finger that is still held just moves it, so it gets neither a new id nor
// another Began.
void FingerDown(int64_t id, Vector2 p) {
  auto it = s.fingers.find(id);
  if (it != s.fingers.end() && !it->second.ended) {
    it->second.position = p;
    return;
  }
  if (it != s.fingers.end()) {
    s.fingers.erase(it);
    std::erase(s.order, id);
  }
  FingerState f;
  f.id = LowestFreeId();
  f.position = f.previous = p;
  f.began = true;
  s.fingers[id] = f;
  s.order.push_back(id);
}

void FingerMove(int64_t id, Vector2 p) {
  auto it = s.fingers.find(id);
  if (it != s.fingers.end() && !it->second.ended) it->second.position = p;
}

void FingerUp(int64_t id, Vector2 p) {
  auto it = s.fingers.find(id);
  if (it == s.fingers.end() || it->second.ended) return;
  it->second.position = p;
  // Only marked here; Update decides whether Ended can be reported now or must wait a frame
  // because the finger has just begun.
  it->second.liftQueued = true;
}

// Down, then up in one frame: the button stays held, `releaseButton` is set, and the next Update
// releases it and reports the up. A further down in the same frame cancels that pending release.
// If the button was already held before the frame, the up takes effect at once.
void SetButton(int b, bool down) {
  if (b < 0 || b > 2) return;
  if (down) {
    if (!s.buttons[b]) s.buttonsDown[b] = true;
    s.buttons[b] = true;
    s.releaseButton[b] = false;
  } else if (s.buttons[b]) {
    if (s.buttonsDown[b])
      s.releaseButton[b] = true;  // keep it down for this frame
    else {
      s.buttons[b] = false;
      s.buttonsUp[b] = true;
    }
  }
}

// Follows the same rule as SetButton, with sets in place of arrays. Repeated downs of a held key,
// such as auto-repeat, add no new keysDown.
void SetKey(KeyCode k, bool down) {
  if (down) {
    if (!s.keys.count(k)) s.keysDown.insert(k);
    s.keys.insert(k);
    s.keysRelease.erase(k);
  } else if (s.keys.count(k)) {
    if (s.keysDown.count(k))
      s.keysRelease.insert(k);
    else {
      s.keys.erase(k);
      s.keysUp.insert(k);
    }
  }
}

// Places two fingers on a horizontal line about the centre: centre x 200 and spread 100 give x 150
// and 250. The first active event puts them down, later ones move them, and the first inactive one
// lifts them; further inactive events do nothing.
void PinchFingers(const Pinch& p) {
  Vector2 half(p.spread * 0.5f, 0.0f);
  if (p.active) {
    if (!s.pinchActive) {
      FingerDown(kPinchA, p.centre - half);
      FingerDown(kPinchB, p.centre + half);
    } else {
      FingerMove(kPinchA, p.centre - half);
      FingerMove(kPinchB, p.centre + half);
    }
  } else if (s.pinchActive) {
    FingerUp(kPinchA, p.centre - half);
    FingerUp(kPinchB, p.centre + half);
  }
  s.pinchActive = p.active;
}

void Apply(const RawEvent& ev) {
  if (auto* m = std::get_if<MouseMove>(&ev)) {
    s.mouse = m->p;
    FingerMove(kMouseFinger, m->p);
  } else if (auto* b = std::get_if<MouseButton>(&ev)) {
    s.mouse = b->p;
    SetButton(b->button, b->down);
    // Of the mouse buttons, only button 0 acts as a finger. Its release is passed on even when
    // real fingers are down, and FingerUp ignores it if there is no mouse finger.
    if (b->button == 0) {
      if (b->down && !HasRealFingers())
        FingerDown(kMouseFinger, b->p);
      else if (!b->down)
        FingerUp(kMouseFinger, b->p);
    }
  } else if (auto* sc = std::get_if<Scroll>(&ev)) {
    s.scroll += sc->d;
  } else if (auto* f = std::get_if<Finger>(&ev)) {
    if (f->phase == 0) {
      // A real finger takes over from the mouse's stand-in.
      if (s.fingers.count(kMouseFinger)) FingerUp(kMouseFinger, s.mouse);
      FingerDown(f->id, f->p);
    } else if (f->phase == 1) {
      FingerMove(f->id, f->p);
    } else {
      FingerUp(f->id, f->p);
    }
  } else if (auto* k = std::get_if<Key>(&ev)) {
    SetKey(k->key, k->down);
  } else if (auto* t = std::get_if<Text>(&ev)) {
    s.text += t->s;
  } else if (std::get_if<ReleaseAll>(&ev)) {
    for (int b = 0; b < 3; ++b) SetButton(b, false);
    // Iterates over a copy, because SetKey erases from `keys`.
    for (KeyCode k : std::vector<KeyCode>(s.keys.begin(), s.keys.end())) SetKey(k, false);
    for (auto& [id, f] : s.fingers) f.liftQueued = true;
    // The pinch fingers are lifted with the rest, so the next active pinch has to put new ones
    // down.
    s.pinchActive = false;
  } else if (auto* p = std::get_if<Pinch>(&ev)) {
    PinchFingers(*p);
  }
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Letters and digits rely on KeyCode using their lower-case ASCII values.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<KeyCode>(n[0]);
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<KeyCode>(n[0]);
  static const std::map<std::string, KeyCode> names = {
      {"escape", KeyCode::Escape}, {"esc", KeyCode::Escape},     {"return", KeyCode::Return},
      {"enter", KeyCode::Return},  {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
      {"delete", KeyCode::Delete}, {"space", KeyCode::Space},    {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},  {"down", KeyCode::DownArrow},
      {"home", KeyCode::Home},     {"end", KeyCode::End},        {"shift", KeyCode::LeftShift},
      {"ctrl", KeyCode::LeftControl}};
  if (auto it = names.find(n); it != names.end()) return it->second;
  // "f5" gives F1 + 4. A lone "f" has already been returned as a letter, and numbers outside 1 to
  // 12 fall through to None.
  if (n.size() >= 2 && n[0] == 'f') {
    int k = std::atoi(n.c_str() + 1);
    if (k >= 1 && k <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + k - 1);
  }
  return KeyCode::None;
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && s.buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && s.buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && s.buttonsUp[b]; }
bool Input::GetKey(KeyCode k) { return s.keys.count(k) != 0; }
bool Input::GetKeyDown(KeyCode k) { return s.keysDown.count(k) != 0; }
bool Input::GetKeyUp(KeyCode k) { return s.keysUp.count(k) != 0; }
bool Input::anyKeyDown() { return !s.keysDown.empty(); }

void Input::QueueMouseMove(Vector2 p) { s.queue.push_back(MouseMove{p}); }
void Input::QueueMouseButton(int b, bool down, Vector2 p) {
  s.queue.push_back(MouseButton{b, down, p});
}
void Input::QueueScroll(Vector2 d) { s.queue.push_back(Scroll{d}); }
void Input::QueueFinger(int64_t id, bool down, Vector2 p) {
  s.queue.push_back(Finger{id, down ? 0 : 2, p});
}
void Input::QueueFingerMove(int64_t id, Vector2 p) { s.queue.push_back(Finger{id, 1, p}); }
void Input::QueueKey(KeyCode k, bool down) {
  if (k != KeyCode::None) s.queue.push_back(Key{k, down});
}
void Input::QueueText(std::string_view t) { s.queue.push_back(Text{std::string(t)}); }
void Input::QueueReleaseAll() { s.queue.push_back(ReleaseAll{}); }
void Input::QueuePinch(bool active, Vector2 centre, float spread) {
  s.queue.push_back(Pinch{active, centre, spread});
}

// Must run once per frame before anything polls input, since each call ends the one-frame states
// of the call before. The clean-up has to come before the queue is applied, or this frame's own
// downs and ups would be wiped.
void Input::Update() {
  // Last frame's one-frame states end; releases held over from last frame happen now.
  for (int b = 0; b < 3; ++b) {
    s.buttonsDown[b] = s.buttonsUp[b] = false;
    if (s.releaseButton[b]) {
      s.releaseButton[b] = false;
      s.buttons[b] = false;
      s.buttonsUp[b] = true;
    }
  }
  s.keysDown.clear();
  s.keysUp.clear();
  for (KeyCode k : s.keysRelease) {
    s.keys.erase(k);
    s.keysUp.insert(k);
  }
  s.keysRelease.clear();
  for (auto it = s.fingers.begin(); it != s.fingers.end();) {
    if (it->second.ended) {
      std::erase(s.order, it->first);
      it = s.fingers.erase(it);
    } else {
      // Taken before the queue is applied, so that it holds last frame's position.
      it->second.previous = it->second.position;
      ++it;
    }
  }
  // Lifts that arrived last frame but were held back (the finger began that frame).
  for (auto& [id, f] : s.fingers) f.began = false;
  s.scroll = {0, 0};
  s.text.clear();

  std::vector<RawEvent> queue;
  // The swap leaves the shared queue empty for the next frame.
  queue.swap(s.queue);
  for (auto& ev : queue) Apply(ev);

  touches_.clear();
  for (int64_t id : s.order) {
    FingerState& f = s.fingers[id];
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // Moves within a frame merge: a finger going from x 10 to 13 to 18 yields one Moved with a
    // delta of 8. A new finger has no earlier frame to compare with, so its delta is 0.
    t.deltaPosition = f.began ? Vector2(0) : f.position - f.previous;
    if (f.began)
      t.phase = TouchPhase::Began;  // a lift in the same frame waits for the next one
    else if (f.liftQueued) {
      t.phase = TouchPhase::Ended;
      // The entry stays for this frame, so the Ended touch is still listed; the next Update erases
      // it.
      f.ended = true;
    } else if (t.deltaPosition != Vector2(0))
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }
  mousePosition_ = s.mouse;
  // On a touch screen the pointer is the first finger.
  for (int64_t id : s.order)
    if (id != kMouseFinger && id != kPinchA && id != kPinchB) {
      // `order` is in touch-down order, so this is the oldest real finger, including one that ends
      // in this frame.
      mousePosition_ = s.fingers[id].position;
      break;
    }
  scroll_ = s.scroll;
  text_ = s.text;
}

// Drops everything, including events still queued and keys still held, without reporting any of
// them as released.
void Input::Reset() {
  s = State{};
  touches_.clear();
  mousePosition_ = {0, 0};
  scroll_ = {0, 0};
  text_.clear();
}

}  // namespace sv
