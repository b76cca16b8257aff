#pragma once

// The rows sqlite3's .recover could give to no table: it leaves them in
// lost_and_found, grouped by the top page of the b-tree they were found on,
// with their fields as c0, c1, ... A page of the schema that is lost takes
// with it the tables it declared (they come back empty) while their rows land
// there; a lost inner page of a table leaves the pages below it apart too.
#include "app/shared/database/sqlite_connection.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace achados_e_perdidos {

// What the damaged file still says of its tables, as far as its schema reads.
struct Origem {
    // The tables its schema declares, by their root page.
    QMap<qint64, QString> raizes;
    // Each declared table's columns, in the order the file holds its fields,
    // and the value each reads in a row written before it was added (none:
    // no default).
    QMap<QString, QStringList> colunas;
    QMap<QString, QList<std::optional<QVariant>>> padroes;
    // Every table it declares keeps its columns in the order a new file of
    // the program has them, one whose order the upgrades change among them:
    // the file began at this version, and a table whose declaration was lost
    // presumably had that order too. A shop upgraded from an older version
    // holds its columns in the order of its upgrades instead.
    bool comoArquivoNovo = false;
};

// The tables whose columns the program's upgrades leave in another order
// than a new file has them (a column ALTER TABLE added stands last): in a
// file whose declaration of one was lost, which field is which column
// depends on the version the file began at.
const QStringList &reordenadasPelasAtualizacoes();

// How the fields of a table's rows found apart are read: by the file's own
// declaration; in the program's order, which every file the program writes
// keeps for it; presumably so (the file shows it began as a new file of this
// version); or not at all.
enum class Ordem { doArquivo, doPrograma, presumida, desconhecida };
Ordem ordemDe(const QString &tabela, const Origem &origem);

struct Devolucao {
    // By table: the rows put back into it, and the rows that are its but did
    // not go in (their key was there already, a required value missing).
    QMap<QString, qint64> devolvidas;
    QMap<QString, qint64> recusadas;
    // The groups put back into each table: their top page and rows.
    QMap<QString, QList<std::pair<qint64, qint64>>> grupos;
    // Rows of a table that fit several of the program's tables (or none),
    // with what their field `valor` adds up to when every table they fit
    // has one there.
    struct Incerta {
        QStringList tabelas;
        qint64 linhas = 0;
        qint64 raiz = 0;
        std::optional<double> valor;
    };
    QList<Incerta> incertas;
    // Rows of one table whose own declaration was lost, in a file whose
    // tables do not keep the program's order of columns: which field is
    // which column cannot be told, so they are not put back.
    QMap<QString, qint64> semOrdem;
    // Rows of a table whose declaration was lost put back in the order
    // presumed for it (Ordem::presumida), and those kept apart because in
    // that order they were no whole rows of it.
    QMap<QString, qint64> presumidas, foraDaOrdem;
    // The rows of index b-trees: their top page, fields and rows.
    struct Indice {
        qint64 raiz = 0;
        int campos = 0;
        qint64 linhas = 0;
    };
    QList<Indice> indices;
    // By table put back into, the index groups that name every row put back
    // (their ids among the index's last field): their top page and rows.
    QMap<QString, QList<std::pair<qint64, qint64>>> indicesDe;
    // The last sale number of each device among the rows that are, or may
    // be, sales.
    QMap<qint64, qint64> ultimasVendas;
};

// Puts the rows of lost_and_found back into the tables of `db` (the rescued
// file opened as a start opens it). A group found under a table's own root
// page goes back into that table; any other group only where it fits one
// table of `tabelas`: as many fields as its columns, every value of the kind
// its column holds, every required one there; of several such tables, the
// one that what ties the rows to a table names: the change queue's record of
// their keys, the sign of their amount where a table's amounts have one, the
// keys that meet rows already in the file. Only a table the opening created
// (`criadas`: its declaration was lost) or one whose rows did not all come
// back (`incompletas`) takes rows. Fields are matched with columns by name,
// from the damaged file's own declaration of the table where it reads (the
// program's today where it was lost and the file keeps the program's order).
// A table the opening created loses the rows the opening put in it first:
// they were a new file's, the shop's own come in their place. Triggers do not
// fire (the rows had done their work before the damage). lost_and_found is
// dropped, all in one transaction. `andamento` hears, as the work goes, how
// many of its steps (a group weighed, an index matched with its table) are
// done of how many.
Devolucao devolver(SqlConnection &db, const QStringList &tabelas, const QStringList &criadas,
                   const QStringList &incompletas, const Origem &origem,
                   const std::function<void(qint64 feitos, qint64 total)> &andamento = {});

// Runs `trabalho` on `db` in one transaction with foreign keys off (on again
// whatever happens): rows go back, or out, in any order of their tables.
void semChaves(SqlConnection &db, const std::function<void()> &trabalho);

// A foreign key of a table: the table it points at, its columns and the
// columns they point at there (its primary key when the key names none).
struct ChaveEstrangeira {
    QString pai;
    QStringList de, para;
};
QList<ChaveEstrangeira> chavesEstrangeiras(SqlConnection &db, const QString &tabela);

}  // namespace achados_e_perdidos
