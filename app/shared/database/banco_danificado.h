#pragma once

// A database file that SQLite reports as damaged (SQLITE_CORRUPT or
// SQLITE_NOTADB). Met while the program runs, the damage is remembered by a
// mark beside the installation's file, so that the next start reads the whole
// file before it uses it and, when the file is damaged, offers the repair.
#include "app/shared/database/sqlite_connection.h"

#include <QString>

namespace banco_danificado {

// Whether a result code (primary or extended) says the file is damaged.
bool ehDanificado(int codigo);

// What users read when a damaged file is met while the program runs.
QString mensagem();
// What the start-up error page says of a damaged file (its repair is there).
QString mensagemInicio();

// The mark of the file at `caminhoBanco` (the installation's by default).
QString caminhoMarca(const QString &caminhoBanco = {});
bool marcado(const QString &caminhoBanco = {});
// Marks the installation's file; any other file (a backup being checked, a
// copy being prepared) is left without a mark. Never fails.
void registrar(const QString &caminhoBanco, const QString &erro);
// Forgets the damage of the installation's file: a repair that rebuilt it
// calls it, and so does a check that found the file sound.
void limparMarca();

// Reads the whole file (PRAGMA quick_check); throws a damaged-file
// DatabaseException, and marks the file, when it is not sound.
void verificar(SqlConnection &db);
// The check the opening runs: only when the file is about to be upgraded or
// carries a mark. A marked file found sound loses its mark.
void verificarAoAbrir(SqlConnection &db, bool vaiAtualizar);
// How many checks this process ran (a sound current file's start runs none).
int verificacoesFeitas();

}  // namespace banco_danificado

// Throws SQLite's failure as every database access of the program throws it: a
// DatabaseException, or for a damaged file a BancoDanificadoException after the
// file was marked. `caminho` is the database file the failure was met on.
[[noreturn]] void lancarFalhaSqlite(const QString &caminho, int codigo, QString mensagem, QString sql = {},
                                    QVariantList args = {});
// The same for the last failure on a connection handle of the C interface.
[[noreturn]] void lancarFalhaSqlite(sqlite3 *handle, QString sql = {}, QVariantList args = {});

// A failure on a damaged file: SQLite's own text stays as the message (for
// details and logs), what users read says the file is damaged and what to do.
class BancoDanificadoException : public DatabaseException {
public:
    using DatabaseException::DatabaseException;
    QString toString() const override { return banco_danificado::mensagem(); }
};
