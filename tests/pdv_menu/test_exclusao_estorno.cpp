// Deleting a table sale paid by card on a linked payment app: the refund on
// the local fake hub, a failing refund with retry and "PULAR PASSO", the
// pending payment order question, and the step dialog's close button.

#include "tests/pagamento_integrado/hub_de_teste.h"
#include "tests/pdv/pdv_fixture.h"
#include "tests/pdv_menu/comprovantes_falsos.h"
#include "tests/pdv_menu/ui_testes.h"
#include "tests/pdv_menu/vendas_falsas.h"
#include "tests/support/guardado.h"

#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/exclusao_negociacao.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// Runs the deletion of a card-paid table sale with the real step dialog, a local fake hub and
// in-memory services. The fixture stores one sale whose card transaction points to a linked
// payment app; controlador and ganchos plug in the fakes and the prepared answers, and
// exclusao_negociacao::excluir does the work. It blocks while the dialog is open, so a test that
// needs the dialog starts an enquanto poll beforehand and acts from there. Outcomes are read from
// the returned sale, the hub's invocations, the live sales and the printed receipts.
class AplicativosFalsos : public IPagamentoIntegradoPOSService {
public:
    std::vector<PagamentoIntegradoPOSDto> apps;
    // Read afresh on each call, so a test can unlink or relink an app in the middle of a deletion
    // by changing apps. Saving and deleting leave the list alone.
    std::vector<PagamentoIntegradoPOSDto> getAll() const override { return apps; }
    PagamentoIntegradoPOSDto saveOrUpdate(PagamentoIntegradoPOSDto r) override { return r; }
    void deleteRecord(PagamentoIntegradoPOSDto) override {}
};

// Keeps the ids it is asked to cancel, in order, and does nothing else of note: sending echoes the
// order and getById gives an empty one.
class OrdensFalsas : public IOrdemPagamentoApiService {
public:
    QList<int> canceladas;
    OrdemPagamentoDto enviarOrdemPagamento(const OrdemPagamentoDto &o) override { return o; }
    OrdemPagamentoDto getById(int) override { return {}; }
    void cancelarOrdemPagamento(int id) override { canceladas << id; }
};

// The id is the link to the sale: the fixture's transaction carries the same cfg-pos-1. With this
// app gone from the list, the refund fails.
PagamentoIntegradoPOSDto posVinculado() {
    PagamentoIntegradoPOSDto p;
    p.fields.id = QStringLiteral("cfg-pos-1");
    p.nome = QStringLiteral("POS 1");
    p.serial = QStringLiteral("pos-1");
    return p;
}

