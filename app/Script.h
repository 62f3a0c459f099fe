// Scripted input: lines of taps, drags, keys and pauses played through the same input path a
// player's touches take, one line a frame, for checks and demos from the command line.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

// A script line:
//   wait N                      N frames
//   tap NAME                    the visible, tappable object of that name (at a spot of it that
//                               nothing else covers)
//   tap X Y                     screen pixels, y down
//   drag X1 Y1 X2 Y2 [FRAMES]   press, move over FRAMES frames (default 6), release
//   back                        the phone's back key
//   key NAME                    a desktop key: ctrl+z, h, ctrl+n, d (any letter or digit, ctrl+ optional)
//   pause / resume              the app going to the background and coming back
//   shot FILE                   a PNG of the screen as it is
//   list                        one line per visible tappable object: NAME X Y W H (screen pixels)
// Empty lines and lines starting with '#' are skipped.
class Script : public eng::Component {
 public:
  enum class Verb { wait, tapName, tapAt, drag, back, key, pause, resume, shot, list };
  struct Step {
    int line = 0;
    Verb verb = Verb::wait;
    std::string text;        // tapName: the name; shot: the file
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int count = 0;           // wait: frames; drag: frames of the move
    int key = 0;
    bool ctrl = false;
  };
  // A visible object that takes taps, in screen pixels.
  struct Tappable {
    std::string name;
    eng::Rect rect;
  };

  // False with `error` ("line 3: ...") at the first line that does not read.
  static bool Parse(const std::string& text, std::vector<Step>* steps, std::string* error);
  // Every visible object that takes taps, topmost first.
  static std::vector<Tappable> ListTappables();

  // Plays `steps` from the next frame. `out` gets the list lines; `onEnd` is called when the
  // last line has run (not after a failure); `onFail(exitCode)` when a line cannot run.
  void Play(std::vector<Step> steps, std::ostream* out, std::function<void()> onEnd,
            std::function<void(int)> onFail);
  bool Running() const;

 private:
  eng::Routine Run();
  // Runs one line; false when it failed (onFail has been called).
  eng::Routine RunStep(const Step& s, bool* ok);
  void Fail(int line, const std::string& why, int code);
  std::vector<Step> steps_;
  std::ostream* out_ = nullptr;
  std::function<void()> onEnd_;
  std::function<void(int)> onFail_;
  eng::RoutineId run_ = 0;
};
