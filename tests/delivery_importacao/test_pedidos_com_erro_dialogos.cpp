// The failed-orders list and the order dialogs driven through their windows,
// over the real import, a real database file, a fake cloud of sales and the
// fake iFood API.
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/integracoes_pedido_error_dialog.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "tests/delivery_importacao/importacao_fixture.h"
#include "tests/delivery_importacao/roteiro_dialogos.h"
#include "tests/support/ifood_falso.h"
#include "tests/support/guardado.h"

#include <QDir>

namespace {

using R = RoteiroDialogos;
// Window names the steps search by. kCatalogo serves the digital-menu orders as well as those of
// the online catalogue.
constexpr const char *kLista = "IntegracoesPedidoErrorDialog";
constexpr const char *kCatalogo = "PedidoCatalogoErrorDialog";
constexpr const char *kIFood = "PedidoIFoodErrorDialog";

// Saves under a fixed name, replacing the picture of the previous run. The result of save() is not
// checked, so a picture that cannot be written fails no test.
void foto(QWidget *w, const QString &nome) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// The list once loaded: its texts.
bool listaPronta(QStringList *textos = nullptr) {
    // False means not yet, and the step is tried again. textos is filled only once the window
    // exists, the loading sign is gone and the count line is there, so a half-loaded list is not
    // captured.
    QWidget *l = R::janela(kLista);
    if (!l || R::em(kLista, QStringLiteral("carregando pedidos com erro"))) return false;
    if (!R::em(kLista, QStringLiteral("quantidade pedidos com erro"))) return false;
    if (textos) *textos = R::textos(l);
    return true;
}

// Empty when the list or its label is missing, so a step can compare the text without checking for
// the window first.
QString linhaDaQuantidade() {
    auto *l = qobject_cast<QLabel *>(R::em(kLista, QStringLiteral("quantidade pedidos com erro")));
    return l ? l->text() : QString();
}

// Each test prepares failed orders, queues its steps on a RoteiroDialogos and then calls abrir(),
// which plays them against the open list. Texts are copied during the steps and checked
// afterwards, when the windows are gone.
class PedidosComErroDialogos : public ImportacaoFixture {
protected:
    void SetUp() override {
        ImportacaoFixture::SetUp();
        // The beeper is static, shared by all error dialogs: silenced here, and taken out again in
        // TearDown so that it does not outlast the test.
        ErrorDialog::setBeeper([] {});
    }
    void TearDown() override {
        ErrorDialog::setBeeper({});
        ImportacaoFixture::TearDown();
    }

    // Sets service and pedidoCatalogo itself, replacing what the caller put there; the other
    // dependencies pass through as given. Retries of catalogue orders thus go through the
    // fixture's service_, not through the service without a cloud that some tests use to make an
    // import fail.
    std::shared_ptr<IntegracoesPedidoErrorController> controller(IntegracoesPedidoErrorController::Dependencias d = {}) {
        d.service = std::make_shared<IntegracoesPedidoErrorService>(
            std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(&OrderIFoodService::lerPedidoGuardado));
        d.pedidoCatalogo = service_;
        return std::make_shared<IntegracoesPedidoErrorController>(std::move(d));
    }
    // All steps must be queued before this call. The script starts first because show() returns
    // only when the list has been closed, and the steps are what closes it.
    void abrir(RoteiroDialogos &r, const std::shared_ptr<IntegracoesPedidoErrorController> &c,
               const std::vector<EnumIntegrador> &origens) {
        r.iniciar();
        IntegracoesPedidoErrorDialog::show(nullptr, c, origens);
        EXPECT_TRUE(r.terminou());
        // An empty name means that no step ran out of time; otherwise the failure shows which one
        // did.
        EXPECT_EQ(r.expirado(), QString());
        EXPECT_FALSE(R::janela(kLista)) << "the list is closed";
    }
    // Removed orders may remain as rows with data_hora_deletado filled in, so only rows without it
    // count. A missing, a removed and a duplicated order all give false.
    bool vivo(const QString &idPedido) {
        return contar(QStringLiteral("SELECT COUNT(*) FROM integracoes_pedido_error WHERE id_pedido = ? AND "
                                     "data_hora_deletado IS NULL"),
                      {idPedido}) == 1;
    }
};

// The import failed without the cloud of sales; a row written by an older
// version no longer reads. The list shows the readable one; its retry imports
// it, removes it and, being the last, closes both dialogs.
TEST_F(PedidosComErroDialogos, TheRetryOfTheLastOrderImportsItAndClosesBothDialogs) {
    // A service built without a cloud refuses the sale and stores the order as failed, which is
    // the starting point of the retry.
    EXPECT_FALSE(criarServico(nullptr)->convertePedidoParaDelivery(ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::delivery(51))));
    // The JSON breaks off after its first key, so it cannot be parsed whatever the reader expects
    // of an order.
    db_->execute(QStringLiteral("INSERT INTO integracoes_pedido_error (id_integracoes_pedido_error, id_pedido, integrador, json, "
                                "error) VALUES ('antigo', '50', 2, '{\"Codigo\": ', 'x')"));
    ASSERT_TRUE(vivo(QStringLiteral("51")));

