/*
 * Drives the instalment dialog and the payment page with simulated keys and clicks, checking the
 * visible state and the result handed back. Steps that open a modal dialog register a handler
 * first, since the triggering call doesn't return until that dialog is closed. Some tests also
 * save screenshots along the way. The instalment dialog has two pages, kinds on 0 and the count on
 * 1, and several checks depend on which one is showing.
 */
#include "app/modules/pdv/submodules/venda/submodules/pagamento_integrado/dialogs/parcelamento_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {

// Runs acao and returns the text of the error dialog it opens, closing it with its OK button. The
// handler must be registered before acao, which is held up while the dialog is open. If no message
// label is found, the result is an empty string.
QString erroMostrado(QWidget *sobre, const std::function<void()> &acao) {
    QString erro;
    whenModal([&](QWidget *e) {
        if (auto *l = e->findChild<QLabel *>("error message")) erro = l->text();
        QTest::mouseClick(e->findChild<QPushButton *>("BtnOkErrorDialog"), Qt::LeftButton);
    }, sobre);
    acao();
    return erro;
}

// Writes a PNG below the current working directory. mkpath succeeds if the folder already exists,
// and the result of save isn't checked, so a missing picture doesn't fail a test.
void salvarTela(QWidget *w, const QString &nome) {
    QDir().mkpath(QStringLiteral("screenshots"));
    w->grab().save(QStringLiteral("screenshots/") + nome + QStringLiteral(".png"));
}

// Replaces the error dialog's beep with a function that does nothing. The setting is static, so
// TearDown resets it to keep it from reaching other suites.
class Telas : public ::testing::Test {
    void SetUp() override { ErrorDialog::setBeeper([] {}); }
    void TearDown() override { ErrorDialog::setBeeper({}); }
};

}  // namespace

// Kinds can be picked with number keys. Key 1 completes the dialog at once with one instalment,
// without passing through the count page.
TEST_F(Telas, InstalmentKindsByKeys) {
    ParcelamentoDialog d(2, 3);
    d.show();
    salvarTela(&d, QStringLiteral("parcelamento_tipos"));
    EXPECT_EQ(d.findChild<QLabel *>("subtitulo")->text(), QStringLiteral("Forma de pagamento 2/3"));
    EXPECT_FALSE(d.findChild<QPushButton *>("confirmar")->isEnabled());
    QTest::keyClick(&d, Qt::Key_1);
    EXPECT_EQ(d.resultado(), (ParcelamentoDialog::Resultado{1, EnumTipoParcelamentoPos::aVista}));

    ParcelamentoDialog semTipo(1, 1);
    semTipo.show();
    // Return skips the disabled button and still reaches the check, which reports the missing kind
    // and leaves the dialog open.
    EXPECT_EQ(erroMostrado(&semTipo, [&] { QTest::keyClick(&semTipo, Qt::Key_Return); }),
              QStringLiteral("Selecione um tipo de parcelamento."));
    EXPECT_TRUE(semTipo.isVisible());
    QTest::mouseClick(semTipo.findChild<QPushButton *>("voltar cancelar"), Qt::LeftButton);
    // Cancelling leaves no result at all, so callers can tell it from a choice.
    EXPECT_FALSE(semTipo.resultado());
}

