// The finalisation of a counter sale in its step dialog, driven offscreen.
#include <QStringList>

#include "app/modules/nota_fiscal/exceptions/nota_fiscal_exceptions.h"
#include "app/modules/pdv/components/contingencia_offline/informar_justificativa_nfce_offline_dialog.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/dialog_confirmar_homologacao.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/finalizar_negociacao_stepper.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/stepper_finalizar_negociacao_dialog.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "libs/kordan/src/exceptions/connection_exception.h"
#include "tests/components/dialog_driver.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>

using namespace testing_ui;

namespace {

// Stands in for the sale service. Saving is the one operation with an effect here; the others hand
// the sale back as given, find nothing or do nothing. The counter is atomic so that a save may run
// on a thread other than the one that reads it.
class VendasFake : public IVendaService {
public:
    // The sale comes in by value, so a save that throws leaves the caller's copy as it was. The
    // attempt is counted before the failure is raised, so refused saves count too.
    VendaDto saveOrUpdate(VendaDto venda, std::vector<VendaDto> = {}) override {
        ++salvamentos;
        if (falhar) throw AppException(QString::fromUtf8("Caixa fechado."));
        // An id already present is kept, so saving the same sale again does not make it another
        // one.
        if (!venda.base.id) venda.base.id = QStringLiteral("venda-1");
        venda.base.dataHoraCriado = QDateTime::currentDateTime();
        // The creation date is what marks a form of payment as stored. Without it here, a saved
        // form would still look new, and new forms are what open the cash drawer.
        for (auto &f : venda.pagamento.formasPagamento) f.base.dataHoraCriado = venda.base.dataHoraCriado;
        return venda;
    }
    VendaDto saveOrUpdateInTransaction(VendaDto venda, Transaction &) override { return venda; }
    void validarVenda(const VendaDto &) override {}
    void cancelar(VendaDto) override {}
    void deleteVenda(VendaDto &, Transaction *) override {}
    std::optional<VendaDto> getById(const std::optional<QString> &, bool) const override { return std::nullopt; }
    VendaDto updateStatusPedidoDelivery(VendaDto venda) override { return venda; }
    std::atomic<int> salvamentos{0};
    bool falhar = false;
};

// Answers the emissions in order: an error to throw, or none for success.
class NotasFake : public IVendaNotaFiscalService {
public:
    // Takes the next entry of the script and plays it. An exhausted script means success, so a
    // test that lists one error gets a failure first and a good issue on the retry. The note id is
    // written to the sale before the error is thrown, so a failed issue also leaves an id on the
    // sale it was given.
    NotaFiscalDto emitirNotaFiscal(VendaDto &venda, const OpcoesEmissaoNotaFiscal &o) override {
        std::exception_ptr e;
        {
            // The lock covers the record of the call and the taking of its answer together, so
            // each call is paired with one script entry. It is released before anything is thrown.
            // Tests fill the script before the run and read the calls after it, without the lock.
            std::lock_guard l(m);
            chamadas.push_back(o);
            if (!roteiro.empty()) {
                e = roteiro.front();
                roteiro.pop_front();
            }
        }
        venda.idNotaFiscal = QStringLiteral("nota-1");
        if (e) std::rethrow_exception(e);
        NotaFiscalDto n;
        n.fields.id = venda.idNotaFiscal;
        return n;
    }
    NotaFiscalDto montarNotaFiscal(const VendaDto &, EnumModelo, bool, const std::optional<VendaClienteDto> &,
                                   const std::optional<NotaFiscalDto> &) override {
        return {};
    }
    NotaFiscalDto transmitirNotaFiscal(NotaFiscalDto n) override { return n; }
    NotaFiscalDto emitirNovaNotaFiscal(const VendaDto &, EnumModelo, const std::optional<VendaClienteDto> &,
                                       const std::optional<NotaFiscalDto> &) override {
        return {};
    }
    void validarEmissaoNotaFiscal(const NotaFiscalDto &) override {}
    NotaFiscalDto consultarLoteNFe(NotaFiscalDto n) override { return n; }
    void updateIdNotaFiscal(VendaDto &) override {}
    std::mutex m;
    // Errors still to be thrown, the front one first. This is not the fixture's member of the same
    // name, which is the function that plays the operator.
    std::deque<std::exception_ptr> roteiro;
    // The options of each call in order, failed ones included: entry 0 is the first issue and
    // entry 1 the retry or the offline issue.
    std::vector<OpcoesEmissaoNotaFiscal> chamadas;
};

// Builds an emission failure in two layers: the error E, made from the given arguments, is held
// inside ExcEmissaoNotaFiscal. Errors raised while the note is being built are scripted without
// this wrapper, so the step has to recognise both shapes.
template <class E, class... A>
std::exception_ptr emissao(A &&...a) {
    return std::make_exception_ptr(ExcEmissaoNotaFiscal(std::make_exception_ptr(E(std::forward<A>(a)...))));
}

// A refusal by the tax authority, wrapped like the other emission failures. The code goes in
// twice, in the text for the operator and as a value of its own: "778" gives "Rejeição 778:
// motivo" on the second line and the code 778 beside it. The small XML stands for the batch that
// was sent.
std::exception_ptr rejeicao(const char *codigo) {
    return std::make_exception_ptr(ExcEmissaoNotaFiscal(std::make_exception_ptr(
        ExcRejeicao(QStringLiteral("Erro ao emitir nota fiscal.\nRejeição %1: motivo").arg(QString::fromLatin1(codigo)),
                    QByteArray("<enviNFe/>"), QString::fromLatin1(codigo)))));
}

// Saves a picture of the widget for a person to look at. The result of the save is not checked, so
// no test passes or fails on it.
void png(QWidget *w, const QString &nome) { w->grab().save(testOutputDir() + QStringLiteral("/") + nome); }

// Runs the real stepper and dialog over the fake services. A test sets the flags and the two
// scripts, calls executar, and then reads the counters and lists that the dependencies filled.
// Those counters go on adding up when a test calls executar more than once.
class Finalizacao : public ::testing::Test {
public:
    // Prepares a sale paid with 10 in cash whose form has no creation date, so it counts as new
    // and the drawer is expected to open. The beeper is replaced because it is set on the class
    // and not on one dialog; TearDown sets it back to empty.
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        VendaDto v(BaseDtoFields{}, {}, 1);
        v.tipoVenda = EnumTipoVenda::negociacao;
        VendaFormaPagamentoDto f;
        f.formaPagamento = EnumFormaPagamento::dinheiro;
        f.valor = f.valorVenda = 10;
        v.pagamento.formasPagamento = {f};
        // The record and the live sale start from the same values but are separate objects. The
        // stepper receives both, so a test that wants them to agree after changing one must
        // rebuild the other.
        registro = std::make_unique<VendaDto>(v);
        venda = VendaStoreFactory::fromDto(v);
    }
    void TearDown() override { ErrorDialog::setBeeper({}); }

