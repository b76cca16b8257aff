/*
 * Drives the dialogs that ask for an item's quantity, price or note, plus a clickable row widget,
 * with simulated clicks and keys, and reads the outcome from answer(), which stays invalid until a
 * confirmation succeeds. The price dialog writes on the caller's item as keys are pressed, while
 * the quantity and note dialogs hand over their content only when confirmed. Where a confirmation
 * opens a second, modal dialog, the handler for it is armed before the click. The beeper and the
 * quantity confirmation are program-wide hooks, so a test that installs one removes it at the end.
 */
#include "app/modules/pdv/components/dialogs_item/confirmar_quantidade_dialog.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/modules/pdv/components/dialogs_item/informar_preco_venda_dialog.h"
#include "app/modules/pdv/components/dialogs_item/observacao_venda_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/pdv_dialogos/dialogos_support.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace dialogos;
using namespace testing_ui;

TEST(ConfirmarQuantidadeDialog, ShowsTheQuantityAndAnswersIt) {
    ConfirmarQuantidadeDialog d(0, 1500);
    d.show();
    EXPECT_EQ(d.field()->text(), "1.500");
    // The name may sit on the inner edit or on the field around it; the edit's wins when it has
    // one.
    EXPECT_EQ(d.field()->edit()->objectName().isEmpty() ? d.field()->objectName() : d.field()->edit()->objectName(),
              "TextForm Qtd Item");
    QTest::mouseClick(botao(&d, "Btn Confirmar"), Qt::LeftButton);
    EXPECT_EQ(d.answer(), QVariant(1500.0));

    // Three decimals: the digits of an emptied field fill from the right.
    ConfirmarQuantidadeDialog tres(3, 2);
    tres.show();
    tres.field()->edit()->clear();
    // The digits shift in from the right, 0,001 then 0,012, 0,123 and 1,234, so the typed comma
    // does not set the decimal place.
    QTest::keyClicks(tres.field()->edit(), "1x2,34");  // letters never reach the field
    EXPECT_EQ(tres.field()->text(), "1,234");
    QTest::mouseClick(botao(&tres, "Btn Confirmar"), Qt::LeftButton);
    EXPECT_EQ(tres.answer(), QVariant(1.234));
}

TEST(ConfirmarQuantidadeDialog, EmptyFieldIsRequiredAndEnterOnlyBeeps) {
    int beeps = 0;
    ErrorDialog::setBeeper([&] { ++beeps; });
    ConfirmarQuantidadeDialog d(0, 1500);
    d.show();
    d.field()->edit()->clear();
    QTest::mouseClick(botao(&d, "Btn Confirmar"), Qt::LeftButton);
    EXPECT_EQ(d.field()->errorText(), "Campo obrigatório");
    EXPECT_FALSE(d.answer().isValid());
    QTest::keyClicks(d.field()->edit(), "7");
    EXPECT_TRUE(d.field()->errorText().isEmpty()) << "validated at every change after a failed confirmation";
    d.field()->edit()->setFocus();  // the operator is typing in the field
    QTest::keyClick(d.field()->edit(), Qt::Key_Return);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(d.answer().isValid()) << "Enter confirms nothing";
    // The beeper captures the local counter by reference, so it must be removed before the test
    // returns.
    ErrorDialog::setBeeper({});
}

TEST(ConfirmarQuantidadeDialog, ServesTheSharedQuantityDialog) {
    ConfirmarQuantidadeDialog::instalarNoInformarQuantidade();
    InformarQuantidadeDialog q(1, 1, 0, {});
    q.show();
    for (const char *k : {"2", "0", "0", "0"}) QTest::mouseClick(botao(&q, QString("btn teclado ") + k), Qt::LeftButton);
    // Armed before the click, because confirming opens the second dialog and waits for it to
    // close. A failed ASSERT_TRUE leaves only this lambda, not the test.
    whenModal([](QWidget *m) {
        auto *d = qobject_cast<ConfirmarQuantidadeDialog *>(m);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->field()->text(), "2.000");
        d->field()->edit()->clear();
        QTest::keyClicks(d->field()->edit(), "1200");
        QTest::mouseClick(botao(d, "Btn Confirmar"), Qt::LeftButton);
    }, &q);
    QTest::mouseClick(botao(&q, "Btn Confirmar"), Qt::LeftButton);
    EXPECT_EQ(q.answer(), QVariant(1200.0)) << "the edited, confirmed quantity";
    // The hook outlives this test; left in place, later uses of InformarQuantidadeDialog would get
    // the extra confirmation too.
    InformarQuantidadeDialog::setConfirmarQuantidade({});
}

