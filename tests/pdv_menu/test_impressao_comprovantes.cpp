// The receipt reprint dialog: which receipts a sale offers, a single one
// printed at once, the choice with "Selecionar todos", and a failure with retry.

#include "app/app_controller.h"
#include "app/modules/pdv/components/impressao_comprovantes/impressao_comprovantes_dialog.h"
#include "tests/pdv_menu/comprovantes_falsos.h"
#include "tests/pdv_menu/ui_testes.h"
#include "app/shared/exceptions/app_exception.h"
#include "tests/support/janela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

VendaItemDto item(bool cancelado = false) {
    VendaItemDto i;
    i.cancelado = cancelado;
    return i;
}

// The flag only decides whether a transaction is present, with default contents. A payment without
// one brings no "Transação POS" in the cash case below.
VendaFormaPagamentoDto forma(EnumFormaPagamento tipo, bool transacao = false) {
    VendaFormaPagamentoDto f;
    f.formaPagamento = tipo;
    if (transacao) f.transacao = VendaFormaPagamentoTransacaoDto{};
    return f;
}

// The common starting point: finished, with one live item, paid in cash and offering just "Venda
// não fiscal". Tests call it afresh and change only what they are about, so no change leaks from
// one case to the next.
VendaDto balcaoFinalizada() {
    VendaDto v(BaseDtoFields{}, {}, 1);
    v.tipoVenda = EnumTipoVenda::negociacao;
    v.itens = {item()};
    v.dataHoraFinalizada = QDateTime::currentDateTime();
    v.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro)};
    return v;
}

// Keeps the order of the list, so comparing the result checks the order of the receipts as well as
// which ones are there.
QStringList nomes(const std::vector<ImpressaoComprovantePtr> &l) {
    QStringList r;
    for (const auto &c : l) r << c->nomeComprovante;
    return r;
}

using ui_testes::quandoAbrir;

class ImpressaoComprovantesTest : public ::testing::Test {
protected:
    // The hooks capture the fixture and read its fields when they are called, so a test may still
    // change repetirNaFalha_ after the dialog has been built.
    ImpressaoComprovantesDialog::Dependencias deps(std::optional<VendaDto> v) {
        ImpressaoComprovantesDialog::Dependencias d;
        // The dialog and the test share this fake, which is how the test sees what was printed.
        d.comprovantes = srv_;
        d.venda = std::move(v);
        d.reimprimirVenda = [this](const VendaDto &) { srv_->registrar(QStringLiteral("danfe")); };
        d.falha = [this](QWidget *, std::exception_ptr, std::function<void()> repetir) {
            // Counted before the retry runs, so a retry that failed again would raise the count
            // further.
            ++falhas_;
            if (repetirNaFalha_) repetir();
        };
        return d;
    }
    std::shared_ptr<ComprovantesFalsos> srv_ = std::make_shared<ComprovantesFalsos>();
    int falhas_ = 0;
    bool repetirNaFalha_ = false;
};

