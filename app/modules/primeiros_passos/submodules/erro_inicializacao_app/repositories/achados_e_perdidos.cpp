#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/achados_e_perdidos.h"

#include "app/shared/database/sqflite_utils.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace achados_e_perdidos {

namespace {

// The kinds of value a field holds, as bits: a group's column is the union of
// its rows' kinds.
enum Tipo : int { Inteiro = 1, Real = 2, Texto = 4, Blob = 8, Nulo = 16 };

struct Coluna {
    QString nome;
    int aceitos = 0;          // the kinds it holds
    bool preenchida = false;  // a row without the field reads its default
    bool apelidoRowid = false;
};

struct Grupo {
    qint64 raiz = 0;
    qint64 linhas = 0;
    int menosCampos = 0, maisCampos = 0;
    QList<int> tipos;  // by field
};

QString id(const QString &nome) { return SQFliteUtils::quoteIdentifier(nome); }

// The rows of a table b-tree among those of `raizes` (an index's have no rowid).
QString listaDeRaizes(const QList<qint64> &raizes) {
    QStringList lista;
    for (qint64 r : raizes) lista << QString::number(r);
    return QStringLiteral("id IS NOT NULL AND rootpgno IN (%1)").arg(lista.join(QStringLiteral(", ")));
}

// What a column of that declared type holds once SQLite stored it (its
// affinity converts the rest).
int tiposDaAfinidade(const QString &declarado) {
    const QString t = declarado.toUpper();
    if (t.contains(QLatin1String("INT"))) return Inteiro | Real;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return Texto | Blob;
    if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) return Inteiro | Real | Texto | Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return Inteiro | Real;
    return Inteiro | Real | Texto;
}

QList<Coluna> colunasDe(SqlConnection &db, const QString &tabela) {
    QList<Coluna> out;
    int chaves = 0;
    QString tipoDaChave;
    for (const auto &r : db.query(QStringLiteral("SELECT name, type, \"notnull\" AS obrigatoria, dflt_value, pk "
                                                 "FROM pragma_table_info(?) ORDER BY cid"),
                                  {tabela})) {
        Coluna c;
        c.nome = r.value(QStringLiteral("name")).toString();
        const bool obrigatoria = r.value(QStringLiteral("obrigatoria")).toInt() != 0;
        c.aceitos = tiposDaAfinidade(r.value(QStringLiteral("type")).toString()) | (obrigatoria ? 0 : Nulo);
        c.preenchida = !obrigatoria || !r.value(QStringLiteral("dflt_value")).isNull();
        if (r.value(QStringLiteral("pk")).toInt() > 0) {
            ++chaves;
            tipoDaChave = r.value(QStringLiteral("type")).toString().toUpper();
            c.apelidoRowid = true;  // decided below
        }
        out << c;
    }
    // Only a lone INTEGER PRIMARY KEY is the rowid itself, stored as NULL.
    const bool apelido = chaves == 1 && tipoDaChave == QLatin1String("INTEGER");
    for (Coluna &c : out) c.apelidoRowid = c.apelidoRowid && apelido;
    return out;
}

bool cabe(const Grupo &g, const QList<Coluna> &colunas) {
    if (g.maisCampos > colunas.size()) return false;
    for (int k = 0; k < colunas.size(); ++k) {
        const Coluna &c = colunas[k];
        if (c.apelidoRowid) continue;
        if (g.tipos.value(k) & ~c.aceitos) return false;
        // Rows written before the column was added read its default.
        if (k >= g.menosCampos && !c.preenchida) return false;
    }
    return true;
}

