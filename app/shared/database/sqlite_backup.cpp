/*
 * Copies a live database page by page into another SQLite file, with the Database overload holding
 * the shared mutex around the copy and every failure closing the destination before it is thrown.
 */
#include "app/shared/database/sqlite_backup.h"

#include <sqlite3.h>

void sqliteBackup(SqlConnection &source, const QString &path) {
    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle, which holds the error text and has to
        // be closed; it is null only when memory ran out.
        const QString message = dest ? QString::fromUtf8(sqlite3_errmsg(dest)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(dest);
        throw DatabaseException(rc, message);
    }
    sqlite3_backup *backup = sqlite3_backup_init(dest, "main", source.handle(), "main");
    if (!backup) {
        // SQLite leaves the errors of a backup's start on the destination handle, not on the
        // source.
        const int code = sqlite3_extended_errcode(dest);
        const QString message = QString::fromUtf8(sqlite3_errmsg(dest));
        sqlite3_close_v2(dest);
        throw DatabaseException(code, message);
    }
    // Every page in one step: the source stays read-locked throughout.
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(dest);
        throw DatabaseException(rc, message);
    }
    rc = sqlite3_close_v2(dest);
    if (rc != SQLITE_OK) throw DatabaseException(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

void sqliteBackup(Database &source, const QString &path) {
    std::lock_guard lock(source.mutex());
    sqliteBackup(source.connection(), path);
}
