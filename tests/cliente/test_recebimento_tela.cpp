/*
 * Drives the instalment receipt page with real clicks against stored receivables and a fake till.
 * Each test builds a controller, shows the page, waits for the rows to load, then changes the
 * selection and confirms. The controller and the test share one till object, so a test can close
 * or open it while the page is up. Confirming a selection consults the till, and a refusal appears
 * as a modal dialog that the test has to dismiss.
 */
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/pages/recebimento_pagamento_page.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/widgets/recebimento_pagamento_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "tests/cliente/telas_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace telas;

// A till that is open or closed as the test says.
struct CaixaFalso : IFechamentoCaixaService {
    bool aberto = true;
    // Counts validation calls only; temCaixaAberto leaves it alone.
    int consultas = 0;
    std::optional<FechamentoCaixaDto> getCurrent(const std::optional<QString> &) const override { return std::nullopt; }
    std::optional<FechamentoCaixaDto> getPrevious(const QString &, const std::optional<QString> &) const override { return std::nullopt; }
    std::optional<FechamentoCaixaDto> getNext(const QString &, const std::optional<QString> &) const override { return std::nullopt; }
    bool getPostDated(const std::optional<QString> &) const override { return false; }
    // Opening or closing the till has no part in these tests, so an attempt throws instead of
    // passing unnoticed.
    FechamentoCaixaDto abrirCaixa(const std::optional<QString> &, double, const QDateTime &) override { throw AppException("não"); }
    FechamentoCaixaDto fecharCaixa(const std::optional<QString> &) override { throw AppException("não"); }
    bool temCaixaAberto(const std::optional<QString> &) const override { return aberto; }
    void validarCaixaAberto() const override {
        // The interface makes this method const, hence the cast; it is valid because the fixture
        // creates the object as non-const.
        ++const_cast<CaixaFalso *>(this)->consultas;
        if (!aberto) throw AppException(QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    }
    void compartilharFechamento(const DadosEmpresaDto &, const FechamentoCaixaDto &, const std::optional<QString> &) override {}
};

class TelaRecebimentos : public CadastrosFixture {
public:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // Silences the error dialog, which one of the tests brings up.
        ErrorDialog::setBeeper([] {});
        ClienteRepositoryLocal().save(maria_);
        // v0 owes the instalments; v1 is the sale in progress that receives them.
        inserirVenda(QStringLiteral("v0"));
        inserirVenda(QStringLiteral("v1"));
        for (int k = 1; k <= 5; ++k) contas_.push_back(conta(k));
    }

    ContaPagarReceberDto conta(int k) {
        ContaPagarReceberDto c;
        c.tipoConta = EnumTipoConta::crediario;
        c.positivaNegativa = true;
        c.idCliente = maria_.fields.id;
        c.idVenda = QStringLiteral("v0");
        c.valor = 100;
        // Relative to today, so exactly one instalment is overdue whenever the test runs: the
        // first by 30 days, the others due in 20, 30, 40 and 50 days.
        c.vencimento = QDateTime(QDate::currentDate().addDays(k == 1 ? -30 : 10 * k), QTime(0, 0));
        c.documento = QStringLiteral("001.3-%1/5").arg(k);
        ContaPagarReceberRepositoryLocal().save(c);
        return c;
    }

    // The open sale, holding receipts of the first two instalments.
    VendaDto vendaComRecebimentos(std::optional<QString> idCliente) {
        BaseDtoFields b;
        b.id = QStringLiteral("v1");
        VendaDto v(b, {}, 1);
        VendaClienteDto cli;
        cli.idCliente = idCliente;
        cli.nomeCliente = QStringLiteral("Maria");
        v.cliente = cli;
        for (int i = 0; i < 2; ++i) {
            // These receipts live only in the sale object. Nothing is saved, so all five
            // receivables are still open in the database and the page lists them all.
            auto s = RecebimentoPagamentoStoreFactory::novo(contas_[size_t(i)], TermosCrediarioDto{});
            s->idVenda = QStringLiteral("v1");
            v.recebimentosPagamentos.push_back(s->toDto());
        }
        return v;
    }

    // The sale lookup finds nothing, so no instalment is turned down for its sale's state. The
    // terms are no grace days, simple interest at 3% and a 2% fine.
    std::shared_ptr<RecebimentoPagamentoController> controlador() {
        return std::make_shared<RecebimentoPagamentoController>(
            std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                       [](const QStringList &) { return std::vector<VendaDto>{}; }),
            [] { return TermosCrediarioDto{0, EnumTipoJuros::simples, 3, 2}; }, caixa_);
    }

    ClienteDto maria_ = cliente(QStringLiteral("Maria"));
    std::vector<ContaPagarReceberDto> contas_;
    std::shared_ptr<CaixaFalso> caixa_ = std::make_shared<CaixaFalso>();
};

