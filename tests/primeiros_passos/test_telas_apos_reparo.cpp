// The tables board and the counter after a repair, in the program's own
// window: the tables, the service fees and the complement groups lost with
// their pages come back as the rows pointing at them tell, and the shop's
// tables and products are served and sold as before the damage.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/quebra/balanco_estoque_quebra_page.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/primeiros_passos/loja_do_mes.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
#include "tests/primeiros_passos/reparo_instalado.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Repo = ErroInicializacaoAppRepositoryLocal;

using reparo_instalado::esperar;
using reparo_instalado::lojaInstalada;
using reparo_instalado::semAsFolhasDe;

// The month's shop, serving at tables 1 to 8, with today's open table sale
// (two of product 1) at table 5 and sale 1950 served and paid at table 3,
// at the installation's path: its bytes.
QByteArray lojaComMesas() {
    const QString banco = SQFLiteHelper::getPath();
    lojaInstalada();
    {
        auto db = SQFLiteHelper::abrir(banco);
        for (int n = 1; n <= 8; ++n)
            db->execute("INSERT INTO mesa_config (id_mesa_config, data_hora_criado, numero) VALUES (?, '2026-01-02T08:00:00.000', ?)",
                        {loja_do_mes::chave(0x19, n), n});
        db->execute("UPDATE venda_atendimento SET id_mesa_config = ?, identificador = '5' WHERE id_venda = ?",
                    {loja_do_mes::chave(0x19, 5), loja_do_mes::chave(0x6, 2020)});
        db->execute("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, id_mesa_config, identificador) SELECT "
                    "?, data_hora_criado, id_venda, ?, '3' FROM venda WHERE codigo_venda = 150",
                    {loja_do_mes::chave(0x11, 150), loja_do_mes::chave(0x19, 3)});
        db->execute("DELETE FROM config_mesas_comandas");
        db->execute("INSERT INTO config_mesas_comandas (id_config_mesas_comandas, data_hora_criado, habilitado, tipo_atendimento) VALUES "
                    "(?, '2026-01-02T08:00:00.000', 1, 0)",
                    {loja_do_mes::chave(0x21, 1)});
        db.reset();
        SQFLiteHelper::closeDb();
    }
    return paginas_do_arquivo::conteudo(banco);
}

}  // namespace

