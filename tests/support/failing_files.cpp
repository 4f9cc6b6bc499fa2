/*
 * Puts a wrapper around SQLite's default file layer and makes chosen calls return errors. The
 * constructor copies the system layer, replaces its `open` and registers the copy as the default;
 * `open` then pairs each system file with a wrapper whose method table leads to the functions
 * here. Those that can fail ask `fails`, which counts calls against the plan set by `failAt`, and
 * otherwise hand the call on. The plan is shared by all connections, and a file opened before the
 * layer was registered is not counted.
 */
#include "tests/support/failing_files.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {

// SQLite's file layer is process-wide, so the plan is too; the store's writer thread counts
// here while the test thread arms and heals.
std::atomic<unsigned> armedKinds{0};
// Counts from 1, because `fails` raises the counter before comparing.
std::atomic<int> target{0};
std::atomic<int> counted{0};
std::atomic<bool> lastingFailure{false};
std::atomic<bool> anyFailed{false};
// Also marks that a FailingFiles object exists: null means none does.
sqlite3_vfs* systemLayer = nullptr;
// Static because SQLite keeps the pointer it is given at registration instead of copying the
// structure.
sqlite3_vfs layer;
sqlite3_io_methods methods;

// Kinds that are not armed return before the count moves. After failAt(3, Write | Sync), the calls
// write, read, sync, write count as 1, nothing, 2 and 3, so the second write fails; with
// `lasting`, numbers 4 and up fail too.
bool fails(FailingFiles::Kind kind) {
    if ((armedKinds.load() & kind) == 0) return false;
    // The atomic increment gives each call its own number, so two threads cannot both be the nth.
    int n = ++counted;
    if (n != target.load() && !(lastingFailure.load() && n > target.load())) return false;
    anyFailed = true;
    return true;
}

struct File {
    // Must stay the first member: SQLite handles the wrapper as a plain sqlite3_file, and `real`
    // casts that pointer back.
    sqlite3_file base;
    sqlite3_file* real; // the system layer's file object, placed right after this one
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int fileClose(sqlite3_file* f) {
    // The system layer has to be given its own object, since it keeps private data behind the base
    // structure.
    return real(f)->pMethods->xClose(real(f));
}
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (fails(FailingFiles::Read)) return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // A lasting failure reports a full disk, a single one a plain write error. Either way nothing
    // reaches the file.
    if (fails(FailingFiles::Write)) return lastingFailure ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (fails(FailingFiles::Write)) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    if (fails(FailingFiles::Sync)) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
// Size, locks, control calls and device queries pass straight through and do not move the count.
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// Mapping the journal's index with `extend` creates or grows the index file.
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // `extend` is tested first so that mapping an index that already exists is not counted as a
    // creation.
    if (extend != 0 && fails(FailingFiles::Create)) return SQLITE_IOERR_SHMOPEN;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
// Pages reached through a memory map come this way and are not counted as reads.
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // SQLite closes a file after a failed open only if its methods are set, so null here keeps it
    // from closing one that was never opened.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Must be worked out before the real open, which would create the file. A null name is a
    // temporary file and so counts as new.
    bool creating = (flags & SQLITE_OPEN_CREATE) != 0 && (name == nullptr || access(name, F_OK) != 0);
    if (creating && fails(FailingFiles::Create)) return SQLITE_CANTOPEN;
    int rc = systemLayer->xOpen(systemLayer, name, file->real, flags, outFlags);
    // Depends on the system's methods, not on `rc`: if that layer set them despite an error, its
    // file still needs the close that goes through the wrapper.
    if (file->real->pMethods != nullptr) file->base.pMethods = &methods;
    return rc;
}

} // namespace

FailingFiles::FailingFiles() {
    if (systemLayer != nullptr) throw std::logic_error("one failing file layer at a time");
    sqlite3_initialize();
    systemLayer = sqlite3_vfs_find(nullptr);
    layer = *systemLayer;
    layer.zName = "failing";
    // SQLite allocates this many bytes per file, which leaves room for the system's object right
    // behind the wrapper.
    layer.szOsFile = static_cast<int>(sizeof(File)) + systemLayer->szOsFile;
    layer.xOpen = open;
    layer.pAppData = nullptr;
    // Version 3 tells SQLite that the shared-memory and the fetch methods are both present.
    methods = {3,
               fileClose,
               fileRead,
               fileWrite,
               fileTruncate,
               fileSync,
               fileSize,
               fileLock,
               fileUnlock,
               fileCheckReservedLock,
               fileControl,
               fileSectorSize,
               fileDeviceCharacteristics,
               fileShmMap,
               fileShmLock,
               fileShmBarrier,
               fileShmUnmap,
               fileFetch,
               fileUnfetch};
    // The plan outlives the object, so one left armed by an earlier object is dropped before
    // SQLite can use the layer.
    heal();
    sqlite3_vfs_register(&layer, 1);
}

FailingFiles::~FailingFiles() {
    // Connections must be closed by now: opening another file through this layer would go through
    // `systemLayer`, which is null from here on.
    sqlite3_vfs_unregister(&layer);
    systemLayer = nullptr;
}

void FailingFiles::failAt(int nth, unsigned kinds, bool lasting) {
    // Disarmed first and armed last, so a thread that looks in between finds nothing armed rather
    // than half of a new plan.
    armedKinds = 0;
    counted = 0;
    target = nth;
    lastingFailure = lasting;
    anyFailed = false;
    armedKinds = kinds;
}

void FailingFiles::heal() {
    // Leaves `anyFailed` as it is, so a test can heal first and ask `failed` afterwards.
    armedKinds = 0;
}

bool FailingFiles::failed() const {
    return anyFailed;
}

} // namespace testing_support
