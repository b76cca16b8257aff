/*
 * Clicks through the modal dialogs an operator meets when cancelling a delivery order, then checks
 * the database, the board and the requests sent. The call that opens a dialog returns only once it
 * is closed, so each handler is armed with quandoAbrir beforehand, runs from a timer inside the
 * dialog's event loop and has to close the dialog itself. The helper's remaining questions are
 * answered through its hooks. The catalogue tests also swap the board's controller for one whose
 * sale service talks to a local HTTP server, where replies can be made to fail or wait.
 */
#include "app/modules/integracoes/delivery/helper/delivery_pedido_helper.h"
#include "app/modules/integracoes/delivery/pages/components/cancelar_pedido_ifood_dialog.h"
#include "app/modules/integracoes/delivery/pages/components/step_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/delivery_board/dialogos_driver.h"
#include "tests/support/janela.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/tela_durante_espera.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;
using dialogos::botao;
using dialogos::esperar;
using dialogos::foto;
using dialogos::quandoAbrir;

// The dialog is opened twice because its reasons depend on the order's status: 10 rows for one in
// preparation, 12 for an open one. The first run leaves by VOLTAR and must return an empty
// optional; the second tries to confirm with nothing chosen, then picks a reason.
TEST(CancelarPedidoIFood, ReasonsByStatusAndTheMissingChoice) {
    QStringList erros;
    std::optional<DeliveryPedidoMotivoCancelamento> escolhido;
    int linhasAberto = 0, linhasEmPreparo = 0;

    // Capturing locals by reference works here because show() does not return until the handler
    // has closed the dialog, so they outlive its run.
    quandoAbrir<CancelarPedidoIFoodDialog>([&](CancelarPedidoIFoodDialog *d) {
        linhasEmPreparo = int(d->linhas().size());
        pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
    });
    EXPECT_FALSE(CancelarPedidoIFoodDialog::show(QStringLiteral("A1B2"), nullptr, S::emPreparo));
    EXPECT_EQ(linhasEmPreparo, 10);

    quandoAbrir<CancelarPedidoIFoodDialog>([&](Guardado<CancelarPedidoIFoodDialog> d) {
        linhasAberto = int(d->linhas().size());
        QStringList textos;
        for (auto *l : d->findChildren<QLabel *>()) textos << l->text();
        EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar pedido - A1B2"))) << textos.join('|').toStdString();
        EXPECT_EQ(d->linhas().first()->text(), QStringLiteral("ÁREA DE RISCO"));
        // Without a reason: the error, and the dialog stays.
        quandoAbrir<ErrorDialog>([&](Guardado<ErrorDialog> e) {
            for (auto *l : e->findChildren<QLabel *>()) erros << l->text();
            foto(e, QStringLiteral("delivery_cancelar_ifood_sem_motivo"));
            pela_janela::clicar(botao(e, QStringLiteral("OK")));
        });
        // The handler for the error has to be armed before this click. Until the error opens, the
        // active modal widget is the reason dialog, which the cast to ErrorDialog passes over, so
        // the inner timer keeps waiting.
        pela_janela::clicar(botao(d, QStringLiteral("CANCELAR PEDIDO")));
        EXPECT_TRUE(d->isVisible());
        Guardado<QRadioButton> item = nullptr;
        for (auto *r : d->linhas())
            if (r->text() == QStringLiteral("ITEM INDISPONÍVEL")) item = r;
        ASSERT_TRUE(item);
        // Scrolled to, as the operator would.
        if (auto *area = d->findChild<QScrollArea *>()) area->ensureWidgetVisible(item);
        // Lets the scrolling take effect first, so that the click below lands on the row where it
        // now stands.
        QApplication::processEvents();
        pela_janela::clicar(item, QPoint(8, item->height() / 2));  // on its circle
        EXPECT_TRUE(item->isChecked());
        foto(d, QStringLiteral("delivery_cancelar_ifood"));
        pela_janela::clicar(botao(d, QStringLiteral("CANCELAR PEDIDO")));
    });
    escolhido = CancelarPedidoIFoodDialog::show(QStringLiteral("A1B2"), nullptr, S::aberto);
    EXPECT_EQ(linhasAberto, 12);
    EXPECT_TRUE(erros.contains(QStringLiteral("Selecione o motivo pelo cancelamento."))) << erros.join('|').toStdString();
    // The result is the reason behind the chosen row, not its position: ITEM INDISPONÍVEL carries
    // code 503.
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->codigo, 503);
}