    RoteiroDialogos r;
    QStringList lista, detalhe, sucesso;
    r.passo("lista", [&] {
        if (!listaPronta(&lista)) return false;
        foto(R::janela(kLista), QStringLiteral("pedidos_com_erro_lista"));
        return true;
    });
    r.clicar("entrada", kLista, QStringLiteral("pedido com erro 51"));
    r.passo("detalhe", [&] {
        const Guardado<QWidget> d = R::janela(kCatalogo);
        if (!d) return false;
        detalhe = R::textos(d);
        foto(d, QStringLiteral("pedidos_com_erro_catalogo"));
        return true;
    });
    r.clicar("tentar novamente", kCatalogo, QStringLiteral("Btn tentar novamente"));
    // The last step: nothing clicks the back button of either dialog, so abrir() only returns if
    // both close by themselves after the success message.
    r.clicar("sucesso", "SuccessDialog", QStringLiteral("btn ok success"), [&](QWidget *b) { sucesso = R::textos(b->window()); });
    abrir(r, controller(), {EnumIntegrador::iFood, EnumIntegrador::catalogoOnline});

    // Guards the direct indexes below, the highest being lista[4]. The sixth text is read with
    // value(5), which gives an empty string instead of failing when it is missing.
    ASSERT_GE(lista.size(), 5) << lista.join('|').toStdString();
    EXPECT_EQ(lista[1], QStringLiteral("Existem 1 pedido(s) com erro:")) << "the unreadable row is left out";
    EXPECT_EQ(lista.mid(2, 2), (QStringList{"Catálogo Online", "C51 - Ana"}));
    // Only the date and the ending are fixed; the elapsed time between them grows with the day the
    // test is run.
    EXPECT_TRUE(lista[4].startsWith(QStringLiteral("Realizado em: 01/03/2026 "))) << lista[4].toStdString();
    EXPECT_TRUE(lista[4].endsWith(QStringLiteral(" atrás")));
    EXPECT_EQ(lista.value(5), QStringLiteral("1 item"));
    // iFood was among the origins asked for, but an origin without failed orders gets no heading.
    EXPECT_FALSE(lista.contains(QStringLiteral("iFood")));

