// The key-value store of integers and texts that every saved setting and record lives in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// Why the store could not make writes durable. cannotWrite: the folder or file refuses writes
// (read-only, no permission); the session runs on memory. diskFull: no room; the writes are
// kept and tried again at the next flush.
enum class StoreTrouble { cannotWrite, diskFull };
struct StoreReport {
  StoreTrouble trouble;
  std::string why;  // the system's own reason ("Permission denied", "database or disk is full")
};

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
  // Makes every write so far durable in one committed transaction; true when it is. Inside a
  // batch it only marks the batch for commit, which happens when the outermost batch ends.
  bool Save();
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }
  // Each kind of trouble once per run, the first time it happens; nullopt otherwise.
  std::optional<StoreReport> TakeReport();
  // Writes that are not durable yet (a full disk, a store that cannot be written).
  virtual bool HasUnsavedWrites() const { return false; }

 protected:
  virtual bool Commit() = 0;
  // Logs the trouble and keeps it for TakeReport, the first time of its kind only.
  void Report(StoreTrouble trouble, const std::string& why);

 private:
  int batchDepth_ = 0;
  bool batchDirty_ = false;
  bool reported_[2] = {false, false};
  std::vector<StoreReport> reports_;
};

// Groups writes that belong together (a saved game, a booked win) into one transaction.
class StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore& s) : s_(s) { s_.BeginBatch(); }
  ~StoreBatch() { s_.EndBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  KeyValueStore& s_;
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
  int saves = 0;  // commits so far

 protected:
  bool Commit() override {
    ++saves;
    return true;
  }

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
};

// One SQLite file. Writes gather in memory and Save applies them all in one transaction, so a
// crash keeps every saved write and never leaves a half-written group; a failed commit keeps
// them for the next Save.
class SqliteStore : public KeyValueStore {
 public:
  // Opens (or creates) the store. A file that is damaged or not a store is moved aside (to
  // file + ".corrupt-<unix time>") and every row that still reads is copied into a fresh one.
  // A folder or file that cannot be written is left as it is: its rows are read into memory,
  // the session runs there, and a cannotWrite report is waiting.
  static std::unique_ptr<SqliteStore> Open(const std::string& file);
  ~SqliteStore() override;

  int GetInt(const std::string& key, int def = 0) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool HasUnsavedWrites() const override;
  const std::string& MovedAsideTo() const { return movedAside_; }
  int SalvagedRows() const { return salvaged_; }
  bool Writable() const;
  // Caps the file at `pages` pages, as a full disk would (0 lifts the cap).
  void LimitPages(int pages);

  struct Impl;

 protected:
  bool Commit() override;

 private:
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::string movedAside_;
  int salvaged_ = 0;
};

// The game's data folder: --data-dir when given, else $XDG_DATA_HOME/freecell or
// ~/.local/share/freecell. Created when missing.
std::string DefaultDataDir();
bool EnsureDir(const std::string& dir);

}  // namespace eng
