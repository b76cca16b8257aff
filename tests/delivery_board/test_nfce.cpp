// A finished delivery order's NFC-e issued from the board: the real step
// dialog driven by clicks, the sale's note service over a real database file
// and the local tax authority, which checks schema and signature.
#include "app/modules/integracoes/delivery/helper/delivery_pedido_helper.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "tests/delivery_board/dialogos_driver.h"
#include "tests/pdv_nota_fiscal/venda_nota_fiscal_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/guardado.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;
using dialogos::botao;
using dialogos::esperar;
using dialogos::foto;
using dialogos::quandoAbrir;

// Tests here share one stored sale, the controller built over the repositories they later read,
// and the errors and document questions its hooks record. The inherited SetUp has to run first,
// because the repositories, the company and the sale builders used below come from it.
class NfceDelivery : public VendaNotaFiscalFixture {
public:
    void SetUp() override {
        VendaNotaFiscalFixture::SetUp();
        produto({.id = QStringLiteral("pizza"), .descricao = QStringLiteral("Pizza calabresa")});
        // NF-e rules require a reason in the XML of a contingency note, so the offline test
        // depends on this text being in the fiscal settings.
        mudarConfig([](NfeConfigDto &cfg) { cfg.justificativaContingenciaNfce = QString::fromUtf8("Sem comunicação com a SEFAZ"); });

        // One pizza at 42.50 is paid with 50 in cash. The difference, 50 - 42.50 = 7.50, is what
        // the online test reads back as the change in the XML.
        VendaDto v = venda({item(QStringLiteral("pizza"), 1, 42.5)}, {forma(EnumFormaPagamento::dinheiro, 50, 42.5)});
        v.tipoVenda = EnumTipoVenda::delivery;
        VendaClienteDto c;
        c.nomeCliente = QStringLiteral("Ana");
        // The customer's address starts as a copy of the company's, so it has a complete city from
        // the outset. The city refusal has to take that away explicitly.
        EnderecoDto e = empresa->empresa->endereco;
        e.logradouro = QStringLiteral("Rua das Flores");
        e.numero = QStringLiteral("12");
        c.endereco = e;
        v.cliente = c;
        VendaDelivery d;
        d.status = S::finalizado;
        d.tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
        d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaNaEntrega,
                                             EnumDeliveryFormaPagamentoEntrega::dinheiro, 50, {}};
        v.delivery = d;
        venda_ = salvar(v);

        DeliveryController::Dependencias dep;
        dep.vendaService = std::make_shared<VendaService>(VendaService::Dependencias(vendas, nullptr));
        dep.vendaRepository = vendas;
        dep.nfeConfig = configRepo;
        dep.vendaNotaFiscal = notaVenda;
        dep.pedidoController = std::make_shared<DeliveryPedidoController>();
        dep.idDispositivo = [] { return QStringLiteral("dispositivo-teste"); };
        dep.ganchos = DeliveryGanchos::padrao();
        // The customer has no CPF/CNPJ: "EMITIR SEM CLIENTE".
        dep.ganchos.documentoCliente = [this](QWidget *) {
            // The count shows whether the document was asked for at all. An empty document with
            // the flag false carries on without one; the same answer with true ends the issue
            // quietly.
            ++perguntas_;
            return std::optional(DocumentoClienteResponse{QString(), false});
        };
        // Messages are collected instead of shown, so a test can compare the whole list and notice
        // an extra error as well as a missing one.
        dep.ganchos.erro = [this](QWidget *, const QString &m) { erros_ << m; };
        dep.ganchos.voltarAoBoard = [] {};
        controller_ = std::make_shared<DeliveryController>(dep);
        controller_->load();
    }
    void TearDown() override {
        // The controller goes first, while the database and services of the base fixture are still
        // up.
        controller_.reset();
        VendaNotaFiscalFixture::TearDown();
    }

    // Reads the list afresh on each call, so after a reload it gives the reloaded order. An empty
    // board gives null.
    VendaPtr noQuadro() {
        const auto lista = controller_->pedidos.value();
        return lista.isEmpty() ? nullptr : lista.first();
    }
    // Goes straight to the table, past the controller and its stores, to show what was really
    // written. A sale without a note yields an empty string.
    QString notaDaVenda() {
        return scalar(QStringLiteral("SELECT id_nota_fiscal FROM venda WHERE id_venda = ?"), {*venda_.base.id}).toString();
    }

    VendaDto venda_{BaseDtoFields{}, {}, 1};
    std::shared_ptr<DeliveryController> controller_;
    QStringList erros_;
    int perguntas_ = 0;
};

