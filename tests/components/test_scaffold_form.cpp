/*
 * Drives ScaffoldForm pages through their own calls and real mouse clicks, over a controller that
 * only counts what the page asks of it. The outcome is read from both sides: the counters and the
 * formChanged flag of the controller, and the fields and buttons of the page. A sheet or progress
 * dialog is answered from a handler, which has to be registered before the call that opens the
 * dialog, because that call returns only after the answer.
 */
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/window_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {
// The counters show how often the page called in, and existing stands for a record that can be
// deleted. A test declares the controller before the page, since the page works on a plain pointer
// to it.
struct FakeController : IScaffoldFormController {
    QProperty<bool> loading{false};
    bool existing = false;
    int loads = 0, saves = 0, deletes = 0;
    void load() override { ++loads; }
    int saveDelayMs = 0;
    void save() override {
        // qWait keeps the event loop running during the save, so a progress dialog can appear and
        // be read. The count goes up only after the delay.
        if (saveDelayMs) QTest::qWait(saveDelayMs);
        ++saves;
    }
    void deleteRecord() override { ++deletes; }
    bool canDelete() const override { return existing; }
    // Hands out a bindable on the member itself, so a page can observe what a test later writes to
    // loading.
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
};

// The field starts with an invalid QVariant, so the validator rejects it until an entry is picked.
// The saved value is written through the pointer, so the variable must outlive the field.
DropDownButtonWidget *requiredChoice(QVariant *saved) {
    DropDownButtonWidget::Options o;
    o.decoration.label = "Unidade";
    o.decoration.required = true;
    o.validator = [](const QVariant &v) -> std::optional<QString> {
        if (!v.isValid()) return QString("Campo obrigatório");
        return std::nullopt;
    };
    o.onSaved = [saved](const QVariant &v) { *saved = v; };
    return new DropDownButtonWidget({{"UN", "Unidade"}, {"KG", "Quilograma"}}, QVariant(), o);
}
}  // namespace

TEST(ScaffoldForm, SaveValidatesFirstAndThenFollowsChanges) {
    FakeController c;
    QVariant saved;
    auto *field = requiredChoice(&saved);
    ScaffoldForm page("Produto", &c, {field}, {});
    page.show();
    ASSERT_TRUE(waitFor([&] { return c.loads == 1; }));
    EXPECT_FALSE(page.deleteButton()->isVisible()) << "a new record shows no delete";
    // The refused save stops before the controller and switches on validation after each change.
    EXPECT_FALSE(page.saveProcedure());
    EXPECT_EQ(c.saves, 0);
    EXPECT_TRUE(page.autovalidate());
    EXPECT_EQ(field->errorText(), "Campo obrigatório");
    field->combo()->setCurrentIndex(1);
    // QComboBox emits activated only for a choice made by the user; setCurrentIndex alone does
    // not, so the signal is sent by hand.
    emit field->combo()->activated(1);
    EXPECT_TRUE(c.formChanged);
    EXPECT_TRUE(field->errorText().isEmpty()) << "validated on every change once a save failed";
    EXPECT_TRUE(page.saveProcedure());
    // What is saved is the key of the pair, not its label "Quilograma".
    EXPECT_EQ(saved, QVariant("KG"));
    EXPECT_EQ(c.saves, 1);
}

TEST(ScaffoldForm, LeavingAsksOnlyWhenChanged) {
    FakeController c;
    ScaffoldForm page("Cliente", &c, {new QLabel("x")}, {});
    page.show();
    int left = 0;
    QObject::connect(&page, &ScaffoldForm::left, [&] { ++left; });
    EXPECT_TRUE(page.requestBack());
    c.formChanged = true;
    whenModal([](QWidget *s) {
        EXPECT_EQ(s->findChild<QLabel *>("sheet title")->text(), "Suas alterações não foram salvas.");
        QTest::mouseClick(s->findChild<QPushButton *>("btn cancelar sheet"), Qt::LeftButton);
    });
    EXPECT_FALSE(page.requestBack());
    whenModal([](QWidget *s) { QTest::mouseClick(s->findChild<QPushButton *>("btn descartar sheet"), Qt::LeftButton); });
    EXPECT_TRUE(page.requestBack());
    // One departure comes from the unchanged form and one from discarding; the cancelled attempt
    // adds none.
    EXPECT_EQ(left, 2);
}

// A page fills its switches from the record it read; only the user's own
// change makes the form ask before leaving.
TEST(ScaffoldForm, SwitchesSetByThePageAreNoChangeOnlyTheUsersClickIs) {
    FakeController c;
    auto *habilitar = new QCheckBox("Habilitar");
    auto *tipo = new QRadioButton("Mesas");
    // Radio buttons are auto-exclusive by default; without that this one behaves as an independent
    // switch.
    tipo->setAutoExclusive(false);
    ScaffoldForm page("Mesas e comandas", &c, {habilitar, tipo}, {});
    page.resize(400, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(waitFor([&] { return c.loads == 1; }));
    // setChecked emits toggled but not clicked, which is how the page's own filling differs from a
    // user's click.
    habilitar->setChecked(true);
    tipo->setChecked(true);
    // Has to hold before going on: a changed form would open its sheet in requestBack() with no
    // handler to answer it.
    ASSERT_FALSE(c.formChanged) << "filled in from the record";
    EXPECT_TRUE(page.requestBack()) << "an unchanged form is left at once";
    window_input::click(habilitar, QPoint(8, habilitar->height() / 2));
    EXPECT_FALSE(habilitar->isChecked());
    EXPECT_TRUE(c.formChanged);
}

TEST(ScaffoldForm, BottomButtonAndLoadingAndCloudTexts) {
    FakeController c;
    c.loading = true;
    c.existing = true;
    ScaffoldForm page("Empresa", &c, {new QLabel("campo")}, {.bottomButtonText = QString("SALVAR")});
    page.show();
    EXPECT_EQ(page.saveButton(), nullptr);
    EXPECT_FALSE(page.form()->isVisible()) << "fields hidden while loading";
    c.loading = false;
    // Two things must have happened before the fields show: loading is false and load() has run.
    // Here the second is still pending.
    EXPECT_FALSE(page.form()->isVisible()) << "fields hidden until the page's own load has been applied";
    ASSERT_TRUE(waitFor([&] { return c.loads == 1 && page.form()->isVisible(); }));
    EXPECT_TRUE(page.deleteButton()->isVisible());
    QTest::mouseClick(page.findChild<QPushButton *>("btn salvar bottom"), Qt::LeftButton);
    EXPECT_EQ(c.saves, 1) << "the bottom button saves without a loading dialog";

    ScaffoldForm::setCloudSyncQuery([] { return true; });
    // The delay leaves time for the loading dialog to be shown and its text read.
    c.saveDelayMs = 50;
    ScaffoldForm cloud("Produto", &c, {new QLabel("x")}, {});
    cloud.show();
    QString text;
    whenProgress([&](QWidget *d) { text = d->findChild<QLabel *>("loading text")->text(); });
    cloud.saveFromAppBar();
    EXPECT_EQ(text, "Salvando na nuvem...");
    // Both pages share the controller, so this is the bottom button's save plus this one.
    EXPECT_EQ(c.saves, 2);
    // The query is static and would otherwise still answer for pages of later tests.
    ScaffoldForm::setCloudSyncQuery({});
}