// Every page of the tables (or of the service fees) lost and repaired: the
// tables a service was opened on come back under their numbers, the fee
// with the kind the sales charged. The board shows table 5 busy and table 3
// free; 3 typed on the board (as a waiter does) opens a new service at
// table 3, and a click on table 5 opens the counter on its sale with its
// two of product 1.
class QuadroAposReparo : public ::testing::TestWithParam<const char *> {};
TEST_P(QuadroAposReparo, AsMesasAbremComoAntesDoDano) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const reparo_instalado::PastaInstalada pasta;
    const QByteArray sao = lojaComMesas();
    const QString tabela = QString::fromLatin1(GetParam());
    const Repo::Reparo reparo = semAsFolhasDe(sao, {tabela});
    ASSERT_FALSE(reparo.refeitas.filter(QStringLiteral("(%1): ").arg(tabela)).isEmpty()) << reparo.detalhes().toStdString();

    reparo_instalado::ProgramaNaJanela programa;
    AppWidget &widget = programa.widget;
    ASSERT_TRUE(programa.iniciado);
    FechaDialogosDeErro fechaErros;
    ASSERT_TRUE(widget.navigator().push(QStringLiteral("/mesas_comandas/")));
    Guardado<MesasComandasPage> quadro;
    ASSERT_TRUE(esperar([&] {
        quadro = qobject_cast<MesasComandasPage *>(widget.navigator().currentPage());
        return quadro && quadro->isVisible() && !quadro->controller()->loading.value();
    }));
    Guardado<CardMesaComanda> cartao;
    ASSERT_TRUE(esperar([&] { return (cartao = quadro->findChild<CardMesaComanda *>(QStringLiteral("MesaComanda5"))) && cartao->isVisible(); }))
        << "table 5 on the board";
    widget.grab().save(pastaDeSaida() + QStringLiteral("/quadro_apos_reparo_%1.png").arg(tabela));

    // The table's sale on the counter, once it shows.
    const auto naMesa = [&] {
        PdvPage *pdv = nullptr;
        EXPECT_TRUE(esperar([&] {
            pdv = qobject_cast<PdvPage *>(widget.navigator().currentPage());
            return pdv && pdv->isVisible() && !pdv->controller().isLoading.value() && pdv->controller().isAtendimento() &&
                   pdv->controller().venda.value() && !pdv->controller().venda.value()->itensNaoCancelados().empty();
        })) << widget.navigator().currentPath().toStdString() << ": " << fechaErros.erros().join('\n').toStdString();
        if (!pdv) return;
        const auto venda = pdv->controller().venda.value();
        EXPECT_EQ(venda->base.value().id.value_or(QString()), loja_do_mes::chave(0x6, 2020));
        ASSERT_EQ(venda->itensNaoCancelados().size(), 1u);
        EXPECT_DOUBLE_EQ(venda->itensNaoCancelados().front()->qtd.value(), 2);
        widget.grab().save(pastaDeSaida() + QStringLiteral("/quadro_apos_reparo_%1_mesa.png").arg(tabela));
    };
    EXPECT_TRUE(quadro->findChild<CardMesaComanda *>(QStringLiteral("MesaComanda3"))) << "table 3, free";
    // Typed anywhere on the board, the digits go to its Identificador.
    quadro->activateWindow();
    pela_janela::digitar(quadro, QStringLiteral("3\n"));
    PdvPage *livre = nullptr;
    EXPECT_TRUE(esperar([&] {
        livre = qobject_cast<PdvPage *>(widget.navigator().currentPage());
        return livre && livre->isVisible() && !livre->controller().isLoading.value() && livre->controller().isAtendimento();
    })) << widget.navigator().currentPath().toStdString() << ": " << fechaErros.erros().join('\n').toStdString();
    if (livre) {
        const auto venda = livre->controller().venda.value();
        ASSERT_TRUE(venda && venda->atendimento.value());
        EXPECT_EQ(venda->atendimento.value()->identificador.value(), QStringLiteral("3"));
        EXPECT_TRUE(venda->itensNaoCancelados().empty());
        widget.grab().save(pastaDeSaida() + QStringLiteral("/quadro_apos_reparo_%1_mesa_livre.png").arg(tabela));
    }
    EXPECT_TRUE(fechaErros.erros().isEmpty()) << fechaErros.erros().join('\n').toStdString();
    widget.navigator().popUntil([](const modular::Route &r) { return r.name.startsWith(QLatin1String("/mesas_comandas")); });
    ASSERT_TRUE(esperar([&] {
        quadro = qobject_cast<MesasComandasPage *>(widget.navigator().currentPage());
        return quadro && quadro->isVisible() && !quadro->controller()->loading.value() &&
               (cartao = quadro->findChild<CardMesaComanda *>(QStringLiteral("MesaComanda5"))) && cartao->isVisible();
    }));
    pela_janela::clicar(cartao);
    naMesa();
    EXPECT_TRUE(fechaErros.erros().isEmpty()) << fechaErros.erros().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Perdas, QuadroAposReparo, ::testing::Values("mesa_config", "taxa_servico"),
                         [](const auto &i) { return std::string(i.param); });

