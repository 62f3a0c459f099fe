// The in-memory store and the SQLite store: whole-group commits, salvage of a damaged file,
// and telling a store that cannot be written from a damaged one.
#include "engine/PlayerPrefs.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <unistd.h>
#include <vector>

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

namespace {

// An integer column as the store's int, when it is a whole number the int range holds; anything
// else (a hand-edited file: 2147483648, 1e30) comes back as its text, which GetInt answers with
// its default, where a plain read would cut it to 32 bits.
std::variant<int, std::string> IntColumn(sqlite3_stmt* st, int col) {
  if (sqlite3_column_type(st, col) == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(st, col);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  }
  auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  return std::string(t ? t : "");
}

}  // namespace

struct SqliteStore::Impl {
  using Value = std::variant<int, std::string>;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  // Writes not committed yet, newest per key; nullopt is a deletion.
  std::map<std::string, std::optional<Value>> pending;
  bool clearAll = false;
  // False: db is an in-memory copy of a store that cannot be written.
  bool writable = true;
  bool lostWrites = false;

  ~Impl() {
    sqlite3_finalize(get);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (db) sqlite3_close(db);
  }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // The uncommitted state of a key: nullptr when it is not written since the last commit.
  const std::optional<Value>* Overlay(const std::string& key) const {
    auto it = pending.find(key);
    if (it != pending.end()) return &it->second;
    static const std::optional<Value> kGone;
    return clearAll ? &kGone : nullptr;
  }
  // The committed row of a key; false when there is none.
  bool Row(const std::string& key, Value& out) const {
    sqlite3_reset(get);
    sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    bool found = false;
    if (sqlite3_step(get) == SQLITE_ROW) {
      found = true;
      if (sqlite3_column_int(get, 0) == 0) {
        out = IntColumn(get, 1);
      } else {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(get, 2));
        out = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(get, 2)));
      }
    }
    sqlite3_reset(get);
    return found;
  }
  bool Lookup(const std::string& key, Value& out) const {
    if (const auto* o = Overlay(key)) {
      if (!*o) return false;
      out = **o;
      return true;
    }
    return Row(key, out);
  }
  int Put(const std::string& key, const Value& v) {
    sqlite3_reset(put);
    sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(put, 2, 0);
      sqlite3_bind_int(put, 3, *i);
      sqlite3_bind_null(put, 4);
    } else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_int(put, 2, 1);
      sqlite3_bind_null(put, 3);
      sqlite3_bind_text(put, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(put);
    sqlite3_reset(put);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  int Delete(const std::string& key) {
    sqlite3_reset(del);
    sqlite3_bind_text(del, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(del);
    sqlite3_reset(del);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  // Every pending write in one transaction; SQLITE_OK, or the failing code with nothing applied.
  int Apply() {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearAll) rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it)
      rc = it->second ? Put(it->first, *it->second) : Delete(it->first);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      rc = sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc;
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return rc;
    }
    pending.clear();
    clearAll = false;
    return SQLITE_OK;
  }
};

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::pair<std::string, SqliteStore::Impl::Value>>;

struct Opened {
  std::unique_ptr<SqliteStore::Impl> impl;
  int rc = SQLITE_OK;  // why it failed
  std::string why;
};

// Codes that say the system refuses writes here, as opposed to a file that is not a store.
bool RefusesWrites(int rc) {
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_FULL:
      return true;
    default:
      return false;
  }
}