TEST_F(TelaRecebimentos, SaleReceiptsComeChosenAndConfirmWaitsForAChange) {
    auto c = controlador();
    RecebimentoPagamentoPage page(c, vendaComRecebimentos(maria_.fields.id));
    page.resize(900, 600);
    page.show();
    // Rows arrive after the page is shown. The assertion stops the test here if they don't, before
    // they are indexed.
    ASSERT_TRUE(waitFor([&] { return page.linhas().size() == 5; }));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(page.linhas()[i]->isChecked(), i < 2) << i;
    // Two of five are chosen, so the select-all box stays off.
    EXPECT_FALSE(page.selecionarTodos()->isChecked());
    EXPECT_FALSE(page.confirmarButton()->isEnabled());
    EXPECT_EQ(page.findChildren<QLabel *>("vencido").size(), 1);

    QTest::mouseClick(page.linhas()[2], Qt::LeftButton);
    EXPECT_TRUE(page.confirmarButton()->isEnabled());
    // Three instalments of 100: the subtotal adds no late charge for the overdue first one.
    EXPECT_EQ(page.findChild<QLabel *>("subtotal")->text(), ext::money(300));
    screenshot(&page, QStringLiteral("recebimentos"));
    // The button compares the selection with the initial one, so undoing a change disables it
    // again.
    QTest::mouseClick(page.linhas()[2], Qt::LeftButton);
    EXPECT_FALSE(page.confirmarButton()->isEnabled()) << "back to the initial choice";
    EXPECT_TRUE(page.voltar()) << "no change: leaves without asking";

    page.selecionarTodos()->click();
    for (auto *l : page.linhas()) EXPECT_TRUE(l->isChecked());
    // The second click also clears the two receipts the sale came with.
    page.selecionarTodos()->click();
    for (auto *l : page.linhas()) EXPECT_FALSE(l->isChecked());
    // Nothing chosen: an empty answer, without asking the till.
    caixa_->aberto = false;
    ASSERT_TRUE(page.confirmar());
    EXPECT_TRUE(page.resultado().isEmpty());
    // Validation would have thrown with the till closed, so zero calls confirms that it was
    // skipped.
    EXPECT_EQ(caixa_->consultas, 0);
}

TEST_F(TelaRecebimentos, AClosedTillRefusesAndKeepsTheSelection) {
    auto c = controlador();
    RecebimentoPagamentoPage page(c, vendaComRecebimentos(maria_.fields.id));
    page.resize(900, 600);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.linhas().size() == 5; }));
    QTest::mouseClick(page.linhas()[4], Qt::LeftButton);
    caixa_->aberto = false;
    QString mensagem;
    // Set up before confirmar(), which doesn't return until the modal dialog is closed. The text
    // is copied out first, while the dialog still exists.
    whenModal([&](QWidget *d) {
        if (auto *l = d->findChild<QLabel *>("error message")) mensagem = l->text();
        QTest::mouseClick(d->findChild<QPushButton *>("BtnOkErrorDialog"), Qt::LeftButton);
    });
    EXPECT_FALSE(page.confirmar());
    EXPECT_EQ(mensagem, QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    // The choice survives the refusal, so confirming again after the till opens needs no new
    // clicks.
    EXPECT_TRUE(page.linhas()[4]->isChecked());

    caixa_->aberto = true;
    ASSERT_TRUE(page.confirmar());
    // The sale's two receipts plus the fifth instalment, which comes last.
    ASSERT_EQ(page.resultado().size(), 3);
    EXPECT_EQ(page.resultado()[2]->contaPagarReceber->documento, QStringLiteral("001.3-5/5"));
}

TEST_F(TelaRecebimentos, ACustomerTypedInAtTheCounterIsOfferedNoInstalments) {
    auto c = controlador();
    BaseDtoFields b;
    b.id = QStringLiteral("v1");
    VendaDto avulsa(b, {}, 1);
    VendaClienteDto cli;
    // A name without a customer id, so there is no one to look up receivables for, even though
    // Maria's five are in the database.
    cli.nomeCliente = QStringLiteral("Cliente do balcão");
    avulsa.cliente = cli;
    RecebimentoPagamentoPage page(c, avulsa);
    page.resize(600, 800);
    page.show();
    // Waits for the empty notice, since there are no rows whose arrival could signal that loading
    // is over.
    ASSERT_TRUE(waitFor([&] { return page.vazio()->isVisible(); }));
    EXPECT_TRUE(c->recebimentosPagamentos.isEmpty());
    EXPECT_FALSE(page.confirmarButton()->isEnabled());
    EXPECT_FALSE(page.selecionarTodos()->isChecked());
    screenshot(&page, QStringLiteral("recebimentos_vazio"));

    // Without a sale at all, the same.
    auto semVenda = controlador();
    semVenda->load();
    EXPECT_TRUE(semVenda->recebimentosPagamentos.isEmpty());
}

}  // namespace