    // The lambdas hold the fixture and read its flags at each call, not when they are made. A
    // script can therefore change a flag while the dialog is open, for example mend the printer
    // just before it clicks retry.
    FinalizarNegociacaoStepper::Dependencias deps() {
        FinalizarNegociacaoStepper::Dependencias d;
        d.vendas = vendas;
        d.notas = notas;
        d.temImpressoesAutomaticas = [this](bool, const VendaDto &, const VendaDto &) { return comImpressao; };
        d.impressoesAutomaticas = [this](const auto &, const auto &, const auto &, const VendaDto &, const VendaDto &) {
            // Counted before the failure, so an attempt that fails is included: one failed print
            // and its retry make 2.
            ++impressoes;
            if (impressoraFalha) throw AppException(QString::fromUtf8("Impressora não configurada."));
        };
        d.abrirGaveta = [this] { ++gavetas; };
        // The repairs open no real screen. The route is noted and the callback is answered at once
        // with an empty value, so the flow goes on as soon as an option is chosen.
        d.trail = [this](QWidget *) {
            StepNotaFiscalTrail::Telas t;
            t.abrirRota = [this](const QString &rota, std::function<void(const QVariant &)> cb) {
                rotas << rota;
                if (cb) cb(QVariant());
            };
            return std::make_shared<StepNotaFiscalTrail>(nullptr, StepNotaFiscalTrail::Servicos{nullptr, vendas, nullptr, nullptr}, t);
        };
        d.nfcHabilitadaAposConfig = [this] { return nfcHabilitada; };
        d.mostrarErro = [this](QWidget *, const QString &m) { erros << m; };
        // Shows the dialog without blocking, lets the script act on it, then gives it up to five
        // seconds to close. A dialog still open after that is closed by force, so a failed
        // expectation ends the test instead of hanging it.
        d.mostrar = [this](QWidget *, QList<StepPtr> steps) {
            StepperFinalizarNegociacaoDialog dlg(steps);
            dlg.show();
            if (roteiro) roteiro(dlg);
            waitFor([&] { return !dlg.isVisible(); }, 5000);
            // Must be read before the forced close below. It is true when the dialog closed within
            // the wait, whether the flow ended or the script clicked a button.
            fechouSozinho = !dlg.isVisible();
            if (dlg.isVisible()) dlg.closeWith(QVariant());
        };
        return d;
    }
    // Runs one finalisation and returns the stepper's answer, which tells whether the sale was
    // stored: true even when the note or the prints failed, false when the save itself failed.
    bool executar(bool emitirNota = true) {
        QProperty<VendaPtr> vendaProp(venda);
        FinalizarNegociacaoStepper s(deps());
        const bool r = s.executar(nullptr, vendaProp, ultima, true, emitirNota, *registro);
        titulos.clear();
        for (const auto &st : s.steps()) titulos << st->label;
        // Takes back whatever sale the stepper left in the property: the stored one after a good
        // save, the untouched one after a failed save.
        venda = vendaProp.value();
        return r;
    }
    // Waits up to five seconds and returns false on timeout without failing the test, so callers
    // assert the result when the next lines depend on it. Such an assert inside a script leaves
    // only the script; the dialog is still closed and executar still returns.
    static bool esperar(StepperFinalizarNegociacaoDialog &d, std::function<bool()> cond) {
        (void)d;
        return waitFor(std::move(cond), 5000);
    }
    // With note and prints both wanted, step 0 saves, 1 issues the note and 2 prints. The index is
    // not checked, and the list is shorter when the note or the prints are left out.
    static StepPtr passo(StepperFinalizarNegociacaoDialog &d, int i) { return d.controller()->steps.value()[i]; }
    // The repair options in the order they are shown, or an empty list when the step has no
    // options button.
    static QStringList menu(StepperFinalizarNegociacaoDialog &d) {
        QStringList r;
        if (auto *b = d.findChild<QToolButton *>(QStringLiteral("Btn opcoes nota fiscal")))
            for (QAction *a : b->menu()->actions()) r << a->text();
        return r;
    }
    // Also false when there is no close button at all, so a test asserts this before it clicks the
    // button.
    static bool fecharVisivel(StepperFinalizarNegociacaoDialog &d) { return d.botaoFechar() && d.botaoFechar()->isVisible(); }

