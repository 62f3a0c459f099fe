// Reading move lists and replaying them on the game scene through the demo player.
#include "app/Replay.h"

#include "app/Demo.h"

#include <charconv>
#include <ostream>

// Reads move text into checked moves and plays them on the table through the demo player. Parse
// builds a local list and hands it over only when the whole text has read, so on failure the
// caller's list stays as it was. RunReplay parses before it looks for the player, then starts the
// replay and runs it to its end, whose result is the answer.
bool Replay::Parse(const std::string& text, std::vector<Line>* moves, std::string* error) {
  auto fail = [&](int line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  std::vector<Line> out;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t,");
    if (first == std::string::npos || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    std::vector<int> numbers;
    size_t i = first;
    while (i < line.size()) {
      const size_t start = line.find_first_not_of(" \t,", i);
      if (start == std::string::npos) break;
      // The last number on a line has no separator after it, so find_first_of gives npos and min
      // turns that into the line's end.
      const size_t stop = std::min(line.find_first_of(" \t,", start), line.size());
      int v = 0;
      auto [ptr, ec] = std::from_chars(line.data() + start, line.data() + stop, v);
      // from_chars stops at the first character that is no digit: "3x" reads as 3 but leaves ptr
      // short of stop and is refused.
      if (ec != std::errc() || ptr != line.data() + stop)
        return fail(lineNo, "\"" + line.substr(start, stop - start) + "\" is not a whole number");
      numbers.push_back(v);
      i = stop;
    }
    if (numbers.size() != 3)
      return fail(lineNo, "a move is three numbers (source pile, target pile, card count), this line has " +
                              std::to_string(numbers.size()));
    // Only the two pile numbers are range-checked here; the count, numbers[2], has just a lower
    // limit below.
    for (int k = 0; k < 2; ++k)
      if (numbers[k] < 0 || numbers[k] > 17)
        return fail(lineNo, "pile " + std::to_string(numbers[k]) + " does not exist (piles are 0 to 17)");
    if (numbers[2] < 1) return fail(lineNo, "a move takes at least one card");
    out.push_back({lineNo, {numbers[0], numbers[1], numbers[2]}});
    if (end == text.size()) break;
  }
  if (moves) *moves = std::move(out);
  return true;
}

int RunReplay(eng::Engine& engine, const std::string& dealText, const std::string& movesText, std::ostream& out) {
  std::vector<Replay::Line> lines;
  std::string why;
  if (!Replay::Parse(movesText, &lines, &why)) {
    out << "replay: the move list does not read: " << why << "\n";
    return 1;
  }
  Demo* demo = Demo::Find(engine);
  if (!demo) {
    out << "replay: the game scene is not running\n";
    return 1;
  }
  demo->fast = true;
  demo->StartReplay(dealText, std::move(lines), &out);
  return Demo::RunToEnd(engine, *demo);
}
