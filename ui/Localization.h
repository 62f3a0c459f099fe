// The text table: one CSV file with a header row of language names, a "language" row of
// each language's own name, then one row per key.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui {

class Localization {
 public:
  // Parses CSV text (quoted fields, doubled quotes, commas and line breaks inside quotes).
  bool LoadCsv(const std::string& text);
  // Loads "Localization.csv" through the engine's resources.
  bool Load(const std::string& resourcePath = "Localization.csv");

  const std::vector<std::string>& Languages() const { return languages_; }
  const std::string& Language() const { return language_; }
  // Switches language (an unknown one is ignored, false) and refreshes every listener.
  bool SetLanguage(const std::string& lang);
  bool Exists(const std::string& key) const;
  // The value in the current language; falls back to the first language, then to the key.
  std::string Get(const std::string& key) const;
  // A language's own name (the "language" row), e.g. 简体中文.
  std::string NativeName(const std::string& lang) const;

  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);

  static Localization& Main();
  static std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

 private:
  std::vector<std::string> languages_;
  std::string language_;
  std::map<std::string, std::vector<std::string>> rows_;
  std::map<int, std::function<void()>> listeners_;
  int nextListener_ = 1;
};

}  // namespace ui
