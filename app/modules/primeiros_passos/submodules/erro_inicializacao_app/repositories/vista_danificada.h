#pragma once

// A damaged database file as SQLite can still read it through: every b-tree
// walked page by page from its root, a page that no longer reads (zeroed, cut
// off, of another kind) left out of its parent and a cell that no longer reads
// (its payload past the page, its overflow chain broken) left out of its page.
// A first page lost is made again over the leaves of the schema found in the
// file, so the declarations it held still read. A connection opened through
// the view reads those pages changed and every other one as the file holds
// it; the file itself is never written.
#include "app/shared/database/sqlite_connection.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace vista_danificada {

// What one b-tree of the file still holds.
struct Arvore {
    qint64 raiz = 0;
    bool indice = false;
    qint64 celulas = 0;           // entries that still read (of an index, those of its inner pages too)
    qint64 paginasPerdidas = 0;   // pages left out, with whatever hung below them
    qint64 celulasPerdidas = 0;   // entries left out of pages that stayed
    bool inteira() const { return paginasPerdidas == 0 && celulasPerdidas == 0; }
};

// A row of the schema as the file holds it.
struct Declaracao {
    QString tipo, nome, tabela, sql;
    qint64 raiz = 0;
};

class Vista {
public:
    // Reads the file's pages; a file that cannot be read at all gives a view
    // that holds nothing (`legivel` false). Never throws.
    explicit Vista(const QString &path);
    ~Vista();
    Vista(const Vista &) = delete;
    Vista &operator=(const Vista &) = delete;

    bool legivel() const { return tamanhoPagina_ > 0; }
    int tamanhoPagina() const { return tamanhoPagina_; }
    qint64 paginasNoArquivo() const { return paginas_; }
    // Its header counts more pages than the file has: the end was cut off.
    bool cortado() const { return cortado_; }
    // The first page was lost and made again: the file's header with it (its
    // schema version among what it held).
    bool primeiraPaginaRefeita() const { return refeita_; }
    // The schema version the header holds (none when the header was lost).
    std::optional<int> versao() const { return versao_; }
    // The schema as it reads, in the order of its rows.
    const QList<Declaracao> &esquema() const { return esquema_; }
    // The trees the schema names, by root page.
    const QMap<qint64, Arvore> &arvores() const { return arvores_; }
    // The tree hanging from any page (the top page of rows .recover found
    // apart), walked as the others; its pages count as seen.
    Arvore percorrer(qint64 raiz, bool indice);
    // Leaves of a table with no cell that no tree, free list or overflow
    // chain of the view reaches: what an empty table whose declaration was
    // lost leaves behind.
    int folhasVaziasSoltas() const;

    // The rows whose cells the damage cut, left out of the view, by the root
    // of their tree: of a leaf zeroed from some byte on, those its zeros
    // begin inside; of a file cut short, those running past its end. Their
    // values as far as they read (zeros where they were wiped), in the order
    // of their fields.
    const QMap<qint64, QList<QList<QVariant>>> &cortadas() const;

    // A read-only connection to the file through the view. Throws DatabaseException.
    std::unique_ptr<SqlConnection> abrir() const;

    struct Dados;

private:
    QString path_;
    int tamanhoPagina_ = 0;
    qint64 paginas_ = 0;
    bool cortado_ = false;
    bool refeita_ = false;
    std::optional<int> versao_;
    QList<Declaracao> esquema_;
    QMap<qint64, Arvore> arvores_;
    std::shared_ptr<Dados> dados_;
    std::shared_ptr<std::vector<bool>> vistas_;  // pages a walk has reached
};

}  // namespace vista_danificada
