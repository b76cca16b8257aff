#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/contas_do_reparo.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"

namespace etapas_do_reparo {

QStringList incompletas(const Repo::Conteudo &danificado) {
    QStringList out;
    for (auto it = danificado.tabelas.cbegin(); it != danificado.tabelas.cend(); ++it)
        if (!it->tinha || *it->tinha > it->lidas) out << it.key();
    for (const auto &a : danificado.vista->arvores())
        if (!a.inteira() && danificado.origem.raizes.contains(a.raiz)) out << danificado.origem.raizes.value(a.raiz);
    out.removeDuplicates();
    return out;
}

// The one comparison: what the damaged file shows of each table against the
// whole rows the repaired file holds.
Balanco comparar(const QString &banco, const QString &recuperado, const Repo::Conteudo &danificado, const Repo::Abertura &aberta,
                 const QStringList &completas) {
    Balanco b;
    QStringList semDeclaracao;
    // Whether the rows a group found apart came from a whole tree (its
    // top page on lost no page and no cell); each tree is walked once.
    QMap<qint64, bool> arvoresInteiras;
    const auto grupoInteiro = [&](qint64 raiz, bool indice) {
        if (!arvoresInteiras.contains(raiz)) arvoresInteiras.insert(raiz, danificado.vista->percorrer(raiz, indice).inteira());
        return arvoresInteiras.value(raiz);
    };
    SqlConnection db(recuperado, false);
    QSet<QString> tabelas = tabelasDe(db);
    for (auto it = danificado.tabelas.cbegin(); it != danificado.tabelas.cend(); ++it) tabelas.insert(it.key());
    QStringList ordem = tabelas.values();
    ordem.sort();
    for (const QString &t : ordem) {
        if (completas.contains(t)) b.semPerdas << t;
        if (deAchados(t) || completas.contains(t)) continue;
        Repo::Perda p;
        p.tabela = t;
        try {
            p.voltaram = contar(db, QStringLiteral("SELECT count(*) AS n FROM %1").arg(identificador(t)));
        } catch (const std::exception &) {
        }
        const auto dt = danificado.tabelas.constFind(t);
        const auto grupos = aberta.devolucao.grupos.value(t);
        qint64 achadas = 0;
        bool achadasInteiras = !grupos.isEmpty();
        for (const auto &[raiz, linhas] : grupos) {
            achadas += linhas;
            achadasInteiras = achadasInteiras && grupoInteiro(raiz, false);
        }
        if (dt != danificado.tabelas.cend()) {
            if (dt->inteiras && p.voltaram < *dt->inteiras)
                recusar(banco, QStringLiteral("A tabela %1 tinha %2 linha(s) inteiras no arquivo danificado; o banco "
                                              "recuperado tem %3.")
                                   .arg(t)
                                   .arg(*dt->inteiras)
                                   .arg(p.voltaram));
            p.tinha = dt->tinha;
            if (!p.tinha) p.aoMenos = std::max<qint64>(0, dt->lidas + achadas - p.voltaram) + dt->semPagina;
        } else if (grupos.isEmpty() && !aberta.devolucao.semOrdem.contains(t) && !aberta.devolucao.foraDaOrdem.contains(t)) {
            // Not in the damaged file as it reads, nothing of it found
            // apart: lost with its declaration (the opening made it
            // again), or a table the file never had.
            if (aberta.tabelasCriadas.contains(t)) {
                b.tabelasPerdidas << t;
                semDeclaracao << t;
            }
            continue;
        } else if (!grupos.isEmpty()) {
            // Its declaration was lost: its rows came back from apart,
            // and an index found apart with them may name them all.
            if (achadasInteiras) p.tinha = achadas;
            for (const auto &[raiz, linhas] : aberta.devolucao.indicesDe.value(t))
                if (grupoInteiro(raiz, true)) p.tinha = std::max(p.tinha.value_or(achadas), linhas);
            if (!p.tinha) p.aoMenos = std::max<qint64>(0, achadas - p.voltaram);
        } else {
            // Its rows were found apart, but which field is which could not be told.
            b.tabelasPerdidas << t;
        }
        if (const qint64 fora = aberta.devolucao.semOrdem.value(t) + aberta.devolucao.foraDaOrdem.value(t); fora > 0)
            p.aoMenos = std::max(p.aoMenos, fora);
        if (p.tinha && *p.tinha <= p.voltaram) b.semPerdas << t;
        b.perdas.insert(t, p);
    }
    // Of the sale's parts lost so, those its stored totals show held rows.
    QStringList comLinhas;
    for (const QString &t : semDeclaracao) {
        const bool itens = t == QLatin1String("venda_item"), taxas = t == QLatin1String("venda_taxa_servico"),
                   pagamentos = t == QLatin1String("venda_forma_pagamento");
        if ((itens || taxas || pagamentos) && !contas_do_reparo::vendas(db, itens, taxas, pagamentos).isEmpty()) comLinhas << t;
    }
    b.tabelasPerdidas.removeIf(
        [&, vazias = vaziasSemDeclaracao(danificado, semDeclaracao, comLinhas)](const QString &t) { return vazias.contains(t); });
    return b;
}

QStringList vaziasSemDeclaracao(const Repo::Conteudo &danificado, const QStringList &semDeclaracao, const QStringList &comLinhas) {
    // A lost page of the schema takes the declarations of empty tables
    // too: an empty table's only page is an empty leaf, which no tree
    // reaches once its declaration is gone, and a table that held rows
    // leaves none. So, of the tables lost with nothing of theirs found, all
    // but those known to have held rows (what the start reads before the
    // login a shop's file always has; what the file otherwise shows had
    // rows) held no row when there are at least as many such leaves.
    static const QStringList sempreComLinhas{QStringLiteral("dados_empresa"), QStringLiteral("operador"),
                                             QStringLiteral("app_config"), QStringLiteral("base_centralizada")};
    QStringList talvez = semDeclaracao;
    talvez.removeIf([&](const QString &t) { return sempreComLinhas.contains(t) || comLinhas.contains(t); });
    return danificado.vista && talvez.size() <= danificado.vista->folhasVaziasSoltas() ? talvez : QStringList();
}

}  // namespace etapas_do_reparo
