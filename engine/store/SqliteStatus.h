#pragma once
// The outcome of one SQLite call, as a value: the store reports failures, it never throws.

#include <string>

namespace engine::store {

struct SqliteStatus {
    int code = 0;  // SQLite's extended result code; 0 is success
    std::string message;
    int systemError = 0;  // the errno behind an I/O error, when SQLite kept one

    bool ok() const { return code == 0; }
    // True when the failure comes from the file's bytes (not a database, corrupt, unexpected
    // content), false when it comes from around the file (locked, unreadable, disk full, no
    // memory): only the first kind justifies moving the file aside.
    bool isDamage() const;
    // True when the failure comes from permissions: the file or its folder cannot be written (or
    // opened), so reading it without writing may still work.
    bool isAboutAccess() const;
    // True when the disk had no room (or the file size limit was reached) for what had to be
    // written: the log's shared memory, which even a read needs, included.
    bool isAboutSpace() const;
};

}  // namespace engine::store