TEST_F(NfceDelivery, IssuedOnlineInTheStepDialogAndBackOnTheBoard) {
    ASSERT_TRUE(controller_->podeEmitirNFCe.value());
    auto p = noQuadro();
    ASSERT_TRUE(p);
    QStringList rotulos;
    bool sucesso = false;
    // The handler is registered before the call because transmitirNFCe returns only once the
    // dialog has been closed. The checks after the call rely on the variables filled in here.
    quandoAbrir<StepperLoadingDialog>([&](Guardado<StepperLoadingDialog> d) {
        for (const auto &s : d->controller()->steps.value()) rotulos << s->label;
        const auto passo = d->controller()->steps.value().first();
        // The wait ends on success or on error, so a failed issue is reported at once and does not
        // use up the time limit.
        sucesso = esperar([&] { return passo->statusSuccess() || passo->statusError(); }) && passo->statusSuccess();
        // The failure is recorded without leaving the handler: the click on VOLTAR below must
        // still happen, or the dialog would stay open and the call would not return.
        if (!sucesso) ADD_FAILURE() << d->messageShown(0).toStdString();
        foto(d, QStringLiteral("delivery_nfce_emitida"));
        pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
    });
    const VendaPtr emitida = controller_->transmitirNFCe(nullptr, p);
    EXPECT_EQ(rotulos, QStringList{QStringLiteral("Emitir NFC-e")});
    ASSERT_TRUE(sucesso);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join('|').toStdString();
    EXPECT_EQ(perguntas_, 1);
    ASSERT_TRUE(emitida);

    // The note the authority authorised, linked to the sale.
    const QString idNota = notaDaVenda();
    ASSERT_FALSE(idNota.isEmpty());
    // The same id has to appear in three places: the sale's row, the order returned by the call
    // and, further down, the order on the reloaded board.
    EXPECT_EQ(emitida->idNotaFiscal.value(), idNota);
    const auto nota = notas->getById(idNota);
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(nota->modelo, EnumModelo::NFCe);
    EXPECT_FALSE(nota->offline);
    EXPECT_EQ(problemas(), "") << "schema and signature as the authority checks them";
    EXPECT_EQ(pedidos("/NFeAutorizacao4"), 1);
    // The XML stored with the note is checked, not the values of the sale. Model 65 is the NFC-e,
    // and the amounts must carry two decimals: 42.5 becomes 42.50.
    const QByteArray lote = *nota->autorizacao.xmlEnviado;
    EXPECT_EQ(conferir(lote), QString());
    EXPECT_EQ(tag(lote, QStringLiteral("mod")), QStringLiteral("65"));
    EXPECT_EQ(tag(lote, QStringLiteral("vNF")), QStringLiteral("42.50"));
    EXPECT_EQ(tag(lote, QStringLiteral("vTroco")), QStringLiteral("7.50"));

    // The board reloaded with the stored sale and its note.
    ASSERT_TRUE(noQuadro());
    EXPECT_EQ(noQuadro()->idNotaFiscal.value(), idNota);

    // A second tap finds the note: nothing more is sent.
    erros_.clear();
    // The refusal comes back as a null order plus one message, the same one used when the note
    // arrives from another device. The request count staying at 1 proves that nothing went out.
    EXPECT_FALSE(controller_->transmitirNFCe(nullptr, noQuadro()));
    EXPECT_EQ(erros_, QStringList{QStringLiteral("NFC-e já emitida por outro dispositivo.")});
    EXPECT_EQ(pedidos("/NFeAutorizacao4"), 1);
}

TEST_F(NfceDelivery, AuthorityOutOfReachOffersTheOfflineNote) {
    // A closed port and a limit of 700 ms make the online attempt fail quickly. Both must be set
    // before the issue starts.
    ambiente->tempoLimite = std::chrono::milliseconds(700);
    apontarPara(portaFechada());
    auto p = noQuadro();
    ASSERT_TRUE(p);
    bool ofereceu = false;
    quandoAbrir<StepperLoadingDialog>([&](Guardado<StepperLoadingDialog> d) {
        const auto passo = d->controller()->steps.value().first();
        if (!esperar([&] { return passo->statusError(); })) {
            ADD_FAILURE() << "the online issue did not fail";
            // Closing the dialog by hand lets transmitirNFCe return, so the test ends with a
            // failure and does not hang.
            d->closeWith({});
            return;
        }
        Guardado<QPushButton> offline = nullptr;
        // The button may appear a little after the step turns to error, so it is polled for up to
        // 3 seconds. The pointer keeps the last result and stays null if the button never comes.
        esperar([&] { return (offline = d->findChild<QPushButton *>(QStringLiteral("Btn emitir offline"))) != nullptr; }, 3000);
        foto(d, QStringLiteral("delivery_nfce_sem_sefaz"));
        // Visibility is checked apart from existence, since findChild also finds hidden widgets,
        // and before the click, which changes the dialog.
        ofereceu = offline && offline->isVisible() && d->retryButton()->isVisible();
        if (!offline) {
            d->closeWith({});
            return;
        }
        pela_janela::clicar(offline);
        // The same step object that failed online has to turn to success, so waiting on the
        // pointer taken earlier is enough.
        esperar([&] { return passo->statusSuccess(); }, 10000);
        foto(d, QStringLiteral("delivery_nfce_offline"));
        pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
    });
    const VendaPtr emitida = controller_->transmitirNFCe(nullptr, p);
    EXPECT_TRUE(ofereceu) << "retry and \"EMITIR OFFLINE\" under the failed step";
    ASSERT_TRUE(emitida) << erros_.join('|').toStdString();
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join('|').toStdString();
    const auto nota = notas->getById(notaDaVenda());
    ASSERT_TRUE(nota);
    EXPECT_TRUE(nota->offline);
    EXPECT_EQ(emitida->idNotaFiscal.value(), nota->fields.id);
    const QByteArray lote = *nota->autorizacao.xmlEnviado;
    // Emission type 9 is the NFC-e's offline contingency. Such a note must still pass the same
    // schema and signature check as one issued online.
    EXPECT_EQ(tag(lote, QStringLiteral("tpEmis")), QStringLiteral("9"));
    EXPECT_EQ(conferir(lote), QString());
    EXPECT_EQ(noQuadro()->idNotaFiscal.value(), nota->fields.id);
}

