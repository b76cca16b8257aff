/*
 * Checks how the fiscal codes NCM (8 digits) and CEST (7 digits) are typed, validated and stored.
 * It goes from the plain keypad function, to the two edit dialogs, to the whole repair path: a
 * failing NFC-e step, its menu, the dialog over it and the step's second run. Dialogs and menus
 * run their own event loops, so each handler is armed before the call or click that opens its
 * window. The results are carried out of the handlers in local variables and compared after the
 * dialog has closed.
 */
#include "app/modules/pdv/components/stepper_finalizar_negociacao/step_nota_fiscal.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_exceptions.h"
#include "app/modules/produto/components/editar_ncm_cest_dialog.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/values/styles/app_theme.h"
#include "dialog_driver.h"
#include "telas_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <atomic>

namespace {

// Collects the validation messages on show, picked by words they contain. An exact comparison with
// one message therefore also proves that no second one is visible beside it.
QString erros(QWidget *d) {
    QStringList out;
    for (auto *l : d->findChildren<QLabel *>())
        if (l->text().contains("dígitos") || l->text().contains("obrigatório")) out << l->text();
    return out.join("|");
}
// A key of the on-screen keypad, clicked through the window.
void tecla(QWidget *d, const QString &t) {
    // Stops at the first button with that text; a key that is missing is reported as a test
    // failure.
    for (auto *b : d->findChild<QWidget *>("teclado")->findChildren<QAbstractButton *>())
        if (b->text() == t) return window_input::click(b);
    ADD_FAILURE() << "no key " << t.toStdString();
}

}  // namespace

TEST(CodigoFiscal, KeypadNeverPassesTheLimit) {
    using codigo_fiscal::teclar;
    EXPECT_EQ(teclar("1234567", "00", 8), "1234567");  // "00" would make 9: ignored whole
    EXPECT_EQ(teclar("1234567", "5", 8), "12345675");
    EXPECT_EQ(teclar("123456", "00", 7), "123456");
    // 5 + 2 = 7 fills the code exactly, so here the double zero is taken.
    EXPECT_EQ(teclar("12345", "00", 7), "1234500");
    EXPECT_EQ(teclar("1", "⌫", 8), "");
    EXPECT_EQ(teclar("", "⌫", 8), "");
    EXPECT_EQ(teclar("123", "⌫", 8), "12");
}

TEST(CodigoFiscal, NcmRefusesShortOrEmptyAndAnswersEightDigits) {
    QWidget host;
    host.show();
    QString curto, vazio, texto;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        const Guardado campo = d->findChild<QLineEdit *>();
        texto = campo->text();
        // One digit less leaves 2202100, seven digits, which the confirm button must refuse while
        // the dialog stays open for the next attempt.
        tecla(d, "⌫");
        window_input::click(d->findChild<QAbstractButton *>("Btn Confirmar"));
        curto = erros(d);
        campo->clear();
        window_input::click(d->findChild<QAbstractButton *>("Btn Confirmar"));
        vazio = erros(d);
        // Seven digits again, 2202100. The "00" that follows is dropped whole, and the single "0"
        // completes 22021000.
        for (const char *t : {"2", "2", "0", "2", "1", "0", "0"}) tecla(d, t);
        tecla(d, "00");  // would make 9
        tecla(d, "0");
        TelasFixture::screenshot(d, QStringLiteral("ncm_dialog"));
        QTest::keyClick(campo, Qt::Key_Return);
    });
    const auto r = EditarNcmDialog::show(&host, QStringLiteral("22021000"));
    EXPECT_EQ(texto, "22021000");
    EXPECT_EQ(curto, "NCM deve conter 8 dígitos.");
    EXPECT_EQ(vazio, "Campo obrigatório");
    EXPECT_EQ(r, std::optional<QString>("22021000"));
}

