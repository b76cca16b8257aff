#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/contas_do_reparo.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"
#include "app/shared/extensions/number_extensions.h"

#include <QDebug>

#include <sqlite3.h>

namespace etapas_do_reparo {

namespace {

using achados_e_perdidos::ChaveEstrangeira;

// The rows of `tabela` whose key `k` points at no row, counted by the key
// they point at: whether the damaged file had that row (or cannot tell) is
// asked once per key, and each key it had goes into temp.reparo_pais. The
// rows pointing at a row the damaged file had, and how many such rows are
// missing.
std::pair<qint64, qint64> orfasDaChave(SqlConnection &db, sqlite3 *antigo, const QString &tabela, const ChaveEstrangeira &k,
                                       bool paiExiste) {
    QStringList colunas, presentes, iguais, perguntas, campos, lugares;
    for (int i = 0; i < k.de.size(); ++i) {
        colunas << QStringLiteral("c.") + identificador(k.de[i]);
        presentes << QStringLiteral("c.") + identificador(k.de[i]) + QStringLiteral(" IS NOT NULL");
        iguais << QStringLiteral("p.") + identificador(k.para[i]) + QStringLiteral(" = c.") + identificador(k.de[i]);
        perguntas << identificador(k.para[i]) + QStringLiteral(" = ?");
        campos << QStringLiteral("c%1").arg(i);
        lugares << QStringLiteral("?");
    }
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_pais"));
    db.execute(QStringLiteral("CREATE TEMP TABLE reparo_pais (%1)").arg(campos.join(QStringLiteral(", "))));
    Passo marcar(db.handle(), QStringLiteral("INSERT INTO temp.reparo_pais VALUES (%1)").arg(lugares.join(QStringLiteral(", "))));
    const QString faltaPai = paiExiste ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 AS p WHERE %2)")
                                             .arg(identificador(k.pai), iguais.join(QStringLiteral(" AND ")))
                                       : QString();
    Passo orfas(db.handle(), QStringLiteral("SELECT %1, count(*) FROM %2 AS c WHERE %3%4 GROUP BY %1")
                                 .arg(colunas.join(QStringLiteral(", ")), identificador(tabela),
                                      presentes.join(QStringLiteral(" AND ")), faltaPai));
    // Unreadable there, or not there at all: it may well have had them.
    std::unique_ptr<Passo> tinha;
    if (antigo) {
        try {
            tinha = std::make_unique<Passo>(antigo, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                                        .arg(identificador(k.pai), perguntas.join(QStringLiteral(" AND "))));
        } catch (const std::exception &) {
        }
    }
    const int n = int(k.de.size());
    qint64 total = 0, pais = 0;
    while (orfas.proxima()) {
        const qint64 linhas = sqlite3_column_int64(orfas.st(), n);
        bool apontava = true;
        if (tinha) {
            tinha->reiniciar();
            for (int i = 0; i < n; ++i) sqlite3_bind_value(tinha->st(), i + 1, sqlite3_column_value(orfas.st(), i));
            try {
                apontava = tinha->proxima();
            } catch (const std::exception &) {
            }
        }
        if (!apontava) continue;
        total += linhas, ++pais;
        marcar.reiniciar();
        for (int i = 0; i < n; ++i) sqlite3_bind_value(marcar.st(), i + 1, sqlite3_column_value(orfas.st(), i));
        marcar.proxima();
    }
    return {total, pais};
}

}  // namespace

void manterLigacoes(const QString &recuperado, const Repo::Conteudo &danificado, Balanco &balanco, Repo::Reparo &reparo,
                    const Repo::Progresso &progresso) {
    SqlConnection db(recuperado, false);
    // Rows pointing at rows lost with the damage are no whole rows: taken
    // out, named, and counted with their table's loss; what they point at
    // counts as lost too.
    // What the damaged file reads of a table whole tells whether a row was there.
    QStringList legiveis;
    for (auto it = danificado.tabelas.cbegin(); it != danificado.tabelas.cend(); ++it)
        if (it->chaveLegivel) legiveis << it.key();
    const QList<Repo::Orfas> orfas = Repo::tirarOrfas(db, danificado.vista.get(), progresso, balanco.semPerdas, legiveis);
    for (const Repo::Orfas &o : orfas) {
        reparo.orfas << QStringLiteral("%1: %2 linha(s)%3 apontavam para %4 linha(s) de %5 que não puderam ser "
                                       "recuperadas e ficaram de fora do banco recuperado.")
                            .arg(nomeDaTabela(o.tabela), numero(o.linhas),
                                 o.valor ? QStringLiteral(" (%1)").arg(ext::money(*o.valor)) : QString(), numero(o.pais),
                                 o.pai);
        auto it = balanco.perdas.find(o.tabela);
        if (it == balanco.perdas.end()) {
            Repo::Perda p;
            p.tabela = o.tabela;
            p.voltaram = contar(db, QStringLiteral("SELECT count(*) AS n FROM %1").arg(identificador(o.tabela))) + o.linhas;
            p.tinha = p.voltaram;
            it = balanco.perdas.insert(o.tabela, p);
        }
        it->voltaram -= o.linhas;
        if (!it->tinha) it->aoMenos += o.linhas;
    }
    for (const Repo::Orfas &o : orfas) {
        if (auto it = balanco.perdas.find(o.pai); it != balanco.perdas.end()) {
            if (it->tinha) it->tinha = std::max(*it->tinha, it->voltaram + o.pais);
            else it->aoMenos = std::max(it->aoMenos, o.pais);
        } else {
            Repo::Perda p;
            p.tabela = o.pai;
            p.aoMenos = o.pais;
            balanco.perdas.insert(o.pai, p);
        }
    }
}

}  // namespace etapas_do_reparo

