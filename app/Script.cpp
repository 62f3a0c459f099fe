// Scripted input: reading the lines, finding tappable objects by name, and playing each line
// through the engine's input queue.
#include "app/Script.h"

#include "ui/Render.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Render.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace {

// Turns script text into steps and plays them as queued input on the running engine. Parse splits
// a line into words and ParseLine checks them, so a malformed line is found before anything plays.
// Play keeps the steps and starts Run, a routine that awaits RunStep for one step after another
// and stops at the first that fails. Names are looked up through Reachable while the script runs,
// against the screen of that moment; the list command and ListTappables use the same search.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// from_chars also accepts "inf" and "nan", which isfinite turns away, and p == end refuses
// trailing text such as "12px". `out` may already be written when the answer is false.
bool Number(const std::string& s, float* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end && std::isfinite(*out);
}

// The lower limit is tested after `out` is written, so the value counts only when the answer is
// true.
bool Whole(const std::string& s, int* out, int min) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end && *out >= min;
}

// "ctrl+z", "h", "d": a letter or digit, with ctrl+ before it when held.
bool KeyName(std::string name, int* key, bool* ctrl) {
  // Lower-casing the whole name makes "Ctrl+Z" and "ctrl+z" the same key.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  *ctrl = name.rfind("ctrl+", 0) == 0;
  if (*ctrl) name.erase(0, 5);
  // "ctrl+" alone leaves an empty name here and is refused, as is a name of several letters.
  if (name.size() != 1 || !std::isalnum(static_cast<unsigned char>(name[0]))) return false;
  *key = name[0];
  return true;
}

// Reads one non-empty line into a step; false with the reason.
bool ParseLine(const std::vector<std::string>& w, Script::Step* s, std::string* why) {
  using Verb = Script::Verb;
  const std::string& v = w[0];
  const size_t n = w.size();
  // n counts the verb too, so the number of arguments is n - 1.
  auto argsAre = [&](size_t lo, size_t hi) {
    if (n - 1 >= lo && n - 1 <= hi) return true;
    *why = "\"" + v + "\" takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
           (hi == 1 ? " argument" : " arguments");
    return false;
  };
  if (v == "wait") {
    s->verb = Verb::wait;
    if (!argsAre(1, 1)) return false;
    // The comma expression stores the reason and then returns false.
    if (!Whole(w[1], &s->count, 0)) return *why = "wait takes a whole number of frames", false;
  } else if (v == "tap") {
    if (n == 2) {
      s->verb = Verb::tapName;
      s->text = w[1];
    } else if (n == 3) {
      s->verb = Verb::tapAt;
      if (!Number(w[1], &s->x1) || !Number(w[2], &s->y1)) return *why = "tap X Y takes two numbers", false;
    } else {
      return *why = "tap takes a name, or X and Y", false;
    }
  } else if (v == "drag") {
    s->verb = Verb::drag;
    if (!argsAre(4, 5)) return false;
    if (!Number(w[1], &s->x1) || !Number(w[2], &s->y1) || !Number(w[3], &s->x2) || !Number(w[4], &s->y2))
      return *why = "drag takes X1 Y1 X2 Y2 as numbers", false;
    // The default stands unless a sixth word is there: the verb, four coordinates and FRAMES.
    // FRAMES is at least 1 because playing the drag divides by it.
    s->count = 6;
    if (n == 6 && !Whole(w[5], &s->count, 1)) return *why = "drag's FRAMES is a whole number, 1 or more", false;
  } else if (v == "back" || v == "pause" || v == "resume" || v == "list") {
    s->verb = v == "back" ? Verb::back : v == "pause" ? Verb::pause : v == "resume" ? Verb::resume : Verb::list;
    if (!argsAre(0, 0)) return false;
  } else if (v == "key") {
    s->verb = Verb::key;
    if (!argsAre(1, 1)) return false;
    if (!KeyName(w[1], &s->key, &s->ctrl)) return *why = "unknown key \"" + w[1] + "\" (ctrl+z, h, ctrl+n, d)", false;
  } else if (v == "shot") {
    s->verb = Verb::shot;
    if (!argsAre(1, 1)) return false;
    s->text = w[1];
  } else {
    return *why = "unknown command \"" + v + "\"", false;
  }
  return true;
}