    EXPECT_EQ(detalhe.value(0), QStringLiteral("C51 - Ana"));
    EXPECT_TRUE(detalhe.contains(QStringLiteral("A gravação de vendas na nuvem não está disponível nesta versão.")))
        << detalhe.join('|').toStdString();
    for (const char *t : {"Erro", "Realizado em:", "Cliente:", "Ana\n11999990000", "Itens:", "2x Suco"})
        EXPECT_TRUE(detalhe.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(sucesso.contains(QStringLiteral("Pedido sincronizado com sucesso.")));

    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    // A single POST: the first attempt had no cloud to call, and the retry sent the sale once.
    EXPECT_EQ(nuvem_->chamadas, QStringList{"POST"});
    EXPECT_FALSE(vivo(QStringLiteral("51")));
    EXPECT_TRUE(vivo(QStringLiteral("50"))) << "the unreadable row stays stored";
}

// An order that did not read is listed with the others; its dialog shows the
// text as received, and its retry reads that text again and tells why not.
TEST_F(PedidosComErroDialogos, AnUnreadableOrderIsListedWithTheTextReceived) {
    Json ilegivel = pedidos_catalogo::delivery(61);
    // A null total makes order 61 unreadable, while 62, answered in the same reply, is a good one.
    ilegivel["Total"] = nullptr;
    responder({ilegivel, pedidos_catalogo::delivery(62)});
    // The one sale is order 62: an unreadable order is set aside without stopping those after it.
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);

    RoteiroDialogos r;
    QStringList lista, detalhe, erro;
    r.passo("lista", [&] { return listaPronta(&lista); });
    r.clicar("entrada", kLista, QStringLiteral("pedido com erro 61"));
    r.passo("detalhe", [&] {
        const Guardado<QWidget> d = R::janela(kCatalogo);
        if (!d) return false;
        detalhe = R::textos(d);
        foto(d, QStringLiteral("pedido_ilegivel_detalhe"));
        return true;
    });
    r.clicar("tentar novamente", kCatalogo, QStringLiteral("Btn tentar novamente"));
    r.clicar("erro", "ErrorDialog", QStringLiteral("BtnOkErrorDialog"), [&](QWidget *b) { erro = R::textos(b->window()); });
    // The failed retry leaves the detail dialog open, so it and then the list are closed by hand.
    r.clicar("voltar detalhe", kCatalogo, QStringLiteral("Btn voltar"));
    r.clicar("voltar", kLista, QStringLiteral("Btn voltar"));
    abrir(r, controller(), {EnumIntegrador::catalogoOnline});

    ASSERT_GE(lista.size(), 4) << lista.join('|').toStdString();
    // The order could not be read, so the title has the bare id and a fixed text in place of the
    // usual code and customer, as in C51 - Ana.
    EXPECT_EQ(lista.mid(1, 3), (QStringList{"Existem 1 pedido(s) com erro:", "Catálogo Online", "61 - Pedido ilegível"}));
    EXPECT_EQ(detalhe.value(0), QStringLiteral("61 - Pedido ilegível"));
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Valor inválido."))) << detalhe.join('|').toStdString();
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Pedido recebido:")));
    // contains() on a string list matches whole entries, so the received text must be shown
    // complete and unchanged, not just somewhere inside a longer text.
    EXPECT_TRUE(detalhe.contains(QString::fromStdString(ilegivel.dump())));
    EXPECT_TRUE(erro.contains(QStringLiteral("Valor inválido."))) << erro.join('|').toStdString();
    EXPECT_TRUE(vivo(QStringLiteral("61")));
}

