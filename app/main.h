#pragma once

#include <QStringList>

class QWidget;
class PluginManager;

// Entry of the application library, called by the runner once its window and
// plug-ins are ready. Answers the root view to place in the window, or nullptr
// when the start must end (the SQLite library is missing or unusable).
// The command-line arguments are ignored.
QWidget *appMain(const QStringList &arguments);

// The one process-wide plug-in manager, created first by appMain (nullptr
// before that).
PluginManager *plugin();

namespace app_entry {

inline constexpr int kMinimumSqliteVersion = 3035000;  // 3.35: ALTER TABLE ... DROP COLUMN

// True when the linked SQLite library is at least `minimumVersion` and opens
// a database; otherwise the database layer has written its message on
// standard error.
bool checkSqliteLibrary(int minimumVersion = kMinimumSqliteVersion);

// Writes every error reaching the error zone, with its stack, to the daily log.
void installErrorZoneHandler();

}  // namespace app_entry
