// Every text key the templates and the code use has a value in every language of the table.
#include "screens/UIConstantString.h"
#include "ui/Localization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Reads the bytes as they are, without line-end conversion. A file that can't be opened gives an
// empty text and no error.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Walks the whole tree and takes "key" just from objects whose "type" is "UILabel", if it is a
// string. Labels are searched further down too, so labels nested in labels are found.
void CollectKeys(const nlohmann::json& j, std::set<std::string>& keys) {
  if (j.is_object()) {
    if (auto it = j.find("type"); it != j.end() && *it == "UILabel")
      if (auto k = j.find("key"); k != j.end() && k->is_string()) keys.insert(k->get<std::string>());
    for (auto& [name, v] : j.items()) CollectKeys(v, keys);
  } else if (j.is_array()) {
    for (auto& v : j) CollectKeys(v, keys);
  }
}

// Joins the keys of three sources: labels in the asset files, literals passed to SetKey in the
// sources, and a list by hand for keys that reach labels as variables. The set drops duplicates.
std::set<std::string> UsedKeys() {
  const std::filesystem::path src = FC_SOURCE_DIR;
  std::set<std::string> keys;
  // Parsing is told not to throw. A file that isn't valid JSON becomes a discarded value, neither
  // object nor array, and adds no keys.
  for (const char* folder : {"assets/Prefabs", "assets/Scenes"})
    for (auto& e : std::filesystem::recursive_directory_iterator(src / folder))
      if (e.path().extension() == ".json") CollectKeys(nlohmann::json::parse(Read(e.path()), nullptr, false), keys);
  // Keys the code hands to labels and message boxes.
  const std::regex setKey(R"re(SetKey\("([^"]+)"\))re");
  for (const char* folder : {"game", "records", "daily", "screens", "table", "services"}) {
    // The directory iterator throws on a folder that doesn't exist, so such a folder is passed
    // over.
    if (!std::filesystem::exists(src / folder)) continue;
    for (auto& e : std::filesystem::recursive_directory_iterator(src / folder)) {
      const std::string text = Read(e.path());
      // Group 1 is the text between the quotes: SetKey("abc") yields abc. A call with a variable
      // doesn't match, which is why the constants are added below.
      for (std::sregex_iterator m(text.begin(), text.end(), setKey), end; m != end; ++m) keys.insert((*m)[1]);
    }
  }
  for (const std::string* k : {&UIConstantString::RATE_3_STAR_TIP, &UIConstantString::RATE_5_STAR_TIP,
                               &UIConstantString::DAILY_SOLVED, &UIConstantString::DAILY_UNSOLVED,
                               &UIConstantString::STATS_RESET_TIP, &UIConstantString::NOTIFICATION_UNFINISH,
                               &UIConstantString::NOTIFICATION_DAILY_GAME, &UIConstantString::NOTIFICATION_BACK2GAME})
    keys.insert(*k);
  for (const char* month : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                            "October", "November", "December"})
    keys.insert(month);
  return keys;
}

TEST(TextTable, HasEveryUsedKeyInEveryLanguage) {
  ui::Localization table;
  ASSERT_TRUE(table.LoadCsv(Read(std::filesystem::path(FC_SOURCE_DIR) / "assets/Localization.csv")));
  ASSERT_EQ(table.Languages().size(), 11u);
  const std::set<std::string> keys = UsedKeys();
  ASSERT_GT(keys.size(), 40u) << "the key search found too little to mean anything";
  // The rows are also parsed raw, so that an empty or absent cell can be seen directly.
  const auto rows = ui::Localization::ParseCsv(Read(std::filesystem::path(FC_SOURCE_DIR) / "assets/Localization.csv"));
  std::map<std::string, std::vector<std::string>> byKey;
  // Blank rows have no first cell to use as a key and are skipped. If a key occurs twice, the
  // later row counts.
  for (const auto& r : rows)
    if (!r.empty()) byKey[r[0]] = r;
  for (const std::string& key : keys) {
    auto it = byKey.find(key);
    if (it == byKey.end()) {
      ADD_FAILURE() << "no row for \"" << key << "\"";
      // Goes on after a missing row, so one run names every gap.
      continue;
    }
    // Column 0 holds the key, so language l stands in column l + 1 and a full row has 12 cells for
    // 11 languages. The size is tested before the cell is read, so a short row fails without
    // reading past its end.
    for (size_t l = 0; l < table.Languages().size(); ++l)
      EXPECT_TRUE(l + 1 < it->second.size() && !it->second[l + 1].empty())
          << "\"" << key << "\" has no " << table.Languages()[l] << " text";
  }
}

}  // namespace
