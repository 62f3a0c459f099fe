// What the command line asks of the game: the first game's deal and the end-of-run table dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
