#pragma once

// The rows a repair of the database put back in part under their keys
// (linha_refeita_conferencia), as the records the cloud's copy is asked for:
// a row is asked for as itself, a customer's address with its customer (it
// travels inside the customer's record). Until the cloud has given a record
// whole, or answered that it has none, nothing written on the placeholder
// goes over the cloud's record.

#include "app/shared/database/database.h"

#include <QString>

#include <vector>

namespace linhas_refeitas {

struct Pedido {
    QString entidade;  // the entity of the change log (a table name)
    QString id;        // empty when nothing is left to ask for (an address gone)
};

// Every record still to ask for, once each, in the order the repair left them.
std::vector<Pedido> pendentes(SqlExecutor &db);
// Whether the record stands for a row still to be given whole.
bool pendente(SqlExecutor &db, const QString &entidade, const QString &id);
// Whether the cloud's record took the place of a row the record stands for:
// a copy read before then holds the placeholder's values.
bool trazida(SqlExecutor &db, const QString &entidade, const QString &id);
// The cloud gave the record whole (`daNuvem`), or has none: the rows it
// stands for leave the list (those the cloud gave stay known as such).
void conferida(SqlExecutor &db, const QString &entidade, const QString &id, bool daNuvem);

}  // namespace linhas_refeitas
