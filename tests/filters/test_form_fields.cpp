/*
 * Types and clicks into the form fields for phone, postal code, state, password and checkbox, and
 * a text field that selects its content on focus. Key events go through each field's own editor,
 * so masks and limits act as they do for a user. Values are then read from the field, from change
 * callbacks, or from what form::save passes on. Static validators and link builders are called
 * directly, without a widget.
 */
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/form/senha_fields.h"
#include "dialog_driver.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// Focus and typed keys need an active window, so this waits until the widget's window has become
// active.
void activate(Guardado<QWidget> w) {
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}
}  // namespace

TEST(TelefoneField, MaskValidationAndLinks) {
    TelefoneFormFieldWidget w({QString(), false, {}, {}, true, true});
    activate(&w);
    w.edit()->setFocus();
    // The letter is dropped, and the mask adds the brackets and the space around the first two
    // digits.
    QTest::keyClicks(w.edit(), "11a987654321");
    EXPECT_EQ(w.text(), "(11) 987654321");

    struct Case {
        const char *text;
        bool required;
        std::optional<QString> message;
    };
    // Empty text is an error only when the field is required. Three digits are too few, while ten
    // are accepted.
    for (const Case &c : {Case{"", false, std::nullopt}, Case{"", true, "Campo obrigatório"},
                          Case{"(11) 9", false, "Telefone inválido"}, Case{"(11) 98765432", false, std::nullopt}})
        EXPECT_EQ(TelefoneFormFieldWidget::validar(c.text, c.required), c.message) << c.text;

    EXPECT_EQ(TelefoneFormFieldWidget::telUrl("(11) 98765-4321;x").toString(), "tel:11987654321");
    const QUrl wa = TelefoneFormFieldWidget::whatsappUrl(" (11) 98765-4321 ");
    EXPECT_EQ(wa.path(), "/send");
    // Only the digits are kept, and 55 goes in front: 11987654321 becomes 5511987654321.
    EXPECT_EQ(QUrlQuery(wa).queryItemValue("phone"), "5511987654321");

    QList<QUrl> opened;
    // Records the links instead of launching an application. The opener is static and holds a
    // reference to a local list, so it has to be replaced before the test ends.
    TelefoneFormFieldWidget::setOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    QTest::mouseClick(w.findChild<QToolButton *>("Btn telefone"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QToolButton *>("Btn whatsapp"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), "tel:11987654321");

    // An opener that returns false stands for a system with no application for the link, which
    // must lead to a message.
    TelefoneFormFieldWidget::setOpener([](const QUrl &) { return false; });
    QString shown;
    testing_ui::whenModal([&](QWidget *modal) {
        for (auto *l : modal->findChildren<QLabel *>()) shown += l->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::mouseClick(w.findChild<QToolButton *>("Btn telefone"), Qt::LeftButton);
    EXPECT_TRUE(shown.contains("Não foi possível abrir a aplicação de telefone."));
    TelefoneFormFieldWidget::setOpener({});

    TelefoneFormFieldWidget plain({});
    EXPECT_EQ(plain.findChild<QToolButton *>("Btn telefone"), nullptr);
    EXPECT_EQ(plain.findChild<QToolButton *>("Btn whatsapp"), nullptr);
}

TEST(CepAndUfFields, MaskValidationAndDefault) {
    QStringList changes;
    CepFormFieldWidget cep({QString(), true, {}, [&](const QString &t) { changes << t; }});
    activate(&cep);
    cep.edit()->setFocus();
    // The mask drops the x and puts in the hyphen itself; the change callback receives the masked
    // text.
    QTest::keyClicks(cep.edit(), "01310x100");
    EXPECT_EQ(cep.text(), "01310-100");
    EXPECT_EQ(changes.last(), "01310-100");
    EXPECT_EQ(cep.edit()->objectName(), "Cep");
    EXPECT_EQ(CepFormFieldWidget::validar("", true), "Campo obrigatório");
    EXPECT_EQ(CepFormFieldWidget::validar("", false), std::nullopt);
    EXPECT_EQ(CepFormFieldWidget::validar("01310-10", false), "CEP inválido");
    EXPECT_EQ(CepFormFieldWidget::validar("01310-100", true), std::nullopt);

    std::optional<UF> saved;
    QWidget form;
    auto *uf = new UfFormFieldWidget(std::nullopt, [&](const UF &u) { saved = u; }, &form);
    EXPECT_EQ(uf->objectName(), "Drop uf");
    EXPECT_EQ(uf->combo()->count(), 27);
    EXPECT_EQ(uf->combo()->itemText(0), "AC - Acre");
    // With no initial state the first entry counts as chosen, so saving an untouched field still
    // yields AC.
    form::save(&form);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sigla(), "AC");
    UfFormFieldWidget sp(UF::getBySigla("SP"), {});
    EXPECT_EQ(sp.current().sigla(), "SP");
}

TEST(SenhaField, ToggleMaskedAndMaxLength) {
    int toggles = 0;
    SenhaFormFieldWidget::Params p;
    p.text = "abc";
    p.obscureText = false;
    p.showToggle = false;
    SenhaFormFieldWidget noToggle(p);
    // Without a toggle the text stays hidden even though obscureText is false.
    EXPECT_EQ(noToggle.edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(noToggle.toggleButton(), nullptr);

    p.showToggle = true;
    p.onToggleVisibility = [&] { ++toggles; };
    SenhaFormFieldWidget toggled(p);
    EXPECT_EQ(toggled.edit()->echoMode(), QLineEdit::Normal);
    // The tooltip names what a click would do, not the current state: visible text offers
    // "Esconder".
    EXPECT_EQ(toggled.toggleButton()->toolTip(), "Esconder");
    QTest::mouseClick(toggled.toggleButton(), Qt::LeftButton);
    EXPECT_EQ(toggles, 1);
    toggled.setObscureText(true);
    EXPECT_EQ(toggled.toggleButton()->toolTip(), "Mostrar");

    std::optional<QString> saved;
    p.masked = true;
    p.text = "segredo";
    p.onSaved = [&](const QString &t) { saved = t; };
    QWidget form;
    auto *masked = new SenhaFormFieldWidget(p, &form);
    activate(&form);
    // Eight stars stand for a seven-letter password, so the display doesn't give away its length.
    EXPECT_EQ(masked->text(), "********");
    masked->edit()->setFocus();
    QTest::keyClicks(masked->edit(), "zz");
    form::save(&form);
    // Typing leaves the masked field's value alone, and saving passes on the real text rather than
    // the stars.
    EXPECT_EQ(saved, "segredo");

    SenhaFormFieldWidget::Params four;
    four.maxLength = 4;
    four.hideCounter = true;
    SenhaFormFieldWidget pin(four);
    activate(&pin);
    pin.edit()->setFocus();
    QTest::keyClicks(pin.edit(), "123456");
    // Input past the fourth character is discarded.
    EXPECT_EQ(pin.ownerText(), "1234");
}

TEST(CheckboxField, EnabledFlipsDisabledIgnores) {
    QList<bool> changes;
    CheckboxFormField on("Imprimir", std::nullopt, true, {}, [&](bool v) { changes << v; });
    on.resize(200, 40);
    activate(&on);
    QTest::mouseClick(&on, Qt::LeftButton, {}, QPoint(150, 20));  // the row
    // Starting without a value, the first click gives false and the second true. The row and the
    // box each count as one flip, so a click must not be handled twice.
    EXPECT_EQ(on.value(), false);
    QTest::mouseClick(on.box(), Qt::LeftButton);
    EXPECT_EQ(on.value(), true);
    EXPECT_EQ(changes, QList<bool>({false, true}));

    std::optional<bool> saved;
    QWidget form;
    auto *off = new CheckboxFormField("Imprimir", true, false, [&](std::optional<bool> v) { saved = v; }, {}, &form);
    off->resize(200, 40);
    activate(&form);
    QTest::mouseClick(off, Qt::LeftButton, {}, QPoint(150, 20));
    QTest::mouseClick(off->box(), Qt::LeftButton);
    EXPECT_EQ(off->value(), true);
    form::save(&form);
    // A disabled box ignores clicks but still takes part in saving with its initial value.
    EXPECT_EQ(saved, true);
}

TEST(SelectionOnFocus, FocusSelectsAllAndTypingReplaces) {
    QWidget box;
    FormTextField::Options o;
    o.label = "Custo";
    o.initialText = "12,50";
    auto *other = new QLineEdit(&box);
    auto *w = new TextFormFieldSelectionOnFocusWidget(o, &box);
    auto *l = new QVBoxLayout(&box);
    l->addWidget(other);
    l->addWidget(w);
    activate(&box);
    // Focus starts elsewhere so that moving to the tested field is a real focus change.
    other->setFocus();
    w->edit()->setFocus();
    ASSERT_TRUE(testing_ui::waitFor([&] { return w->edit()->selectedText() == "12,50"; }));
    // The whole text is selected, so one key replaces "12,50" instead of adding to it.
    QTest::keyClicks(w->edit(), "7");
    EXPECT_EQ(w->text(), "7");
}
