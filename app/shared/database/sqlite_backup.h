#pragma once

#include "app/shared/database/database.h"

// A consistent image of a database written into the file at `path` (created
// or overwritten) with SQLite's online backup, every page in one step. On the
// shared database it waits for a transaction open on another thread and holds
// off every other user of the connection while it copies.
void sqliteBackup(SqlConnection &source, const QString &path);
void sqliteBackup(Database &source, const QString &path);