TEST_F(NfceDelivery, RefusedBeforeAnythingIsSent) {
    // Issuing switched off in the fiscal settings: asked first, refused whatever the answer.
    for (const bool sim : {true, false}) {
        QStringList perguntas;
        DeliveryPedidoHelperGanchos g;
        g.confirmar = [&](QWidget *, const std::optional<QString> &, const QString &m, const QString &botao) {
            // Question and button label are joined into one string, so a single comparison covers
            // both and also proves that the question came exactly once per tap.
            perguntas << m + QLatin1Char('|') + botao;
            return sim;
        };
        g.nfcHabilitada = [] { return false; };
        g.erro = [this](QWidget *, const QString &m) { erros_ << m; };
        erros_.clear();
        DeliveryPedidoHelper(*controller_, nullptr, noQuadro(), g).onTransmitirNFCeTap();
        EXPECT_EQ(perguntas, QStringList{QStringLiteral("Transmitir NFC-e?|Transmitir")});
        EXPECT_EQ(erros_, QStringList{QStringLiteral("Emissão de nota fiscal está desabilitada.")});
    }

    struct Caso {
        const char *nome;
        std::function<void(VendaDto &)> mudar;
        QString erro;
    };
    const Caso casos[] = {
        {"every item cancelled", [](VendaDto &v) { v.itens[0].cancelado = true; },
         QStringLiteral("Não é possível emitir NFC-e sem itens na negociação.")},
        {"iFood customer city without its code",
         [](VendaDto &v) {
             v.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-1"), QStringLiteral("A1"), {}, {}, false, {}, {}, {}};
             // The city is held by pointer, and the copied sale points at the same city as venda_.
             // Putting a new object in its place leaves the shared one untouched.
             v.cliente->endereco->cidade = std::make_shared<CidadeDto>();
             v.cliente->endereco->cidade->descricao = QStringLiteral("Sem código");
         },
         QStringLiteral("Não é possível emitir NFC-e sem selecionar a cidade do cliente.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a new copy of the stored sale, so a change made by one does not
        // reach the next. The changed copy is handed over directly and is not saved.
        VendaDto v = venda_;
        c.mudar(v);
        erros_.clear();
        EXPECT_FALSE(controller_->transmitirNFCe(nullptr, VendaStoreFactory::fromDto(v)));
        EXPECT_EQ(erros_, QStringList{c.erro});
    }
    // The count covers both cases together: the cancelled items stop the issue with 0 questions,
    // the city only after 1, which makes 1 in all.
    EXPECT_EQ(perguntas_, 1) << "the document is asked for before the city is checked, not before the items";
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_TRUE(notaDaVenda().isEmpty());
}

TEST_F(NfceDelivery, ACustomerWithOnlyACnpjIsNotAskedAndGoesOnTheNote) {
    VendaDto v = venda_;
    // The CNPJ exists only on the copy passed to the call, not in the stored sale. Finding it in
    // the XML shows that the note was built from the order handed over.
    v.cliente->cnpjCliente = QStringLiteral("11222333000181");
    quandoAbrir<StepperLoadingDialog>([&](Guardado<StepperLoadingDialog> d) {
        const auto passo = d->controller()->steps.value().first();
        esperar([&] { return passo->statusSuccess() || passo->statusError(); });
        pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
    });
    ASSERT_TRUE(controller_->transmitirNFCe(nullptr, VendaStoreFactory::fromDto(v))) << erros_.join('|').toStdString();
    EXPECT_EQ(perguntas_, 0);
    const auto nota = notas->getById(notaDaVenda());
    ASSERT_TRUE(nota);
    const QByteArray lote = *nota->autorizacao.xmlEnviado;
    // The issuer has a CNPJ in the same XML, so the search is narrowed to the recipient's block
    // first. The dot does not match a line break, so the pattern relies on that block being on one
    // line; without a match the comparison below fails.
    const QByteArray dest = QRegularExpression(QStringLiteral("<dest>.*</dest>")).match(QString::fromUtf8(lote)).captured(0).toUtf8();
    EXPECT_EQ(tag(dest, QStringLiteral("CNPJ")), QStringLiteral("11222333000181"));
    EXPECT_EQ(conferir(lote), QString());
}

}  // namespace
