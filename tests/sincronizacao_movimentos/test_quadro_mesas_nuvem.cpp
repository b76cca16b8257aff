// The tables board and the counter of one terminal with cloud sync switched on
// from the sync screen, against the fake cloud base, by clicks and keys: an
// item moved from table 1 to table 2 goes to the cloud with both sales before
// they are stored here; opening a table whose sale the cloud holds in a newer
// version (an item added on another terminal) takes that version.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/window_input.h"

#include <QApplication>
#include <QLabel>

namespace {

using Json = nlohmann::ordered_json;

void foto(QWidget *w, const QString &nome) {
    QApplication::processEvents();
    w->window()->grab().save(pastaDeSaida() + QStringLiteral("/quadro_nuvem_") + nome + QStringLiteral(".png"));
}

QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// The open sale of a table of the board, here.
QString vendaDaMesa(int numero) {
    return valor(QStringLiteral("SELECT a.id_venda FROM venda_atendimento a JOIN venda v ON v.id_venda = a.id_venda "
                                "WHERE a.identificador = ? AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL"),
                 {QString::number(numero)})
        .toString();
}

// The products of the lines of a cloud sale that are neither deleted nor cancelled.
QStringList produtosAtivos(const Json &venda) {
    QStringList r;
    for (const Json &i : venda["vendaItens"])
        if (i["dataHoraDeletado"].is_null() && !(i["cancelado"].is_boolean() && i["cancelado"].get<bool>()))
            r << QString::fromStdString(i["idProduto"].get<std::string>());
    r.sort();
    return r;
}

// A restaurant served by tables 1 and 2, cloud sync switched on from the
// sync screen (the first terminal of the company), its till opened.
class QuadroMesasNuvem : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        SQFlitePontoDeRestauracao::setPausaMs(0, 0);
        nuvem = std::make_unique<NuvemFalsa>();
        nuvem->entidade("vendas", "venda");
        t = std::make_unique<Instalacao>([](Database &db) {
            EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Bebidas"),
                                            {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5},
                                             {"cafe", "Cafe expresso", "7896000000017", 20}}));
            inserirMesasLoja({1, 2});
        });
        t->ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
        // Only the screens write from here on; no pass of the queue runs between the steps.
        modular::Modular::get<ISincronizacaoService>()->stop_sync();
        const QString dispositivo = BaseCentralizadaRepositoryLocal().getFirst()->idDispositivo;
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                           "VALUES ('caixa', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
            {dispositivo});
    }
    void TearDown() override {
        modular::Modular::get<ISincronizacaoService>()->stop_sync();
        EXPECT_TRUE(t->erros.erros().isEmpty()) << t->erros.erros().join('\n').toStdString();
        t.reset();
        nuvem.reset();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        ErrorDialog::setBeeper({});
    }

    modular::Navigator &nav() { return t->widget->navigator(); }
    template <class T>
    T *pagina(int ms = 20000) {
        T *p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = qobject_cast<T *>(nav().currentPage())) != nullptr; }, ms))
            << nav().currentPath().toStdString();
        return p;
    }
    // The board on screen, its load done.
    MesasComandasPage *quadro() {
        auto *q = pagina<MesasComandasPage>();
        if (q) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !q->controller()->loading.value(); }, 20000));
        }
        QApplication::processEvents();
        return q;
    }
    MesasComandasPage *abrirQuadro() {
        EXPECT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
        MesasComandasPage *q = quadro();
        if (q) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return q->controller()->mesasComandas.value().size() == 2; }, 20000));
        }
        return q;
    }
    static MesaComandaPtr card(MesasComandasPage *q, int numero) {
        for (const auto &c : q->controller()->mesasComandas.value())
            if (c->identificador.value() == QString::number(numero)) return c;
        return nullptr;
    }
    // A click on the table's card opens the counter for it.
    PdvPage *abrirMesa(MesasComandasPage *q, int numero) {
        CardMesaComanda *w = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            w = q->findChild<CardMesaComanda *>(QStringLiteral("MesaComanda") + QString::number(numero));
            return w && w->isVisible();
        }));
        if (!w) return nullptr;
        window_input::click(w);
        auto *pdv = pagina<PdvPage>();
        if (pdv) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return pdv->controller().isAtendimento() && pdv->isVisible(); }));
        }
        return pdv;
    }
    // At the counter: the codes scanned, Ctrl+S, back on the board.
    void servir(PdvPage *pdv, const QString &codigos, double total) {
        ASSERT_TRUE(pdv);
        pdv->setFocus();
        teclar(pdv, codigos);
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - total) < 0.001; }))
            << pdv->controller().venda.value()->valorTotal();
        QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MesasComandasPage *>(nav().currentPage()) != nullptr; }, 20000))
            << nav().currentPath().toStdString();
    }
    // Table 1 served from the board and saved: its sale's id ("" on a failure).
    QString servirMesa1(const QString &codigos, double total) {
        MesasComandasPage *q = abrirQuadro();
        if (!q) return {};
        servir(abrirMesa(q, 1), codigos, total);
        const QString id = vendaDaMesa(1);
        EXPECT_TRUE(nuvem->registro("vendas", id.toStdString())) << "the table's sale is written to the cloud when it is saved";
        return HasFailure() ? QString() : id;
    }
    // The counter's side menu opened by its button: its "Transferir produtos" entry, enabled.
    static QWidget *entradaTransferir(PdvPage *pdv) {
        auto *botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvLandScape"));
        if (!botao) botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvPortrait"));
        if (!botao) return nullptr;
        window_input::click(botao);
        if (!QTest::qWaitFor([&] { return pdv->menuLateral() && pdv->menuLateral()->isVisible(); })) return nullptr;
        QWidget *entrada = pdv->menuLateral()->linha(QStringLiteral("Transferir produtos"));
        return entrada && entrada->isEnabled() ? entrada : nullptr;
    }
    static QStringList descricoesNoBalcao(PdvPage *pdv) {
        QStringList r;
        for (const auto &i : pdv->controller().venda.value()->itensNaoCancelados()) r << i->descricao.value();
        return r;
    }

    std::unique_ptr<NuvemFalsa> nuvem;
    std::unique_ptr<Instalacao> t;
};