    std::shared_ptr<VendasFake> vendas = std::make_shared<VendasFake>();
    std::shared_ptr<NotasFake> notas = std::make_shared<NotasFake>();
    std::unique_ptr<VendaDto> registro;
    VendaPtr venda;
    UltimaVendaStore ultima;
    std::function<void(StepperFinalizarNegociacaoDialog &)> roteiro;
    // The starting values of these flags describe the run where all goes well; each test turns
    // only what it needs.
    bool comImpressao = true;
    bool impressoraFalha = false;
    bool nfcHabilitada = true;
    bool fechouSozinho = false;
    int impressoes = 0;
    int gavetas = 0;
    QStringList erros, rotas, titulos;
};

TEST_F(Finalizacao, SaveNoteAndPrintsCloseByThemselves) {
    bool viuRodando = false;
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        // The step may finish before the first look at it, so success is accepted as well as
        // loading.
        viuRodando = esperar(d, [&] { return passo(d, 0)->statusLoading() || passo(d, 0)->statusSuccess(); });
        png(&d, QStringLiteral("finalizacao_rodando.png"));
        esperar(d, [&] { return d.controller()->operacaoFinalizada.value(); });
        png(&d, QStringLiteral("finalizacao_concluida.png"));
    };
    EXPECT_TRUE(executar());
    EXPECT_TRUE(viuRodando);
    EXPECT_TRUE(fechouSozinho);
    EXPECT_EQ(titulos, QStringList({QString::fromUtf8("Finalizar negociação"), "Emitir NFC-e", "Imprimir comprovante"}));
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(gavetas, 1) << "the sale had a new form";
    EXPECT_FALSE(ultima.finalizadaComPendencia());
    EXPECT_EQ(venda->idNotaFiscal.value(), QStringLiteral("nota-1"));
    EXPECT_TRUE(venda->base.value().dataHoraCriado.has_value()) << "the counter holds the saved sale";
}

