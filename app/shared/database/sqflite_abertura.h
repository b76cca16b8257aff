#pragma once

// The opening of the database file beyond what SQFLiteHelper declares: the
// upgrade completed with the tables an earlier build lacked, the start that
// tries a failed opening again, and what a failure says to the user.
#include "app/shared/database/sqflite_helper.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <utility>

namespace sqflite_abertura {

// Upgrade of a file at an older version, completed in the same transaction:
// after the steps, the tables the file still lacks (an earlier build may not
// have had them at its version) are created, and only then every index and
// trigger, so none is made on a table that is not there. `tabelasCriadas`
// receives the tables the completion made.
void atualizar(Transaction &txn, int oldVersion, int newVersion, QStringList *tabelasCriadas);

// What completing a file's schema takes (SQFLiteHelper::planoCompletarEsquema);
// without `indicesETriggers` only the tables, their foreign keys and rows
// (the upgrade then makes every index and trigger).
SQFLiteHelper::EsquemaCompletado planoCompletarEsquema(SqlExecutor &db, bool indicesETriggers);

// A start of the program: an opening that failed in the last start is tried again.
void novoInicio();

// A failure as a user reads it (for a database failure, the sentence of its
// kind) and the database's own text, empty when it has none.
std::pair<QString, QString> textosDaFalha(std::exception_ptr erro);

}  // namespace sqflite_abertura