// Follows the count through the on-screen keypad, the delete button and the plus and minus keys,
// with its limits of 2 and 99 tested from both sides.
TEST_F(Telas, InstalmentCountOnTheKeypadAndItsBounds) {
    ParcelamentoDialog d(1, 1);
    d.show();
    QTest::keyClick(&d, Qt::Key_2);
    ASSERT_EQ(d.pagina(), 1);
    EXPECT_EQ(d.tipo(), EnumTipoParcelamentoPos::parceladoLojista);
    // The count page starts at the minimum, which is why the minus button is disabled.
    EXPECT_EQ(d.numeroParcelas(), 2);
    EXPECT_FALSE(d.findChild<QToolButton *>("menos")->isEnabled());
    auto tecla = [&](const char *nome) { QTest::mouseClick(d.findChild<QPushButton *>(nome), Qt::LeftButton); };
    // The first digit replaces the initial 2 and the next one is appended: 2, then 1, then 12, not
    // 212.
    tecla("btn teclado 1");
    tecla("btn teclado 2");
    EXPECT_EQ(d.numeroParcelas(), 12);
    salvarTela(&d, QStringLiteral("parcelamento_numero"));
    // The delete button is looked up by its label, so changing that symbol breaks this search.
    // Deleting takes 12 to 1 and then to 0.
    QPushButton *apagar = nullptr;
    for (auto *b : d.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("⌫")) apagar = b;
    ASSERT_TRUE(apagar);
    QTest::mouseClick(apagar, Qt::LeftButton);
    EXPECT_EQ(d.numeroParcelas(), 1);
    QTest::mouseClick(apagar, Qt::LeftButton);
    EXPECT_EQ(d.numeroParcelas(), 0);
    // The count may fall below the minimum while typing; the limit is enforced on confirmation.
    EXPECT_EQ(erroMostrado(&d, [&] { QTest::mouseClick(d.findChild<QPushButton *>("confirmar"), Qt::LeftButton); }),
              QStringLiteral("Número mínimo de parcelas deve ser 2."));

    ParcelamentoDialog mais(1, 1);
    mais.show();
    QTest::keyClick(&mais, Qt::Key_3);
    // 97 steps from the initial 2 reach 99, where the plus button is disabled. The key still
    // counts on to 100, and confirming then reports the maximum.
    for (int i = 0; i < 97; ++i) QTest::keyClick(&mais, Qt::Key_Plus);
    EXPECT_EQ(mais.numeroParcelas(), 99);
    EXPECT_FALSE(mais.findChild<QToolButton *>("mais")->isEnabled());
    QTest::keyClick(&mais, Qt::Key_Plus);
    EXPECT_EQ(mais.numeroParcelas(), 100);
    EXPECT_EQ(erroMostrado(&mais, [&] { QTest::mouseClick(mais.findChild<QPushButton *>("confirmar"), Qt::LeftButton); }),
              QStringLiteral("Número máximo de parcelas deve ser 99."));
    // The refused dialog stays usable: one step back to 99 and Return gives a valid result.
    QTest::keyClick(&mais, Qt::Key_Minus);
    QTest::keyClick(&mais, Qt::Key_Return);
    EXPECT_EQ(mais.resultado(), (ParcelamentoDialog::Resultado{99, EnumTipoParcelamentoPos::parceladoEmissor}));

    ParcelamentoDialog volta(1, 1);
    volta.show();
    QTest::keyClick(&volta, Qt::Key_3);
    // On the count page this button goes back to the kinds. There it carries the cancel label
    // again.
    QTest::mouseClick(volta.findChild<QPushButton *>("voltar cancelar"), Qt::LeftButton);
    EXPECT_EQ(volta.pagina(), 0);
    EXPECT_EQ(volta.findChild<QPushButton *>("voltar cancelar")->text(), QStringLiteral("CANCELAR"));
}

// The parent's size picks the layout when the dialog is built: at 440 by 700 it covers the parent,
// at 800 by 600 it is an ordinary window without the close button.
TEST_F(Telas, InstalmentDialogFillsASmallWindowAndBackStepsToTheKinds) {
    QWidget janela;
    janela.resize(440, 700);
    janela.show();
    ParcelamentoDialog d(1, 2, &janela);
    ASSERT_TRUE(d.telaCheia());
    d.show();
    EXPECT_EQ(d.size(), janela.size());
    salvarTela(&d, QStringLiteral("parcelamento_tela_cheia"));
    auto *fechar = d.findChild<QToolButton *>("fechar");
    ASSERT_TRUE(fechar);
    EXPECT_EQ(fechar->toolTip(), QStringLiteral("Fechar"));
    QTest::keyClick(&d, Qt::Key_2);  // typed keys belong to the windowed layout only
    EXPECT_EQ(d.pagina(), 0);
    QTest::mouseClick(d.findChild<QPushButton *>("tipo 3"), Qt::LeftButton);
    ASSERT_EQ(d.pagina(), 1);
    // In the full-screen layout reject acts as a back step: from page 1 to page 0, then nothing.
    // The close button is what ends the dialog.
    d.reject();
    EXPECT_EQ(d.pagina(), 0);
    d.reject();
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(fechar, Qt::LeftButton);
    EXPECT_FALSE(d.resultado());
    EXPECT_FALSE(d.isVisible());

    janela.resize(800, 600);
    ParcelamentoDialog janelado(1, 2, &janela);
    EXPECT_FALSE(janelado.telaCheia());
    EXPECT_FALSE(janelado.findChild<QToolButton *>("fechar"));
}

#include "app/modules/pdv/submodules/venda/submodules/transacao/pages/transacao_page.h"
#include "app/shared/extensions/number_extensions.h"