// Every page of the complement groups lost and repaired: Adicionais, sold
// with product 5, goes back to product 5's subgroup as optional as it was,
// and Molhos, never sold, asks for no choice wherever it lands; product 6
// typed at the counter, with Enter on whatever complements it offers, goes
// into the sale, as before the damage.
TEST(ComplementosAposReparo, UmProdutoSeVendeSemComplementoObrigatorioInventado) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const reparo_instalado::PastaInstalada pasta;
    const QString banco = SQFLiteHelper::getPath();
    lojaInstalada();
    {
        auto db = SQFLiteHelper::abrir(banco);
        loja_do_mes::comComplementos(*db);
        db.reset();
        SQFLiteHelper::closeDb();
    }
    const Repo::Reparo reparo = semAsFolhasDe(paginas_do_arquivo::conteudo(banco), {QStringLiteral("prod_complemento")});
    ASSERT_FALSE(reparo.refeitas.filter(QStringLiteral("(prod_complemento): ")).isEmpty()) << reparo.detalhes().toStdString();

    reparo_instalado::ProgramaNaJanela programa;
    AppWidget &widget = programa.widget;
    ASSERT_TRUE(programa.iniciado);
    FechaDialogosDeErro fechaErros;
    const Guardado page = reparo_instalado::balcaoComCaixa(widget);
    ASSERT_TRUE(page) << "the counter on today's till";
    PdvController &c = page->controller();
    // Enter on the complements offered, once they show.
    int complementos = 0;
    pela_janela::quando([] { return pela_janela::aberta("informar complemento dialog"); }, [&](QWidget *d) {
        ++complementos;
        d->window()->grab().save(pastaDeSaida() + QStringLiteral("/complementos_apos_reparo.png"));
        pela_janela::tecla(d, Qt::Key_Return);
    });
    page->activateWindow();
    page->setFocus();
    pela_janela::digitar(page, QStringLiteral("Produto 06"));
    ASSERT_TRUE(esperar([&] { return c.produtosFiltrados.value().size() == 1; }));
    pela_janela::digitar(page, QStringLiteral("\n"));
    EXPECT_TRUE(esperar([&] { return c.venda.value() && c.venda.value()->itens.value().size() == 1; }))
        << complementos << " complement dialog(s): " << fechaErros.erros().join('\n').toStdString();
    EXPECT_TRUE(esperar([] { return !pela_janela::aberta("informar complemento dialog"); }));
    widget.grab().save(pastaDeSaida() + QStringLiteral("/complementos_apos_reparo_item.png"));
    EXPECT_TRUE(fechaErros.erros().isEmpty()) << fechaErros.erros().join('\n').toStdString();
}