TEST_F(Finalizacao, RejectionRepairsAndRetry) {
    // One error and then an empty script: the first issue is refused and the retry succeeds.
    notas->roteiro = {rejeicao("778")};
    QStringList opcoes;
    bool fechar = true, offline = false;
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        ASSERT_TRUE(esperar(d, [&] { return passo(d, 1)->statusError(); }));
        // Runs the events still queued by the change to the error status, so the buttons for it
        // are in place before they are looked up.
        QCoreApplication::processEvents();
        opcoes = menu(d);
        fechar = fecharVisivel(d);
        offline = d.findChild<QPushButton *>(QStringLiteral("Btn emitir offline")) != nullptr;
        d.findChild<QToolButton *>(QStringLiteral("Btn opcoes nota fiscal"))->menu()->popup(QPoint(0, 0));
        png(&d, QStringLiteral("finalizacao_falha_menu.png"));
        // An open popup menu takes the mouse input, so it is hidden before the retry button is
        // clicked.
        d.findChild<QToolButton *>(QStringLiteral("Btn opcoes nota fiscal"))->menu()->hide();
        window_input::click(d.retryButton());
    };
    EXPECT_TRUE(executar());
    EXPECT_EQ(opcoes, QStringList({"CONFIG. NFC-e", "EDITAR NCM", "COMPARTILHAR XML"}));
    EXPECT_TRUE(fechar) << "the close button stands after the repairs: the operator is never shut in";
    EXPECT_TRUE(offline) << "778 is not among the codes that forbid an offline note";
    ASSERT_EQ(notas->chamadas.size(), 2u);
    EXPECT_TRUE(notas->chamadas[1].tentarNovamente);
    EXPECT_EQ(vendas->salvamentos, 1) << "the save step is not run twice";
    EXPECT_FALSE(ultima.finalizadaComPendencia());
}

