/*
 * Checks a discount record on its own, then the dialog that edits it by keypad. The record's
 * setters keep the reais and the percentage in step, and its validation throws the message the
 * operator sees. The dialog works on the caller's record by reference: each accepted digit
 * rewrites the record at once, read as hundredths of the chosen kind, and confirming validates it
 * before answering true. So the tests look at the record between keys, and at the answer only
 * after a confirmation or a cancel.
 */
#include "app/modules/pdv/components/desconto/desconto_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/pdv_dialogos/dialogos_support.h"

#include <QRadioButton>

using namespace dialogos;

namespace {

// Digits go through the on-screen buttons one by one, so each has its own effect on the record
// before the next arrives. They fill from the right: "1250" is 12,50.
void teclas(DescontoDialog &d, const QString &digitos) {
    for (QChar c : digitos) QTest::mouseClick(botao(&d, QStringLiteral("btn teclado ") + c), Qt::LeftButton);
}

QString valor(DescontoDialog &d, const char *tecla) {
    return d.findChild<QLabel *>(QStringLiteral("valor ") + QLatin1String(tecla))->text();
}

}  // namespace

TEST(DescontoDto, SettersKeepReaisAndPercentConsistent) {
    DescontoDto d{33.33};
    d.setDescontoPercentual(10);
    EXPECT_DOUBLE_EQ(d.descontoReais, 3.33) << "3,333 rounded to the cent";
    d.setDescontoReais(25);
    // 25 / 33.33 is 75.00750075 %; the exact 75.0075 shows the percentage is rounded as well, but
    // finer than to two decimals, which would give 75.01.
    EXPECT_DOUBLE_EQ(d.descontoPercentual, 75.0075);
    DescontoDto v{100};
    v.setValorTotalLiquido(0.08);
    EXPECT_DOUBLE_EQ(v.descontoReais, 99.92);
    EXPECT_DOUBLE_EQ(v.descontoPercentual, 99.92);
    EXPECT_NEAR(v.valorTotalLiquido(), 0.08, 1e-9);

    QList<TipoDesconto> avisos;
    // The callback runs only when the kind changes. A new record starts in percent, so of the two
    // calls below only the second leaves a notice.
    v.aoAlterarTipoDesconto = [&](TipoDesconto t) { avisos << t; };
    v.setTipoDesconto(TipoDesconto::DescontoPercentual);  // already the kind
    v.setTipoDesconto(TipoDesconto::DescontoReais);
    EXPECT_EQ(avisos, QList<TipoDesconto>{TipoDesconto::DescontoReais});
    EXPECT_EQ(toString(TipoDesconto::ValorTotal), "TipoDesconto.ValorTotal");
}

TEST(DescontoDto, ValidarInOrder) {
    struct Caso {
        double base, reais, percentual;
        const char *mensagem;  // nullptr: passes
    };
    const Caso casos[] = {
        {100, 100, 99, "Desconto em reais deve ser maior ou igual a zero e menor que R$ 100,00."},
        {100, -1, 0, "Desconto em reais deve ser maior ou igual a zero e menor que R$ 100,00."},
        {100, 10, 100, "Desconto percentual deve ser maior ou igual a zero e menor que cem."},
        {0, 5, 100, "Desconto percentual deve ser maior ou igual a zero e menor que cem."},  // reais rule skipped at base 0
        {10, 0, 0.01, "Desconto em reais deve ser maior ou igual a um centavo."},
        {100, 0, 0, nullptr},
        {100, 99.99, 99.99, nullptr},
    };
    for (const auto &c : casos) {
        // The record stores the three values as given, so a row can pair amounts the setters would
        // never leave together, such as 10 reais of 100 with 100 %. The 0.01 % row stands for a
        // discount of 0.001 on a base of 10, which rounds to no reais at all.
        const DescontoDto d{c.base, c.reais, c.percentual};
        if (!c.mensagem) {
            EXPECT_NO_THROW(d.validar()) << c.base << " " << c.reais;
            continue;
        }
        try {
            d.validar();
            ADD_FAILURE() << "passed: " << c.mensagem;
        } catch (const AppException &e) {
            // Money is written with a no-break space after R$, turned into a plain one to match
            // the table's literals.
            EXPECT_EQ(QString(e.message()).replace(QChar(0xA0), ' ').toStdString(), c.mensagem);
        }
    }
}

