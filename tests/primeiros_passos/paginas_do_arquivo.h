#pragma once

// The pages of a real SQLite file, found in a sound copy of its bytes, and
// the damage written into them: pages zeroed, or a page's cells wiped under a
// header and cell pointers that survive.
#include "app/shared/database/sqlite_connection.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace paginas_do_arquivo {

inline QByteArray conteudo(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void gravar(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// The pages of the file (dbstat of a sound copy, with the schema row of
// what each belongs to as `m`) that `onde` picks, in order.
inline QList<qint64> paginasOnde(const QByteArray &arquivo, const QString &onde, const QVariantList &args) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copia.db"));
    gravar(path, arquivo);
    SqlConnection db(path, false, true);
    QList<qint64> out;
    for (const auto &r : db.query(QStringLiteral("SELECT pageno FROM dbstat d LEFT JOIN sqlite_master m ON m.name = d.name "
                                                 "WHERE %1 ORDER BY pageno")
                                      .arg(onde),
                                  args))
        out << r.value(QStringLiteral("pageno")).toLongLong();
    return out;
}

// The pages of a table (or index) in the file.
inline QList<qint64> paginasDe(const QByteArray &arquivo, const QString &tabela) {
    return paginasOnde(arquivo, QStringLiteral("d.name = ?"), {tabela});
}

inline QByteArray comPaginasZeradas(QByteArray arquivo, const QList<qint64> &paginas) {
    for (qint64 p : paginas) arquivo.replace((p - 1) * 4096, 4096, QByteArray(4096, '\0'));
    return arquivo;
}

// Page `pagina` (a b-tree leaf) with the area of its cells zeroed: its header
// and its cell pointers stay, so a COUNT(*) still counts every cell.
inline QByteArray comCelulasZeradas(QByteArray arquivo, qint64 pagina) {
    const qint64 inicio = (pagina - 1) * 4096;
    const int area = (uchar(arquivo[inicio + 5]) << 8) | uchar(arquivo[inicio + 6]);
    arquivo.replace(inicio + area, 4096 - area, QByteArray(4096 - area, '\0'));
    return arquivo;
}

// The cells of page `pagina`, as its header counts them.
inline int celulasDaPagina(const QByteArray &arquivo, qint64 pagina) {
    const qint64 inicio = (pagina - 1) * 4096;
    return (uchar(arquivo[inicio + 3]) << 8) | uchar(arquivo[inicio + 4]);
}

// The leaves of the schema table after the first, each with the tables it
// declares (as the page's bytes name them).
inline QList<std::pair<qint64, QStringList>> folhasDoEsquema(const QByteArray &arquivo) {
    static const QRegularExpression criacao(QStringLiteral("CREATE TABLE (?:IF NOT EXISTS )?\"?(\\w+)\"?\\s*\\("));
    QList<std::pair<qint64, QStringList>> out;
    for (qint64 p : paginasOnde(arquivo, QStringLiteral("d.name = 'sqlite_schema' AND d.pagetype = 'leaf'"), {})) {
        if (p == 1) continue;
        QStringList tabelas;
        for (const auto &m : criacao.globalMatch(QString::fromLatin1(arquivo.mid((p - 1) * 4096, 4096))))
            tabelas << m.captured(1);
        out.push_back({p, tabelas});
    }
    return out;
}

// The leaf of the schema that declares `tabela`, and every table declared on it.
inline std::pair<qint64, QStringList> folhaDoEsquemaDe(const QByteArray &arquivo, const QString &tabela) {
    for (const auto &f : folhasDoEsquema(arquivo))
        if (f.second.contains(tabela)) return f;
    return {};
}

// The tables whose rows a damage may have taken: those whose pages of the
// sound file `arquivo` differ in `danificado` (or lie past its end), and
// those declared on a page of the schema that does.
inline QStringList tabelasTocadas(const QByteArray &arquivo, const QByteArray &danificado) {
    static const QRegularExpression criacao(QStringLiteral("CREATE TABLE (?:IF NOT EXISTS )?\"?(\\w+)\"?\\s*\\("));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copia.db"));
    gravar(path, arquivo);
    SqlConnection db(path, false, true);
    QStringList out;
    for (const auto &r : db.query(QStringLiteral("SELECT d.pageno AS p, d.name AS nome, m.type AS tipo FROM dbstat d LEFT JOIN "
                                                 "sqlite_master m ON m.name = d.name ORDER BY d.pageno"))) {
        const qint64 p = r.value(QStringLiteral("p")).toLongLong();
        const QByteArray antes = arquivo.mid((p - 1) * 4096, 4096);
        if (danificado.mid((p - 1) * 4096, 4096) == antes) continue;
        const QString nome = r.value(QStringLiteral("nome")).toString();
        if (nome == QLatin1String("sqlite_schema")) {
            for (const auto &m : criacao.globalMatch(QString::fromLatin1(antes))) out << m.captured(1);
        } else if (r.value(QStringLiteral("tipo")).toString() == QLatin1String("table")) {
            out << nome;
        }
    }
    out.removeDuplicates();
    return out;
}

}  // namespace paginas_do_arquivo