// Finds the dialog from outside, since excluir creates it and does not hand it out. The answer is
// null until it is shown and again once it has closed, so a poll has to cope with null.
StepperLoadingDialog *dialogoAberto() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<StepperLoadingDialog *>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Polls every 20 ms until `passo` answers true (it runs inside the dialog's loop).
void enquanto(std::function<bool()> passo) {
    // On the heap because the poll outlives this call; it frees itself once passo answers true.
    // Callers capture their locals by reference, so passo has to answer true before the test
    // returns.
    auto *t = new QTimer;
    t->setInterval(20);
    // Captured by value, as the parameter is gone by the first tick. The timer is released with
    // deleteLater because this code runs inside its own signal.
    QObject::connect(t, &QTimer::timeout, [t, passo] {
        if (passo()) {
            t->stop();
            t->deleteLater();
        }
    });
    t->start();
}

class ExclusaoEstornoTest : public PdvFixture {
public:
    // Made once for the suite, as the hub of each test is built from the same CaDoHub::ca.
    static void SetUpTestSuite() { CaDoHub::criar(); }
    static void TearDownTestSuite() { CaDoHub::destruir(); }
    void SetUp() override {
        PdvFixture::SetUp();
        // A new hub for each test, so invocacoes starts empty and its size can be compared
        // directly.
        hub_ = std::make_unique<FakeHub>(*CaDoHub::ca, PagamentoHubEncryterAes(kChaveHub, kIvHub));
        hub_->aoInvocar = [this](const FakeHub::Invocacao &i) {
            if (i.metodo != QStringLiteral("SolicitarExclusaoPagamento")) return;
            // The request arrives while the refund step is running, which is the moment to read
            // its status text and capture the dialog; after excluir returns there is no dialog
            // left to look at.
            if (auto *d = dialogoAberto()) {
                if (auto *l = d->findChild<QLabel *>(QStringLiteral("status cancelamento pos"))) statusVisto_ = l->text();
                ui_testes::salvar(d, QStringLiteral("pdv_exclusao_estorno_rodando"));
            }
            // The answer is the request's own record with a cancellation time added, so its ids
            // match the ones sent. It goes out after a delay, as a separate event and not from
            // within the request.
            Json certa = i.registro;
            certa["dataHoraCancelada"] = "2026-12-01T10:00:00.000";
            hub_->emitirEm(50, QStringLiteral("PagamentoExcluido"), certa);
        };
        apps_->apps = {posVinculado()};
        // Puts the fakes in place of the services. It has to be set before a controller is made,
        // which the tests do later through controlador.
        ajustar_ = [this](PdvController::Dependencias &d) {
            d.vendaService = vendas_;
            d.comprovanteService = comprovantes_;
            d.pagamentoIntegradoPOSService = apps_;
            d.ordemPagamentoApiService = ordens_;
        };
        venda_.base.id = QStringLiteral("v1");
        venda_.tipoVenda = EnumTipoVenda::atendimento;
        venda_.valorTotal = 40;
        VendaFormaPagamentoDto cartao;
        cartao.base.id = QStringLiteral("forma-1");
        cartao.formaPagamento = EnumFormaPagamento::cartaoCredito;
        cartao.bandeiraCartao = EnumBandeiraCartao::visa;
        cartao.valor = 40;
        VendaFormaPagamentoTransacaoDto t;
        // base is optional and has to be created before its id is set. That id, trans-1, is what
        // the hub receives as codigoExterno, not the idTransacao below.
        t.base = BaseDtoFields{};
        t.base->id = QStringLiteral("trans-1");
        t.idTransacao = QStringLiteral("tx-9");
        t.codigoAutorizacao = QStringLiteral("AUT1");
        t.modeloPos = EnumModeloPOS::stone;
        t.idConfigPagamentoIntegradoPos = QStringLiteral("cfg-pos-1");
        cartao.transacao = t;
        venda_.pagamento.formasPagamento = {cartao};
        // The sale has to be among the live ones at the start, because a successful deletion is
        // checked by vivas being empty.
        vendas_->vivas.insert_or_assign(QStringLiteral("v1"), venda_);
    }
    PdvController &controlador() {
        PdvController &c = carregado(EnumTipoVenda::atendimento);
        // Both switches bear on the print checks: a refunded sale prints "pos" and then
        // "cancelamento", while a skipped refund prints just the second.
        c.configComprovantes.habilitadoCancelamento = true;
        c.configComprovantes.habilitadoTransacaoPOS = true;
        c.ganchos().novoHub = [this] { return conectarAoHub(*hub_); };
        // Stands in for the question dialog and keeps its title. confirmarOrdem_ is read when the
        // question comes, so a test can change the answer between two deletions on one controller.
        c.ganchos().confirmar = [this](QWidget *, const QString &titulo, const QString &, const QString &,
                                       const std::optional<QString> &) {
            perguntas_ << titulo;
            return confirmarOrdem_;
        };
        return c;
    }
    // Answers for the deletion flow itself. executarPassos is left unset, so the steps run in the
    // real dialog; a test that wants to count them instead sets it on the returned value.
    exclusao_negociacao::Ganchos ganchos() {
        exclusao_negociacao::Ganchos g;
        g.confirmar = [](QWidget *, const VendaDto &) { return true; };
        g.esperaImpressaoMs = 0;
        // The four texts are joined into one string, so a single comparison covers the title, the
        // message and both button labels. pular_ is read at the click, which lets a poll change it
        // first.
        g.confirmarPulo = [this](QWidget *, const QString &titulo, const QString &mensagem, const QString &ok,
                                 const QString &cancelar) {
            pulos_ << titulo + QStringLiteral(" / ") + mensagem + QStringLiteral(" / ") + ok + QStringLiteral(" / ") + cancelar;
            return pular_;
        };
        return g;
    }

    std::unique_ptr<FakeHub> hub_;
    std::shared_ptr<VendasFalsas> vendas_ = std::make_shared<VendasFalsas>();
    std::shared_ptr<ComprovantesFalsos> comprovantes_ = std::make_shared<ComprovantesFalsos>();
    std::shared_ptr<AplicativosFalsos> apps_ = std::make_shared<AplicativosFalsos>();
    std::shared_ptr<OrdensFalsas> ordens_ = std::make_shared<OrdensFalsas>();
    VendaDto venda_{BaseDtoFields{}, {}, 1};
    QString statusVisto_;
    QStringList perguntas_, pulos_;
    bool confirmarOrdem_ = true;
    bool pular_ = true;
};

TEST_F(ExclusaoEstornoTest, DeletesRefundsOnTheHubAndPrints) {
    PdvController &c = controlador();
    // Turns true as soon as the poll sees the dialog. That it also closes unaided follows from
    // excluir returning, since nothing in this test presses a button.
    bool fechouSozinho = false;
    enquanto([&] {
        if (!dialogoAberto()) return false;
        fechouSozinho = true;
        return true;
    });
    const VendaDto r = exclusao_negociacao::excluir(c, nullptr, venda_, ganchos());
    EXPECT_TRUE(fechouSozinho);
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();
    EXPECT_EQ(r.vendaCancelada, std::optional<bool>(true));
    EXPECT_TRUE(vendas_->vivas.empty());
    ASSERT_EQ(hub_->invocacoes.size(), 1u);
    EXPECT_EQ(hub_->invocacoes[0].metodo, QStringLiteral("SolicitarExclusaoPagamento"));
    EXPECT_EQ(hub_->invocacoes[0].registro["codigoExterno"], "trans-1");
    // The text was caught in the hub's callback. One card payment gives 1/1, followed by the form
    // of payment and the brand.
    EXPECT_EQ(statusVisto_, QStringLiteral("Parcela: 1/1 - Cartão de crédito - Visa"));
    // The refund reached the record; the terminal receipt, then the cancellation receipt.
    ASSERT_TRUE(r.pagamento.formasPagamento[0].transacao->cancelada());
    EXPECT_EQ(comprovantes_->impressos, (QStringList{QStringLiteral("pos"), QStringLiteral("cancelamento")}));
}

TEST_F(ExclusaoEstornoTest, AFailedRefundOffersRetryAndSkip) {
    PdvController &c = controlador();
    apps_->apps.clear();  // the app that made the transaction was unlinked
    QString erroVisto;
    bool okDesligado = false, pularVisivel = false;
    // In phase 0 the poll waits for the failed refund, reads the dialog and clicks the skip, which
    // is declined. In phase 1, on a later tick, it checks that the skip button is still there,
    // relinks the app and presses retry.
    int fase = 0;
    enquanto([&] {
        const Guardado d = dialogoAberto();
        if (!d) return false;
        const Guardado pular = d->findChild<QPushButton *>(QStringLiteral("btn pular passo"));
        if (fase == 0 && pular && pular->isVisible()) {
            // Message 1 belongs to the second step, the refund; step 0 is the deletion.
            erroVisto = d->messageShown(1);
            // The sale is already deleted at this point, so closing is blocked and the ways on are
            // retry or skip.
            okDesligado = !StepperExcluirNegociacaoDialog::botaoFechar(d)->isEnabled();
            pularVisivel = true;
            ui_testes::salvar(d, QStringLiteral("pdv_exclusao_estorno_falhou"));
            // The skip declined: still failed, then retried with the app linked again.
            pular_ = false;
            QTest::mouseClick(pular, Qt::LeftButton);
            fase = 1;
            return false;
        }
        if (fase == 1) {
            EXPECT_TRUE(d->findChild<QPushButton *>(QStringLiteral("btn pular passo")));
            apps_->apps = {posVinculado()};
            QTest::mouseClick(d->retryButton(), Qt::LeftButton);
            fase = 2;
            return true;
        }
        return false;
    });
    const VendaDto r = exclusao_negociacao::excluir(c, nullptr, venda_, ganchos());
    EXPECT_TRUE(pularVisivel);
    EXPECT_TRUE(okDesligado);
    EXPECT_TRUE(erroVisto.contains(QStringLiteral("Não foi possível cancelar a transação.")));
    // The quotes around the code may come back as HTML entities or as plain characters, and either
    // form is accepted.
    EXPECT_TRUE(erroVisto.contains(QStringLiteral("O aplicativo que realizou a transação &quot;AUT1&quot;")) ||
                erroVisto.contains(QStringLiteral("O aplicativo que realizou a transação \"AUT1\"")))
        << erroVisto.toStdString();
    // One entry, from the declined click: the retry that follows asks nothing.
    EXPECT_EQ(pulos_, QStringList{QStringLiteral("Deseja pular o passo? / A venda será excluída sem o estorno. / PULAR / CANCELAR")});
    // The refund step ran twice but reached the hub once. The first attempt found no linked app
    // and failed before sending anything.
    EXPECT_EQ(hub_->invocacoes.size(), 1u);
    EXPECT_TRUE(r.pagamento.formasPagamento[0].transacao->cancelada());
    EXPECT_EQ(comprovantes_->impressos, (QStringList{QStringLiteral("pos"), QStringLiteral("cancelamento")}));
}

TEST_F(ExclusaoEstornoTest, SkippingTheRefundDeletesWithoutIt) {
    PdvController &c = controlador();
    apps_->apps.clear();
    enquanto([&] {
        auto *d = dialogoAberto();
        auto *pular = d ? d->findChild<QPushButton *>(QStringLiteral("btn pular passo")) : nullptr;
        // Covers two kinds of waiting: no dialog yet, and a dialog whose skip button is missing or
        // hidden because the refund has not failed so far.
        if (!pular || !pular->isVisible()) return false;
        // pular_ keeps its default of true, so this one click is confirmed and the flow goes on to
        // the receipt.
        QTest::mouseClick(pular, Qt::LeftButton);
        return true;
    });
    const VendaDto r = exclusao_negociacao::excluir(c, nullptr, venda_, ganchos());
    EXPECT_EQ(r.vendaCancelada, std::optional<bool>(true));
    // With no linked app nothing was sent, so the sale is deleted while its card transaction stays
    // uncancelled.
    EXPECT_TRUE(hub_->invocacoes.empty());
    EXPECT_FALSE(r.pagamento.formasPagamento[0].transacao->cancelada());
    // The print step still ran after the skip.
    EXPECT_EQ(comprovantes_->impressos, QStringList{QStringLiteral("cancelamento")});
}

TEST_F(ExclusaoEstornoTest, StepsByKindOfSaleAndPayment) {
    struct Caso {
        const char *nome;
        std::function<void(VendaDto &)> preparar;
        QStringList rotulos;
    };
    // The steps are listed here, not run. Deletion comes first and the receipt last; what goes
    // between them depends on the sale: a refund for a card on a linked app, an order cancellation
    // for an online delivery, or nothing.
    const std::vector<Caso> casos = {
        {"card on a linked app", [](VendaDto &) {},
         {QStringLiteral("Excluir negociação"), QStringLiteral("Cancelar transação POS"), QStringLiteral("Imprimir comprovante")}},
        {"card already refunded",
         [](VendaDto &v) { v.pagamento.formasPagamento[0].transacao->base->dataHoraDeletado = QDateTime::currentDateTime(); },
         {QStringLiteral("Excluir negociação"), QStringLiteral("Imprimir comprovante")}},
        {"Pix on a terminal is never refunded",
         [](VendaDto &v) { v.pagamento.formasPagamento[0].formaPagamento = EnumFormaPagamento::pix; },
         {QStringLiteral("Excluir negociação"), QStringLiteral("Imprimir comprovante")}},
        {"online-catalogue delivery",
         [](VendaDto &v) {
             v.tipoVenda = EnumTipoVenda::delivery;
             // Without payments there is nothing to refund, so the order cancellation stands alone
             // in the middle.
             v.pagamento.formasPagamento.clear();
             VendaDelivery d;
             d.idCatalogoOnline = QStringLiteral("pedido-55");
             v.delivery = d;
         },
         {QStringLiteral("Excluir negociação"), QStringLiteral("Cancelar pedido"), QStringLiteral("Imprimir comprovante")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        PdvController &c = controlador();
        // A copy for each case, so that an edit such as the Pix payment does not carry over into
        // the next one.
        VendaDto v = venda_;
        caso.preparar(v);
        QStringList rotulos;
        for (const auto &p : exclusao_negociacao::passos(c, nullptr, v, ganchos())) rotulos << p->label;
        EXPECT_EQ(rotulos, caso.rotulos);
    }
}

TEST_F(ExclusaoEstornoTest, APendingPaymentOrderIsDeletedOnlyWhenConfirmed) {
    // Order 31 is still pending and 32 is finished, so the deletion has to ask about the first and
    // leave the second as it is.
    venda_.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 31, QStringLiteral("v1"), QStringLiteral("POS 1"),
                                                           EnumStatusOrdemPagamento::pendente),
                              VendaOrdemPagamentoDto::novo(std::nullopt, 32, QStringLiteral("v1"), QStringLiteral("POS 1"),
                                                           EnumStatusOrdemPagamento::finalizada)};
    auto g = ganchos();
    int passos = 0;
    // Takes the place of the step dialog, so excluir returns without waiting, and the count tells
    // whether the flow got as far as the steps.
    g.executarPassos = [&](QWidget *, const QList<StepPtr> &) { ++passos; };
    PdvController &c = controlador();
    confirmarOrdem_ = false;
    // With the question declined the deletion ends before the steps: order 31 stays pending and
    // the sale stays live.
    VendaDto r = exclusao_negociacao::excluir(c, nullptr, venda_, g);
    EXPECT_EQ(perguntas_, QStringList{QStringLiteral("Excluir ordem de pagamento")});
    EXPECT_EQ(passos, 0);
    EXPECT_TRUE(ordens_->canceladas.isEmpty());
    EXPECT_EQ(r.ordensPagamento[0].status, EnumStatusOrdemPagamento::pendente);
    EXPECT_EQ(vendas_->vivas.count(QStringLiteral("v1")), 1u);

    confirmarOrdem_ = true;
    r = exclusao_negociacao::excluir(c, nullptr, venda_, g);
    // Just 31 is sent for cancelling, once over both runs; the declined run sent nothing.
    EXPECT_EQ(ordens_->canceladas, QList<int>{31});
    EXPECT_EQ(r.ordensPagamento[0].status, EnumStatusOrdemPagamento::cancelada);
    EXPECT_EQ(r.ordensPagamento[1].status, EnumStatusOrdemPagamento::finalizada);
    EXPECT_EQ(passos, 1);
}

TEST_F(ExclusaoEstornoTest, CloseButtonOfTheDeletionDialog) {
    // A failed first step: "VOLTAR", enabled; the sale stays.
    PdvController &c = controlador();
    // Makes the fake's cancellation remove nothing, so the very first step fails.
    vendas_->semProtocolo = true;
    QString texto;
    bool habilitado = false;
    enquanto([&] {
        auto *d = dialogoAberto();
        // The dialog is visible before its step has failed, so wait for the error itself; read
        // earlier, the button could show another text or state.
        if (!d || !d->controller()->stepCurrent.value()->statusError()) return false;
        const Guardado b = StepperExcluirNegociacaoDialog::botaoFechar(d);
        texto = b->text();
        habilitado = b->isEnabled();
        ui_testes::salvar(d, QStringLiteral("pdv_exclusao_falha_exclusao"));
        // After a failed deletion the dialog waits for the operator, and this click is what lets
        // excluir return.
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    });
    const VendaDto r = exclusao_negociacao::excluir(c, nullptr, venda_, ganchos());
    EXPECT_EQ(texto, QStringLiteral("VOLTAR"));
    EXPECT_TRUE(habilitado);
    EXPECT_EQ(r.vendaCancelada, std::optional<bool>(false));
    // The failed deletion holds back the later steps, so a sale that stays live is not refunded
    // and gets no cancellation receipt.
    EXPECT_TRUE(hub_->invocacoes.empty());
    EXPECT_TRUE(comprovantes_->impressos.isEmpty());
}

}  // namespace
