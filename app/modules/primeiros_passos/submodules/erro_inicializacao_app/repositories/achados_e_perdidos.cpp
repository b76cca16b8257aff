#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/achados_e_perdidos.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/linha_inteira.h"
#include "app/shared/database/sqflite_utils.h"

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
    bool chave = false;
    std::optional<QVariant> padraoNoArquivo;  // what the damaged file reads for a row without the field
};

struct Grupo {
    qint64 raiz = 0;
    qint64 linhas = 0;
    int menosCampos = 0, maisCampos = 0;
    QList<int> tipos;  // by field
};

QString id(const QString &nome) { return SQFliteUtils::quoteIdentifier(nome); }

// The rows of a table b-tree among those of `raizes` (an index's have no rowid).
QString listaDeRaizes(const QList<qint64> &raizes, const QString &de = {}) {
    QStringList lista;
    for (qint64 r : raizes) lista << QString::number(r);
    return QStringLiteral("%1id IS NOT NULL AND %1rootpgno IN (%2)").arg(de, lista.join(QStringLiteral(", ")));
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

// The columns of a table as `db` declares them, in its order.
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
            c.chave = true;
        }
        out << c;
    }
    // Only a lone INTEGER PRIMARY KEY is the rowid itself, stored as NULL.
    const bool apelido = chaves == 1 && tipoDaChave == QLatin1String("INTEGER");
    for (Coluna &c : out) c.apelidoRowid = c.apelidoRowid && apelido;
    return out;
}

// Which column of a table of `db` each field of its rows holds: by name, as
// the damaged file declared the table, or as the program declares it today.
struct Forma {
    QList<Coluna> campos;    // by field; a column the table no longer has: no name
    QList<Coluna> semCampo;  // the table's columns that no field holds
    bool confiavel = true;   // the order of the fields is known
    bool presumida = false;  // by the program's order, as the file presumably has it
};

Forma formaDe(SqlConnection &db, const QString &tabela, const Origem &origem) {
    const QList<Coluna> colunas = colunasDe(db, tabela);
    Forma f;
    const auto declarada = origem.colunas.constFind(tabela);
    if (declarada == origem.colunas.cend()) {
        f.campos = colunas;
        const Ordem o = ordemDe(tabela, origem);
        f.confiavel = o != Ordem::desconhecida;
        f.presumida = o == Ordem::presumida;
        return f;
    }
    QMap<QString, Coluna> porNome;
    for (const Coluna &c : colunas) porNome.insert(c.nome, c);
    const auto padroes = origem.padroes.value(tabela);
    for (int k = 0; k < declarada->size(); ++k) {
        Coluna c = porNome.take(declarada->at(k));
        if (c.nome.isEmpty()) c.aceitos = Inteiro | Real | Texto | Blob | Nulo;
        // A row written before the file had the column reads the file's default.
        c.padraoNoArquivo = padroes.value(k);
        c.preenchida = c.preenchida || c.padraoNoArquivo.has_value();
        f.campos << c;
    }
    f.semCampo = porNome.values();
    return f;
}

bool cabe(const Grupo &g, const Forma &f) {
    if (g.maisCampos > f.campos.size()) return false;
    for (int k = 0; k < f.campos.size(); ++k) {
        const Coluna &c = f.campos[k];
        if (c.apelidoRowid) continue;
        if (g.tipos.value(k) & ~c.aceitos) return false;
        // Rows written before the column was added read its default.
        if (k >= g.menosCampos && !c.preenchida) return false;
    }
    for (const Coluna &c : f.semCampo)
        if (!c.preenchida) return false;
    return true;
}