// The leaf of payments that held the cheese's card payment lost and repaired
// (its card transaction left): the sales list, opened by clicks from the
// counter's side menu, shows sale 2019 paid by credit card with its R$ 20,97,
// as before the damage, not R$ 0,00 in cash.
TEST(PagamentoAposReparo, AVendaMostraOPagamentoComCartaoQueATransacaoDiz) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const reparo_instalado::PastaInstalada pasta;
    const QString banco = SQFLiteHelper::getPath();
    lojaInstalada();
    {
        auto db = SQFLiteHelper::abrir(banco);
        // Sold now, where the list opens.
        const QString agora = dateTimeToIso(QDateTime::currentDateTime());
        db->execute("UPDATE venda SET data_hora_criado = ?1, data_hora_finalizada = ?1 WHERE id_venda = ?2", {agora, loja_do_mes::chave(0x6, 2019)});
        for (const char *t : {"venda_item", "venda_forma_pagamento"})
            db->execute(QStringLiteral("UPDATE %1 SET data_hora_criado = ? WHERE id_venda = ?").arg(QLatin1String(t)),
                        {agora, loja_do_mes::chave(0x6, 2019)});
        db->execute("INSERT INTO venda_forma_pagamento_transacao (id_venda_forma_pagamento_transacao, data_hora_criado, id_transacao, "
                    "codigo_autorizacao, nsu_transacao, parcela, id_venda_forma_pagamento) VALUES (?, ?, 'T1', 'A1', 'N1', 1, ?)",
                    {loja_do_mes::chave(0x20, 1), agora, loja_do_mes::chave(0x8, 2019)});
        db.reset();
        SQFLiteHelper::closeDb();
    }
    const Repo::Reparo reparo = semAsFolhasDe(paginas_do_arquivo::conteudo(banco), {QStringLiteral("venda_forma_pagamento")},
                                              loja_do_mes::chave(0x8, 2019));
    ASSERT_FALSE(reparo.refeitas.filter(QStringLiteral("(venda_forma_pagamento): ")).isEmpty()) << reparo.detalhes().toStdString();

    reparo_instalado::ProgramaNaJanela programa;
    AppWidget &widget = programa.widget;
    ASSERT_TRUE(programa.iniciado);
    FechaDialogosDeErro fechaErros;
    const Guardado balcao = reparo_instalado::balcaoComCaixa(widget);
    ASSERT_TRUE(balcao) << "the counter on today's till";
    // Sale 2019's payment line on the list, once the list has its sales; Esc
    // then closes the list (the counter waits in it until then).
    QString pagamento;
    pela_janela::quando(
        [&]() -> QWidget * {
            auto *lista = qobject_cast<PdvListagemPage *>(widget.navigator().currentPage());
            if (!lista || !lista->isVisible() || lista->controller().filtrando.value()) return nullptr;
            for (QWidget *cartao : lista->findChildren<QWidget *>(QStringLiteral("Cartao Venda"))) {
                auto *numero = cartao->findChild<QLabel *>(QStringLiteral("numero"));
                if (numero && numero->text() == QStringLiteral("Nº 001.2019")) return lista;
            }
            return nullptr;
        },
        [&](Guardado<QWidget> lista) {
            for (QWidget *cartao : lista->findChildren<QWidget *>(QStringLiteral("Cartao Venda"))) {
                auto *numero = cartao->findChild<QLabel *>(QStringLiteral("numero"));
                auto *linha = cartao->findChild<QLabel *>(QStringLiteral("pagamento"));
                if (numero && linha && numero->text() == QStringLiteral("Nº 001.2019")) pagamento = linha->text();
            }
            lista->window()->grab().save(pastaDeSaida() + QStringLiteral("/pagamento_apos_reparo.png"));
            pela_janela::tecla(lista, Qt::Key_Escape);
        },
        60000);
    pela_janela::clicar(balcao->botaoMenu());
    ASSERT_TRUE(esperar([&] { return balcao->menuLateral() && balcao->menuLateral()->isVisible(); }));
    QWidget *buscar = balcao->menuLateral()->linha(QStringLiteral("Buscar negociações"));
    ASSERT_TRUE(buscar);
    pela_janela::clicar(buscar);
    EXPECT_TRUE(esperar([&] { return !pagamento.isEmpty() && widget.navigator().currentPage() == balcao; }, 60000))
        << widget.navigator().currentPath().toStdString() << ": " << fechaErros.erros().join('\n').toStdString();
    EXPECT_EQ(pagamento, QStringLiteral("Cartão de crédito ") + ext::money(20.97));
    EXPECT_TRUE(fechaErros.erros().isEmpty()) << fechaErros.erros().join('\n').toStdString();
}

