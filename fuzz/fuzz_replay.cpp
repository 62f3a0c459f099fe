// Fuzz target: a replay file (one move a line); what it reads, written out again, reads the same.
#include "fuzz/FuzzSupport.h"

#include "app/Replay.h"

// Parses the input and expects a reason with each refusal. Accepted moves are range-checked,
// printed as source, destination and count, parsed a second time and compared one by one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Text(data, size));
  std::vector<Replay::Line> lines;
  std::string error;
  if (!Replay::Parse(text, &lines, &error)) {
    if (error.empty()) fuzz::Fail("a refused replay gives no reason");
    return 0;
  }
  std::string again;
  for (const Replay::Line& l : lines) {
    const solver::Move& m = l.move;
    // Places run from 0 to 17, and a move takes at least one card.
    if (m.src < 0 || m.src > 17 || m.dst < 0 || m.dst > 17 || m.count < 1) fuzz::Fail("a move outside the table was read");
    again += std::to_string(m.src) + " " + std::to_string(m.dst) + " " + std::to_string(m.count) + "\n";
  }
  std::vector<Replay::Line> back;
  // The sizes must match before the loop below indexes both lists.
  if (!Replay::Parse(again, &back, &error) || back.size() != lines.size()) fuzz::Fail("a replay does not read back");
  for (size_t i = 0; i < back.size(); ++i)
    if (!(back[i].move == lines[i].move)) fuzz::Fail("a replay move changed on reading back");
  return 0;
}