int campoDe(const Forma &f, const QString &nome) {
    for (int k = 0; k < f.campos.size(); ++k)
        if (f.campos[k].nome == nome) return k;
    return -1;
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

// The rows of `raizes` into `tabela`, by their number of fields, each field
// into the column the form names; the rows that went in.
qint64 inserir(SqlConnection &db, const QString &achados, const QString &tabela, const Forma &forma,
               const QList<qint64> &raizes, bool comRowid) {
    const QString onde = listaDeRaizes(raizes);
    qint64 entraram = 0;
    for (const auto &f : db.query(QStringLiteral("SELECT DISTINCT nfield FROM %1 WHERE %2").arg(id(achados), onde))) {
        const int campos = std::min<int>(int(f.value(QStringLiteral("nfield")).toLongLong()), int(forma.campos.size()));
        QStringList destino, origem;
        bool temApelido = false;
        for (int k = 0; k < campos; ++k) {
            const Coluna &c = forma.campos[k];
            if (c.nome.isEmpty()) continue;
            destino << id(c.nome);
            origem << (c.apelidoRowid ? QStringLiteral("id") : QStringLiteral("c%1").arg(k));
            temApelido = temApelido || c.apelidoRowid;
        }
        // The fields a row written before the columns were added lacks: what
        // the damaged file read for them.
        QVariantList valores;
        for (int k = campos; k < forma.campos.size(); ++k) {
            const Coluna &c = forma.campos[k];
            if (c.nome.isEmpty() || !c.padraoNoArquivo) continue;
            destino << id(c.nome);
            origem << QStringLiteral("?");
            valores << *c.padraoNoArquivo;
        }
        if (comRowid && !temApelido) {
            destino.prepend(QStringLiteral("rowid"));
            origem.prepend(QStringLiteral("id"));
        }
        if (destino.isEmpty()) continue;
        entraram += db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 AND nfield = ?")
                                   .arg(id(tabela), destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")),
                                        id(achados), onde),
                               valores << f.value(QStringLiteral("nfield")));
    }
    return entraram;
}

QMap<qint64, qint64> ultimasVendas(SqlConnection &db, const QString &achados, const Forma &venda, const QList<qint64> &raizes) {
    const int codigo = campoDe(venda, QStringLiteral("codigo_venda"));
    const int dispositivo = campoDe(venda, QStringLiteral("codigo_dispositivo"));
    const int chave = campoDe(venda, QStringLiteral("id_venda"));
    QMap<qint64, qint64> out;
    if (codigo < 0 || dispositivo < 0 || chave < 0 || raizes.isEmpty()) return out;
    // A row cut by the damage holds no number to go by: only those whose key reads.
    for (const auto &r : db.query(QStringLiteral("SELECT c%1 AS d, max(c%2) AS c FROM %3 WHERE %4 AND typeof(c%1) = 'integer' "
                                                 "AND typeof(c%2) = 'integer' AND typeof(c%5) = 'text' AND length(c%5) = 36 "
                                                 "GROUP BY c%1")
                                      .arg(dispositivo)
                                      .arg(codigo)
                                      .arg(id(achados), listaDeRaizes(raizes))
                                      .arg(chave)))
        out.insert(r.value(QStringLiteral("d")).toLongLong(), r.value(QStringLiteral("c")).toLongLong());
    return out;
}

// The sign a table's amounts always have: a withdrawal is stored as minus
// what left the till, a deposit as what came in. Rows of one shape in both
// tables go back to the one whose sign they have.
const QMap<QString, QString> &sinais() {
    static const QMap<QString, QString> s{{QStringLiteral("sangria"), QStringLiteral("< 0")},
                                          {QStringLiteral("suprimento"), QStringLiteral("> 0")}};
    return s;
}

// The tables of `candidatas` whose rule on the sign of `valor` the rows of
// `g` all keep (all of them when none has a rule).
QStringList peloSinal(SqlConnection &db, const QString &achados, const Grupo &g, const QStringList &candidatas,
                      const QMap<QString, Forma> &formas) {
    QStringList out;
    bool algumaRegra = false;
    for (const QString &t : candidatas) {
        const auto regra = sinais().constFind(t);
        const int k = campoDe(formas.value(t), QStringLiteral("valor"));
        if (regra == sinais().cend() || k < 0) {
            out << t;
            continue;
        }
        algumaRegra = true;
        const bool fora = !db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND NOT (typeof(c%3) IN ('integer', 'real') AND "
                                                   "c%3 %4) LIMIT 1")
                                        .arg(id(achados), listaDeRaizes({g.raiz}))
                                        .arg(k)
                                        .arg(*regra))
                               .isEmpty();
        if (!fora) out << t;
    }
    return algumaRegra ? out : candidatas;
}

