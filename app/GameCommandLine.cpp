// Numbers, sizes and --deal as the command line reads them, and the --dump-state lines.
#include "app/GameCommandLine.h"

#include "game/CardSolvableRound_kd.h"
#include "game/EndlessDeals.h"
#include "game/GameControl_kd.h"
#include "game/SolvableData_kd.h"
#include "table/CardSlot_kd.h"

#include <charconv>

// Turns command-line texts into checked values, and the running table into text lines. The number
// and size parsers write their outputs only once the whole text has passed. ParseDealOption tries
// the endless form, then the built-in tables, then a plain deal text, and explains a refusal
// through its error pointer. DumpState stands apart and reads the live controller.
bool ParseWholeNumber(const std::string& text, int min, int max, int* out) {
  // Nine digits at most, so the value fits an int and stoi cannot throw.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const int v = std::stoi(text);
  if (v < min || v > max) return false;
  *out = v;
  return true;
}

bool ParseSizeOption(const std::string& text, int* width, int* height) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
  // is not all digits.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseWholeNumber(text.substr(0, x), 100, 8000, &w) || !ParseWholeNumber(text.substr(x + 1), 100, 8000, &h))
    return false;
  *width = w;
  *height = h;
  return true;
}

bool ParseDealOption(const std::string& value, std::string* dealText, std::string* error, uint32_t* endlessNumber) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (value.rfind("endless:", 0) == 0) {
    const std::string rest = value.substr(8);
    const size_t colon = rest.find(':');
    // For "endless:hard:12" the level is "hard" and the number "12". Without a second colon the
    // number stays empty and is refused below.
    const int level = endless::LevelFromName(rest.substr(0, colon));
    const std::string number = colon == std::string::npos ? "" : rest.substr(colon + 1);
    uint32_t n = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // Comparing end with the end of the text refuses trailing characters, as in "12a"; ec catches
    // numbers too large for the type.
    if (level == 0 || number.empty() || ec != std::errc() || end != number.data() + number.size() || n < 1 ||
        n > endless::kLastNumber)
      return fail("--deal " + value + ": endless deals are endless:LEVEL:N, LEVEL easy, medium or hard, N 1 to " +
                  std::to_string(endless::kLastNumber));
    std::optional<endless::Deal> deal = endless::Find(level, n);
    if (!deal)
      return fail("--deal " + value + ": no " + rest.substr(0, colon) + " deal within " +
                  std::to_string(endless::kSearchSpan) + " numbers of " + number);
    if (dealText) *dealText = deal->text;
    // The deal found may lie some numbers after the one asked for, so its own number is handed
    // back.
    if (endlessNumber) *endlessNumber = deal->number;
    return true;
  }
  // Zero tells the caller that the deal is not an endless one.
  if (endlessNumber) *endlessNumber = 0;
  static const struct {
    const char* prefix;
    int level;
  } kLevels[] = {{"easy:", 1}, {"medium:", 2}, {"hard:", 3}};
  for (const auto& l : kLevels) {
    const std::string prefix = l.prefix;
    if (value.rfind(prefix, 0) != 0) continue;
    const std::string number = value.substr(prefix.size());
    const auto& deals = SolvableData_kd::Deals(l.level);
    int n = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || n < 1 ||
        n > static_cast<int>(deals.size()))
      return fail(value + ": the " + prefix.substr(0, prefix.size() - 1) + " table has deals 1 to " +
                  std::to_string(deals.size()));
    std::string why;
    // Numbers count from 1, so "easy:1" is the first entry. The stored text is parsed before it is
    // handed out.
    if (!CardSolvableRound_kd::Parse(deals[static_cast<size_t>(n - 1)], &why))
      return fail(value + ": the built-in deal does not read: " + why);
    if (dealText) *dealText = deals[static_cast<size_t>(n - 1)];
    return true;
  }
  std::string why;
  // A misspelt prefix ends up here as well, which is why the message lists every accepted form.
  if (!CardSolvableRound_kd::Parse(value, &why))
    return fail("this deal text does not read (" + why +
                "); it takes easy:N, medium:N, hard:N, endless:LEVEL:N or a deal text like \"3-8 2-13 ...|...|\"");
  if (dealText) *dealText = value;
  return true;
}

std::vector<std::string> DumpState() {
  std::vector<std::string> lines;
  const GameControl_kd* ctrl = GameControl_kd::gameControl;
  // No controller gives an empty list, not an error.
  if (!ctrl) return lines;
  for (const CardSlot_kd* s : ctrl->allCardSlot) lines.push_back(s->type + " " + s->ToJsonString());
  return lines;
}