// Why the system refuses writes to the store file or its folder (which must take the
// journal files too); empty when it allows them.
std::string WriteRefusal(const std::string& file) {
  fs::path dir = fs::path(file).parent_path();
  if (dir.empty()) dir = ".";
  if (access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  std::error_code ec;
  if (fs::exists(file, ec) && access(file.c_str(), R_OK | W_OK) != 0) return std::strerror(errno);
  return "";
}

// Opens, checks in full and prepares a store; the failing code and message when it cannot.
Opened TryOpen(const std::string& file) {
  Opened r;
  r.impl = std::make_unique<SqliteStore::Impl>();
  SqliteStore::Impl& m = *r.impl;
  auto fail = [&r, &m](int rc) {
    r.rc = m.db ? sqlite3_extended_errcode(m.db) : rc;
    if (r.rc == SQLITE_OK) r.rc = rc;
    r.why = m.db ? sqlite3_errmsg(m.db) : sqlite3_errstr(rc);
    r.impl.reset();
    return std::move(r);
  };
  int rc = sqlite3_open_v2(file.c_str(), &m.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(m.db, 2000);
  if (file != ":memory:") {
    if ((rc = sqlite3_exec(m.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_exec(m.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  }
  if ((rc = sqlite3_exec(m.db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                               "ival INTEGER, sval TEXT)",
                         nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  // The full check: a quick one passes a file whose key index is damaged, after which keys
  // are not found. The store is small, so it costs little at start.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(m.db, "PRAGMA integrity_check", -1, &check, nullptr);
  bool ok = rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) {
    r.impl.reset();
    r.rc = RefusesWrites(rc) ? rc : SQLITE_CORRUPT;
    r.why = "the integrity check failed";
    return r;
  }
  if ((rc = sqlite3_prepare_v2(m.db, "SELECT kind, ival, sval FROM prefs WHERE key=?", -1, &m.get, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(m.db, "INSERT INTO prefs(key, kind, ival, sval) VALUES(?,?,?,?) "
                               "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ival=excluded.ival, sval=excluded.sval",
                               -1, &m.put, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(m.db, "DELETE FROM prefs WHERE key=?", -1, &m.del, nullptr)) != SQLITE_OK)
    return fail(rc);
  return r;
}

// "file:" URI of a path, for opening a file read-only and without its locks.
std::string FileUri(const std::string& file, const char* query) {
  std::string out = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out + "?" + query;
}

// Every row of a store file that still reads. A damaged page stops a scan; the scan then goes
// on past it, seeking ever further ahead, so the rows behind the damage are kept too.
Rows ReadableRows(const std::string& file) {
  Rows rows;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    const std::string uri = FileUri(file, query);
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      continue;
    }
    // Lets a cut file open at the length it has, instead of refusing it whole; the connection
    // is read-only, so nothing is written through it.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, kind, ival, sval FROM prefs WHERE rowid > ? ORDER BY rowid", -1, &scan,
                           nullptr) != SQLITE_OK) {
      sqlite3_finalize(scan);
      sqlite3_close(db);
      continue;
    }
    sqlite3_int64 last = 0;
    sqlite3_int64 skip = 1;
    std::set<std::string> seen;
    for (int attempts = 0; attempts < 64; ++attempts) {
      sqlite3_reset(scan);
      sqlite3_bind_int64(scan, 1, last);
      int rc;
      while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
        // A damaged page can hand back rows out of order; each row is taken once.
        const sqlite3_int64 rowid = sqlite3_column_int64(scan, 0);
        if (rowid <= last) continue;
        last = rowid;
        skip = 1;
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(scan, 1));
        const int kind = sqlite3_column_int(scan, 2);
        if (!key || !seen.insert(key).second) continue;
        if (kind == 0) {
          rows.emplace_back(key, IntColumn(scan, 3));
        } else if (kind == 1) {
          auto* t = reinterpret_cast<const char*>(sqlite3_column_text(scan, 4));
          std::string text(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(scan, 4)));
          // The game stores no NUL bytes: a text holding them lay partly on a lost page.
          if (text.find('\0') == std::string::npos) rows.emplace_back(key, std::move(text));
        }
      }
      if (rc == SQLITE_DONE) break;
      // Past a damaged stretch: jump further each time, up to the last row id there can be.
      if (last > std::numeric_limits<sqlite3_int64>::max() - skip) break;
      last += skip;
      if (skip <= std::numeric_limits<sqlite3_int64>::max() / 2) skip *= 2;
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
    if (!rows.empty()) break;
  }
  return rows;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& file) {
  std::string refusal = WriteRefusal(file);
  if (refusal.empty()) {
    Opened r = TryOpen(file);
    if (r.impl) return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(r.impl)));
    if (RefusesWrites(r.rc)) refusal = r.why;
  }
  std::error_code ec;
  if (!refusal.empty()) {
    // Nothing is moved or changed: what the file holds is read, and the session runs on it.
    Opened mem = TryOpen(":memory:");
    if (!mem.impl) return nullptr;
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(std::move(mem.impl)));
    store->impl_->writable = false;
    if (fs::exists(file, ec)) {
      for (auto& [key, value] : ReadableRows(file)) store->impl_->pending[key] = std::move(value);
      store->impl_->Apply();
    }
    store->Report(StoreTrouble::cannotWrite, refusal);
    return store;
  }
  // Damaged: the readable rows go into a fresh store, and the file is kept for a look later.
  Rows rows = ReadableRows(file);
  std::string aside = file + ".corrupt-" + std::to_string(static_cast<long long>(SystemNow()));
  fs::rename(file, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code e2;
    if (fs::exists(file + suffix, e2)) fs::rename(file + suffix, aside + suffix, e2);
  }
  Opened fresh = ec ? Opened{} : TryOpen(file);
  if (!fresh.impl) {
    Log::Error("cannot make a fresh store file " + file + ": " + (ec ? ec.message() : fresh.why));
    return nullptr;
  }
  auto store = std::unique_ptr<SqliteStore>(new SqliteStore(std::move(fresh.impl)));
  store->movedAside_ = aside;
  for (auto& [key, value] : rows) store->impl_->pending[key] = std::move(value);
  store->salvaged_ = static_cast<int>(rows.size());
  if (store->impl_->Apply() != SQLITE_OK) store->salvaged_ = 0;
  Log::Error("store file " + file + " is damaged; moved aside to " + aside + ", " + std::to_string(store->salvaged_) +
             " readable rows kept in a fresh one");
  return store;
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteStore::~SqliteStore() {
  // Writes that were never saved still go down with the store, as a last chance.
  if (impl_->writable && (!impl_->pending.empty() || impl_->clearAll)) impl_->Apply();
}

int SqliteStore::GetInt(const std::string& key, int def) const {
  Impl::Value v;
  if (!impl_->Lookup(key, v)) return def;
  if (auto* i = std::get_if<int>(&v)) return *i;
  return def;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) const {
  Impl::Value v;
  if (!impl_->Lookup(key, v)) return def;
  if (auto* s = std::get_if<std::string>(&v)) return std::move(*s);
  return def;
}

bool SqliteStore::HasKey(const std::string& key) const {
  Impl::Value v;
  return impl_->Lookup(key, v);
}

void SqliteStore::SetInt(const std::string& key, int value) { impl_->pending[key] = Impl::Value(value); }
void SqliteStore::SetString(const std::string& key, const std::string& value) { impl_->pending[key] = Impl::Value(value); }
void SqliteStore::DeleteKey(const std::string& key) { impl_->pending[key] = std::nullopt; }

void SqliteStore::DeleteAll() {
  impl_->pending.clear();
  impl_->clearAll = true;
}

bool SqliteStore::HasUnsavedWrites() const {
  return !impl_->pending.empty() || impl_->clearAll || impl_->lostWrites;
}

bool SqliteStore::Writable() const { return impl_->writable; }

void SqliteStore::LimitPages(int pages) {
  const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 1073741823);
  impl_->Exec(sql.c_str());
}

bool SqliteStore::Commit() {
  Impl& m = *impl_;
  if (m.pending.empty() && !m.clearAll) return m.writable;
  if (!m.writable) {
    // The session's own copy: reads stay right, nothing is durable.
    m.Apply();
    m.lostWrites = true;
    return false;
  }
  const int rc = m.Apply();
  if (rc == SQLITE_OK) return true;
  // The writes stay pending and go with the next Save.
  const std::string why = std::string(sqlite3_errstr(rc));
  Report((rc & 0xff) == SQLITE_FULL ? StoreTrouble::diskFull : StoreTrouble::cannotWrite, why);
  return false;
}

bool KeyValueStore::Save() {
  if (batchDepth_ > 0) {
    batchDirty_ = true;
    return true;
  }
  return Commit();
}

bool KeyValueStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
  if (!batchDirty_) return true;
  batchDirty_ = false;
  return Commit();
}

void KeyValueStore::Report(StoreTrouble trouble, const std::string& why) {
  bool& seen = reported_[static_cast<int>(trouble)];
  if (seen) return;
  seen = true;
  if (trouble == StoreTrouble::diskFull)
    Log::Warning("the store is full (" + why + "): progress is kept and written at the next save");
  else
    Log::Warning("the store cannot be written (" + why + "): progress lasts for this session only");
  reports_.push_back({trouble, why});
}

std::optional<StoreReport> KeyValueStore::TakeReport() {
  if (reports_.empty()) return std::nullopt;
  StoreReport r = reports_.front();
  reports_.erase(reports_.begin());
  return r;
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