// Adds nothing to the board fixture; it gives these tests a suite name and serves as the base of
// the catalogue fixture.
class DialogoExclusao : public DeliveryBoard {};

// iFood turns the cancellation down, the step dialog then offers EXCLUIR AQUI, and the click on it
// deletes the order locally and closes the dialog.
TEST_F(DialogoExclusao, RefusedIFoodCancellationDeletedHereByClick) {
    VendaDto dto = pedido(S::emPreparo, agora_);
    dto.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-1"), QStringLiteral("A1"), {}, {}, false, {}, {}, {}};
    const VendaDto v = salvar(dto);
    controller().load();
    auto p = controller().pedidos.value().at(0);

    ApiIFoodResposta r;
    r.status = 400;
    // Laid out like an iFood error reply, with the code inside "error". This code with status 400
    // is one of the refusals that lead to the offer of a local deletion.
    r.body = {{"error", {{"code", "OrderExceededCancellationDeadline"}, {"message", "prazo"}}}};
    ifoodGravado_->falha = std::make_exception_ptr(ApiIFoodException(r, QStringLiteral("Prazo de cancelamento expirado.")));

    // Starts from the default hooks so that the real step dialog opens; only the connection test,
    // the choice of reason and the printer are replaced.
    DeliveryPedidoHelperGanchos g = DeliveryPedidoHelperGanchos::padrao(nullptr);
    g.online = [] { return true; };
    g.escolherMotivoIFood = [](const std::optional<QString> &, QWidget *, std::optional<S>) {
        return std::optional(DeliveryPedidoMotivoCancelamento::valuesDeliveryConfirmed().front());
    };
    g.impressora = [] { return std::optional<ImpressoraConfigDto>(); };
    bool viu = false;
    quandoAbrir<StepperLoadingDialog>([&](Guardado<StepperLoadingDialog> d) {
        Guardado<QPushButton> aqui = nullptr;
        // The button appears after the refused call has come back, so it is polled for: 400 turns
        // of 10 ms, about 4 s at the least. botao skips hidden buttons, so finding it also means
        // it can be seen.
        for (int i = 0; i < 400 && !aqui; ++i) {
            QTest::qWait(10);
            aqui = botao(d, QStringLiteral("EXCLUIR AQUI"));
        }
        foto(d, QStringLiteral("delivery_excluir_ifood_recusado"));
        // Without the button nothing else would close the dialog and the call below would never
        // return; closing it here turns a hang into a failed assertion.
        if (!aqui) d->closeWith({});
        ASSERT_TRUE(aqui) << "the refusal offers the local deletion";
        viu = true;
        pela_janela::clicar(aqui);
    });
    DeliveryPedidoHelper(controller(), nullptr, p, g).onExcluirPedidoTap();
    EXPECT_TRUE(viu);
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the local deletion closes the step dialog";
    // The stored reason is the text of the local deletion, not the reason 820 that was sent to
    // iFood and refused.
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_ifood_motivo_cancelamento FROM venda WHERE id_venda = ?"), {*v.base.id})
                  .toString(),
              QStringLiteral("Pedido excluído pelo operador."));
    EXPECT_TRUE(controller().pedidos.value().isEmpty());
    EXPECT_TRUE(ifoodGravado_->chamadas.first().startsWith(QStringLiteral("requestCancellation 820 ")));
}

}  // namespace