// A digital-menu order whose retry fails stays; its removal asks first.
TEST_F(PedidosComErroDialogos, AFailedRetryKeepsTheOrderAndRemovalAsksFirst) {
    auto semNuvem = criarServico(nullptr);
    // Two orders are needed: when one is removed the list still has an entry and stays open for
    // the last steps.
    for (auto [id, mesa] : {std::pair{61, 9}, std::pair{62, 10}})
        EXPECT_FALSE(semNuvem->convertePedidoParaMesasComandas(ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::mesa(id, mesa))));

    RoteiroDialogos r;
    QStringList lista, erro, pergunta, depois;
    r.passo("lista", [&] { return listaPronta(&lista); });
    r.clicar("entrada", kLista, QStringLiteral("pedido com erro 61"));
    r.clicar("tentar novamente", kCatalogo, QStringLiteral("Btn tentar novamente"));
    r.clicar("erro", "ErrorDialog", QStringLiteral("BtnOkErrorDialog"), [&](QWidget *b) { erro = R::textos(b->window()); });
    r.clicar("remover", kCatalogo, QStringLiteral("Btn remover da lista"));
    r.clicar("desistir", "ConfirmDialog", QStringLiteral("btn cancelar"), [&](Guardado<QWidget> b) {
        pergunta = R::textos(b->window());
        foto(b->window(), QStringLiteral("pedidos_com_erro_remover"));
    });
    // This step can only find its button if declining the question left the detail dialog open.
    r.clicar("remover de novo", kCatalogo, QStringLiteral("Btn remover da lista"));
    r.clicar("confirmar", "ConfirmDialog", QStringLiteral("btn confirmar"), [&](QWidget *b) {
        EXPECT_EQ(qobject_cast<QAbstractButton *>(b)->text(), QStringLiteral("REMOVER"));
    });
    r.passo("lista depois", [&] {
        // Waits for the detail to close and for the count to drop from 2 to 1; reading the texts
        // any earlier could capture the list from before the removal.
        if (R::janela(kCatalogo) || linhaDaQuantidade() != QStringLiteral("Existem 1 pedido(s) com erro:")) return false;
        depois = R::textos(R::janela(kLista));
        return true;
    });
    r.clicar("voltar", kLista, QStringLiteral("Btn voltar"));
    abrir(r, controller(), {EnumIntegrador::menuDigital});

    // The date line is compared with itself: it must be present in fifth place, but its text is
    // left open.
    EXPECT_EQ(lista.mid(1, 4), (QStringList{"Existem 2 pedido(s) com erro:", "Menu Digital", "C61 - Mesa 9", lista.value(4)}));
    EXPECT_TRUE(lista.contains(QStringLiteral("C62 - Mesa 10")));
    // The retry has a cloud at hand and still fails, because the tables module is off; the order
    // therefore stays until it is removed.
    EXPECT_TRUE(erro.contains(QStringLiteral("Módulo de mesas e comandas desabilitado."))) << erro.join('|').toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Deseja realmente remover o pedido?"))) << pergunta.join('|').toStdString();
    EXPECT_FALSE(depois.contains(QStringLiteral("C61 - Mesa 9")));
    EXPECT_FALSE(vivo(QStringLiteral("61")));
    EXPECT_TRUE(vivo(QStringLiteral("62")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 0);
}

