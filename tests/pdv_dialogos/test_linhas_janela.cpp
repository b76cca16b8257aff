// Dialogs with clickable rows on a desktop (X server and window manager),
// driven by clicks and keys through their window: a click on a row chooses it
// and leaves the keyboard with the keypad or the field that had it.
#include "app/modules/pdv/components/complementos/adicionar_complemento_item_dialog.h"
#include "app/modules/pdv/components/desconto/desconto_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/pdv_dialogos/dialogos_support.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>

using namespace dialogos;

namespace {

// The program's window the dialogs open over, with the keyboard.
class LinhasNaJanela : public ::testing::Test {
protected:
    void SetUp() override {
        janela_.setGeometry(100, 60, 900, 640);
        janela_.show();
        janela_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela_, 5000));
    }
    // Shown, active and with the keyboard on `foco`, once the window manager
    // has handed the keyboard back from the dialog before.
    void abrir(DefaultDialog &d, Guardado<QWidget> foco) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela_, 5000));
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return foco->hasFocus(); }, 5000));
    }
    QWidget janela_;
};

QString valor(DescontoDialog &d, const char *tecla) {
    return d.findChild<QLabel *>(QStringLiteral("valor ") + QLatin1String(tecla))->text();
}

// Each row, clicked on its text or on its round box, then 345 typed on the
// keyboard and CONFIRMAR clicked, over a base of 100.
TEST_F(LinhasNaJanela, DigitsTypedAfterAClickOnADiscountRowReachTheKeypad) {
    struct Caso {
        const char *tecla;
        TipoDesconto tipo;
        double reais;  // what 3,45 typed on that row means
    };
    const Caso casos[] = {{"V", TipoDesconto::ValorTotal, 96.55},
                          {"R", TipoDesconto::DescontoReais, 3.45},
                          {"P", TipoDesconto::DescontoPercentual, 3.45}};
    for (const Caso &c : casos) {
        for (const bool naCaixa : {false, true}) {
            SCOPED_TRACE(std::string(c.tecla) + (naCaixa ? ", on its box" : ", on its text"));
            DescontoDto dto{100, 0, 0};
            // Each row is a change of kind.
            dto.tipoDesconto = c.tipo == TipoDesconto::DescontoPercentual ? TipoDesconto::ValorTotal
                                                                           : TipoDesconto::DescontoPercentual;
            DescontoDialog d(dto, nullptr, &janela_);
            const Guardado teclado = d.findChild<NumericKeyboardWidget *>();
            abrir(d, teclado);
            auto *linha = d.findChild<QWidget *>(QStringLiteral("opcao ") + QLatin1String(c.tecla));
            ASSERT_TRUE(linha);
            if (naCaixa) window_input::click(linha->findChild<QRadioButton *>());
            else window_input::click(linha);
            EXPECT_EQ(dto.tipoDesconto, c.tipo);
            EXPECT_EQ(QApplication::focusWidget(), teclado) << "the click took the keyboard from the keypad";

            window_input::type(&d, QStringLiteral("345"));
            EXPECT_EQ(valor(d, c.tecla), c.tipo == TipoDesconto::DescontoPercentual ? QStringLiteral("3,45 %")
                                                                                      : ext::money(3.45));
            EXPECT_EQ(valor(d, "R"), ext::money(c.reais));
            if (c.tipo == TipoDesconto::DescontoReais && !naCaixa) screenshot::save(&d, testOutputDir() + QStringLiteral("/desconto_r_345.png"));

            window_input::click(botao(&d, QStringLiteral("Btn Confirmar")));
            EXPECT_EQ(d.answer(), QVariant(true));
            EXPECT_NEAR(dto.descontoReais, c.reais, 1e-9);
            EXPECT_NEAR(dto.descontoPercentual, c.reais, 1e-9) << "a base of 100";
        }
    }
}