// The table the change queue names for the keys of `g`, when one alone.
QString pelaFila(SqlConnection &db, const QString &achados, const Grupo &g, const QStringList &candidatas,
                 const QMap<QString, Forma> &formas) {
    if (db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sincronizacao'")).isEmpty()) return {};
    QString escolhida;
    qint64 melhor = 0;
    int empates = 0;
    for (const QString &t : candidatas) {
        int k = -1;
        for (int i = 0; i < formas.value(t).campos.size(); ++i)
            if (formas.value(t).campos[i].chave) k = i;
        if (k < 0) continue;
        const qint64 n = db.query(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 AND c%3 IN (SELECT id_entidade FROM "
                                                 "sincronizacao WHERE nome_entidade = ?)")
                                      .arg(id(achados), listaDeRaizes({g.raiz}))
                                      .arg(k),
                                  {t})
                             .value(0)
                             .value(QStringLiteral("n"))
                             .toLongLong();
        if (n > melhor) melhor = n, empates = 1, escolhida = t;
        else if (n == melhor && n > 0) ++empates;
    }
    return empates == 1 ? escolhida : QString();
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

// The rows of the schema's own leaves, which .recover finds apart when the
// first page that led to them was lost: the schema the file still declares
// is read from them (vista_danificada), they are no rows of the shop.
bool doEsquema(SqlConnection &db, const QString &achados, const Grupo &g) {
    if (g.menosCampos != 5 || g.maisCampos != 5) return false;
    return db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND NOT (c0 IN ('table', 'index', 'view', 'trigger') AND "
                                   "typeof(c1) = 'text' AND typeof(c2) = 'text' AND typeof(c3) IN ('integer', 'null') AND "
                                   "(c4 IS NULL OR c4 LIKE 'CREATE %')) LIMIT 1")
                       .arg(id(achados), listaDeRaizes({g.raiz})))
        .isEmpty();
}

// Whether the entries of index `i` (found apart too) are those of the rows
// of `raizes`: one of the rows' fields and their rowid, for every row. The
// rowid is compared as it is (`+t.id`, no affinity): the fields of
// lost_and_found have none, and an integer one on the other side would make
// SQLite convert each entry, leave the index on (rootpgno, last field) unused
// and read the whole index group for every row.
bool indexa(SqlConnection &db, const QString &achados, const Devolucao::Indice &i, const QList<qint64> &raizes, int campos) {
    const int ultimo = i.campos - 1;
    for (int k = 0; k < campos; ++k) {
        const bool falta = !db.query(QStringLiteral("SELECT 1 FROM %1 AS t WHERE %2 AND NOT EXISTS (SELECT 1 FROM %1 AS e "
                                                    "WHERE e.rootpgno = ? AND e.c%3 = +t.id AND e.id IS NULL AND e.c0 IS t.c%4) "
                                                    "LIMIT 1")
                                         .arg(id(achados), listaDeRaizes(raizes, QStringLiteral("t.")))
                                         .arg(ultimo)
                                         .arg(k),
                                     {i.raiz})
                                .isEmpty();
        if (!falta) return true;
    }
    return false;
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


// How many times the rows of `g`, taken as rows of `tabela`, meet the rows
// already in the file through the keys: a value that names a row of the
// table a column points at, a key that rows of another table point at.
qint64 ligacoesEncontradas(SqlConnection &db, const QString &achados, const Grupo &g, const QString &tabela,
                           const Forma &forma, const QList<Ligacao> &ligacoes) {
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
        if (l.tabela == tabela) contar(campoDe(forma, l.de), l.pai, l.para);
        if (l.pai == tabela) contar(campoDe(forma, l.para), l.tabela, l.de);
    }
    return n;
}

}  // namespace

const QStringList &reordenadasPelasAtualizacoes() {
    // Kept with the upgrades: a test compares it with a file the oldest version began.
    static const QStringList s{QStringLiteral("app_config"), QStringLiteral("config_catalogo"), QStringLiteral("config_pix"), QStringLiteral("dados_empresa"), QStringLiteral("impressora_config"), QStringLiteral("nfe_web_service"), QStringLiteral("operador"), QStringLiteral("permissoes_operadores"), QStringLiteral("prod_subgrupo"), QStringLiteral("produto"), QStringLiteral("sangria"), QStringLiteral("suprimento"), QStringLiteral("venda"), QStringLiteral("venda_forma_pagamento"), QStringLiteral("venda_item")};
    return s;
}

Ordem ordemDe(const QString &tabela, const Origem &origem) {
    if (origem.colunas.contains(tabela)) return Ordem::doArquivo;
    if (!reordenadasPelasAtualizacoes().contains(tabela)) return Ordem::doPrograma;
    return origem.comoArquivoNovo ? Ordem::presumida : Ordem::desconhecida;
}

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