TEST_F(QuadroMesasNuvem, AnItemMovedBetweenTablesGoesToTheCloudWithBothSalesFirst) {
    const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
    ASSERT_FALSE(origem.isEmpty());
    EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", origem.toStdString())), (QStringList{"cafe", "refri"}));
    MesasComandasPage *q = quadro();
    ASSERT_TRUE(q);
    foto(q, QStringLiteral("01_mesa_1_ocupada"));

    // Table 1 again; the side menu's "Transferir produtos": the soda to table 2.
    PdvPage *pdv = abrirMesa(q, 1);
    ASSERT_TRUE(pdv);
    // The soda, scanned first, is the dialog's first row: its "mais" is the first one.
    ASSERT_EQ(descricoesNoBalcao(pdv).value(0), QStringLiteral("Refrigerante cola 2L")) << descricoesNoBalcao(pdv).join(", ").toStdString();
    QWidget *entrada = entradaTransferir(pdv);
    ASSERT_TRUE(entrada);
    // The dialog's two pages: one unit of the soda, then table 2; the success notice.
    Roteiro r({QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
               QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    QTimer foto2;
    bool fotografado = false;
    foto2.setInterval(20);
    QObject::connect(&foto2, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (fotografado || !m || !m->findChild<QWidget *>(QStringLiteral("MesaComandaDestino2")) ||
            !m->findChild<QWidget *>(QStringLiteral("MesaComandaDestino2"))->isVisible())
            return;
        fotografado = true;
        foto(m, QStringLiteral("02_transferencia_destino"));
    });
    foto2.start();
    window_input::click(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.feito(); }, 30000)) << r.passos.join(", ").toStdString() << "\n"
                                                                    << r.texto().toStdString();
    EXPECT_TRUE(r.texto().contains(QStringLiteral("Transferência realizada com sucesso!"))) << r.texto().toStdString();
    EXPECT_FALSE(r.texto().contains(QStringLiteral("não está disponível"))) << r.texto().toStdString();

    // One call carried both sales; the cloud keeps the transfer record.
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u);
    const QString destino = vendaDaMesa(2);
    ASSERT_FALSE(destino.isEmpty()) << "table 2 holds a new sale";
    const auto transferencias = nuvem->registros("VendaItensTransferencia");
    ASSERT_EQ(transferencias.size(), 1u);
    const Json &registro = transferencias[0];
    EXPECT_EQ(registro["idVendaOriginal"], origem.toStdString());
    EXPECT_EQ(registro["qtd"], 1.0);
    EXPECT_EQ(registro["operacao"], 1);
    const QString itemNovo = QString::fromStdString(registro["idVendaItem"].get<std::string>());
    EXPECT_EQ(valor(QStringLiteral("SELECT id_venda FROM venda_item WHERE id_venda_item = ?"), {itemNovo}).toString(), destino);
    const auto origemNaNuvem = nuvem->registro("vendas", origem.toStdString());
    const auto destinoNaNuvem = nuvem->registro("vendas", destino.toStdString());
    ASSERT_TRUE(origemNaNuvem && destinoNaNuvem);
    EXPECT_EQ(produtosAtivos(*origemNaNuvem), QStringList{"cafe"});
    EXPECT_EQ(produtosAtivos(*destinoNaNuvem), QStringList{"refri"});
    // Stored here as the cloud answered them.
    EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {origem}).toLongLong(),
              (*origemNaNuvem)["versao"].get<long long>());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {destino})
                  .toInt(),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item_transferencia WHERE id_venda_original = ?"), {origem}).toInt(), 1);
    // The counter shows what stayed on table 1 (the line that left is stored
    // deleted and is neither shown nor counted).
    ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(pdv) == QStringList{QStringLiteral("Cafe expresso")}; }))
        << descricoesNoBalcao(pdv).join(", ").toStdString();
    EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 20, 0.001);
    foto(pdv, QStringLiteral("03_balcao_mesa_1_depois"));

    // The coffee too, into table 2's sale: table 1 is left without a sale and
    // the counter goes back to the board.
    entrada = entradaTransferir(pdv);
    ASSERT_TRUE(entrada);
    Roteiro tudo({QStringLiteral("BtnSelecionarTodosProdutosTransferencia"), QStringLiteral("BtnTransferirProdutos"),
                  QStringLiteral("MesaComandaDestino2"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    window_input::click(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tudo.feito(); }, 30000)) << tudo.passos.join(", ").toStdString() << "\n"
                                                                       << tudo.texto().toStdString();
    q = quadro();
    ASSERT_TRUE(q);
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 2u);
    EXPECT_EQ(vendaDaMesa(2), destino) << "the coffee joined the open sale";
    EXPECT_TRUE(vendaDaMesa(1).isEmpty());
    EXPECT_EQ(nuvem->registros("VendaItensTransferencia").size(), 2u);
    EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", destino.toStdString())), (QStringList{"cafe", "refri"}));
    EXPECT_FALSE((*nuvem->registro("vendas", origem.toStdString()))["dataHoraDeletado"].is_null())
        << "the emptied sale is deleted in the cloud";
    EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {origem}).isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(q, 2) && card(q, 2)->venda.value() && card(q, 1) && !card(q, 1)->venda.value(); }));
    foto(q, QStringLiteral("04_mesa_2_ocupada"));
}

