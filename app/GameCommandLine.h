// What the command line asks of the game: strict numbers and sizes, the first game's deal and the
// end-of-run table dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole number from min to max written with digits only: no sign, blank or trailing text.
bool ParseWholeNumber(const std::string& text, int min, int max, int* out);
// "WIDTHxHEIGHT", each 100 to 8000, nothing else.
bool ParseSizeOption(const std::string& text, int* width, int* height);

// Reads the value of --deal: "easy:N", "medium:N" or "hard:N" (N counted from 1 in table
// order), "endless:LEVEL:N" (endless deal N of level easy, medium or hard, or the next number
// that fits the level) or a deal text in the deal table format. On success `dealText` holds
// the deal's text and `endlessNumber` the endless deal's number (0 for the others); otherwise
// `error` says what is wrong and nothing is set.
bool ParseDealOption(const std::string& value, std::string* dealText, std::string* error,
                     uint32_t* endlessNumber = nullptr);

// One line per pile in pile-index order: the pile's name, a blank, and its pile record.
// Empty when no game scene is running.
std::vector<std::string> DumpState();
