#pragma once

#include <QString>

class QWidget;

// The backup and restore screens belong to the backup module; until the root
// mounts it, opening them says so instead of doing nothing.
namespace telas_backup {

inline constexpr const char *kRotaBackup = "backup";
inline constexpr const char *kRotaRestaurarBackup = "/restaurar_backup/";

// Opens the screen on top of the current page; false (after telling the user)
// when the route is not there or failed to open.
bool abrir(QWidget *parent, const QString &rota);

}  // namespace telas_backup
