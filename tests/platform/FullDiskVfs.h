#pragma once

#include <sqlite3.h>

// While alive, the default SQLite file system of this process: the usual one, except that writes
// to a write-ahead log fail with a full disk while `full` is set. A transaction's pages reach the
// log only when it commits, so a full disk then refuses the COMMIT and nothing before it.
class FullDiskVfs {
public:
    FullDiskVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.pNext = nullptr;
        vfs_.zName = "full-disk-test";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        full = false;
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    static inline bool full = false;

private:
    // Our header, then the usual file system's own file.
    struct File {
        sqlite3_file base;
        bool log;
    };

    static sqlite3_file* Real(sqlite3_file* file) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* ours = reinterpret_cast<File*>(file);
        ours->log = (flags & SQLITE_OPEN_WAL) != 0;
        const int code = base_->xOpen(base_, name, Real(file), flags, outFlags);
        ours->base.pMethods = Real(file)->pMethods ? &kMethods : nullptr;
        return code;
    }

    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (full && reinterpret_cast<File*>(f)->log) {
            return SQLITE_FULL;
        }
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }

    // Everything else goes to the usual file.
    static const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }
    static inline const sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return M(f)->xClose(Real(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return M(f)->xRead(Real(f), data, amount, offset);
        },
        &Write,
        [](sqlite3_file* f, sqlite3_int64 size) { return M(f)->xTruncate(Real(f), size); },
        [](sqlite3_file* f, int flags) { return M(f)->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); },
        [](sqlite3_file* f, int level) { return M(f)->xLock(Real(f), level); },
        [](sqlite3_file* f, int level) { return M(f)->xUnlock(Real(f), level); },
        [](sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return M(f)->xShmMap(Real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return M(f)->xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int remove) { return M(f)->xShmUnmap(Real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return M(f)->xFetch(Real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* p) { return M(f)->xUnfetch(Real(f), offset, p); },
    };

    static inline sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};
