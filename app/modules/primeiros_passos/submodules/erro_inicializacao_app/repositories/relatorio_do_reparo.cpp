/*
 * Turns the results of a rescue into the Portuguese sentences shown to the shop. The two free
 * functions word the rows found outside any table, one list for rows that stayed out and one for
 * rows put back on a presumed column order. Reparo then builds its texts from its own fields: a
 * short summary, and a longer text with one line per finding. The longer text asks the summary
 * first and stays empty when the summary is empty, so anything new worth telling has to reach
 * both. Both are const and must be called once the fields are filled.
 */
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/shared/extensions/number_extensions.h"

#include <QDir>
#include <QFileInfo>

QStringList etapas_do_reparo::linhasIncertas(const achados_e_perdidos::Devolucao &devolucao) {
    QStringList out;
    // Rows found apart that no one table takes.
    for (const auto &i : devolucao.incertas) {
        // Carries its own leading space and brackets, so the sentences below read the same when
        // the rows have no amount.
        const QString valor = i.valor ? QStringLiteral(" (%1)").arg(ext::money(*i.valor)) : QString();
        if (i.tabelas.isEmpty())
            out << QStringLiteral("%1 linha(s) encontradas fora das tabelas%2 não cabem em nenhuma tabela que as perdeu e não "
                                  "puderam ser recuperadas.")
                       .arg(numero(i.linhas), valor);
        else
            out << QStringLiteral("%1 linha(s) encontradas fora das tabelas%2 podem ser de %3 e não puderam ser recuperadas.")
                       .arg(numero(i.linhas), valor, emLista(i.tabelas, QStringLiteral(" ou ")));
    }
    // Rows held back because the file is known to come from an old version, whose column order
    // differs from today's; the map gives a count for each table.
    for (auto it = devolucao.semOrdem.cbegin(); it != devolucao.semOrdem.cend(); ++it)
        out << QStringLiteral("%1: %2 linha(s) encontradas fora das tabelas não foram devolvidas: a declaração da tabela se "
                              "perdeu e, neste arquivo, gravado por uma versão antiga do programa, as colunas não seguem a ordem "
                              "que o programa usa hoje.")
                   .arg(nomeDaTabela(it.key()), numero(it.value()));
    // Here today's column order was tried and the rows did not come out whole in it, so the order
    // is unknown rather than known to be old.
    for (auto it = devolucao.foraDaOrdem.cbegin(); it != devolucao.foraDaOrdem.cend(); ++it)
        out << QStringLiteral("%1: %2 linha(s) encontradas fora das tabelas não foram devolvidas: a declaração da tabela se "
                              "perdeu e, nas colunas em que o programa cria a tabela, elas não formam linhas inteiras: neste "
                              "arquivo as colunas seguem outra ordem, que não há como saber.")
                   .arg(nomeDaTabela(it.key()), numero(it.value()));
    return out;
}

// These rows did go back into their tables, so they are kept apart from the uncertain ones: resumo
// asks the user to check them but does not count them as a loss.
QStringList etapas_do_reparo::linhasPresumidas(const achados_e_perdidos::Devolucao &devolucao) {
    QStringList out;
    for (auto it = devolucao.presumidas.cbegin(); it != devolucao.presumidas.cend(); ++it)
        out << QStringLiteral("%1: a declaração da tabela se perdeu; %2 linha(s) encontradas fora das tabelas foram devolvidas "
                              "nas colunas em que o programa cria a tabela, como o arquivo mostra nas tabelas que ainda declara. "
                              "Confira os seus valores: não há como ter certeza de que valor é de que coluna.")
                   .arg(nomeDaTabela(it.key()), numero(it.value()));
    return out;
}

using namespace etapas_do_reparo;

