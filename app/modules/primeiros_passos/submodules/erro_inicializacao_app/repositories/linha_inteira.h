#pragma once

// What a row of a table must hold to be one the program wrote whole: the
// same test on the damaged file and on the rebuilt one, so that what one
// counts as read the other counts as kept. A page cut by the damage still
// reads its cells, as zeros or as the bytes of something else: a key that is
// no key of the program's (its ids are UUID text), a required value missing,
// a value of a kind its column never holds, text with a zero byte in it, a
// link to another table that is no id.
#include "app/shared/database/sqlite_connection.h"

#include <QString>

namespace linha_inteira {

// The condition, in SQL over the table's own columns as `db` declares them
// (true for every row of a table without columns).
QString condicao(SqlConnection &db, const QString &tabela);

// The key column of a table of the program whose ids are the program's
// (empty for any other table).
QString chave(SqlConnection &db, const QString &tabela);

// The condition that `coluna` (SQL) holds an id of the program's form.
QString formaDeChave(const QString &coluna);
// Whether a text is an id of the program's form (as `formaDeChave` reads it).
bool ehChave(const QString &texto);

}  // namespace linha_inteira
