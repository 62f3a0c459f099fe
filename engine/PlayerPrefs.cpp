// The in-memory store and the SQLite store with its crash safety and recovery from damage.
#include "engine/PlayerPrefs.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

int MemoryStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

struct SqliteStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  bool inTx = false;

  ~Impl() {
    if (inTx) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(get);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (db) sqlite3_close(db);
  }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  void Begin() {
    if (!inTx && Exec("BEGIN IMMEDIATE")) inTx = true;
  }
};

namespace {
// Opens and checks a store file; nullptr when it is damaged or not a store.
std::unique_ptr<SqliteStore::Impl> TryOpen(const std::string& file) {
  auto impl = std::make_unique<SqliteStore::Impl>();
  if (sqlite3_open_v2(file.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return nullptr;
  sqlite3_busy_timeout(impl->db, 2000);
  if (!impl->Exec("PRAGMA journal_mode=WAL") || !impl->Exec("PRAGMA synchronous=FULL")) return nullptr;
  if (!impl->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                  "ival INTEGER, sval TEXT)"))
    return nullptr;
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(impl->db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return nullptr;
  if (sqlite3_prepare_v2(impl->db, "SELECT kind, ival, sval FROM prefs WHERE key=?", -1, &impl->get, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(impl->db, "INSERT INTO prefs(key, kind, ival, sval) VALUES(?,?,?,?) "
                         "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ival=excluded.ival, sval=excluded.sval",
                         -1, &impl->put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(impl->db, "DELETE FROM prefs WHERE key=?", -1, &impl->del, nullptr) != SQLITE_OK)
    return nullptr;
  return impl;
}
}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& file) {
  if (auto impl = TryOpen(file)) return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
  // Keep the damaged file for a look later, and start afresh so the game still runs.
  namespace fs = std::filesystem;
  std::string aside = file + ".corrupt-" + std::to_string(static_cast<long long>(SystemNow()));
  std::error_code ec;
  fs::rename(file, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) fs::rename(file + suffix, aside + suffix, ec);
  Log::Error("store file " + file + " is damaged; moved aside to " + aside + " and started a fresh one");
  auto impl = TryOpen(file);
  if (!impl) {
    Log::Error("cannot create the store file " + file);
    return nullptr;
  }
  auto store = std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
  store->movedAside_ = aside;
  return store;
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqliteStore::~SqliteStore() = default;

int SqliteStore::GetInt(const std::string& key, int def) const {
  auto* s = impl_->get;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  int result = def;
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 0) result = sqlite3_column_int(s, 1);
  sqlite3_reset(s);
  return result;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) const {
  auto* s = impl_->get;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string result = def;
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 1) {
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    result.assign(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
  }
  sqlite3_reset(s);
  return result;
}

bool SqliteStore::HasKey(const std::string& key) const {
  auto* s = impl_->get;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  bool found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_reset(s);
  return found;
}

void SqliteStore::SetInt(const std::string& key, int value) {
  impl_->Begin();
  auto* s = impl_->put;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 2, 0);
  sqlite3_bind_int(s, 3, value);
  sqlite3_bind_null(s, 4);
  if (sqlite3_step(s) != SQLITE_DONE) Log::Error(std::string("store write failed: ") + sqlite3_errmsg(impl_->db));
  sqlite3_reset(s);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  impl_->Begin();
  auto* s = impl_->put;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 2, 1);
  sqlite3_bind_null(s, 3);
  sqlite3_bind_text(s, 4, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_DONE) Log::Error(std::string("store write failed: ") + sqlite3_errmsg(impl_->db));
  sqlite3_reset(s);
}

void SqliteStore::DeleteKey(const std::string& key) {
  impl_->Begin();
  auto* s = impl_->del;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(s);
  sqlite3_reset(s);
}

void SqliteStore::DeleteAll() {
  impl_->Begin();
  impl_->Exec("DELETE FROM prefs");
}

bool SqliteStore::Save() {
  if (!impl_->inTx) return true;
  impl_->inTx = false;
  if (impl_->Exec("COMMIT")) return true;
  Log::Error(std::string("store commit failed: ") + sqlite3_errmsg(impl_->db));
  impl_->Exec("ROLLBACK");
  return false;
}

bool EnsureDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

std::string DefaultDataDir() {
  std::string base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = std::string(h) + "/.local/share";
  } else {
    base = ".";
  }
  return base + "/freecell";
}

}  // namespace eng