using namespace etapas_do_reparo;

QList<ErroInicializacaoAppRepositoryLocal::Orfas> ErroInicializacaoAppRepositoryLocal::tirarOrfas(
    SqlConnection &db, vista_danificada::Vista *danificado, const Progresso &progresso, const QStringList &semPerdas,
    const QStringList &legiveis) {
    std::unique_ptr<SqlConnection> antigo;
    if (danificado && danificado->legivel()) {
        try {
            antigo = danificado->abrir();
        } catch (const std::exception &) {
            antigo.reset();
        }
    }
    QStringList tabelas = tabelasDe(db).values();
    tabelas.removeIf(deAchados);
    tabelas.sort();
    QMap<QPair<QString, QString>, Orfas> contagem;
    achados_e_perdidos::semChaves(db, [&] {
        // A table that lost rows here is one more whose rows may be pointed at:
        // what pointed at a row taken out goes too, round after round.
        QSet<QString> perderam;
        for (int volta = 0; volta == 0 || !perderam.isEmpty(); ++volta) {
            const QSet<QString> antes = std::exchange(perderam, {});
            for (int i = 0; i < tabelas.size(); ++i) {
                const QString &tabela = tabelas[i];
                if (progresso && volta == 0)
                    progresso(QStringLiteral("Conferindo as ligações entre as tabelas (%1 de %2)...").arg(i + 1).arg(tabelas.size()));
                // Key by key: one that cannot be checked does not hide the others.
                try {
                    for (const ChaveEstrangeira &k : achados_e_perdidos::chavesEstrangeiras(db, tabela)) {
                        // What it points at lost nothing: it pointed at nothing there either.
                        if (volta == 0 ? semPerdas.contains(k.pai) : !antes.contains(k.pai)) continue;
                        try {
                            const auto [linhas, pais] =
                                orfasDaChave(db, antigo && legiveis.contains(k.pai) ? antigo->handle() : nullptr, tabela, k,
                                             tabelas.contains(k.pai));
                            if (linhas == 0) continue;
                            QStringList de;
                            for (int c = 0; c < k.de.size(); ++c) de << identificador(k.de[c]);
                            const QString onde = QStringLiteral("(%1) IN (SELECT * FROM temp.reparo_pais)").arg(de.join(QStringLiteral(", ")));
                            Orfas &o = contagem[{tabela, k.pai}];
                            o.tabela = tabela, o.pai = k.pai;
                            o.pais += pais;
                            if (const QString valor = contas_do_reparo::valor(tabela); !valor.isEmpty())
                                o.valor = o.valor.value_or(0) +
                                          db.query(QStringLiteral("SELECT total(%1) AS v FROM %2 WHERE %3")
                                                       .arg(identificador(valor), identificador(tabela), onde))
                                              .value(0)
                                              .value(QStringLiteral("v"))
                                              .toDouble();
                            const qint64 tiradas = db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(identificador(tabela), onde));
                            o.linhas += tiradas;
                            if (tiradas > 0) perderam.insert(tabela);
                        } catch (const std::exception &e) {
                            qWarning().noquote() << "Chave de" << tabela << "para" << k.pai
                                                 << "não verificada no banco recuperado:" << exceptionText(e);
                        }
                    }
                } catch (const std::exception &e) {
                    qWarning().noquote() << "Chaves de" << tabela << "não verificadas no banco recuperado:" << exceptionText(e);
                }
            }
        }
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_pais"));
    });
    return contagem.values();
}