Devolucao devolver(SqlConnection &db, const QStringList &tabelas, const QStringList &criadas, const QStringList &incompletas,
                   const Origem &origem, const std::function<void(qint64, qint64)> &andamento) {
    Devolucao d;
    const QString achados = tabelaDeAchados(db);
    if (achados.isEmpty()) return d;
    semChaves(db, [&] {
        const int campos = int(db.query(QStringLiteral("SELECT count(*) AS n FROM pragma_table_info(?)"), {achados})
                                   .value(0)
                                   .value(QStringLiteral("n"))
                                   .toLongLong()) -
                           4;
        QList<Grupo> grupos = gruposDe(db, achados, std::max(0, campos));
        grupos.removeIf([&](const Grupo &g) { return daSequencia(db, achados, g) || doEsquema(db, achados, g); });
        for (const auto &r : db.query(QStringLiteral("SELECT rootpgno AS r, max(nfield) AS n, count(*) AS c FROM %1 WHERE id IS "
                                                     "NULL GROUP BY rootpgno")
                                          .arg(id(achados))))
            d.indices.push_back({r.value(QStringLiteral("r")).toLongLong(), r.value(QStringLiteral("n")).toInt(),
                                 r.value(QStringLiteral("c")).toLongLong()});
        // An index's entry ends with its row's rowid: looked up by it.
        QSet<int> ultimos;
        for (const auto &i : d.indices)
            if (i.campos >= 2 && i.campos <= campos) ultimos.insert(i.campos - 1);
        for (int k : ultimos)
            db.execute(QStringLiteral("CREATE INDEX %1 ON %2 (rootpgno, c%3)")
                           .arg(id(QStringLiteral("reparo_entrada_%1").arg(k)), id(achados))
                           .arg(k));

        // Rows land apart from a table whose declaration was lost, or from one
        // that lost the page above them: no other table takes them.
        QMap<QString, Forma> formas;
        for (const QString &t : tabelas)
            if (criadas.contains(t) || incompletas.contains(t)) formas.insert(t, formaDe(db, t, origem));
        const QList<Ligacao> ligacoes = ligacoesDe(db, tabelas);
        // Each group's tables: the one whose root it was found under; else
        // among those of as many columns as its longest row has fields, or
        // else (the rows of an older version of the table) among the longer
        // ones, and of several the ones whose sign the rows have.
        QMap<const Grupo *, QStringList> candidatas;
        // The groups are weighed one by one, then each index is matched with
        // its table: a big file spends minutes here.
        const qint64 passos = grupos.size() + d.indices.size();
        qint64 feitos = 0;
        const auto passo = [&] {
            if (andamento) andamento(++feitos, passos);
        };
        for (const Grupo &g : grupos) {
            passo();
            const QString daRaiz = origem.raizes.value(g.raiz);
            if (!daRaiz.isEmpty() && tabelas.contains(daRaiz)) {
                if (!formas.contains(daRaiz)) formas.insert(daRaiz, formaDe(db, daRaiz, origem));
                candidatas.insert(&g, {daRaiz});
                continue;
            }
            QStringList exatas, maiores, foraDaOrdem;
            for (auto it = formas.cbegin(); it != formas.cend(); ++it) {
                // Where the order of the fields is not known, their number alone tells.
                if (it.value().confiavel ? !cabe(g, it.value()) : g.maisCampos > it.value().campos.size()) {
                    // As many fields as its columns, but not their kinds in the order presumed.
                    if (it.value().presumida && it.value().campos.size() == g.maisCampos) foraDaOrdem << it.key();
                    continue;
                }
                (it.value().campos.size() == g.maisCampos ? exatas : maiores) << it.key();
            }
            QStringList lista = exatas.isEmpty() ? maiores : exatas;
            if (lista.isEmpty() && foraDaOrdem.size() == 1) {
                d.foraDaOrdem[foraDaOrdem.first()] += g.linhas;
                continue;
            }
            if (lista.size() > 1) lista = peloSinal(db, achados, g, lista, formas);
            if (lista.size() > 1)
                if (const QString t = pelaFila(db, achados, g, lista, formas); !t.isEmpty()) lista = {t};
            candidatas.insert(&g, lista);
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
                if (!formas.value(escolhida).confiavel) {
                    // Which field is which column cannot be told: kept out.
                    d.semOrdem[escolhida] += g->linhas;
                } else {
                    agora[escolhida] << g;
                }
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
                const qint64 entraram = inserir(db, achados, tabela, formas.value(tabela), raizes, criada);
                d.devolvidas[tabela] += entraram;
                bool fora = false;
                if (formas.value(tabela).presumida) {
                    // In the order presumed, most of them no whole rows of the
                    // table (a cut page leaves a few): the order is not the
                    // file's, and all are kept apart.
                    const QString deles = QStringLiteral("rowid IN (SELECT id FROM %1 WHERE %2)").arg(id(achados), listaDeRaizes(raizes));
                    const qint64 quebradas = db.query(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 AND NOT (%3)")
                                                          .arg(id(tabela), deles, linha_inteira::condicao(db, tabela)))
                                                 .value(0)
                                                 .value(QStringLiteral("n"))
                                                 .toLongLong();
                    fora = quebradas * 2 > entraram;
                    if (fora) {
                        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(id(tabela), deles));
                        d.devolvidas[tabela] -= entraram;
                        for (const Grupo *g : it.value()) d.foraDaOrdem[tabela] += g->linhas;
                    } else {
                        d.presumidas[tabela] += entraram;
                    }
                }
                for (const auto &g : gatilhos) db.execute(g.value(QStringLiteral("sql")).toString());
                if (!fora) {
                    for (const Grupo *g : it.value()) d.grupos[tabela].push_back({g->raiz, g->linhas});
                    destinos[tabela] << it.value();
                }
                mudou = true;
            }
        }
        for (auto it = candidatas.cbegin(); it != candidatas.cend(); ++it) {
            Devolucao::Incerta i{it.value(), it.key()->linhas, it.key()->raiz, std::nullopt};
            // What they add up to, when every table they fit has its amount in one field.
            QSet<int> campoDoValor;
            for (const QString &t : it.value()) campoDoValor.insert(campoDe(formas.value(t), QStringLiteral("valor")));
            if (!it.value().isEmpty() && campoDoValor.size() == 1 && *campoDoValor.cbegin() >= 0)
                i.valor = db.query(QStringLiteral("SELECT total(c%1) AS v FROM %2 WHERE %3")
                                       .arg(*campoDoValor.cbegin())
                                       .arg(id(achados), listaDeRaizes({it.key()->raiz})))
                              .value(0)
                              .value(QStringLiteral("v"))
                              .toDouble();
            d.incertas.push_back(i);
        }
        for (auto it = destinos.cbegin(); it != destinos.cend(); ++it) {
            qint64 linhas = 0;
            for (const Grupo *g : it.value()) linhas += g->linhas;
            if (linhas > d.devolvidas.value(it.key())) d.recusadas.insert(it.key(), linhas - d.devolvidas.value(it.key()));
        }
        // An index belongs to one table: of the tables whose rows it names,
        // the one with the most of them.
        for (const auto &i : d.indices) {
            passo();
            QString dona;
            qint64 maior = 0;
            for (auto it = destinos.cbegin(); it != destinos.cend(); ++it) {
                QList<qint64> raizes;
                qint64 linhas = 0;
                for (const Grupo *g : it.value()) raizes << g->raiz, linhas += g->linhas;
                if (i.campos >= 2 && i.linhas >= linhas && linhas > maior && indexa(db, achados, i, raizes, campos))
                    dona = it.key(), maior = linhas;
            }
            if (!dona.isEmpty()) d.indicesDe[dona].push_back({i.raiz, i.linhas});
        }
        QList<qint64> vendas;
        for (const Grupo *g : destinos.value(QStringLiteral("venda"))) vendas << g->raiz;
        for (const auto &i : d.incertas)
            if (i.tabelas.contains(QLatin1String("venda"))) vendas << i.raiz;
        if (tabelas.contains(QLatin1String("venda")))
            d.ultimasVendas = ultimasVendas(db, achados, formas.contains(QStringLiteral("venda"))
                                                             ? formas.value(QStringLiteral("venda"))
                                                             : formaDe(db, QStringLiteral("venda"), origem),
                                            vendas);
        db.execute(QStringLiteral("DROP TABLE ") + id(achados));
    });
    return d;
}

void semChaves(SqlConnection &db, const std::function<void()> &trabalho) {
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        trabalho();
        db.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        db.execute(QStringLiteral("ROLLBACK"));
        db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

}  // namespace achados_e_perdidos
