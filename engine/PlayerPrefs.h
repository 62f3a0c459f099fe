// The key-value store of integers and texts that every saved setting and record lives in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // A key of the other kind, or a missing one, reads as the default.
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every write so far durable; true when it is.
  virtual bool Save() = 0;
};

class MemoryStore : public KeyValueStore {
 public:
  int GetInt(const std::string& key, int def = 0) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  bool Save() override {
    ++saves;
    return true;
  }
  int saves = 0;

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
};

// One SQLite file; writes gather in a transaction that Save commits, so a crash keeps
// every saved write and never leaves a half-written one.
class SqliteStore : public KeyValueStore {
 public:
  // Opens (or creates) the store; a file that is damaged or not a store is moved aside
  // (to file + ".corrupt-<unix time>") and a fresh store is made, with an error logged.
  static std::unique_ptr<SqliteStore> Open(const std::string& file);
  ~SqliteStore() override;

  int GetInt(const std::string& key, int def = 0) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;
  const std::string& MovedAsideTo() const { return movedAside_; }

  struct Impl;

 private:
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::string movedAside_;
};

// The game's data folder: --data-dir when given, else $XDG_DATA_HOME/freecell or
// ~/.local/share/freecell. Created when missing.
std::string DefaultDataDir();
bool EnsureDir(const std::string& dir);

}  // namespace eng