// Checks how the step sorts an error, without dialog or services: the step is built empty, given
// the exception and set to failed. Repairs and the offline issue are judged apart. A lost
// connection has nothing to repair but may go offline, while an expired certificate can be
// repaired but may not.
TEST_F(Finalizacao, WhatEachFailureOffers) {
    struct Caso {
        std::exception_ptr erro;
        QStringList opcoes;
        bool offline;
    };
    VendaDto comCliente = *registro;
    // The same incomplete-customer error is tried with and without a customer on its sale: with
    // one the repair is to edit it, without one it is to search for one.
    comCliente.cliente = VendaClienteDto{};
    const Caso casos[] = {
        {rejeicao("539"), {"CONFIG. NFC-e", "COMPARTILHAR XML"}, false},
        {rejeicao("999"), {"CONFIG. NFC-e", "COMPARTILHAR XML"}, true},
        {emissao<ConnectionException>(), {}, true},
        {emissao<ExpiredCertificateException>(QString::fromUtf8("Certificado digital está vencido.")), {"CONFIG. NFC-e"}, false},
        {std::make_exception_ptr(ProdutoSemNcmException(QStringLiteral("Refri"), QStringLiteral("p1"))),
         {"CONFIG. NFC-e", "EDITAR PRODUTO"}, true},
        {std::make_exception_ptr(DestinatarioMesmoDoEmitenteNotaFiscalException(comCliente, QStringLiteral("x"))), {"BUSCAR CLIENTE"}, false},
        {std::make_exception_ptr(ClienteIncompletoNotaFiscalAcima10kException(comCliente, QStringLiteral("x"))), {"EDITAR CLIENTE"}, false},
        {std::make_exception_ptr(ClienteIncompletoNotaFiscalAcima10kException(*registro, QStringLiteral("x"))), {"BUSCAR CLIENTE"}, false},
        {std::make_exception_ptr(ExcDadosEmpresaInvalido(QStringLiteral("x"))), {"EDITAR DADOS DA EMPRESA"}, false},
        // A plain building error that nothing here can mend: neither a repair nor the offline issue.
        {std::make_exception_ptr(AppException(QString::fromUtf8("CSOSN inválida: 101."))), {}, false},
        {std::make_exception_ptr(AppException(QString::fromUtf8("Forma de pagamento não permitida na emissão da NFC-e"))), {}, false},
    };
    for (const Caso &c : casos) {
        StepNotaFiscal step({}, {}, {}, nullptr);
        step.exception = c.erro;
        step.setStatus(EnumStepStatus::error);
        // The table has no case names, so the message of the error tells which row failed.
        SCOPED_TRACE(step.messageError().toStdString());
        EXPECT_EQ(step.opcoes(), c.opcoes);
        EXPECT_EQ(step.ofereceEmissaoOffline(), c.offline);
    }
}

TEST_F(Finalizacao, APlainBuildingErrorCanBeLeftWithOk) {
    notas->roteiro = {std::make_exception_ptr(AppException(QString::fromUtf8("CSOSN inválida: 101.")))};
    QString texto;
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        ASSERT_TRUE(esperar(d, [&] { return passo(d, 1)->statusError(); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(fecharVisivel(d));
        // The label depends on what leaving means: OK here, where the sale is already stored, and
        // VOLTAR when the save failed and the operator goes back to the sale.
        texto = d.botaoFechar()->text();
        window_input::click(d.botaoFechar());
    };
    EXPECT_TRUE(executar()) << "the sale stays saved";
    EXPECT_EQ(texto, QStringLiteral("OK"));
    EXPECT_EQ(impressoes, 0) << "the print step never runs";
    EXPECT_TRUE(ultima.finalizadaComPendencia());
    EXPECT_EQ(ultima.mensagemFinalizadaComPendencia(), QString::fromUtf8("NFC-e não vinculada"));
}

TEST_F(Finalizacao, AFailedNoteIsLeftByTheCloseButtonEscOrTheWindowsClose) {
    // The local tax authority refusing the note: repairs and retry are offered,
    // and the operator can still leave; the sale stays stored without a note.
    const std::function<void(StepperFinalizarNegociacaoDialog &)> saidas[] = {
        [](StepperFinalizarNegociacaoDialog &d) { window_input::click(d.botaoFechar()); },
        [](StepperFinalizarNegociacaoDialog &d) { window_input::key(&d, Qt::Key_Escape); },
        [](StepperFinalizarNegociacaoDialog &d) { d.close(); },
    };
    // The three ways out share one fixture. From the second round on, the live sale is the one
    // stored by the round before, so the script and the save counter are set again each time.
    for (const auto &sair : saidas) {
        notas->roteiro = {emissao<AppException>(
            QString::fromUtf8("Campo obrigatório não informado. Campo: CNPJ do responsável técnico"))};
        vendas->salvamentos = 0;
        bool fechou = false;
        roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
            ASSERT_TRUE(esperar(d, [&] { return passo(d, 1)->statusError(); }));
            QCoreApplication::processEvents();
            ASSERT_TRUE(fecharVisivel(d));
            EXPECT_TRUE(d.retryButton()->isVisible());
            sair(d);
            // Waiting inside the script shows that the way out closed the dialog, before the
            // harness could close it by force.
            fechou = esperar(d, [&] { return !d.isVisible(); });
        };
        EXPECT_TRUE(executar()) << "the sale is stored";
        EXPECT_TRUE(fechou);
        EXPECT_EQ(vendas->salvamentos, 1);
        EXPECT_EQ(impressoes, 0) << "nothing is printed after the failed note";
        // Cleared so that a print counted wrongly in one round does not fail the next one too.
        impressoes = 0;
        EXPECT_EQ(ultima.mensagemFinalizadaComPendencia(), QString::fromUtf8("NFC-e não vinculada"));
        EXPECT_TRUE(venda->base.value().dataHoraCriado.has_value()) << "the counter holds the stored sale";
    }
}

TEST_F(Finalizacao, AFailedOfflineIssueIsShownThenTheStepCountsAsDone) {
    // The first error answers the normal issue and the second answers the offline one. They end
    // differently: the first stops the step and waits for the operator, the second is shown apart
    // and lets the flow go on to the prints.
    notas->roteiro = {emissao<ConnectionException>(), emissao<ConnectionException>()};
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        ASSERT_TRUE(esperar(d, [&] { return passo(d, 1)->statusError(); }));
        QCoreApplication::processEvents();
        auto *b = d.findChild<QPushButton *>(QStringLiteral("Btn emitir offline"));
        ASSERT_TRUE(b);
        window_input::click(b);
    };
    EXPECT_TRUE(executar());
    ASSERT_EQ(notas->chamadas.size(), 2u);
    EXPECT_TRUE(notas->chamadas[1].emitirNotaOffline);
    // Exactly one message: the first failure is shown in the step itself and does not pass through
    // this dependency.
    EXPECT_EQ(erros, QStringList({QString::fromUtf8("Sem comunicação com a internet.")}));
    EXPECT_EQ(impressoes, 1) << "the print step ran";
    EXPECT_EQ(ultima.mensagemFinalizadaComPendencia(), QString::fromUtf8("NFC-e não vinculada"));
}