// An iFood order: with no import bound its retry fails with that message; the cancellation request reaches iFood and the order
// stays listed until iFood reports it cancelled.
TEST_F(PedidosComErroDialogos, AnIFoodCancellationReachesIFoodAndLeavesTheOrderListed) {
    IFoodFalso ifood;
    // The fake accepts the same token pair that is saved in the configuration below, so the
    // service's calls are let in without a new login.
    ifood.aceitarTokens("acesso-0", "renovacao-0");
    auto configuracao = std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>());
    ConfiguracaoIFoodDto c;
    c.iFoodHabilitado = true;
    c.merchantId = QStringLiteral("loja-1");
    c.accessToken = QStringLiteral("acesso-0");
    c.refreshToken = QStringLiteral("renovacao-0");
    configuracao->saveOrUpdate(c);
    // A separate repository object from the one controller() creates, but over the same table, so
    // the order saved through it shows up in the list.
    auto repo = std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(&OrderIFoodService::lerPedidoGuardado);
    // No import is given to the service, which is why the retry further down ends in an error
    // message.
    OrderIFoodService::Dependencias dependencias;
    dependencias.configuracao = configuracao;
    dependencias.pedidosComErro = repo;
    auto pedidos = std::make_shared<OrderIFoodService>(dependencias);
    using Json = nlohmann::ordered_json;
    // The additional brace level makes items and options arrays holding one object each; with one
    // level less they would become plain objects.
    const Json pedido{{"id", "p-1"},
                      {"displayId", "12"},
                      {"createdAt", "2026-03-01T15:00:00.000Z"},
                      {"customer", {{"name", "Ana"}, {"phone", {{"number", "0800"}, {"localizer", "1234"}}}}},
                      {"items", {{{"name", "Pizza"}, {"quantity", 2}, {"options", {{{"name", "Borda"}}}}}}}};
    // The fake API must know the order too, as the cancellation request is addressed to it by its
    // id, p-1.
    ifood.adicionarPedido("p-1", pedido);
    pedidos->saveOrderError(Order::fromJson(pedido), QStringLiteral("Exception: Produto não encontrado."));

    IntegracoesPedidoErrorController::Dependencias d;
    d.orderIFood = pedidos;
    QStringList perguntados;
    // Stands in for the window that asks for the reason: it answers at once and notes the number
    // it was given. That is the display number 12, not the id p-1.
    d.escolherMotivo = [&](QWidget *, const QString &displayId) {
        perguntados << displayId;
        return std::optional(MotivoCancelamentoIFood{503, QStringLiteral("Problemas de sistema")});
    };

    RoteiroDialogos r;
    QStringList lista, detalhe, erro, aceito, pergunta;
    r.passo("lista", [&] { return listaPronta(&lista); });
    r.clicar("entrada", kLista, QStringLiteral("pedido com erro p-1"));
    r.passo("detalhe", [&] {
        const Guardado<QWidget> w = R::janela(kIFood);
        if (!w) return false;
        detalhe = R::textos(w);
        foto(w, QStringLiteral("pedidos_com_erro_ifood"));
        return true;
    });
    r.clicar("sincronizar", kIFood, QStringLiteral("Btn sincronizar"));
    r.clicar("erro", "ErrorDialog", QStringLiteral("BtnOkErrorDialog"), [&](QWidget *b) { erro = R::textos(b->window()); });
    r.clicar("cancelar pedido", kIFood, QStringLiteral("Btn cancelar pedido"));
    r.clicar("aceito", "InfoDialog", QStringLiteral("btn ok"), [&](QWidget *b) { aceito = R::textos(b->window()); });
    // Once the request is accepted the detail closes on its own and the list is shown again; the
    // next step opens the same entry, which must still be there.
    r.passo("detalhe fechado", [&] { return !R::janela(kIFood) && listaPronta(); });
    r.clicar("entrada de novo", kLista, QStringLiteral("pedido com erro p-1"));
    r.clicar("remover", kIFood, QStringLiteral("Btn remover da lista"));
    // Declining leaves the order in the list and the detail open, so the next step can still press
    // its back button.
    r.clicar("desistir", "ConfirmDialog", QStringLiteral("btn cancelar"), [&](QWidget *b) { pergunta = R::textos(b->window()); });
    r.clicar("voltar do detalhe", kIFood, QStringLiteral("Btn voltar"));
    r.passo("lista ainda", [&] { return !R::janela(kIFood) && linhaDaQuantidade() == QStringLiteral("Existem 1 pedido(s) com erro:"); });
    r.clicar("voltar", kLista, QStringLiteral("Btn voltar"));
    abrir(r, controller(std::move(d)), {EnumIntegrador::iFood, EnumIntegrador::catalogoOnline});

    EXPECT_EQ(lista.mid(1, 3), (QStringList{"Existem 1 pedido(s) com erro:", "iFood", "12 - Ana"}));
    // Lines are counted, not units: two pizzas on one line make 1 item.
    EXPECT_EQ(lista.value(5), QStringLiteral("1 item")) << "one item line";
    EXPECT_EQ(detalhe.value(0), QStringLiteral("12 - Ana"));
    // The error was saved as "Exception: Produto não encontrado." and is shown without the prefix.
    // The phone joins number and localizer, 0800 and 1234, into 0800 (1234).
    for (const char *t : {"Erro:", "Produto não encontrado.", "Código do iFood:", "12", "Identificador único iFood:", "p-1",
                          "Cliente:", "Ana\n0800 (1234)", "Itens:", "2x Pizza", "Borda"})
        EXPECT_TRUE(detalhe.contains(QString::fromUtf8(t))) << t << " in " << detalhe.join('|').toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Serviço de importação de pedidos do iFood indisponível."))) << erro.join('|').toStdString();
    EXPECT_EQ(perguntados, QStringList{"12"});
    EXPECT_TRUE(aceito.contains(QStringLiteral("Cancelamento aceito")));
    EXPECT_TRUE(aceito.contains(QStringLiteral("A solicitação de cancelamento do pedido 12 foi enviada com sucesso. O status do "
                                               "pedido será atualizado em breve.")));
    EXPECT_TRUE(pergunta.contains(
        QStringLiteral("O pedido não será cancelado no iFood, apenas será removido desta lista.\nDeseja removê-lo?")));
    // Exactly one action: neither the failed retry nor the declined removal sent anything to
    // iFood.
    EXPECT_EQ(ifood.acoesRecebidas(), std::vector<std::string>{"requestCancellation p-1"});
    // The cancellation must also be the last request of all. The numeric code 503 travels as a
    // string.
    EXPECT_EQ(ifood.servidor().requests().back().body, R"({"cancellationCode":"503","reason":"Problemas de sistema"})");
    EXPECT_TRUE(vivo(QStringLiteral("p-1")));
}