namespace {

// The online catalogue's order cancellation, on a local fake of its API.
class CatalogoFalso : public DialogoExclusao {
protected:
    // The route is registered before the server starts, and the settings then point at the running
    // server. Both are in place before a test builds its catalogue service.
    void SetUp() override {
        DialogoExclusao::SetUp();
        // Runs on a thread of the server, not on the test's. The hook is called before a status is
        // set, so a hook that waits holds back the whole reply. Statuses are taken from the front
        // of respostas_ and an empty list means 204: with {503} the first DELETE fails and the
        // next one succeeds.
        catalogo_.Delete(R"(/v1/pedidos/([^/]+))", [this](const httplib::Request &, httplib::Response &res) {
            if (antesDeResponder_) antesDeResponder_();
            res.status = respostas_.empty() ? 204 : respostas_.front();
            if (!respostas_.empty()) respostas_.erase(respostas_.begin());
            // Failures carry a JSON message as a body; the 204 goes out without one.
            if (res.status >= 400) res.set_content(R"({"message":"Serviço indisponível."})", "application/json");
        });
        catalogo_.start();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", catalogo_.base());
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));
    }
    void TearDown() override {
        catalogo_.stop();
        // The settings outlive the fixture, so both are cleared, or later tests would go on using
        // the address of a stopped server.
        for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY"})
            os::InstallationSettings::setForTesting(k, std::nullopt);
        DialogoExclusao::TearDown();
    }
    // Keeps the DELETE requests alone, so other calls to the server do not upset the counts in the
    // tests.
    std::vector<RecordedRequest> exclusoes() {
        std::vector<RecordedRequest> r;
        for (const auto &q : catalogo_.requests())
            if (q.method == "DELETE") r.push_back(q);
        return r;
    }
    // The board's only order, its sales service speaking to the catalogue's fake.
    VendaPtr noQuadroComOCatalogo() {
        // The order must be saved before this is called, because at(0) needs a list that is not
        // empty. A new controller is built since the sale service is among the dependencies it
        // takes at construction. The token given here, "tk-conta", is the one the test later finds
        // in the request header.
        auto vd = VendaService::Dependencias(VendaRepositoryLocal::criar(), contas_, nota_, nuvem_);
        vd.pedidosCatalogoOnline =
            std::make_shared<PedidoCatalogoOnlineMenuDigitalService>([] { return std::optional(QStringLiteral("tk-conta")); });
        auto d = dependencias();
        d.vendaService = std::make_shared<VendaService>(vd);
        controller_ = std::make_shared<DeliveryController>(d);
        controller().load();
        return controller().pedidos.value().at(0);
    }
    FakeHttpServer catalogo_;
    // Statuses still to be answered, used up from the front; a test fills it before the deletion
    // starts.
    std::vector<int> respostas_;
    // Called on the server's thread before each reply to a DELETE; empty means no wait.
    std::function<void()> antesDeResponder_;
};

