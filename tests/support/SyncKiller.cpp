// A SQLite file layer over the default one that counts syncs and can die at one of them.
#include "tests/support/SyncKiller.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace test {
namespace {

// Puts a shim over SQLite's default file layer and registers it as the new default, so databases
// opened afterwards without naming a layer go through it. Open places the real file behind a
// ShimFile and hands SQLite gMethods, whose functions forward to that real file. Sync also counts
// its calls and can kill the process. The counters are shared by all files opened through the
// shim.
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gShim;
int gSyncs = 0;
int gKillAt = 0;

struct ShimFile {
  // Must stay the first member: SQLite passes a pointer to it, which Real and Open cast back to
  // ShimFile.
  sqlite3_file base;
  sqlite3_file* real;  // the default layer's file, right behind this struct
};
sqlite3_io_methods gMethods;

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int Close(sqlite3_file* f) {
  int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xWrite(Real(f), p, n, o); }
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
int Sync(sqlite3_file* f, int flags) {
  ++gSyncs;
  // Dies before the real sync is called: after Arm(2) the first sync goes through and the second
  // never reaches the default layer. SIGKILL cannot be caught, so no cleanup runs.
  if (gKillAt > 0 && gSyncs == gKillAt) raise(SIGKILL);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceChars(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, sz, e, p); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // Zeroed so that pMethods reads as null below unless the default layer sets it.
  std::memset(shim->real, 0, static_cast<size_t>(gReal->szOsFile));
  int rc = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
  // A file the default layer did not open has no methods: SQLite then calls no xClose.
  f->pMethods = shim->real->pMethods ? &gMethods : nullptr;
  return rc;
}
// The default layer is given its own gReal, not the shim SQLite passed in, here and in the other
// calls.
int Delete(sqlite3_vfs*, const char* n, int s) { return gReal->xDelete(gReal, n, s); }
int Access(sqlite3_vfs*, const char* n, int fl, int* r) { return gReal->xAccess(gReal, n, fl, r); }
int FullPath(sqlite3_vfs*, const char* n, int sz, char* out) { return gReal->xFullPathname(gReal, n, sz, out); }

}  // namespace

void SyncKiller::Install() {
  // A second pass would find the shim itself as the default, and its calls would then forward to
  // themselves without end.
  if (gReal) return;
  gReal = sqlite3_vfs_find(nullptr);
  gShim = *gReal;
  gShim.zName = "sync-killer";
  // SQLite allocates this many bytes for a file, so the size must cover the struct and the real
  // file that Open puts behind it.
  gShim.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
  gShim.xOpen = Open;
  gShim.xDelete = Delete;
  gShim.xAccess = Access;
  gShim.xFullPathname = FullPath;
  gShim.pAppData = nullptr;
  gShim.pNext = nullptr;
  gMethods = sqlite3_io_methods{3,        Close,       Read,     Write,       Truncate,  Sync,   FileSize,
                                Lock,     Unlock,      CheckLock, FileControl, SectorSize, DeviceChars, ShmMap,
                                ShmLock,  ShmBarrier,  ShmUnmap, Fetch,       Unfetch};
  sqlite3_vfs_register(&gShim, 1);
}

int SyncKiller::Count() { return gSyncs; }
void SyncKiller::ResetCount() { gSyncs = 0; }
// Counts from this call on, so Arm(1) dies at the next sync and Arm(0) disarms. ResetCount leaves
// the mark set.
void SyncKiller::Arm(int nth) {
  gSyncs = 0;
  gKillAt = nth;
}

}  // namespace test