// Nothing failed: the count line alone, with 0.
TEST_F(PedidosComErroDialogos, WithoutFailedOrdersOnlyTheCountLineShows) {
    RoteiroDialogos r;
    QStringList lista;
    r.passo("lista", [&] { return listaPronta(&lista); });
    r.clicar("voltar", kLista, QStringLiteral("Btn voltar"));
    abrir(r, controller(), {EnumIntegrador::iFood, EnumIntegrador::catalogoOnline});
    // The whole list of texts is compared, so an origin heading or any other extra line would fail
    // the test.
    EXPECT_EQ(lista, (QStringList{"Pedidos com erro", "Existem 0 pedido(s) com erro:"}));
}

// A load that fails (the table cannot be read) ends the loading state and
// keeps the list of the last load; the failure goes to the error log.
TEST_F(PedidosComErroDialogos, AFailedLoadKeepsTheLastList) {
    EXPECT_FALSE(criarServico(nullptr)->convertePedidoParaDelivery(ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::delivery(81))));
    auto c = controller();
    // load() returns before the orders are there, so the result is awaited. With no origins named,
    // the catalogue order is still loaded.
    c->load({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->loading.value() && c->temPedidosComErro.value(); }, 3000));
    EXPECT_EQ(c->pedidosCatalogoComErro.value().size(), 1u);

    // Renaming makes the queries on the table fail while its row is kept.
    db_->execute(QStringLiteral("ALTER TABLE integracoes_pedido_error RENAME TO integracoes_pedido_error_fora"));
    c->load({});
    // Loading is already on when load() returns, so the wait below cannot be satisfied by the
    // state the first load left.
    EXPECT_TRUE(c->loading.value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->loading.value(); }, 3000));
    ASSERT_EQ(c->pedidosComErro.value().size(), 1u);
    // Order 81 comes from the first load, since the second could read nothing: a failure does not
    // empty the list.
    EXPECT_EQ(c->pedidosComErro.value()[0].idPedido, QStringLiteral("81"));
    const QString texto = c->toString();
    // The entries with an open bracket check only how the list begins, leaving the contents of the
    // order free.
    for (const char *campo : {"loading: false", "pedidosComErro: [IntegracoesPedidoErrorDto(", "pedidosIFoodComErro: []",
                              "pedidosCatalogoComErro: [", "pedidosMenuDigitalComErro: []", "temPedidosComErro: true"})
        EXPECT_TRUE(texto.contains(QLatin1String(campo))) << campo << " in " << texto.toStdString();
    // Gives the table its name back before the fixture's TearDown runs.
    db_->execute(QStringLiteral("ALTER TABLE integracoes_pedido_error_fora RENAME TO integracoes_pedido_error"));
}

}  // namespace