// "Salvar novo item" ticked or unticked by a click on its row or on the box
// itself, between letters typed in the description: the keyboard stays in the
// field, so the letters and a space typed after the click are text, and the
// box stays as the clicks left it.
TEST_F(LinhasNaJanela, AClickOnTheSaveRowOrItsBoxLeavesTheKeyboardInTheField) {
    struct Caso {
        const char *nome;
        bool naCaixa;
        int cliques;
    };
    const Caso casos[] = {{"row, once", false, 1}, {"row, twice", false, 2}, {"box, once", true, 1}, {"box, twice", true, 2},
                          {"box, three times", true, 3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AdicionarComplementoItemDialog d({}, {}, &janela_);
        auto *descricao = d.descricaoField()->edit();
        abrir(d, descricao);
        window_input::type(&d, QStringLiteral("Bac"));
        QCheckBox *caixa = d.salvarNovoItem();
        auto *linha = caixa->parentWidget();
        for (int i = 0; i < c.cliques; ++i) {
            if (c.naCaixa) window_input::click(caixa);
            else window_input::click(linha, QPoint(10, linha->height() / 2));  // the row's blank left end
            EXPECT_EQ(QApplication::focusWidget(), descricao) << "click " << i + 1 << " took the keyboard";
        }
        const bool marcada = c.cliques % 2 == 1;
        EXPECT_EQ(caixa->isChecked(), marcada);
        window_input::type(&d, QStringLiteral("on extra"));
        EXPECT_EQ(d.descricaoField()->text(), QStringLiteral("Bacon extra"));
        EXPECT_EQ(caixa->isChecked(), marcada) << "the space reached the box";
        if (c.naCaixa && c.cliques == 1) screenshot::save(&d, testOutputDir() + QStringLiteral("/complemento_salvar_caixa.png"));
    }
}

// A confirmation the dialog refuses (a field left empty, a description the
// group already has) leaves the keyboard in a field, not on the button
// clicked: the letters typed next reach the description.
TEST_F(LinhasNaJanela, ARefusedConfirmationLeavesTheKeyboardInTheField) {
    struct Caso {
        const char *nome;
        const char *antes;  // typed in the description first
        bool peloPreco;     // Enter in the price field instead of a click on CONFIRMAR
        const char *depois;
        const char *fica;
    };
    const Caso casos[] = {{"CONFIRMAR with no description", "", false, "Bacon", "Bacon"},
                          {"Enter in the price with no description", "", true, "Bacon", "Bacon"},
                          {"CONFIRMAR with a description the group has", "bacon", false, " extra", "bacon extra"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AdicionarComplementoItemDialog::Entrada e;
        e.nomeComplemento = QStringLiteral("Molho");
        e.opcoes = {opcao(QStringLiteral("Molho"), QStringLiteral("Bacon"), 2, 0, 0)};
        AdicionarComplementoItemDialog d(e, {}, &janela_);
        auto *descricao = d.descricaoField()->edit();
        abrir(d, descricao);
        window_input::type(&d, QString::fromLatin1(c.antes));
        // The refusal's message, when there is one, closed by its button.
        QString mensagem;
        QTimer fecha;
        fecha.setInterval(20);
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || m == &d || !m->isVisible() || !mensagem.isEmpty()) return;
            auto *texto = m->findChild<QLabel *>(QStringLiteral("error message"));
            mensagem = texto ? texto->text() : QStringLiteral("?");
            for (auto *ok : m->findChildren<QPushButton *>())
                if (ok->isVisible()) return window_input::click(ok);
        });
        fecha.start();
        if (c.peloPreco) {
            window_input::click(d.precoField()->edit());
            window_input::key(&d, Qt::Key_Return);
        } else {
            window_input::click(botao(&d, QStringLiteral("Btn Confirmar")));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() || QApplication::activeModalWidget() == &d; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }, 5000));
        fecha.stop();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(mensagem.isEmpty(), std::string(c.antes).empty()) << mensagem.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), descricao) << "the keyboard is on "
                                                          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        window_input::type(&d, QString::fromLatin1(c.depois));
        EXPECT_EQ(d.descricaoField()->text(), QString::fromLatin1(c.fica));
    }
}

}  // namespace