// Base 100: P 1000 -> 10 %, R 2500 -> 25,00, V 8000 -> 20 %.
TEST(DescontoDialog, KeysOnBase100ByEachKind) {
    struct Caso {
        Qt::Key tipo;
        const char *digitos;
        double reais, percentual;
        // Only printed when the check fails; the comparison itself uses ext::money(100 - reais).
        const char *subtotal;
    };
    const Caso casos[] = {{Qt::Key_P, "1000", 10, 10, "R$ 90,00"},
                          {Qt::Key_R, "2500", 25, 25, "R$ 75,00"},
                          {Qt::Key_V, "8000", 20, 20, "R$ 80,00"}};
    for (const auto &c : casos) {
        DescontoDto dto{100, 0, 0};
        DescontoDialog d(dto);
        d.show();
        QTest::keyClick(&d, c.tipo);
        teclas(d, QString::fromLatin1(c.digitos));
        EXPECT_DOUBLE_EQ(dto.descontoReais, c.reais) << c.digitos;
        EXPECT_DOUBLE_EQ(dto.descontoPercentual, c.percentual) << c.digitos;
        EXPECT_EQ(valor(d, "V"), ext::money(100 - c.reais)) << c.subtotal;
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.answer(), QVariant(true)) << c.digitos;
    }

    // After the first key of a subtotal the base is almost all discount.
    DescontoDto dto{100, 0, 0};
    DescontoDialog d(dto);
    d.show();
    QTest::keyClick(&d, Qt::Key_V);
    teclas(d, "8");
    EXPECT_NEAR(dto.valorTotalLiquido(), 0.08, 1e-9);
    EXPECT_DOUBLE_EQ(dto.descontoReais, 99.92);
}

TEST(DescontoDialog, ChangingKindKeepsValuesAndRestartsDigits) {
    DescontoDto dto{100, 0, 0};
    DescontoDialog d(dto);
    d.show();
    teclas(d, "1000");
    EXPECT_EQ(valor(d, "P"), "10,00 %");
    QTest::keyClick(&d, Qt::Key_R);
    EXPECT_DOUBLE_EQ(dto.descontoReais, 10) << "a change of kind keeps the values";
    EXPECT_TRUE(d.textoDigitado().isEmpty());
    EXPECT_TRUE(d.findChildren<QRadioButton *>()[1]->isChecked());
    // Had the old digits stayed, this key would make 10005, or 100,05; a restart makes it 0,05.
    teclas(d, "5");
    EXPECT_DOUBLE_EQ(dto.descontoReais, 0.05);
    EXPECT_DOUBLE_EQ(dto.descontoPercentual, 0.05);

    // Backspace with no digits left sets the current kind's value to 0.
    QTest::keyClick(d.findChild<NumericKeyboardWidget *>(), Qt::Key_Backspace);
    EXPECT_TRUE(d.textoDigitado().isEmpty());
    QTest::keyClick(d.findChild<NumericKeyboardWidget *>(), Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(dto.descontoReais, 0);
    EXPECT_DOUBLE_EQ(dto.descontoPercentual, 0);

    // Clicking an option row chooses it, as its key does.
    QTest::mouseClick(d.findChild<QWidget *>("opcao V"), Qt::LeftButton);
    EXPECT_EQ(dto.tipoDesconto, TipoDesconto::ValorTotal);
}

TEST(DescontoDialog, RefusalsKeepTheDialogOpenAndCancelAnswersNothing) {
    SemBeep semBeep;
    DescontoDto dto{100, 0, 0};
    DescontoDialog d(dto);
    d.show();
    QTest::keyClick(&d, Qt::Key_R);
    // 100,00 equals the base, and the limit is strict.
    teclas(d, "10000");
    QString erro;
    capturarErro(erro, &d);
    QTest::mouseClick(botao(&d, "Btn Confirmar"), Qt::LeftButton);
    EXPECT_EQ(erro.replace(QChar(0xA0), ' '), "Desconto em reais deve ser maior ou igual a zero e menor que R$ 100,00.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.answer().isValid());
    EXPECT_FALSE(d.busy());

    DescontoDto dez{10, 0, 0};
    DescontoDialog pequeno(dez);
    pequeno.show();
    teclas(pequeno, "1");  // 0,01 %
    capturarErro(erro, &pequeno);
    QTest::keyClick(&pequeno, Qt::Key_Return);
    EXPECT_EQ(erro, "Desconto em reais deve ser maior ou igual a um centavo.");

    // The caller cancels: no answer, the callback the dialog installed is gone.
    DescontoDto antigo{100, 5, 5};
    {
        DescontoDialog c(antigo);
        c.show();
        QTest::mouseClick(botao(&c, "btn cancelar"), Qt::LeftButton);
        EXPECT_FALSE(c.answer().isValid());
    }
    // The dialog is already destroyed here while the record lives on, so a callback left behind
    // would call into a dead object.
    EXPECT_FALSE(antigo.aoAlterarTipoDesconto);
}

TEST(DescontoDialog, ZeroBaseRefusesReaisKeys) {
    SemBeep semBeep;
    DescontoDto dto{0, 0, 0};
    DescontoDialog d(dto);
    d.show();
    QTest::keyClick(&d, Qt::Key_R);
    QString erro;
    capturarErro(erro, &d);
    // The refusal comes at the key, not at the confirmation: no percentage can be worked out over
    // a base of zero, so the digit is dropped and the record stays at 0.
    teclas(d, "5");
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_DOUBLE_EQ(dto.descontoReais, 0);
    EXPECT_TRUE(d.textoDigitado().isEmpty());
}

TEST(DescontoDialog, Screenshot) {
    DescontoDto dto{125.5, 0, 0};
    DescontoDialog d(dto);
    d.show();
    teclas(d, "1250");
    EXPECT_EQ(conferirPngModal(&d, "desconto_dialog.png", {"CONFIRMAR"}), QStringList());
}