// The cloud stores the move of the soda but its answer is lost on the way
// back: the dialog says so in Portuguese and stays on its destination page;
// TRANSFERIR again finds the move in the cloud and stores it here once.
TEST_F(QuadroMesasNuvem, AMoveWhoseAnswerIsLostIsToldInPortugueseAndItsRetryLandsOnce) {
    const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
    ASSERT_FALSE(origem.isEmpty());
    PdvPage *pdv = abrirMesa(quadro(), 1);
    ASSERT_TRUE(pdv);
    ASSERT_EQ(descricoesNoBalcao(pdv).value(0), QStringLiteral("Refrigerante cola 2L"));
    QWidget *entrada = entradaTransferir(pdv);
    ASSERT_TRUE(entrada);
    nuvem->perderResposta("POST", "/vendaTransferencia");
    // One unit of the soda to table 2; after the error (closed by the
    // installation's watch), TRANSFERIR again on the same page.
    Roteiro r({QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
               QStringLiteral("BtnTransferirProdutos"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    window_input::click(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.feito(); }, 30000)) << r.passos.join(", ").toStdString() << "\n"
                                                                    << r.texto().toStdString();
    const QStringList erros = t->erros.tomar();
    const QString vistos = erros.join('\n') + QLatin1Char('\n') + r.texto();
    EXPECT_TRUE(vistos.contains(QStringLiteral("Não foi possível confirmar a transferência na nuvem (código 504). "
                                               "Tente transferir novamente.")))
        << vistos.toStdString();
    EXPECT_FALSE(vistos.contains(QStringLiteral("Gateway"))) << vistos.toStdString();
    EXPECT_TRUE(r.texto().contains(QStringLiteral("Transferência realizada com sucesso!"))) << r.texto().toStdString();
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u) << "the move found in the cloud is not sent again";
    EXPECT_EQ(nuvem->registros("VendaItensTransferencia").size(), 1u);
    int abertasNa2 = 0;
    QString naNuvem2;
    for (const Json &v : nuvem->registros("vendas"))
        if (v["dataHoraDeletado"].is_null() && v["vendaAtendimento"].is_object() && v["vendaAtendimento"]["identificador"] == "2") {
            ++abertasNa2;
            naNuvem2 = QString::fromStdString(v["id"].get<std::string>());
        }
    EXPECT_EQ(abertasNa2, 1);
    EXPECT_EQ(vendaDaMesa(2), naNuvem2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item_transferencia")).toInt(), 1);
    EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", origem.toStdString())), QStringList{"cafe"});
    EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {origem}).toLongLong(),
              (*nuvem->registro("vendas", origem.toStdString()))["versao"].get<long long>());
    ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(pdv) == QStringList{QStringLiteral("Cafe expresso")}; }))
        << descricoesNoBalcao(pdv).join(", ").toStdString();
}