TEST_F(Finalizacao, NfceSwitchedOffInTheSettingsLetsThePrintsRun) {
    notas->roteiro = {rejeicao("999")};
    nfcHabilitada = false;
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        ASSERT_TRUE(esperar(d, [&] { return passo(d, 1)->statusError(); }));
        // Chooses the repair directly instead of through the menu. The cast holds because step 1
        // is the note step. The settings route is answered at once, the NFC-e is then reported as
        // switched off, and the step ends without a note.
        std::static_pointer_cast<StepNotaFiscal>(passo(d, 1))->escolher(QStringLiteral("CONFIG. NFC-e"));
    };
    EXPECT_TRUE(executar());
    EXPECT_EQ(rotas, QStringList({"/nfe_config/"}));
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(ultima.mensagemFinalizadaComPendencia(), QString::fromUtf8("NFC-e não vinculada"));
}

TEST_F(Finalizacao, PrintsRetryAndUnprintedReceipts) {
    impressoraFalha = true;
    QString texto;
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        ASSERT_TRUE(esperar(d, [&] { return passo(d, 2)->statusError(); }));
        QCoreApplication::processEvents();
        texto = d.botaoFechar()->text();
        EXPECT_TRUE(d.retryButton()->isVisible());
        // The printer has to work before the click, since the retry reads the flag when it prints.
        impressoraFalha = false;
        window_input::click(d.retryButton());
    };
    EXPECT_TRUE(executar());
    EXPECT_EQ(texto, QStringLiteral("OK"));
    EXPECT_EQ(impressoes, 2);
    EXPECT_EQ(notas->chamadas.size(), 1u) << "the note is not issued again";
    EXPECT_FALSE(ultima.finalizadaComPendencia());

    // A second run on the same fixture, this time left without printing. The note was issued, so
    // the pending message speaks of the receipts and not of the note.
    impressoraFalha = true;
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        ASSERT_TRUE(esperar(d, [&] { return passo(d, 2)->statusError(); }));
        QCoreApplication::processEvents();
        window_input::click(d.botaoFechar());
    };
    EXPECT_TRUE(executar());
    EXPECT_EQ(ultima.mensagemFinalizadaComPendencia(), QStringLiteral("Comprovantes não impressos"));
}