// Two steps run in turn, the local deletion and then the cancellation at the catalogue. The second
// fails once and is repeated with the dialog's retry button, while the first stays done.
TEST_F(CatalogoFalso, DeletedHereThenCancelledAtTheCatalogueOnRetry) {
    VendaDto dto = pedido(S::aberto, agora_);
    dto.delivery->idCatalogoOnline = QStringLiteral("77");
    const VendaDto v = salvar(dto);
    auto p = noQuadroComOCatalogo();

    DeliveryPedidoHelperGanchos g = DeliveryPedidoHelperGanchos::padrao(nullptr);
    g.online = [] { return true; };
    QStringList perguntas;
    g.confirmar = [&](QWidget *, const std::optional<QString> &, const QString &m, const QString &) {
        perguntas << m;
        return true;
    };
    g.impressora = [] { return std::optional<ImpressoraConfigDto>(); };
    // One failure is queued; the retry finds the list empty and gets the default 204.
    respostas_ = {503};
    QStringList vistos;
    bool apagadaNaFalha = false;
    quandoAbrir<StepperLoadingDialog>([&](Guardado<StepperLoadingDialog> dlg) {
        auto passos = dlg->controller()->steps.value();
        for (const auto &s : passos) vistos << s->label;
        // The size is tested first because passos[1] does not exist in a shorter list. If the
        // steps differ or no error shows up within 30 s, the dialog is closed so that the call
        // below can return and the checks can fail.
        if (passos.size() != 2 || !esperar([&] { return passos[1]->statusError(); })) {
            dlg->closeWith({});
            return;
        }
        // Read between the failure and the retry; after the retry it could no longer tell whether
        // the deletion had waited for the catalogue.
        apagadaNaFalha = !scalar(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {*v.base.id}).isNull();
        foto(dlg, QStringLiteral("delivery_excluir_catalogo_falhou"));
        pela_janela::clicar(dlg->retryButton());
        esperar([&] { return passos[1]->statusSuccess(); });
        foto(dlg, QStringLiteral("delivery_excluir_catalogo"));
        pela_janela::clicar(StepperExcluirNegociacaoDialog::botaoFechar(dlg));
    });
    DeliveryPedidoHelper(controller(), nullptr, p, g).onExcluirPedidoTap();
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Excluir o pedido?")});
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Excluir pedido"), QStringLiteral("Cancelar pedido")}));
    EXPECT_TRUE(apagadaNaFalha) << "the local deletion stays when the catalogue fails";
    const auto pedidos = exclusoes();
    ASSERT_EQ(pedidos.size(), 2u) << "the failure, then the retry";
    // The retry must repeat the same request, with the order's catalogue id in the path and the
    // account token in the header.
    for (const auto &q : pedidos) {
        EXPECT_EQ(q.path, "/v1/pedidos/77");
        EXPECT_EQ(q.header("contaDigitalToken"), "tk-conta");
    }
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(controller().pedidos.value().isEmpty());
}

// The catalogue's cancel with the catalogue holding its answer 2 s: the steps
// reach it from a worker, so the window's loop turns and the steps' dialog
// is on screen meanwhile; the order leaves the board once it answered.
TEST_F(CatalogoFalso, ASlowCatalogueKeepsTheWindowTurningBehindTheSteps) {
    VendaDto dto = pedido(S::aberto, agora_);
    dto.delivery->idCatalogoOnline = QStringLiteral("78");
    salvar(dto);
    auto p = noQuadroComOCatalogo();

    DeliveryPedidoHelperGanchos g = DeliveryPedidoHelperGanchos::padrao(nullptr);
    g.online = [] { return true; };
    g.confirmar = [](QWidget *, const std::optional<QString> &, const QString &, const QString &) { return true; };
    g.impressora = [] { return std::optional<ImpressoraConfigDto>(); };
    TelaDuranteEspera tela;
    // Holds the reply for 2000 ms on the server's thread while tela observes the window, leaving
    // the test's own loop free to turn.
    antesDeResponder_ = [&tela] { tela.segurar(2000); };
    bool concluiu = false;
    quandoAbrir<StepperLoadingDialog>([&](Guardado<StepperLoadingDialog> dlg) {
        auto passos = dlg->controller()->steps.value();
        concluiu = passos.size() == 2 && esperar([&] { return passos[1]->statusSuccess(); }, espera(15000));
        // Clicked whether or not the step succeeded, since the dialog has to close for the call
        // below to return; concluiu carries the outcome to the checks.
        pela_janela::clicar(StepperExcluirNegociacaoDialog::botaoFechar(dlg));
    });
    DeliveryPedidoHelper(controller(), nullptr, p, g).onExcluirPedidoTap();
    // The hook refers to the local tela, which is gone before TearDown stops the server, so it is
    // emptied while tela still exists.
    antesDeResponder_ = {};
    EXPECT_TRUE(concluiu);
    ASSERT_EQ(exclusoes().size(), 1u);
    EXPECT_EQ(exclusoes().front().path, "/v1/pedidos/78");
    // One request was held, and during that one hold the loop turned and the steps' dialog was on
    // screen, hence 1 in all three counters.
    EXPECT_EQ(tela.retidos.load(), 1);
    EXPECT_EQ(tela.girou.load(), 1) << "the window's loop stood still while the catalogue held the cancel";
    EXPECT_EQ(tela.comProgresso.load(), 1) << "no steps' dialog on screen while the catalogue held the cancel";
    EXPECT_TRUE(controller().pedidos.value().isEmpty());
}

}  // namespace