TEST_F(ImpressaoComprovantesTest, ReceiptsOfferedBySale) {
    NotaFiscalDto nfce;
    nfce.modelo = EnumModelo::NFCe;
    NotaFiscalDto nfe;
    nfe.modelo = EnumModelo::NFe;
    DadosEmpresaDto empresa;
    // The preparar function may change both the dependencies and the sale; esperado lists the
    // names in the order they are offered.
    struct Caso {
        const char *nome;
        std::function<void(ImpressaoComprovantesDialog::Dependencias &, VendaDto &)> preparar;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"cash counter sale, nothing else", [](auto &, VendaDto &) {}, {"Venda não fiscal"}},
        {"counter sale not finished", [](auto &, VendaDto &v) { v.dataHoraFinalizada.reset(); }, {}},
        {"delivery with an item",
         [](auto &, VendaDto &v) { v.tipoVenda = EnumTipoVenda::delivery; },
         {"Conferência"}},
        {"table with only cancelled items and no fees",
         [](auto &, VendaDto &v) {
             v.tipoVenda = EnumTipoVenda::atendimento;
             // The item is there but cancelled. The finish date from balcaoFinalizada stays set,
             // and still nothing is offered.
             v.itens = {item(true)};
         },
         {}},
        {"NFC-e with the company",
         [&](auto &d, VendaDto &v) {
             // The NFC-e receipt needs the note and the company together: the next case leaves out
             // the company and the one after it changes the model, and both lose "NFC-e".
             v.idNotaFiscal = QStringLiteral("n1");
             d.notaFiscal = nfce;
             d.empresa = empresa;
         },
         {"NFC-e", "Venda não fiscal"}},
        {"NFC-e without the company",
         [&](auto &d, VendaDto &v) {
             v.idNotaFiscal = QStringLiteral("n1");
             d.notaFiscal = nfce;
         },
         {"Venda não fiscal"}},
        {"an NF-e is no NFC-e",
         [&](auto &d, VendaDto &v) {
             v.idNotaFiscal = QStringLiteral("n1");
             d.notaFiscal = nfe;
             d.empresa = empresa;
         },
         {"Venda não fiscal"}},
        {"everything",
         [&](auto &d, VendaDto &v) {
             d.contas = {ContaPagarReceberDto{}};
             // Two terminal payments still give one "Transação POS" entry; the block after the
             // loop checks what that entry prints.
             v.pagamento.formasPagamento = {forma(EnumFormaPagamento::pix), forma(EnumFormaPagamento::cartaoCredito, true),
                                            forma(EnumFormaPagamento::cartaoCredito, true)};
             v.recebimentosPagamentos = {RecebimentoPagamentoDto{}};
             v.numeroAtendimento = 12;
             d.config.habilitadoTicket = true;
         },
         {"Carnê de pagamento", "Pix", "Recebimento de crediário", "Número de atendimento", "Venda não fiscal", "Transação POS",
          "Ticket"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        VendaDto v = balcaoFinalizada();
        // Built without a sale because preparar has yet to change it.
        auto d = deps(std::nullopt);
        caso.preparar(d, v);
        // The sale is copied in only now; copied before preparar, it would miss the changes of the
        // case.
        d.venda = v;
        EXPECT_EQ(nomes(ImpressaoComprovantesDialog::comprovantesOferecidos(nullptr, d)), caso.esperado);
    }
    // Two card payments on a terminal: two receipts.
    VendaDto v = balcaoFinalizada();
    v.pagamento.formasPagamento = {forma(EnumFormaPagamento::cartaoCredito, true), forma(EnumFormaPagamento::cartaoDebito, true)};
    auto d = deps(v);
    auto lista = ImpressaoComprovantesDialog::comprovantesOferecidos(nullptr, d);
    // Must stop the test on a mismatch, since the next line indexes the second entry.
    ASSERT_EQ(nomes(lista), (QStringList{"Venda não fiscal", "Transação POS"}));
    lista[1]->imprimir();
    // One call to imprimir on the single entry prints once per card payment, here credit and
    // debit, hence "pos" twice.
    EXPECT_EQ(srv_->impressos, (QStringList{"pos", "pos"}));
}

// The baseline sale offers exactly one receipt, so show prints it without a choice; nothing in
// this test would tick a box or close a window.
TEST_F(ImpressaoComprovantesTest, ASingleReceiptPrintsAtOnce) {
    ImpressaoComprovantesDialog::show(nullptr, deps(balcaoFinalizada()));
    EXPECT_EQ(srv_->impressos, QStringList{"venda"});
    EXPECT_EQ(falhas_, 0);
}

TEST_F(ImpressaoComprovantesTest, ChoosingReceiptsAndAFailureWithRetry) {
    VendaDto v = balcaoFinalizada();
    v.numeroAtendimento = 7;
    v.tipoVenda = EnumTipoVenda::atendimento;
    auto d = deps(v);
    // Built directly instead of through the static show, so that the test can reach the checkboxes
    // and call imprimir itself.
    ImpressaoComprovantesDialog dialogo(d);
    dialogo.show();
    QApplication::processEvents();
    ASSERT_EQ(nomes(dialogo.comprovantes()), (QStringList{"Conferência", "Número de atendimento", "Venda não fiscal"}));
    auto *imprimir = dialogo.findChild<QAbstractButton *>(QStringLiteral("Btn Imprimir"));
    ASSERT_TRUE(imprimir);
    // Nothing is ticked when the dialog opens, so there is nothing to print yet.
    EXPECT_FALSE(imprimir->isEnabled());
    ASSERT_TRUE(dialogo.selecionarTodos());
    dialogo.selecionarTodos()->click();
    EXPECT_TRUE(imprimir->isEnabled());
    for (const auto &c : dialogo.comprovantes()) EXPECT_TRUE(c->selecionado.value());
    dialogo.marcador(QStringLiteral("Conferência"))->click();
    EXPECT_FALSE(dialogo.selecionarTodos()->isChecked());
    dialogo.marcador(QStringLiteral("Conferência"))->click();
    EXPECT_TRUE(dialogo.selecionarTodos()->isChecked());
    dialogo.marcador(QStringLiteral("Conferência"))->click();
    ui_testes::salvar(&dialogo, QStringLiteral("pdv_impressao_comprovantes"));

    // The second chosen receipt fails once: the third is not printed; the retry prints it.
    srv_->falhar[QStringLiteral("numero")] = 1;
    repetirNaFalha_ = true;
    dialogo.imprimir();
    EXPECT_EQ(falhas_, 1);
    // Chosen are "numero" and "venda". The first attempt at "numero" fails, the hook calls
    // repetir, and the expected list holds "numero" alone, without "venda".
    EXPECT_EQ(srv_->impressos, (QStringList{"numero"}));
    // Without a retry the sequence stops at the failure.
    srv_->impressos.clear();
    srv_->falhar[QStringLiteral("numero")] = 1;
    repetirNaFalha_ = false;
    dialogo.imprimir();
    // The counter is not reset between the two runs, so the second failure makes it 2.
    EXPECT_EQ(falhas_, 2);
    // With no retry, neither the failed "numero" nor the "venda" after it is printed.
    EXPECT_TRUE(srv_->impressos.isEmpty());
}

// A table's sale paid by Pix and a card terminal, with store credit and an
// instalment received: every receipt it offers ticked one after another by the
// pointer; "Selecionar todos" fills only with the last, and all are printed.
TEST_F(ImpressaoComprovantesTest, EveryReceiptTickedOneByOnePrintsThemAll) {
    VendaDto v = balcaoFinalizada();
    v.tipoVenda = EnumTipoVenda::atendimento;
    v.numeroAtendimento = 12;
    v.pagamento.formasPagamento = {forma(EnumFormaPagamento::pix), forma(EnumFormaPagamento::cartaoCredito, true)};
    v.recebimentosPagamentos = {RecebimentoPagamentoDto{}};
    auto d = deps(v);
    d.contas = {ContaPagarReceberDto{}};
    d.config.habilitadoTicket = true;
    ImpressaoComprovantesDialog dialogo(d);
    dialogo.show();
    // The boxes are clicked with the pointer, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    const QStringList oferecidos = nomes(dialogo.comprovantes());
    // The loop looks up boxes and receipts by these names and positions, so a different list ends
    // the test here.
    ASSERT_EQ(oferecidos, (QStringList{"Carnê de pagamento", "Pix", "Conferência", "Recebimento de crediário", "Número de atendimento",
                                       "Venda não fiscal", "Transação POS", "Ticket"}));
    auto *imprimir = dialogo.findChild<QAbstractButton *>(QStringLiteral("Btn Imprimir"));
    ASSERT_TRUE(imprimir);
    for (int i = 0; i < oferecidos.size(); ++i) {
        SCOPED_TRACE(oferecidos[i].toStdString());
        pela_janela::clicarNaCaixa(dialogo.marcador(oferecidos[i]));
        EXPECT_TRUE(dialogo.marcador(oferecidos[i])->isChecked());
        // Checks the whole list after each click: at i = 2, receipts 0 to 2 are selected and 3 to
        // 7 are not, so a click that touched another box would show.
        for (int j = 0; j < oferecidos.size(); ++j) EXPECT_EQ(dialogo.comprovantes()[size_t(j)]->selecionado.value(), j <= i);
        // With eight receipts this holds only at i = 7.
        EXPECT_EQ(dialogo.selecionarTodos()->isChecked(), i + 1 == oferecidos.size());
        EXPECT_TRUE(imprimir->isEnabled());
    }
    dialogo.imprimir();
    // Printing follows the order of the offered list.
    EXPECT_EQ(srv_->impressos, (QStringList{"carne", "pix", "conferencia", "recebimento", "numero", "venda", "pos", "ticket"}));
    EXPECT_EQ(falhas_, 0);
}

TEST_F(ImpressaoComprovantesTest, NothingOfferedOnlyCancelCloses) {
    VendaDto v = balcaoFinalizada();
    v.dataHoraFinalizada.reset();
    bool fechou = false;
    // Registered before show, because the dialog is answered from inside this handler.
    quandoAbrir([&](QWidget *w) {
        auto *imprimir = w->findChild<QAbstractButton *>(QStringLiteral("Btn Imprimir"));
        EXPECT_TRUE(imprimir && !imprimir->isEnabled());
        if (auto *c = w->findChild<QAbstractButton *>(QStringLiteral("btn cancelar"))) {
            fechou = true;
            c->click();
        }
    });
    ImpressaoComprovantesDialog::show(nullptr, deps(v));
    // Proves that the handler ran and found the cancel button; without it, the empty print list
    // could also mean that no dialog had opened.
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(srv_->impressos.isEmpty());
}

}  // namespace
