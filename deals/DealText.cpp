// Reading a deal text: the format of the built-in tables and of --deal.
#include "deals/DealText.h"

#include <charconv>

namespace deals {
namespace {

// Turns a deal text into eight groups of cards, or into a reason why it is not one. ReadDealText
// walks the text once, cutting it at blanks and '|', and hands each piece to ReadDealCard, which
// splits it at the dash and checks both numbers through ReadDecimal. The first problem at either
// level ends the reading, and its reason goes to the caller's string if there is one.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The digit loop keeps out a minus sign, which from_chars would take. Leading zeros pass, so "03"
// reads as 3.
bool ReadDecimal(std::string_view s, int* out) {
  if (s.empty() || s.size() > 9) return false;  // nine digits fit an int; no card needs more
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}

const char* SuitName(int digit) {
  static constexpr const char* kNames[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
  return kNames[digit & 3];
}

std::string Quoted(std::string_view s) {
  std::string q = "\"";
  // Where char is signed, bytes from 0x80 up are negative; without the cast they would count as
  // control characters and turn into '?'.
  for (char c : s.substr(0, 20)) q += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return q + (s.size() > 20 ? "...\"" : "\"");
}

}  // namespace

bool ReadDealCard(std::string_view s, DealCard* out, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = Quoted(s) + ": " + reason;
    return false;
  };
  const size_t dash = s.find('-');
  if (dash == std::string_view::npos) return fail("a card is written suit-rank, e.g. 3-12");
  DealCard c;
  if (!ReadDecimal(s.substr(0, dash), &c.suitDigit)) return fail("the suit is not a number");
  if (!ReadDecimal(s.substr(dash + 1), &c.rank)) return fail("the rank is not a number");
  if (c.suitDigit > 3) return fail("the suit digit must be 0 to 3");
  if (c.rank < 1 || c.rank > 13) return fail("the rank must be 1 to 13");
  if (out) *out = c;
  return true;
}

std::optional<DealGroups> ReadDealText(std::string_view text, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::optional<DealGroups> {
    if (why) *why = reason;
    return std::nullopt;
  };
  DealGroups groups;
  // Indexed by suit digit and rank as they stand: ReadDealCard has already bounded both. Column 0
  // is never set, since ranks start at 1.
  bool seen[4][14] = {};
  size_t count = 0;  // groups closed by a '|'
  size_t i = 0;
  std::vector<DealCard> group;
  while (i < text.size()) {
    const char ch = text[i];
    if (IsBlank(ch)) {
      ++i;
      continue;
    }
    if (ch == '|') {
      if (count >= groups.size()) return fail("a deal has eight groups of cards separated by '|', this one has more");
      if (group.empty()) return fail("group " + std::to_string(count + 1) + " holds no card");
      groups[count++] = std::move(group);
      // A moved-from vector has no promised content, so this makes the next group start empty.
      group.clear();
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '|') ++end;
    DealCard c;
    if (!ReadDealCard(text.substr(i, end - i), &c, why)) return std::nullopt;
    if (seen[c.suitDigit][c.rank])
      return fail("the " + std::to_string(c.rank) + " of " + SuitName(c.suitDigit) + " comes twice");
    seen[c.suitDigit][c.rank] = true;
    group.push_back(c);
    i = end;
  }
  if (!group.empty()) {
    if (count < groups.size())
      return fail("group " + std::to_string(count + 1) + " has no '|' after it: every group ends with '|'");
    return fail("a deal has eight groups of cards separated by '|', this one has cards after the eighth");
  }
  if (count != groups.size())
    return fail("a deal has eight groups of cards separated by '|', this one has " + std::to_string(count));
  size_t cards = 0;
  for (const auto& g : groups) cards += g.size();
  // Duplicates were refused above and only 4 x 13 cards can be written, so a count of 52 means
  // that none is missing.
  if (cards != 52) return fail("a deal holds all 52 cards, this one " + std::to_string(cards));
  return groups;
}

}  // namespace deals
