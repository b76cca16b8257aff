#pragma once

#include <QString>

class QWidget;

// The backup and restore screens of the backup module, opened from the
// start-up pages.
namespace telas_backup {

inline constexpr const char *kRotaBackup = "backup";
inline constexpr const char *kRotaRestaurarBackup = "/restaurar_backup/";

// Opens the screen on top of the current page; false (after telling the user)
// when it failed to open.
bool abrir(QWidget *parent, const QString &rota);

}  // namespace telas_backup