// The leaf of the stock counts lost and repaired: on the stock count page,
// the count finished an hour after its lines (its adjustments in stock) reads "Finalizado"
// and a click opens its differences, not its counting again; the count
// under way reads "Pendente" and a click opens it to go on counting.
TEST(BalancoAposReparo, OBalancoFinalizadoVoltaFinalizado) {
    // Count n's day, within the three months the page first lists.
    const auto dia = [](int n) { return QDateTime(QDate::currentDate().addDays(n - 4), QTime(8, 0)); };
    const auto diaNaLinha = [&](int n) { return dia(n).toString(QStringLiteral("dd/MM")); };
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const reparo_instalado::PastaInstalada pasta;
    const QString banco = SQFLiteHelper::getPath();
    lojaInstalada();
    {
        auto db = SQFLiteHelper::abrir(banco);
        using loja_do_mes::chave;
        // Count 1 (product 7) made three days ago; count 2 (products 8 and 9) two days ago, finished an hour later.
        for (int n : {1, 2})
            db->execute("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, status, grupos) VALUES (?, ?, ?, '[]')",
                        {chave(0x23, n), dateTimeToIso(dia(n)), n - 1});
        for (int p : {7, 8, 9}) {
            const int n = p == 7 ? 1 : 2;
            db->execute("INSERT INTO balanco_estoque_item (id_balanco_estoque_item, data_hora_criado, qtd_estoque, estoque_anterior, "
                        "id_produto, id_balanco_estoque) VALUES (?, ?, 50, 60, ?, ?)",
                        {chave(0x24, p), dateTimeToIso(dia(n).addSecs(p * 60)), chave(0x1, p), chave(0x23, n)});
        }
        for (int p : {8, 9})
            db->execute("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, data_hora_criado, id_produto, id_dispositivo, qtd_ajuste) "
                        "VALUES (?, ?, ?, ?, -10)",
                        {chave(0x13, 20 + p), dateTimeToIso(dia(2).addSecs(3600).addMSecs(p)), chave(0x1, p), loja_do_mes::dispositivo()});
        db.reset();
        SQFLiteHelper::closeDb();
    }
    const Repo::Reparo reparo = semAsFolhasDe(paginas_do_arquivo::conteudo(banco), {QStringLiteral("balanco_estoque")});
    ASSERT_FALSE(reparo.refeitas.filter(QStringLiteral("(balanco_estoque): ")).isEmpty()) << reparo.detalhes().toStdString();

    reparo_instalado::ProgramaNaJanela programa;
    AppWidget &widget = programa.widget;
    ASSERT_TRUE(programa.iniciado);
    FechaDialogosDeErro fechaErros;
    // By the day it was made, each count's row and the status it reads.
    const auto linhas = [&] {
        QMap<QString, std::pair<QWidget *, QString>> out;
        auto *busca = qobject_cast<BalancoEstoqueBuscaPage *>(widget.navigator().currentPage());
        if (!busca || !busca->isVisible()) return out;
        for (QWidget *linha : busca->findChildren<QWidget *>(QStringLiteral("balanco"))) {
            QString diaDela, status;
            for (QLabel *l : linha->findChildren<QLabel *>())
                if (l->text().size() >= 5 && l->text()[2] == QLatin1Char('/')) diaDela = l->text().left(5);
            if (auto *chip = linha->findChild<StatusWidget *>(QStringLiteral("status"))) status = chip->fullText();
            out.insert(diaDela, {linha, status});
        }
        return out;
    };
    const auto naBusca = [&] {
        return esperar([&] {
            const auto l = linhas();
            return l.size() == 2 && !l.first().second.isEmpty();
        });
    };
    ASSERT_TRUE(widget.navigator().push(QStringLiteral("/estoque/balanco_estoque/")));
    const bool listados = naBusca();
    widget.grab().save(pastaDeSaida() + QStringLiteral("/balanco_apos_reparo.png"));
    ASSERT_TRUE(listados) << widget.navigator().currentPath().toStdString() << ": " << fechaErros.erros().join('\n').toStdString();
    EXPECT_EQ(linhas().value(diaNaLinha(2)).second, QStringLiteral("Finalizado")) << linhas().keys().join(',').toStdString();
    EXPECT_EQ(linhas().value(diaNaLinha(1)).second, QStringLiteral("Pendente"));
    pela_janela::clicar(linhas().value(diaNaLinha(2)).first, QPoint(30, 12));
    EXPECT_TRUE(esperar([&] {
        auto *q = qobject_cast<BalancoEstoqueQuebraPage *>(widget.navigator().currentPage());
        return q && q->isVisible();
    })) << widget.navigator().currentPath().toStdString() << ": " << fechaErros.erros().join('\n').toStdString();
    widget.grab().save(pastaDeSaida() + QStringLiteral("/balanco_apos_reparo_finalizado.png"));
    // Finishing it again, or saving over it, is not offered.
    if (auto *q = qobject_cast<BalancoEstoqueQuebraPage *>(widget.navigator().currentPage())) {
        EXPECT_FALSE(q->botaoFinalizar()->isEnabled());
        EXPECT_FALSE(q->botaoSalvar()->isEnabled());
    }
    EXPECT_TRUE(fechaErros.erros().isEmpty()) << fechaErros.erros().join('\n').toStdString();
}