TEST_F(QuadroMesasNuvem, OpeningATableTakesTheCloudsNewerCopyOfItsSale) {
    const QString id = servirMesa1(QStringLiteral("7891000100103\n"), 12.5);
    ASSERT_FALSE(id.isEmpty());
    const auto naNuvem = nuvem->registro("vendas", id.toStdString());
    const long long versao = valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {id}).toLongLong();
    ASSERT_EQ((*naNuvem)["versao"].get<long long>(), versao);

    // Another terminal adds a coffee: the cloud holds the next version.
    Json nova = *naNuvem;
    Json cafe = nova["vendaItens"][0];
    cafe["id"] = "item-de-outro-terminal";
    cafe["idProduto"] = "cafe";
    cafe["descricao"] = "Cafe expresso";
    for (const char *k : {"valorUnitario", "valorTotalBruto", "valorTotalLiquido", "valorTotalOperacao"}) cafe[k] = 20.0;
    nova["vendaItens"].push_back(cafe);
    for (const char *k : {"valorTotalBrutoItens", "valorTotal", "valorTotalLiquido"})
        if (nova.contains(k) && nova[k].is_number()) nova[k] = nova[k].get<double>() + 20.0;
    nova["versao"] = versao + 1;
    nuvem->gravar("vendas", nova);

    MesasComandasPage *q = quadro();
    ASSERT_TRUE(q);
    foto(q, QStringLiteral("05_antes_de_abrir"));
    PdvPage *pdv = abrirMesa(q, 1);
    ASSERT_TRUE(pdv);
    EXPECT_EQ(nuvem->contar("GET", "/vendas/" + id.toStdString()), 1u) << "the newer copy is fetched";
    ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(pdv).size() == 2; }))
        << descricoesNoBalcao(pdv).join(", ").toStdString();
    EXPECT_TRUE(descricoesNoBalcao(pdv).contains(QStringLiteral("Cafe expresso")));
    EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 32.5, 0.001);
    bool naTela = false;
    for (auto *l : pdv->findChildren<QLabel *>())
        if (l->isVisible() && l->text().contains(QStringLiteral("Cafe expresso"))) naTela = true;
    EXPECT_TRUE(naTela) << "the added line is on the counter's screen";
    foto(pdv, QStringLiteral("06_balcao_com_item_da_nuvem"));
    EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {id}).toLongLong(), versao + 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id}).toInt(),
              2);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_produto FROM venda_item WHERE id_venda_item = 'item-de-outro-terminal'")).toString(),
              QStringLiteral("cafe"));
}

}  // namespace
