// Reading the text table and looking values up with fallback.
#include "ui/Localization.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>

namespace ui {

// Holds the text table in memory and answers lookups by key in the current language. LoadCsv turns
// the output of ParseCsv into the language list from the header and one value list per key, where
// a value's index matches its language's index. Get depends on that pairing. SetLanguage then
// calls the listeners, whereas loading a table does not, so text fetched before a load stays as it
// was until it is asked for again.
Localization& Localization::Main() {
  static Localization l;
  return l;
}

std::vector<std::vector<std::string>> Localization::ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  // any records that the row has had some content, so an empty quoted field or a lone comma still
  // makes a row while a blank line makes none.
  bool quoted = false, any = false;
  size_t i = 0;
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF) i = 3;  // byte-order mark
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        // Two quotes inside a quoted field stand for one: "a""b" yields a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has no guaranteed content, so it is cleared before reuse.
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
      }
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  // The last row may lack a line break, so it is stored here.
  if (any || !field.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool Localization::LoadCsv(const std::string& text) {
  auto rows = ParseCsv(text);
  if (rows.empty() || rows[0].size() < 2) return false;
  languages_.assign(rows[0].begin() + 1, rows[0].end());
  rows_.clear();
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].empty() || rows[r][0].empty()) continue;
    std::vector<std::string> values(rows[r].begin() + 1, rows[r].end());
    // Pads short rows with empty strings and cuts long ones, keeping one value per language.
    values.resize(languages_.size());
    rows_[rows[r][0]] = std::move(values);
  }
  // Keeps the chosen language across a reload if the new table still has it.
  if (std::find(languages_.begin(), languages_.end(), language_) == languages_.end())
    language_ = languages_.front();
  return true;
}

bool Localization::Load(const std::string& resourcePath) {
  auto text = eng::Engine::Get().resources().LoadText(resourcePath);
  if (!text || !LoadCsv(*text)) {
    eng::Log::Warning("text table not found or empty: " + resourcePath);
    return false;
  }
  return true;
}

bool Localization::SetLanguage(const std::string& lang) {
  if (std::find(languages_.begin(), languages_.end(), lang) == languages_.end()) return false;
  language_ = lang;
  // Iterates over a copy because a callback may add or remove listeners, which could invalidate
  // the iterator.
  auto copy = listeners_;
  for (auto& [id, fn] : copy) fn();
  return true;
}

bool Localization::Exists(const std::string& key) const { return rows_.count(key) > 0; }

std::string Localization::Get(const std::string& key) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return key;
  auto li = std::find(languages_.begin(), languages_.end(), language_);
  size_t idx = li == languages_.end() ? 0 : static_cast<size_t>(li - languages_.begin());
  // An empty cell counts as untranslated and falls through to the first language.
  if (idx < it->second.size() && !it->second[idx].empty()) return it->second[idx];
  if (!it->second.empty() && !it->second[0].empty()) return it->second[0];
  return key;
}

std::string Localization::NativeName(const std::string& lang) const {
  auto it = rows_.find("language");
  auto li = std::find(languages_.begin(), languages_.end(), lang);
  if (it == rows_.end() || li == languages_.end()) return lang;
  size_t idx = static_cast<size_t>(li - languages_.begin());
  return idx < it->second.size() && !it->second[idx].empty() ? it->second[idx] : lang;
}

int Localization::AddListener(std::function<void()> fn) {
  int id = nextListener_++;
  listeners_[id] = std::move(fn);
  return id;
}

void Localization::RemoveListener(int id) { listeners_.erase(id); }

}  // namespace ui