QString tabelaDeAchados(SqlConnection &db) {
    for (const auto &r : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'lost\\_and\\_found%' ESCAPE '\\'"))) {
        const QString nome = r.value(QStringLiteral("name")).toString();
        QStringList cols;
        for (const auto &c : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid LIMIT 4"), {nome}))
            cols << c.value(QStringLiteral("name")).toString();
        if (cols == QStringList{QStringLiteral("rootpgno"), QStringLiteral("pgno"), QStringLiteral("nfield"), QStringLiteral("id")})
            return nome;
    }
    return {};
}

// The groups of rows of a table b-tree (an index's have no rowid), with the
// kinds each field holds, in one pass.
QList<Grupo> gruposDe(SqlConnection &db, const QString &achados, int campos) {
    QStringList colunas{QStringLiteral("rootpgno"), QStringLiteral("count(*)"), QStringLiteral("min(nfield)"),
                        QStringLiteral("max(nfield)")};
    // The kinds are distinct bits: their distinct sum is their union.
    for (int k = 0; k < campos; ++k)
        colunas << QStringLiteral("sum(DISTINCT CASE WHEN nfield > %1 THEN CASE typeof(c%1) WHEN 'integer' THEN 1 "
                                  "WHEN 'real' THEN 2 WHEN 'text' THEN 4 WHEN 'blob' THEN 8 ELSE 16 END END)")
                       .arg(k);
    QStringList nomes;
    for (int i = 0; i < colunas.size(); ++i) nomes << colunas[i] + QStringLiteral(" AS x%1").arg(i);
    QList<Grupo> out;
    for (const auto &r : db.query(QStringLiteral("SELECT %1 FROM %2 WHERE id IS NOT NULL GROUP BY rootpgno ORDER BY rootpgno")
                                      .arg(nomes.join(QStringLiteral(", ")), id(achados)))) {
        Grupo g;
        g.raiz = r.value(QStringLiteral("x0")).toLongLong();
        g.linhas = r.value(QStringLiteral("x1")).toLongLong();
        g.menosCampos = r.value(QStringLiteral("x2")).toInt();
        g.maisCampos = r.value(QStringLiteral("x3")).toInt();
        for (int k = 0; k < campos; ++k) g.tipos << r.value(QStringLiteral("x%1").arg(k + 4)).toInt();
        out << g;
    }
    return out;
}

// The rows of `raizes` into `tabela`, by their number of fields; the rows
// that went in.
qint64 inserir(SqlConnection &db, const QString &achados, const QString &tabela, const QList<Coluna> &colunas,
               const QList<qint64> &raizes, bool comRowid) {
    const QString onde = listaDeRaizes(raizes);
    qint64 entraram = 0;
    for (const auto &f : db.query(QStringLiteral("SELECT DISTINCT nfield FROM %1 WHERE %2").arg(id(achados), onde))) {
        const int campos = std::min<int>(int(f.value(QStringLiteral("nfield")).toLongLong()), int(colunas.size()));
        QStringList destino, origem;
        bool temApelido = false;
        for (int k = 0; k < campos; ++k) {
            destino << id(colunas[k].nome);
            origem << (colunas[k].apelidoRowid ? QStringLiteral("id") : QStringLiteral("c%1").arg(k));
            temApelido = temApelido || colunas[k].apelidoRowid;
        }
        if (comRowid && !temApelido) {
            destino.prepend(QStringLiteral("rowid"));
            origem.prepend(QStringLiteral("id"));
        }
        entraram += db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 AND nfield = ?")
                                   .arg(id(tabela), destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")),
                                        id(achados), onde),
                               {f.value(QStringLiteral("nfield"))});
    }
    return entraram;
}

