#pragma once

// The rows sqlite3's .recover could give to no table: it leaves them in
// lost_and_found, grouped by the root page of the b-tree they were on, with
// their fields as c0, c1, ... A page of the schema that is lost takes with it
// the tables it declared (they come back empty) while their rows land there.
#include "app/shared/database/sqlite_connection.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace achados_e_perdidos {

struct Devolucao {
    // By table: the rows put back into it, and the rows that are its but did
    // not go in (their key was there already, a required value missing).
    QMap<QString, qint64> devolvidas;
    QMap<QString, qint64> recusadas;
    // Rows of a table that fit several of the program's tables (or none).
    struct Incerta {
        QStringList tabelas;
        qint64 linhas = 0;
        qint64 raiz = 0;
    };
    QList<Incerta> incertas;
    // The last sale number of each device among the rows that are, or may
    // be, sales.
    QMap<qint64, qint64> ultimasVendas;
};

// Puts the rows of lost_and_found back into the tables of `db` (the rescued
// file opened as a start opens it) where a group of them fits one table of
// `tabelas` only: as many fields as its columns, every value of the kind its
// column holds, every required one there; of several such tables, the one
// whose keys alone meet the rows in the file. Only a table the opening
// created (`criadas`: its declaration was lost) or one whose rows did not all
// come back (`incompletas`) takes rows. A table the opening created loses
// the rows the opening put in it first: they were a new file's, the shop's
// own come in their place. Triggers do not fire (the rows had done their
// work before the damage). lost_and_found is dropped, all in one transaction.
Devolucao devolver(SqlConnection &db, const QStringList &tabelas, const QStringList &criadas,
                   const QStringList &incompletas);

// A foreign key of a table: the table it points at, its columns and the
// columns they point at there (its primary key when the key names none).
struct ChaveEstrangeira {
    QString pai;
    QStringList de, para;
};
QList<ChaveEstrangeira> chavesEstrangeiras(SqlConnection &db, const QString &tabela);

// The empty tables of `danificado` that no table of the rescue accounts for:
// leaf pages of a table with no cell, off the free list, less the rescued
// tables that came back empty (`vaziasNoResgate`). A lost page of the schema
// takes the declaration of an empty table with it, not its root page.
int tabelasVaziasSemDeclaracao(const QString &danificado, int vaziasNoResgate);

}  // namespace achados_e_perdidos