// An empty result means there is nothing to tell. Otherwise a loss takes the lead, then settings
// made again, then the numbering notice alone.
QString ErroInicializacaoAppRepositoryLocal::Reparo::resumo() const {
    // Presumed rows, remade settings and doubtful recent sales are left out: none of them is a
    // proven loss, and each has its own wording.
    const bool perdeu = !perdas.isEmpty() || !tabelasPerdidas.isEmpty() || !refeitas.isEmpty() || !incertas.isEmpty() ||
                        !vendas.isEmpty() || !caixas.isEmpty();
    // Each piece added to it starts with a space, to follow another sentence; the returns without
    // a loss trim it.
    QString numeracao;
    if (vendasIncertas)
        numeracao = QStringLiteral(" As vendas mais recentes podem ter se perdido: confira os últimos comprovantes. A próxima "
                                   "venda deste computador será a %1.")
                        .arg(proximaVenda);
    else if (!proximaVenda.isEmpty())
        numeracao = QStringLiteral(" A próxima venda deste computador será a %1.").arg(proximaVenda);
    if (!presumidas.isEmpty())
        numeracao += QStringLiteral(" Algumas tabelas perderam a sua declaração e as suas linhas voltaram nas colunas em que o "
                                    "programa as cria: confira-as em \"Ver mais\".");
    if (perdeu) {
        // The sales come first: the shop must know them at once.
        static const struct {
            // The key of the table, then the wording for an exact count, for a minimum and for no
            // count. Within resumo this array hides the vendasPerdidas that detalhes lists.
            const char *tabela, *contadas, *aoMenos, *semContagem;
        } vendasPerdidas[] = {
            {"venda", "%1 venda(s)", "ao menos %1 venda(s)", "vendas que não puderam ser contadas"},
            {"venda_item", "%1 item(ns) de venda", "ao menos %1 item(ns) de venda", "itens de venda que não puderam ser contados"},
            {"venda_forma_pagamento", "%1 pagamento(s) de venda", "ao menos %1 pagamento(s) de venda",
             "pagamentos de venda que não puderam ser contados"},
        };
        // Those put back in part are not among the lost: they are named apart.
        QStringList partes, refeitasEmParte;
        for (const auto &v : vendasPerdidas) {
            const QString tabela = QString::fromLatin1(v.tabela);
            const Perda *p = perda(tabela);
            if (!p) continue;
            // Zero when no row of the table was remade.
            const qint64 refeitasDaTabela = quantasRefeitas.value(tabela);
            if (refeitasDaTabela > 0) refeitasEmParte << QString::fromUtf8(v.contadas).arg(numero(refeitasDaTabela));
            // With a known total, 2 lost and 2 remade leave nothing to call lost; 5 lost and 2
            // remade go on and read as 3 lost. Without a total this test can't be made, so the
            // table is still named.
            if (p->tinha && p->perdidas() <= refeitasDaTabela) continue;
            // With no total, a minimum of 4 and 1 remade read "ao menos 3"; a minimum of 1 and 1
            // remade leave no number to state, so the wording without a count is used.
            partes << (p->tinha ? QString::fromUtf8(v.contadas).arg(numero(p->perdidas() - refeitasDaTabela))
                       : p->aoMenos > refeitasDaTabela ? QString::fromUtf8(v.aoMenos).arg(numero(p->aoMenos - refeitasDaTabela))
                                                       : QString::fromUtf8(v.semContagem));
        }
        // With no sales table to name, the sentence closes without a list; the loss may lie in
        // other tables or in rows remade in part.
        QString texto = QStringLiteral("Alguns dados do arquivo danificado não puderam ser recuperados") +
                        (partes.isEmpty() ? QString() : QStringLiteral(", entre eles ") + emLista(partes)) + QLatin1Char('.');
        if (!refeitasEmParte.isEmpty())
            texto += QStringLiteral(" Foram refeitos em parte, com o que ficou no arquivo, %1: confira-os em \"Ver mais\".")
                         .arg(emLista(refeitasEmParte));
        return texto + numeracao;
    }
    if (configuracaoRefeita)
        return (QStringLiteral("As configurações do aplicativo foram refeitas como numa primeira instalação.") + numeracao).trimmed();
    return numeracao.trimmed();
}

QString ErroInicializacaoAppRepositoryLocal::Reparo::detalhes() const {
    // A kept damaged file alone does not fill the summary, so its location is not reported by
    // itself.
    if (resumo().isEmpty()) return {};
    QStringList linhas;
    for (const Perda &p : perdas) {
        const qint64 refeitasDaTabela = quantasRefeitas.value(p.tabela);
        // Used only where the total is known. The loss count is not reduced here as it is in
        // resumo: 5 lost with 2 remade reads as 5 not recovered whole, 2 of them remade.
        const QString emParte =
            refeitasDaTabela > 0 ? QStringLiteral(" inteiras; %1 foram refeitas em parte (abaixo)").arg(numero(refeitasDaTabela)) : QString();
        if (p.tinha)
            linhas << QStringLiteral("%1: %2 de %3 linha(s) não puderam ser recuperadas%4.")
                          .arg(nomeDaTabela(p.tabela), numero(p.perdidas()), numero(*p.tinha), emParte);
        else if (p.aoMenos > 0)
            linhas << QStringLiteral("%1: as linhas do arquivo danificado não puderam ser contadas; ao menos %2 se perderam e %3 "
                                     "foram recuperadas.")
                          .arg(nomeDaTabela(p.tabela), numero(p.aoMenos), numero(p.voltaram));
        else
            linhas << QStringLiteral("%1: as linhas do arquivo danificado não puderam ser contadas; %2 foram recuperadas.")
                          .arg(nomeDaTabela(p.tabela), numero(p.voltaram));
    }
    // These must follow the table lines above, whose "(abaixo)" sends the reader down to them.
    linhas << refeitas << presumidas << ate(vendasPerdidas, QStringLiteral("… e mais %1 venda(s) perdida(s) ou refeita(s) em parte."));
    linhas << ate(vendas, QStringLiteral("… e mais %1 venda(s) cujos itens, taxas ou pagamentos não somam o que a venda registra."))
           << ate(caixas, QStringLiteral("… e mais %1 total(is) de caixa que as operações não somam mais.")) << incertas;
    // Skipped when empty, since an empty entry would leave a blank line in the joined text.
    if (const QString lista = listaDeTabelas(tabelasPerdidas); !lista.isEmpty()) linhas << lista;
    // The second ending promises a number past those of the lost sales, so proximaVenda must
    // already be set that way.
    if (!proximaVenda.isEmpty())
        linhas << QStringLiteral("A próxima venda deste computador será a %1%2.")
                      .arg(proximaVenda, vendasIncertas ? QStringLiteral(": as vendas mais recentes podem ter se perdido sem que "
                                                                         "se possa contá-las")
                                                        : QStringLiteral(", depois dos números das vendas que se perderam"));
    // When there is also a loss, resumo does not mention the settings, and this line is what tells
    // the user.
    if (configuracaoRefeita)
        linhas << QStringLiteral("app_config: as configurações do aplicativo deste computador não puderam ser recuperadas e "
                                 "foram refeitas como numa primeira instalação; as preferências voltam ao padrão.");
    if (!guardado.isEmpty()) {
        const QFileInfo f(guardado);
        linhas << QStringLiteral("O arquivo danificado fica guardado na pasta %1 como %2.")
                      .arg(QDir::toNativeSeparators(f.absolutePath()), f.fileName());
    }
    return linhas.join(QLatin1Char('\n'));
}