TEST(CodigoFiscal, CestAcceptsEmptyAndCancelAnswersNothing) {
    QWidget host;
    host.show();
    QString curto;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        // Six digits, one short of a CEST.
        for (const char *t : {"1", "2", "3", "4", "5", "6"}) tecla(d, t);
        window_input::click(d->findChild<QAbstractButton *>("Btn Confirmar"));
        curto = erros(d);
        d->findChild<QLineEdit *>()->clear();
        window_input::click(d->findChild<QAbstractButton *>("Btn Confirmar"));
    });
    // An emptied field is confirmed as an empty text, while a cancelled dialog gives no value at
    // all. A caller can thus tell "clear the code" from "leave it as it is".
    EXPECT_EQ(EditarCestDialog::show(&host, std::nullopt), std::optional<QString>(""));
    EXPECT_EQ(curto, "CEST deve conter 7 dígitos.");
    testing_ui::whenModal([&](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
    EXPECT_EQ(EditarCestDialog::show(&host, QStringLiteral("0100100")), std::nullopt);
}

namespace {

// The program's look (outlined fields grey while idle) for one test.
class ComTema {
public:
    // Style sheet, palette and font belong to the whole application. They are saved before the
    // theme is applied and put back by the destructor, so the tests that run later in the same
    // process keep the look they started with.
    ComTema() : folha_(qApp->styleSheet()), paleta_(QApplication::palette()), fonte_(QApplication::font()) {
        AppTheme::apply(*qApp);
    }
    ~ComTema() {
        qApp->setStyleSheet(folha_);
        QApplication::setPalette(paleta_);
        QApplication::setFont(fonte_);
    }

private:
    QString folha_;
    QPalette paleta_;
    QFont fonte_;
};

// The colour of the field's top border, half way along.
QColor borda(QLineEdit *campo) {
    // The middle is taken from the image, not from the widget, because a grabbed image is measured
    // in device pixels and can be larger than the field.
    const QImage img = campo->grab().toImage();
    return img.pixelColor(img.width() / 2, 0);
}

// Clicks the entry of the popup menu that the next click opens (the menu runs
// its own event loop inside that click).
void escolherNoMenu(const QString &texto) {
    // The first function answers null until a visible popup menu exists; the second then gets that
    // menu.
    pela_janela::quando(
        [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->isVisible() ? menu : nullptr;
        },
        [texto](QWidget *m) {
            auto *menu = static_cast<QMenu *>(m);
            // An entry's geometry is relative to the menu, which is why the click is sent to the
            // menu itself. When no entry matches, the menu is closed so that its event loop ends
            // and the click that opened it can return.
            for (QAction *a : menu->actions())
                if (a->text() == texto) return window_input::click(menu, menu->actionGeometry(a).center());
            ADD_FAILURE() << "no menu entry " << texto.toStdString();
            menu->close();
        });
}

class NcmCestDoPasso : public ProdutoFixture {};

}  // namespace

// The failed NFC-e step's "EDITAR PRODUTO" opens the dialog over the sale's
// page: digits and Backspace typed on the keyboard reach the field through the
// keypad, which holds the keyboard, and the field shows as the active one; the
// answer is stored in the product and the step runs again.
TEST_F(NcmCestDoPasso, DigitsAndBackspaceTypedOnTheKeyboardReachTheField) {
    ComTema tema;
    struct Caso {
        const char *nome;
        bool ncm;
        std::optional<QString> atual;  // the code the product holds
        // The number of Backspaces pressed before digitos is typed; depois is the text expected
        // afterwards, in the field and in the stored product.
        int apagar;
        QString digitos, depois;
    };
    // NCM: 2202100 less two digits is 22021, then 0, 9, 9 make 22021099 and the last 9 is refused.
    // CEST: 0100100 less three is 0100, then 5, 0, 0 make 0100500 and the final 1 is refused.
    const Caso casos[] = {
        // A digit past the code's length is refused, as on the keypad.
        {"NCM", true, QStringLiteral("2202100"), 2, QStringLiteral("0999"), QStringLiteral("22021099")},
        {"CEST", false, QStringLiteral("0100100"), 3, QStringLiteral("5001"), QStringLiteral("0100500")},
    };
    auto servico = std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutoDto p = produto(QStringLiteral("Cafe torrado 500g ") + c.nome);
        // The else branch is a comma expression: both assignments belong to the CEST case, whose
        // product is given an NCM as well.
        if (c.ncm) p.ncm = c.atual;
        else p.cest = c.atual, p.ncm = QStringLiteral("09012100");
        repo_.save(p);
        const QString id = *p.fields.id;

        QWidget pagina;
        pagina.resize(600, 700);
        pagina.show();
        std::atomic<int> emissoes{0};
        // The error carries the id of the product just saved, so the repair leads to that record.
        const std::exception_ptr erro = c.ncm ? std::make_exception_ptr(ProdutoSemNcmException(p.descricao, id))
                                              : std::make_exception_ptr(ProdutoSemCestException(p.descricao, id));
        StepNotaFiscalTrail::Servicos servicos;
        servicos.produtos = servico;
        auto trail = std::make_shared<StepNotaFiscalTrail>(&pagina, servicos);
        auto passo = std::make_shared<StepNotaFiscal>(
            [] {}, StepNotaFiscalHelper{},
            [&emissoes, erro](StepStore &, bool) {
                // The counter is read before it is raised: the first run sees 0 and throws, the
                // second sees 1 and passes.
                if (emissoes++ == 0) std::rethrow_exception(erro);
            },
            trail);
        StepperLoadingDialog passos({passo}, std::nullopt, nullptr, false, &pagina);
        passos.setModal(true);
        passos.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&passos));
        ASSERT_TRUE(testing_ui::waitFor([&] { return passo->statusError(); }, 15000));
        Guardado opcoes = passos.findChild<QToolButton *>(QStringLiteral("Btn opcoes nota fiscal"));
        // The button is looked up again on every poll, because the step's row can be rebuilt and
        // an earlier pointer would then no longer be the button on show.
        ASSERT_TRUE(testing_ui::waitFor([&] { return (opcoes = passos.findChild<QToolButton *>(QStringLiteral("Btn opcoes nota fiscal"))) &&
                                                     opcoes->isVisible(); }));

        QString inicial, digitado, apagado;
        QColor cor;
        testing_ui::whenModal(
            [&](Guardado<QWidget> d) {
                const Guardado campo = d->findChild<QLineEdit *>();
                ASSERT_TRUE(campo);
                // The keyboard reaches the window once it is the active one.
                ASSERT_TRUE(QTest::qWaitForWindowActive(d));
                inicial = campo->text();
                // The keys go to the dialog and not to the field, so the text changes only if the
                // dialog passes them on.
                for (int i = 0; i < c.apagar; ++i) window_input::key(d, Qt::Key_Backspace);
                apagado = campo->text();
                window_input::type(d, c.digitos);
                digitado = campo->text();
                // Sampled while the dialog is still open, before Return confirms and closes it.
                cor = borda(campo);
                TelasFixture::screenshot(d, QStringLiteral("ncm_cest_teclado_") + c.nome);
                window_input::key(d, Qt::Key_Return);
            },
            &passos);
        // Both handlers, for the menu and for the dialog, have to be in place before the press
        // below, which does not return until they have run.
        escolherNoMenu(QStringLiteral("EDITAR PRODUTO"));
        // The press opens the menu, and the repair runs before it returns; the
        // step's row (and its button) is drawn anew meanwhile.
        QPointer<QToolButton> botao = opcoes;
        QTest::mouseMove(window_input::windowOf(opcoes), window_input::inWindow(opcoes, window_input::middle(opcoes)));
        window_input::press(opcoes, window_input::middle(opcoes));
        // The QPointer turns null if the button was destroyed while the press was running; then
        // there is nothing left to release.
        if (botao) window_input::release(botao, window_input::middle(botao));
        ASSERT_TRUE(testing_ui::waitFor([&] { return passo->statusSuccess(); }, 15000)) << "the step ran again";

        EXPECT_EQ(inicial, *c.atual);
        EXPECT_EQ(apagado, c.atual->chopped(c.apagar));
        EXPECT_EQ(digitado, c.depois);
        EXPECT_EQ(cor, AppTheme::primary()) << "the field shows as the active one, not grey: " << cor.name().toStdString();
        // Read back through the service, since the local p still holds the old code.
        const ProdutoDto salvo = servico->getByListIds({id}).front();
        EXPECT_EQ(c.ncm ? salvo.ncm : salvo.cest, std::optional<QString>(c.depois));
        // One failed run and one repeated run; a third would mean the repair started the step more
        // than once.
        EXPECT_EQ(emissoes.load(), 2);
    }
}