// With no terminal, inicializaPOS returns null and the page closes with true without recording a
// transaction. The second half uses a payment kind that is refused, and cancelling the retry
// dialog closes with false.
TEST_F(Telas, WithoutABuiltInTerminalThePaymentPageClosesWithTrue) {
    EXPECT_EQ(IPOS::inicializaPOS(QStringLiteral("serial")), nullptr);
    auto forma = std::make_shared<VendaFormaPagamentoStore>();
    forma->formaPagamento = EnumFormaPagamento::cartaoCredito;
    forma->valor = 30;
    std::vector<bool> tela;
    // Being optional separates "not closed yet" from "closed with false", which waitFor relies on.
    std::optional<QVariant> fechou;
    {
        auto controller = std::make_shared<TransacaoController>(IPOS::inicializaPOS(QString()));
        TransacaoPage page(controller, forma, QStringLiteral("Forma de pagamento 1/1"), [&](bool on) { tela.push_back(on); },
                           [&](const QVariant &v) { fechou = v; });
        page.resize(500, 400);
        page.show();
        ASSERT_TRUE(waitFor([&] { return fechou.has_value(); }));
        EXPECT_EQ(*fechou, QVariant(true));
        EXPECT_FALSE(forma->transacao.value());
        // The pulsing card shows while the payment is not handed to another app.
        const Guardado cartao = page.findChild<QWidget *>("cartao pulsante");
        ASSERT_TRUE(cartao);
        controller->deeplink = false;
        EXPECT_TRUE(cartao->isVisible());
        salvarTela(&page, QStringLiteral("transacao"));
        controller->deeplink = true;
        EXPECT_FALSE(cartao->isVisible());
        EXPECT_EQ(page.findChild<QLabel *>("valor")->text(), money(30));
        EXPECT_EQ(page.findChild<QLabel *>("tipo")->text(), QStringLiteral("Cartão de crédito"));
        EXPECT_EQ(page.findChild<QLabel *>("texto")->text(), QStringLiteral("Forma de pagamento 1/1"));
        // Abort asked: without a terminal it cannot be aborted, the page stays.
        QString aviso;
        // Two dialogs follow each other: the abort question and then the notice. The second
        // handler is registered inside the first, so it waits for the notice and not for the
        // question.
        whenModal([&](QWidget *c) {
            for (auto *b : c->findChildren<QPushButton *>())
                if (b->text().compare(QStringLiteral("ABORTAR"), Qt::CaseInsensitive) == 0) QTest::mouseClick(b, Qt::LeftButton);
            whenModal([&](QWidget *info) {
                for (auto *l : info->findChildren<QLabel *>())
                    if (l->text().startsWith(QStringLiteral("Não foi possível abortar"))) aviso = l->text();
                QTest::keyClick(info, Qt::Key_Return);
            }, c);
        });
        page.voltar();
        EXPECT_EQ(aviso, QStringLiteral("Não foi possível abortar o pagamento. Aguarde..."));
    }
    // Checked after the block has destroyed the page, so the complete sequence is in: switched on
    // once, then off.
    EXPECT_EQ(tela, (std::vector<bool>{true, false}));

    // A kind no terminal takes goes to the retry dialog; "Cancelar" closes with false.
    forma->formaPagamento = EnumFormaPagamento::dinheiro;
    // Still holds true from the first page; without the reset the next waitFor would succeed at
    // once.
    fechou.reset();
    QString erro;
    whenModal([&](QWidget *d) {
        erro = d->findChild<QLabel *>("erro")->text();
        EXPECT_TRUE(d->findChild<QWidget *>("icone erro"));
        QTest::mouseClick(d->findChild<QPushButton *>("Btn Cancelar"), Qt::LeftButton);
    });
    TransacaoPage falha(std::make_shared<TransacaoController>(nullptr), forma, QString(), {}, [&](const QVariant &v) { fechou = v; });
    falha.show();
    ASSERT_TRUE(waitFor([&] { return fechou.has_value(); }));
    EXPECT_EQ(*fechou, QVariant(false));
    EXPECT_EQ(erro, QStringLiteral("Forma de pagamento inválida."));
    // The text shown loses a leading "Exception: " and ends with one full stop, which is added
    // when missing and not doubled when present.
    EXPECT_EQ(TentarPagamentoNovamenteDialog::texto(QStringLiteral("Exception: sem rede")), QStringLiteral("sem rede."));
    EXPECT_EQ(TentarPagamentoNovamenteDialog::texto(QStringLiteral("Falhou.")), QStringLiteral("Falhou."));
}