void Queue(eng::InputType type, eng::Vec2 pos) { eng::Engine::Get().QueueInput(eng::InputEvent{type, pos}); }

// The screen rectangle a widget covers (the bounding box of its four corners).
eng::Rect ScreenRect(const ui::DrawItem& it) {
  // The matrix may turn the widget, so all four corners are mapped, not just two opposite ones.
  // The limits start inside out so that the first corner replaces them.
  const eng::Rect r = it.widget->LocalRect();
  const eng::Vec2 corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (eng::Vec2 c : corners) {
    const eng::Vec2 p = it.m.Apply(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A spot of the widget that a tap reaches (nothing above it takes the tap there): its centre
// when free, else the first free point of a grid over it.
std::optional<eng::Vec2> FreeSpot(const ui::UIRoot& root, const ui::UIWidget* w, const eng::Rect& r) {
  const eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  if (ui::HitTest(root, centre) == w) return centre;
  constexpr int kGrid = 8;
  for (int j = 0; j <= kGrid; ++j)
    for (int i = 0; i <= kGrid; ++i) {
      // The nine points a side run from 5% to 95% of the rectangle, clear of its edges: at width
      // 100 they start at 5, pass 50 and end at 95.
      const eng::Vec2 p{r.x + r.w * (0.05f + 0.9f * i / kGrid), r.y + r.h * (0.05f + 0.9f * j / kGrid)};
      if (ui::HitTest(root, p) == w) return p;
    }
  return std::nullopt;
}

// The spot is kept with the object so that a tap by name need not search for it again.
struct Found {
  Script::Tappable t;
  eng::Vec2 spot;
};

// Visible widgets that take taps and can be reached somewhere, topmost first.
std::vector<Found> Reachable() {
  std::vector<Found> out;
  std::vector<ui::DrawItem> items;
  std::vector<eng::Rect> clips;
  const eng::Engine& e = eng::Engine::Get();
  const eng::Rect screen{0, 0, static_cast<float>(e.screenWidth), static_cast<float>(e.screenHeight)};
  for (ui::UIRoot* root : ui::UIRoot::All()) {
    if (!root->IsActiveAndEnabled()) continue;
    ui::CollectDrawList(*root, items, clips);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      // A widget without a collider takes no taps, and one faded to 0.01 or less counts as
      // invisible.
      if (!it->widget->collider || it->alpha <= 0.01f) continue;
      const eng::Rect r = ScreenRect(*it);
      // Only a rectangle wholly off the screen is dropped; one partly outside stays and FreeSpot
      // decides.
      if (r.x + r.w <= screen.x || r.y + r.h <= screen.y || r.x >= screen.w || r.y >= screen.h) continue;
      if (auto spot = FreeSpot(*root, it->widget, r)) out.push_back({{it->widget->gameObject->name, r}, *spot});
    }
  }
  return out;
}

}  // namespace

bool Script::Parse(const std::string& text, std::vector<Step>* steps, std::string* error) {
  steps->clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Skipped lines are counted too, so an error's number matches the line in the text.
    ++number;
    const std::vector<std::string> w = Words(line);
    // Words yields no empty strings, so a first word has a first character to test.
    if (w.empty() || w[0][0] == '#') continue;
    Step s;
    s.line = number;
    std::string why;
    if (!ParseLine(w, &s, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    steps->push_back(std::move(s));
  }
  return true;
}

std::vector<Script::Tappable> Script::ListTappables() {
  std::vector<Tappable> out;
  for (Found& f : Reachable()) out.push_back(std::move(f.t));
  return out;
}

void Script::Play(std::vector<Step> steps, std::ostream* out, std::function<void()> onEnd,
                  std::function<void(int)> onFail) {
  // The old routine walks steps_ by reference, so it must stop before the vector is replaced.
  if (Running()) StopRoutine(run_);
  steps_ = std::move(steps);
  out_ = out;
  onEnd_ = std::move(onEnd);
  onFail_ = std::move(onFail);
  run_ = StartRoutine(Run());
}

bool Script::Running() const { return run_ != 0 && IsRoutineRunning(run_); }

void Script::Fail(int line, const std::string& why, int code) {
  std::fprintf(stderr, "freecell: script line %d: %s\n", line, why.c_str());
  if (onFail_) onFail_(code);
}

eng::Routine Script::Run() {
  for (const Step& s : steps_) {
    bool ok = true;
    // The step reports failure through `ok`, which lives in this routine's frame while it waits
    // for the step.
    co_await RunStep(s, &ok);
    if (!ok) co_return;
  }
  if (onEnd_) onEnd_();
}

eng::Routine Script::RunStep(const Step& s, bool* ok) {
  eng::Engine& e = eng::Engine::Get();
  switch (s.verb) {
    case Verb::wait:
      // Returning here skips the closing frame below, so "wait 3" takes three frames and "wait 0"
      // none.
      for (int i = 0; i < s.count; ++i) co_await eng::WaitFrame{};
      co_return;
    case Verb::tapName:
    case Verb::tapAt: {
      eng::Vec2 at{s.x1, s.y1};
      if (s.verb == Verb::tapName) {
        const std::vector<Found> all = Reachable();
        auto it = std::find_if(all.begin(), all.end(), [&](const Found& f) { return f.t.name == s.text; });
        if (it == all.end()) {
          *ok = false;
          Fail(s.line, "nothing visible and tappable is named \"" + s.text + "\"", 2);
          co_return;
        }
        at = it->spot;
      }
      Queue(eng::InputType::PointerDown, at);
      // The frame between press and release lets the game see them as two separate events in time.
      co_await eng::WaitFrame{};
      Queue(eng::InputType::PointerUp, at);
      break;
    }
    case Verb::drag: {
      const eng::Vec2 from{s.x1, s.y1}, to{s.x2, s.y2};
      Queue(eng::InputType::PointerDown, from);
      for (int i = 1; i <= s.count; ++i) {
        co_await eng::WaitFrame{};
        // With 6 frames from x 100 to 160 the moves go to 110, 120 and so on; the last has t = 1
        // and lands on the target.
        const float t = static_cast<float>(i) / static_cast<float>(s.count);
        Queue(eng::InputType::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      }
      // The last move gets a frame of its own before the release.
      co_await eng::WaitFrame{};
      Queue(eng::InputType::PointerUp, to);
      break;
    }
    case Verb::back:
    case Verb::key: {
      eng::InputEvent k{eng::InputType::KeyDown, {}};
      k.key = s.verb == Verb::back ? eng::kKeyEscape : s.key;
      k.ctrl = s.ctrl;
      e.QueueInput(k);
      // The same event is queued again as the release, so press and release carry the same key and
      // ctrl.
      k.type = eng::InputType::KeyUp;
      e.QueueInput(k);
      break;
    }
    case Verb::pause:
    case Verb::resume:
      e.Pause(s.verb == Verb::pause);
      break;
    case Verb::shot: {
      // The screen as the last frame drew it, drawn once more so a window can be read back too.
      eng::RenderBackend& r = e.render();
      r.BeginFrame(eng::Color::Black());
      ui::RenderScene(e, r);
      const bool saved = r.SaveScreenshot(s.text);
      r.EndFrame();
      // The frame is closed before the result is looked at, so a failed write does not leave it
      // open.
      if (!saved) {
        *ok = false;
        Fail(s.line, "cannot write the screenshot " + s.text, 1);
        co_return;
      }
      break;
    }
    case Verb::list:
      if (out_)
        for (const Found& f : Reachable())
          *out_ << f.t.name << ' ' << std::lround(f.t.rect.x) << ' ' << std::lround(f.t.rect.y) << ' '
                << std::lround(f.t.rect.w) << ' ' << std::lround(f.t.rect.h) << '\n';
      // Flushing shows the list at once, while the script is still going on.
      if (out_) out_->flush();
      break;
  }
  // Steps that reach this point end with a frame, so their input is taken before the next line
  // runs.
  co_await eng::WaitFrame{};
}