QMap<qint64, qint64> ultimasVendas(SqlConnection &db, const QString &achados, const QList<Coluna> &venda,
                                   const QMap<QString, QList<const Grupo *>> &destinos,
                                   const QList<Devolucao::Incerta> &incertas) {
    int codigo = -1, dispositivo = -1;
    for (int k = 0; k < venda.size(); ++k) {
        if (venda[k].nome == QLatin1String("codigo_venda")) codigo = k;
        if (venda[k].nome == QLatin1String("codigo_dispositivo")) dispositivo = k;
    }
    QList<qint64> raizes;
    for (const Grupo *g : destinos.value(QStringLiteral("venda"))) raizes << g->raiz;
    for (const auto &i : incertas)
        if (i.tabelas.contains(QLatin1String("venda"))) raizes << i.raiz;
    QMap<qint64, qint64> out;
    if (codigo < 0 || dispositivo < 0 || raizes.isEmpty()) return out;
    for (const auto &r : db.query(QStringLiteral("SELECT c%1 AS d, max(c%2) AS c FROM %3 WHERE %4 AND typeof(c%1) = 'integer' "
                                                 "AND typeof(c%2) = 'integer' GROUP BY c%1")
                                      .arg(dispositivo)
                                      .arg(codigo)
                                      .arg(id(achados), listaDeRaizes(raizes))))
        out.insert(r.value(QStringLiteral("d")).toLongLong(), r.value(QStringLiteral("c")).toLongLong());
    return out;
}

// The counters of AUTOINCREMENT (sqlite_sequence: a table's name and its
// last rowid) are no rows of the shop: they go back into the file's own,
// each the higher of the two, and nothing is lost without them (SQLite
// counts on from the table's highest rowid).
bool daSequencia(SqlConnection &db, const QString &achados, const Grupo &g) {
    if (g.menosCampos != 2 || g.maisCampos != 2 || g.tipos.value(0) != Texto || (g.tipos.value(1) & ~Inteiro)) return false;
    const QString onde = listaDeRaizes({g.raiz});
    if (db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND c0 NOT IN (SELECT name FROM sqlite_master WHERE type = 'table') "
                                "LIMIT 1")
                     .arg(id(achados), onde))
            .size() > 0)
        return false;
    if (!db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'")).isEmpty()) {
        db.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, (SELECT max(c1) FROM %1 WHERE %2 AND c0 = "
                                  "sqlite_sequence.name)) WHERE name IN (SELECT c0 FROM %1 WHERE %2)")
                       .arg(id(achados), onde));
        db.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT c0, max(c1) FROM %1 WHERE %2 AND c0 NOT IN "
                                  "(SELECT name FROM sqlite_sequence) GROUP BY c0")
                       .arg(id(achados), onde));
    }
    return true;
}

// A key of one column from `tabela`.`de` to `pai`.`para`.
struct Ligacao {
    QString tabela, de, pai, para;
};

QList<Ligacao> ligacoesDe(SqlConnection &db, const QStringList &tabelas) {
    QList<Ligacao> out;
    for (const QString &t : tabelas)
        for (const ChaveEstrangeira &k : chavesEstrangeiras(db, t))
            if (k.de.size() == 1 && k.pai != t && tabelas.contains(k.pai)) out << Ligacao{t, k.de.first(), k.pai, k.para.first()};
    return out;
}

int indiceDe(const QList<Coluna> &colunas, const QString &nome) {
    for (int k = 0; k < colunas.size(); ++k)
        if (colunas[k].nome == nome) return k;
    return -1;
}

// How many times the rows of `g`, taken as rows of `tabela`, meet the rows
// already in the file through the keys: a value that names a row of the
// table a column points at, a key that rows of another table point at.
qint64 ligacoesEncontradas(SqlConnection &db, const QString &achados, const Grupo &g, const QString &tabela,
                           const QList<Coluna> &colunas, const QList<Ligacao> &ligacoes) {
    qint64 n = 0;
    const auto contar = [&](int k, const QString &tabelaDe, const QString &coluna) {
        if (k < 0 || k >= g.maisCampos) return;
        n += db.query(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 AND c%3 IN (SELECT %4 FROM %5)")
                          .arg(id(achados), listaDeRaizes({g.raiz}))
                          .arg(k)
                          .arg(id(coluna), id(tabelaDe)))
                 .value(0)
                 .value(QStringLiteral("n"))
                 .toLongLong();
    };
    for (const Ligacao &l : ligacoes) {
        if (l.tabela == tabela) contar(indiceDe(colunas, l.de), l.pai, l.para);
        if (l.pai == tabela) contar(indiceDe(colunas, l.para), l.tabela, l.de);
    }
    return n;
}

}  // namespace

