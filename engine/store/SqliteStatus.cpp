#include "engine/store/SqliteStatus.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>

namespace engine::store {

namespace {
// Failures that say nothing about the file's contents: retrying later, with other permissions or
// with more space may well succeed, so the file must be left where it is.
constexpr std::array kEnvironmentCodes = {
    SQLITE_BUSY, SQLITE_LOCKED,   SQLITE_NOMEM,    SQLITE_READONLY, SQLITE_INTERRUPT, SQLITE_IOERR,
    SQLITE_FULL, SQLITE_CANTOPEN, SQLITE_PROTOCOL, SQLITE_PERM,     SQLITE_AUTH,      SQLITE_NOLFS,
};
}  // namespace

bool SqliteStatus::isDamage() const {
    if (ok()) return false;
    const int primary = code & 0xff;
    for (int environment : kEnvironmentCodes) {
        if (primary == environment) return false;
    }
    return true;
}

bool SqliteStatus::isAboutAccess() const {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

bool SqliteStatus::isAboutSpace() const {
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL) return true;
    return primary == SQLITE_IOERR &&
           (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT);
}

}  // namespace engine::store