TEST_F(Finalizacao, FailedSaveAndTheDrawer) {
    vendas->falhar = true;
    QString texto;
    roteiro = [&](StepperFinalizarNegociacaoDialog &d) {
        ASSERT_TRUE(esperar(d, [&] { return passo(d, 0)->statusError(); }));
        QCoreApplication::processEvents();
        texto = d.botaoFechar()->text();
        window_input::click(d.botaoFechar());
    };
    EXPECT_FALSE(executar());
    EXPECT_EQ(texto, QStringLiteral("VOLTAR"));
    EXPECT_EQ(gavetas, 1) << "a new form opens the drawer, saved or not";
    EXPECT_FALSE(venda->base.value().dataHoraCriado.has_value()) << "the live sale is untouched";

    // A second save with only stored forms: no drawer, a single step without note or prints.
    vendas->falhar = false;
    // Gives the form a creation date and rebuilds the live sale from the record, so both agree
    // that nothing in the payment is new. The drawer count must then stay at 1 from the first run.
    registro->pagamento.formasPagamento[0].base.dataHoraCriado = QDateTime::currentDateTime();
    venda = VendaStoreFactory::fromDto(*registro);
    comImpressao = false;
    // The old script waits for the save to fail, which no longer happens, so it is removed and the
    // dialog is left to close by itself.
    roteiro = {};
    EXPECT_TRUE(executar(false));
    EXPECT_EQ(titulos.size(), 1);
    EXPECT_EQ(gavetas, 1);
}

TEST(DialogosFiscais, HomologationAndOfflineJustification) {
    EXPECT_EQ(DialogConfirmarHomologacao::texto(EnumModelo::NFCe), QString::fromUtf8("NFC-e será transmitida em ambiente de homologação."));
    // The answer is arranged before the call because show does not return until the dialog is
    // closed.
    whenModal([](Guardado<QWidget> d) {
        png(d, QStringLiteral("confirmar_homologacao.png"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn Confirmar")), Qt::LeftButton);
    });
    EXPECT_TRUE(DialogConfirmarHomologacao::show(nullptr, EnumModelo::NFCe));
    whenModal([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(DialogConfirmarHomologacao::show(nullptr, EnumModelo::NFCe));

    using J = InformarJustificativaNfceOfflineDialog;
    // Both sides of the limit: 14 characters are refused and 15 accepted. Fifteen spaces have the
    // length but count as an empty field, so they get the message of a required field instead.
    EXPECT_EQ(J::validar(QString(14, QLatin1Char('a'))), QString::fromUtf8("A justificativa deve ter no mínimo 15 caracteres."));
    EXPECT_EQ(J::validar(QString(15, QLatin1Char('a'))), std::nullopt);
    EXPECT_EQ(J::validar(QString(15, QLatin1Char(' '))), QString::fromUtf8("Campo obrigatório"));
    {
        // Opened with a text of 5 characters, so trying to enable the contingency must leave the
        // length error showing.
        J d(QStringLiteral("curta"));
        d.show();
        d.habilitar();
        EXPECT_EQ(d.erro(), QString::fromUtf8("A justificativa deve ter no mínimo 15 caracteres."));
        png(&d, QStringLiteral("justificativa_offline.png"));
    }
    whenModal([](QWidget *d) {
        auto *campo = d->findChild<QPlainTextEdit *>();
        campo->setPlainText(QString::fromUtf8("Sem internet na loja desde cedo"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn Habilitar")), Qt::LeftButton);
    });
    EXPECT_EQ(J::show(nullptr, QString()), QString::fromUtf8("Sem internet na loja desde cedo"));
    whenModal([](QWidget *d) { QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn Cancelar")), Qt::LeftButton); });
    // Cancelling gives no value even though the dialog was opened with a text, so a caller can
    // tell it from a confirmed justification.
    EXPECT_EQ(J::show(nullptr, QStringLiteral("x")), std::nullopt);
}

}  // namespace