QList<ChaveEstrangeira> chavesEstrangeiras(SqlConnection &db, const QString &tabela) {
    QMap<qint64, ChaveEstrangeira> porId;
    for (const auto &k : db.query(QStringLiteral("SELECT id, \"table\" AS pai, \"from\" AS de, \"to\" AS para "
                                                 "FROM pragma_foreign_key_list(?) ORDER BY id, seq"),
                                  {tabela})) {
        auto &c = porId[k.value(QStringLiteral("id")).toLongLong()];
        c.pai = k.value(QStringLiteral("pai")).toString();
        c.de << k.value(QStringLiteral("de")).toString();
        c.para << k.value(QStringLiteral("para")).toString();
    }
    QList<ChaveEstrangeira> out;
    for (ChaveEstrangeira c : porId) {
        if (c.para.contains(QString())) {
            c.para.clear();
            for (const auto &k : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {c.pai}))
                c.para << k.value(QStringLiteral("name")).toString();
            if (c.para.isEmpty()) c.para << QStringLiteral("rowid");
        }
        if (c.para.size() == c.de.size()) out << c;
    }
    return out;
}

Devolucao devolver(SqlConnection &db, const QStringList &tabelas, const QStringList &criadas, const QStringList &incompletas) {
    Devolucao d;
    const QString achados = tabelaDeAchados(db);
    if (achados.isEmpty()) return d;
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const int campos = int(db.query(QStringLiteral("SELECT count(*) AS n FROM pragma_table_info(?)"), {achados})
                                   .value(0)
                                   .value(QStringLiteral("n"))
                                   .toLongLong()) -
                           4;
        QList<Grupo> grupos = gruposDe(db, achados, std::max(0, campos));
        grupos.removeIf([&](const Grupo &g) { return daSequencia(db, achados, g); });

        // Rows land apart from a table whose declaration was lost, or from one
        // that lost the page above them: no other table takes them.
        QMap<QString, QList<Coluna>> formas;
        for (const QString &t : tabelas)
            if (criadas.contains(t) || incompletas.contains(t)) formas.insert(t, colunasDe(db, t));
        const QList<Ligacao> ligacoes = ligacoesDe(db, tabelas);
        // Each group's tables: among those of as many columns as its longest row
        // has fields, or else (the rows of an older version of the table) among
        // the longer ones.
        QMap<const Grupo *, QStringList> candidatas;
        for (const Grupo &g : grupos) {
            QStringList exatas, maiores;
            for (auto it = formas.cbegin(); it != formas.cend(); ++it) {
                if (!cabe(g, it.value())) continue;
                (it.value().size() == g.maisCampos ? exatas : maiores) << it.key();
            }
            candidatas.insert(&g, exatas.isEmpty() ? maiores : exatas);
        }

        QSet<QString> limpas;
        QMap<QString, QList<const Grupo *>> destinos;
        // Round by round: the rows put back in one are what the keys of the
        // next meet, and tell the tables of the same shape apart.
        for (bool mudou = true; mudou;) {
            mudou = false;
            QMap<QString, QList<const Grupo *>> agora;
            for (auto it = candidatas.begin(); it != candidatas.end();) {
                const Grupo *g = it.key();
                QString escolhida;
                if (it.value().size() == 1) {
                    escolhida = it.value().first();
                } else if (it.value().size() > 1) {
                    qint64 melhor = 0;
                    int empates = 0;
                    for (const QString &t : it.value()) {
                        const qint64 n = ligacoesEncontradas(db, achados, *g, t, formas.value(t), ligacoes);
                        if (n > melhor) melhor = n, empates = 1, escolhida = t;
                        else if (n == melhor && n > 0) ++empates;
                    }
                    if (empates != 1) escolhida.clear();
                }
                if (escolhida.isEmpty()) {
                    ++it;
                    continue;
                }
                agora[escolhida] << g;
                it = candidatas.erase(it);
            }
            for (auto it = agora.cbegin(); it != agora.cend(); ++it) {
                const QString &tabela = it.key();
                QList<qint64> raizes;
                for (const Grupo *g : it.value()) raizes << g->raiz;
                const auto gatilhos = db.query(
                    QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?"), {tabela});
                for (const auto &g : gatilhos)
                    db.execute(QStringLiteral("DROP TRIGGER ") + id(g.value(QStringLiteral("name")).toString()));
                const bool criada = criadas.contains(tabela);
                if (criada && !limpas.contains(tabela)) db.execute(QStringLiteral("DELETE FROM ") + id(tabela));
                limpas.insert(tabela);
                d.devolvidas[tabela] += inserir(db, achados, tabela, formas.value(tabela), raizes, criada);
                for (const auto &g : gatilhos) db.execute(g.value(QStringLiteral("sql")).toString());
                destinos[tabela] << it.value();
                mudou = true;
            }
        }
        for (auto it = candidatas.cbegin(); it != candidatas.cend(); ++it)
            d.incertas.push_back({it.value(), it.key()->linhas, it.key()->raiz});
        for (auto it = destinos.cbegin(); it != destinos.cend(); ++it) {
            qint64 linhas = 0;
            for (const Grupo *g : it.value()) linhas += g->linhas;
            if (linhas > d.devolvidas.value(it.key())) d.recusadas.insert(it.key(), linhas - d.devolvidas.value(it.key()));
        }
        d.ultimasVendas = ultimasVendas(db, achados, formas.value(QStringLiteral("venda")), destinos, d.incertas);
        db.execute(QStringLiteral("DROP TABLE ") + id(achados));
        db.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        db.execute(QStringLiteral("ROLLBACK"));
        db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    return d;
}

int tabelasVaziasSemDeclaracao(const QString &danificado, int vaziasNoResgate) {
    QFile f(danificado);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray cabecalho = f.read(100);
    if (cabecalho.size() < 100) return 0;
    const auto u16 = [](const QByteArray &b, int o) { return (uchar(b[o]) << 8) | uchar(b[o + 1]); };
    const auto u32 = [](const QByteArray &b, int o) {
        return (quint32(uchar(b[o])) << 24) | (quint32(uchar(b[o + 1])) << 16) | (quint32(uchar(b[o + 2])) << 8) |
               quint32(uchar(b[o + 3]));
    };
    qint64 tamanho = u16(cabecalho, 16);
    if (tamanho == 1) tamanho = 65536;
    if (tamanho < 512) return 0;
    const qint64 paginas = f.size() / tamanho;
    const auto ler = [&](qint64 p) {
        f.seek((p - 1) * tamanho);
        return f.read(tamanho);
    };
    // The free list keeps what its pages held: an empty leaf of a dropped table among them.
    QSet<qint64> livres;
    for (qint64 tronco = u32(cabecalho, 32); tronco > 0 && tronco <= paginas && !livres.contains(tronco);) {
        livres.insert(tronco);
        const QByteArray t = ler(tronco);
        if (t.size() < 8) break;
        const qint64 n = std::min<qint64>(u32(t, 4), (t.size() - 8) / 4);
        for (qint64 i = 0; i < n; ++i) livres.insert(u32(t, int(8 + 4 * i)));
        tronco = u32(t, 0);
    }
    const qint64 travamento = 0x40000000 / tamanho + 1;
    int vazias = 0;
    // Page 1 is the schema's own.
    for (qint64 p = 2; p <= paginas; ++p) {
        if (p == travamento || livres.contains(p)) continue;
        f.seek((p - 1) * tamanho);
        const QByteArray h = f.read(5);
        if (h.size() == 5 && uchar(h[0]) == 0x0D && u16(h, 3) == 0) ++vazias;
    }
    return std::max(0, vazias - vaziasNoResgate);
}

}  // namespace achados_e_perdidos