TEST(InformarPrecoVendaDialog, KeysTypeCentsOnTheItem) {
    SemBeep semBeep;
    auto it = item("p1", "Bolo", 12.5);
    InformarPrecoVendaDialog d(*it);
    d.show();
    const Guardado pad = d.findChild<NumericKeyboardWidget *>();
    QTest::keyClick(pad, Qt::Key_5);
    EXPECT_DOUBLE_EQ(it->valorUnitario.value(), 0.05) << "the first digit replaces the previous price";
    // The digits go 5, 51, 5100, read as cents: 51,00.
    for (const char *k : {"1", "00"}) QTest::mouseClick(botao(&d, QString("btn teclado ") + k), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(it->valorUnitario.value(), 51.0);
    EXPECT_EQ(d.findChild<QLabel *>("valor produto")->text(), ext::money(51));
    EXPECT_TRUE(d.findChild<QLabel *>("item total")->text().endsWith("51,00")) << "the item line follows the price";

    // Backspace down to one digit gives zero; confirming then is refused.
    for (int i = 0; i < 4; ++i) QTest::keyClick(pad, Qt::Key_Backspace);
    // 5100 became 510, 51, 5; the fourth press leaves "0" rather than an empty text.
    EXPECT_EQ(d.textoDigitado(), "0");
    EXPECT_DOUBLE_EQ(it->valorUnitario.value(), 0);
    QString erro;
    capturarErro(erro, &d);
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(erro, "Valor unitário deve ser maior que um centavo.");
    EXPECT_FALSE(d.answer().isValid());

    // The leading 0 does not count, so this is 0,07. Key_Enter, on the numeric pad, confirms as
    // Key_Return does.
    QTest::keyClick(pad, Qt::Key_7);
    QTest::keyClick(&d, Qt::Key_Enter);
    EXPECT_EQ(d.answer(), QVariant(0.07));
}

TEST(InformarPrecoVendaDialog, TotalBelowACentAndTheMaximumAreRefused) {
    SemBeep semBeep;
    auto meio = item("p2", "Queijo", 0, 0.5, 3);
    InformarPrecoVendaDialog d(*meio);
    d.show();
    // One cent for half a unit totals 0,005, so the price is refused although it is a cent by
    // itself.
    QTest::mouseClick(botao(&d, "btn teclado 1"), Qt::LeftButton);  // 0,01 x 0,5
    QString erro;
    capturarErro(erro, &d);
    QTest::mouseClick(botao(&d, "Btn Confirmar"), Qt::LeftButton);
    EXPECT_EQ(erro, "Valor unitário deve ser maior que um centavo.");

    auto grande = item("p3", "Carro", 0);
    InformarPrecoVendaDialog g(*grande);
    g.show();
    for (int i = 0; i < 12; ++i) QTest::mouseClick(botao(&g, "btn teclado 9"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(grande->valorUnitario.value(), 9999999999.99);
    capturarErro(erro, &g);
    QTest::mouseClick(botao(&g, "btn teclado 0"), Qt::LeftButton);
    EXPECT_TRUE(erro.startsWith("O valor máximo é ")) << erro.toStdString();
    EXPECT_DOUBLE_EQ(grande->valorUnitario.value(), 9999999999.99) << "the refused key leaves the price";
    EXPECT_EQ(g.textoDigitado(), "999999999999");
}

TEST(ObservacaoVendaDialog, ConfirmHandsTheTextAndCancelKeepsTheOld) {
    QStringList salvos;
    ObservacaoVendaDialog vazio("Observação do item", std::nullopt, [&](const QString &t) { salvos << t; });
    vazio.show();
    EXPECT_EQ(vazio.windowTitle(), "Observação do item");
    EXPECT_TRUE(vazio.field()->toPlainText().isEmpty());
    QTest::mouseClick(botao(&vazio, "Btn confirmar"), Qt::LeftButton);
    // An empty note is not refused: the callback gets it, and QString() compares equal to any
    // empty text.
    EXPECT_EQ(salvos, QStringList{QString()});
    EXPECT_EQ(vazio.answer(), QVariant(true));

    ObservacaoVendaDialog d("Observação da venda", QString("sem cebola"), [&](const QString &t) { salvos << t; });
    d.show();
    EXPECT_EQ(d.field()->objectName(), "TextForm observação");
    EXPECT_EQ(d.field()->toPlainText(), "sem cebola");
    // The caret starts after the existing text, so the two spaces land at its end and are not
    // trimmed.
    QTest::keyClicks(d.field(), "  ");
    QTest::keyClick(d.field(), Qt::Key_Return);  // the field's submit
    EXPECT_EQ(salvos.last(), "sem cebola  ") << "handed as typed";

    ObservacaoVendaDialog c("Observação do item", QString("antiga"), [&](const QString &t) { salvos << t; });
    c.show();
    QTest::keyClicks(c.field(), "x");
    QTest::mouseClick(botao(&c, "btn cancelar"), Qt::LeftButton);
    // Two is the count of the confirmations above, one in each earlier dialog, as the three share
    // salvos.
    EXPECT_EQ(salvos.size(), 2) << "cancelling never calls aoSalvar";
}

// A row left with the keyboard (its window got it back with the row as its
// focus) and another row clicked: each click is answered and the keyboard
// stays with the first row, the rows never hand it to each other again.
TEST(LinhaClicavel, AClickOnARowWhileAnotherHoldsTheKeyboardEndsThere) {
    QWidget janela;
    auto *col = new QVBoxLayout(&janela);
    QStringList tocadas;
    // The rows have no parent yet; adding them to the layout gives them to janela, which deletes
    // them.
    auto *a = new dialogo_pecas::LinhaClicavel([&] { tocadas << QStringLiteral("a"); });
    auto *b = new dialogo_pecas::LinhaClicavel([&] { tocadas << QStringLiteral("b"); });
    for (QWidget *w : {a, b}) {
        w->setMinimumSize(200, 40);
        col->addWidget(w);
    }
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // This means something only once the window is active, since focusWidget() is null for an
    // inactive application anyway. It is the starting point the first click needs: with no earlier
    // holder, row a keeps the keyboard.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::mouseClick(a, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), a) << "no one had the keyboard to hand it back to";
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(tocadas, (QStringList{"a", "b", "a", "b"}));
    EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST(DialogosItem, Screenshots) {
    auto it = item("p1", "Bolo de cenoura", 0, 2);
    InformarPrecoVendaDialog preco(*it);
    // Digits 1, 2 and 5 make 1,25 for each of the two units, a total of 2,50.
    QTest::mouseClick(botao(&preco, "btn teclado 1"), Qt::LeftButton);
    QTest::mouseClick(botao(&preco, "btn teclado 2"), Qt::LeftButton);
    QTest::mouseClick(botao(&preco, "btn teclado 5"), Qt::LeftButton);
    EXPECT_EQ(conferirPngModal(&preco, "preco_venda_dialog.png", {"Valor do produto", "CONFIRMAR"}), QStringList());
    ConfirmarQuantidadeDialog qtd(0, 1500);
    EXPECT_EQ(conferirPngModal(&qtd, "confirmar_quantidade_dialog.png", {"Confirme a quantidade do item"}), QStringList());
    ObservacaoVendaDialog obs("Observação do item", QString("Sem cebola"), [](const QString &) {});
    EXPECT_EQ(conferirPngModal(&obs, "observacao_dialog.png", {"Observação do item", "CONFIRMAR"}), QStringList());
}
