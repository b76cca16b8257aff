#pragma once

#include <QDateTime>
#include <QString>

// The database file's neighbours and this machine's identity, for the
// restore and the reset of the local database.
namespace arquivo_banco {

// This machine's hardware serial as the device-identity provider given to
// SQFLiteHelper::setHardwareSerialProvider answers it (empty without one).
QString serialHardware();

// Where a replaced database is kept beside the file: its name, "_deletado_",
// the local time in ISO form with "-" for ":", and its extension
// (quelto_db_deletado_2024-03-05T14-07-09.123.db).
QString caminhoCopiaDeletada(const QString &path, const QDateTime &quando);

// Puts `de` in place of `para` in one step (a rename in the same folder, the
// folder flushed after it): `para` holds its old file or the new one, whole,
// whenever the process stops.
void substituir(const QString &de, const QString &para);

// A copy of `de` under the name `para`, written beside it and flushed to disk
// before it takes the name, so the name never holds a part of a file.
// A failure on a full disk says "o disco está cheio".
void copiarInteiro(const QString &de, const QString &para);

// Whether a failure's text (of SQLite, of the sqlite3 tool, of the system,
// of copiarInteiro) tells of a full disk.
bool discoCheio(const QString &texto);
// What the user reads when a write of the repair found the disk of `pasta`
// full: the room it needs (`precisa`, in bytes) and the room there is, to
// free room and try again.
QString semEspaco(const QString &pasta, qint64 precisa);

}  // namespace arquivo_banco
