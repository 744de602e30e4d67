#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace sv {

class GameObject;

// A replayable input session: one command per line (see docs/input-script.md). Points are
// pixels from the top-left corner, as read off a screenshot, or percentages of the window
// ("50%"); they turn into Input's bottom-left pixels when they run, so a script survives
// a different window size.
struct ScriptCommand {
  enum class Kind {
    Wait, Frames, Tap, TapOn, WaitFor, WaitGone, Mark, Down, Move, Up, Drag, Pinch, Wheel, Key, KeyDown,
    KeyUp, Type, Resize, Rotate, Screenshot, Quit
  };
  Kind kind = Kind::Wait;
  int line = 0;
  // A coordinate in pixels, or a percentage of the window's width or height.
  struct Coord {
    float value = 0;
    bool percent = false;
  };
  Coord x1, y1, x2, y2;
  float a = 0, b = 0;    // pinch distances, wheel amount, sizes
  float seconds = 0;     // wait, drag and pinch durations
  int frames = 0;        // frames to wait; for waitfor, the most to wait (0: no limit)
  KeyCode key = KeyCode::None;
  std::string name;      // screenshot file name, object name, section name
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line 3: unknown command 'tapp'"; empty when the text is good
  bool ok() const { return error.empty(); }
};

ParsedScript ParseInputScript(const std::string& text);

// Where an object that is not a 3D prop is drawn, in Input's pixels (the interface layer
// places its elements with it; input cannot depend on the interface). Returns false when the
// object is not one it draws, and the main camera's projection is used.
using ScreenPointLocator = bool (*)(const GameObject& object, Vector2& out);
void SetScriptScreenPointLocator(ScreenPointLocator locator);

// Plays a parsed script into Input, a step per frame; call before Input::Update.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(std::vector<ScriptCommand> commands)
      : commands_(std::move(commands)) {}
  // `dt` is the frame's real time.
  void Update(float dt);
  bool finished() const { return index_ >= commands_.size(); }
  bool quitRequested() const { return quit_; }
  // The name given by the last `mark` (empty before one): benchmarks report each part apart.
  const std::string& section() const { return section_; }
  // Where screenshots go; a relative name is put in this folder.
  std::string screenshotDir = ".";

 private:
  bool Step(const ScriptCommand& c, float dt);  // true when the command is done
  std::vector<ScriptCommand> commands_;
  size_t index_ = 0;
  float elapsed_ = 0;
  int framesLeft_ = -1;
  bool started_ = false;
  bool quit_ = false;
  int shots_ = 0;
  std::string section_;
};

}  // namespace sv
