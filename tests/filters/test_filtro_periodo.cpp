/*
 * Covers the period filter from its controller up to the panel that applies it, plus the simpler
 * pair of date fields. A fixed clock feeds the controllers, so preset dates can be written as
 * constants. Chips and fields write into the controller, which works out again which preset, if
 * any, fits the two sides; the widgets then show that result. Scripted pickers stand in for the
 * real dialogs and are static, so they must be removed after use. The panel validates its form
 * before it runs the callback, and the callback's outcome decides whether filtrar() succeeds.
 */
#include "app/shared/components/filtros/date_pickers.h"
#include "app/shared/components/filtros/date_time_field_widget.h"
#include "app/shared/components/filtros/filtro_chip.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/filtros/periodo_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "dialog_driver.h"
#include "screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// An uneven time of day, down to the milliseconds, shows up in the result if a preset fails to
// snap to the day's bounds.
const QDateTime kNow(QDate(2024, 3, 15), QTime(14, 37, 12, 345));
FiltroPeriodoController::Clock fixedClock() {
    return [] { return kNow; };
}

// Replaces both global pickers for the lifetime of the object. The lambdas capture this, so the
// object must stay in place and outlive the widgets' use of the pickers. An empty date or time
// plays a dismissed dialog, and lastRequest keeps what the field asked for.
struct PickerScript {
    std::optional<QDate> date;
    std::optional<QTime> time;
    int dateCalls = 0;
    DatePickerRequest lastRequest;
    PickerScript() {
        Pickers::setDatePicker([this](QWidget *, const DatePickerRequest &r) {
            ++dateCalls;
            lastRequest = r;
            return date;
        });
        Pickers::setTimePicker([this](QWidget *, const QTime &, const QString &) { return time; });
    }
    // Without this the static pickers would go on pointing at a destroyed object in later tests.
    ~PickerScript() {
        Pickers::setDatePicker({});
        Pickers::setTimePicker({});
    }
};
}  // namespace

TEST(FiltroPeriodo, PresetsAgainstAFixedClock) {
    struct Case {
        int index;
        QDate start;
    };
    // Counting back from 15 March 2024, the starts lie 0, 7, 30, 90, 180 and 360 days earlier.
    // February has 29 days that year, so 30 days back is 14 February.
    const Case cases[] = {{0, QDate(2024, 3, 15)}, {1, QDate(2024, 3, 8)},   {2, QDate(2024, 2, 14)},
                          {3, QDate(2023, 12, 16)}, {4, QDate(2023, 9, 17)}, {5, QDate(2023, 3, 21)}};
    for (const Case &c : cases) {
        FiltroPeriodoController p(fixedClock());
        ASSERT_TRUE(p.setPreset(c.index));
        EXPECT_EQ(*p.dataHoraInicial.value(), QDateTime(c.start, QTime(0, 0))) << c.index;
        // the whole last second belongs to the day
        EXPECT_EQ(*p.dataHoraFinal.value(), QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59, 999))) << c.index;
        EXPECT_EQ(p.periodoSelecionado.value(), c.index);
    }
    FiltroPeriodoController p(fixedClock());
    // The presets are 0 to 5. Asking for 6 is refused and leaves the selection unset, although 6
    // is also the value reported for a period that fits no preset.
    EXPECT_FALSE(p.setPreset(6));
    EXPECT_EQ(p.periodoSelecionado.value(), std::nullopt);

    // a sale at 23:59:59.5 is inside "Hoje"
    p.setHoje();
    const QDateTime venda(QDate(2024, 3, 15), QTime(23, 59, 59, 500));
    // The end carries 999 ms, so 23:59:59.500 still falls inside; an end at 23:59:59.000 would
    // drop it.
    EXPECT_TRUE(venda >= *p.dataHoraInicial.value() && venda <= *p.dataHoraFinal.value());
}

TEST(FiltroPeriodo, SelectionFollowsHandPickedSides) {
    FiltroPeriodoController p(fixedClock());
    p.set1M();
    // One day short of the preset's end, so nothing matches and the selection becomes 6.
    p.setDataHoraFinal(QDateTime(QDate(2024, 3, 14), QTime(23, 59, 59)));
    EXPECT_EQ(p.periodoSelecionado.value(), 6);
    // Matching ignores seconds: 23:59:00 counts as the end of the day although the preset itself
    // stores 23:59:59.999.
    p.setDataHoraFinal(QDateTime(QDate(2024, 3, 15), QTime(23, 59)));
    EXPECT_EQ(p.periodoSelecionado.value(), 2);
    p.setDataHoraInicial(QDateTime(QDate(2023, 12, 16), QTime(0, 0)));
    EXPECT_EQ(p.periodoSelecionado.value(), 3);
    // A single minute off is enough to lose the match.
    p.setDataHoraInicial(QDateTime(QDate(2023, 12, 16), QTime(0, 1)));
    EXPECT_EQ(p.periodoSelecionado.value(), 6);
    p.setDataHoraInicial(std::nullopt);
    EXPECT_EQ(p.periodoSelecionado.value(), 6);
}

TEST(FiltroPeriodo, RouteArgument) {
    FiltroPeriodoController a(fixedClock());
    // The index may come inside a map under this key or, as further down, as a bare number.
    a.applyRouteArgument(QVariantMap{{"filtro_periodo", 1}});
    EXPECT_EQ(a.periodoSelecionado.value(), 1);
    FiltroPeriodoController b(fixedClock());
    // No argument falls back to preset 0, today.
    b.applyRouteArgument(QVariant());
    EXPECT_EQ(b.periodoSelecionado.value(), 0);
    FiltroPeriodoController c(fixedClock());
    c.applyRouteArgument(9);
    // An index out of range sets no dates at all, rather than falling back to today.
    EXPECT_EQ(c.dataHoraInicial.value(), std::nullopt);
}

TEST(FiltroPeriodo, ChipsAndPickers) {
    PickerScript script;
    FiltroPeriodoController p(fixedClock());
    FiltroPeriodoWidget w(&p);
    w.resize(320, 300);
    w.show();
    QTest::mouseClick(w.chip(3), Qt::LeftButton);
    EXPECT_EQ(p.periodoSelecionado.value(), 3);
    EXPECT_TRUE(w.chip(3)->selected());
    EXPECT_FALSE(w.chip(0)->selected());
    EXPECT_EQ(w.inicial()->text(), "16/12/2023 00:00");
    // The field shows minutes only; the seconds and milliseconds of the end live on in the
    // controller.
    EXPECT_EQ(w.final()->text(), "15/03/2024 23:59");

    // end = yesterday with a dismissed time picker: 23:59:59, no chip
    script.date = QDate(2024, 3, 14);
    script.time = std::nullopt;
    // Focus is what opens the picker, and it may do so a little later, hence the wait on the call
    // count.
    w.final()->edit()->setFocus();
    ASSERT_TRUE(testing_ui::waitFor([&] { return script.dateCalls == 1; }));
    EXPECT_EQ(script.lastRequest.firstDate, QDate(1900, 1, 1));
    EXPECT_EQ(script.lastRequest.lastDate, QDate(2100, 1, 1));
    // The dialog opens on the date the field already holds.
    EXPECT_EQ(script.lastRequest.initialDate, QDate(2024, 3, 15));
    EXPECT_EQ(p.periodoSelecionado.value(), 6);
    // With no time chosen, the end side takes the last millisecond of the picked day, so the whole
    // day is included.
    EXPECT_EQ(p.dataHoraFinal.value()->time(), QTime(23, 59, 59, 999));
    for (auto *chip : {w.chip(0), w.chip(1), w.chip(2), w.chip(3), w.chip(4), w.chip(5)})
        EXPECT_FALSE(chip->selected());
    // the focus left the field: a second tap asks again; today lights "3M" again
    ASSERT_TRUE(testing_ui::waitFor([&] { return !w.final()->edit()->hasFocus(); }));
    script.date = QDate(2024, 3, 15);
    w.final()->edit()->setFocus();
    ASSERT_TRUE(testing_ui::waitFor([&] { return script.dateCalls == 2; }));
    EXPECT_EQ(p.periodoSelecionado.value(), 3);

    // a dismissed date picker keeps the start
    script.date = std::nullopt;
    w.inicial()->edit()->setFocus();
    ASSERT_TRUE(testing_ui::waitFor([&] { return script.dateCalls == 3; }));
    EXPECT_EQ(*p.dataHoraInicial.value(), QDateTime(QDate(2023, 12, 16), QTime(0, 0)));

    // start picked by hand at 00:00, 90 days ago: "3M"; any other minute: none
    script.date = QDate(2023, 12, 16);
    script.time = QTime(0, 1);
    // Asks for a value directly, without going through focus, so the result can be checked on the
    // next line.
    w.inicial()->requestValue();
    EXPECT_EQ(p.periodoSelecionado.value(), 6);
    script.time = QTime(0, 0);
    w.inicial()->requestValue();
    EXPECT_EQ(p.periodoSelecionado.value(), 3);

    // clearing opens no picker and deselects every chip
    ASSERT_TRUE(w.inicial()->clearButton()->isVisible());
    const int calls = script.dateCalls;
    QTest::mouseClick(w.inicial()->clearButton(), Qt::LeftButton);
    // Gives the event loop time to open a picker by mistake; checking at once could miss a delayed
    // one.
    QTest::qWait(20);
    EXPECT_EQ(script.dateCalls, calls);
    EXPECT_EQ(p.dataHoraInicial.value(), std::nullopt);
    EXPECT_EQ(p.periodoSelecionado.value(), 6);
    EXPECT_EQ(w.inicial()->text(), "");
    EXPECT_FALSE(w.inicial()->clearButton()->isVisible());
}

TEST(FiltroPeriodo, OnePickerAtATime) {
    int calls = 0;
    // Declared before construction because the picker lambda captures the variable and uses it to
    // call back into the field.
    DateTimeFieldWidget *field = nullptr;
    field = new DateTimeFieldWidget({QStringLiteral("Data"), QStringLiteral("dd/MM/yyyy HH:mm"),
                                     [&](QWidget *, const std::optional<QDateTime> &) -> std::optional<QDateTime> {
                                         ++calls;
                                         // Re-enters the field while its picker is still running.
                                         // The inner request must be ignored, or the calls would
                                         // nest without end.
                                         field->requestValue();  // while open
                                         return std::nullopt;
                                     }});
    field->requestValue();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(field->value(), std::nullopt);
    EXPECT_EQ(field->text(), "");
    field->setText("05/03/2024 14:30");
    EXPECT_EQ(*field->value(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    field->setText("xx");
    // Text that doesn't parse empties the value instead of keeping the previous date.
    EXPECT_EQ(field->value(), std::nullopt);
    EXPECT_EQ(DateTimeFieldWidget::combine(QDate(2024, 3, 5), {23, 59, 59}),
              QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    delete field;
}

TEST(FiltrosPanel, ValidationApplyAndClose) {
    FiltroPeriodoController p(fixedClock());
    p.setHoje();
    int applied = 0;
    // The controller is declared before the panel and so outlives it, which the widget needs
    // because it works on the pointer it was given.
    FiltrosWidget panel({new FiltroPeriodoWidget(&p)}, [&] { ++applied; }, FiltrosOrientation::portrait);
    panel.resize(360, 560);
    panel.show();
    saveScreenshot(&panel, QStringLiteral("filtros_panel"));
    ASSERT_NE(panel.closeButton(), nullptr);

    // end one second before the start: both messages, nothing applied
    p.setDataHoraFinal(QDateTime(QDate(2024, 3, 14), QTime(23, 59, 59)));
    p.setDataHoraInicial(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    QTest::mouseClick(panel.filtrarButton(), Qt::LeftButton);
    EXPECT_EQ(applied, 0);
    auto *form = panel.formRoot();
    auto *period = form->findChild<FiltroPeriodoWidget *>();
    EXPECT_EQ(period->inicial()->errorText(), "Data inicial maior que a data final.");
    EXPECT_EQ(period->final()->errorText(), "Data final menor que a data inicial.");
    // The first failed attempt switches the form to checking on every change.
    EXPECT_TRUE(panel.validateAlways());
    saveScreenshot(&panel, QStringLiteral("filtros_panel_erro"));

    // the form now checks on every change: fixing the end clears both messages
    p.setDataHoraFinal(QDateTime(QDate(2024, 3, 16), QTime(0, 0)));
    EXPECT_EQ(period->inicial()->errorText(), "");
    EXPECT_EQ(period->final()->errorText(), "");
    // half a second early is valid
    p.setDataHoraFinal(QDateTime(QDate(2024, 3, 14), QTime(23, 59, 59, 500)));
    // The order check forgives less than a second: an end 1000 ms before the start was refused
    // above, 500 ms passes.
    QTest::mouseClick(panel.filtrarButton(), Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(period->inicial()->errorText(), "");

    FiltrosWidget landscape({}, [&] { ++applied; }, FiltrosOrientation::landscape, {false, false});
    EXPECT_EQ(landscape.closeButton(), nullptr);
    EXPECT_EQ(landscape.filtrarButton()->buttonStyle(), ButtonDefaultStyle::disabled);
    // A disabled panel refuses even a direct call, and the callback doesn't run.
    EXPECT_FALSE(landscape.filtrar());
    EXPECT_EQ(applied, 1);

    int closed = 0;
    FiltrosWidget popping({}, [&] { ++applied; }, FiltrosOrientation::landscape, {true, true});
    QObject::connect(&popping, &FiltrosWidget::closeRequested, [&] { ++closed; });
    // With both options on, a successful filter also asks to be closed. The default options below
    // succeed too but leave the panel open, so the count stays at 1.
    EXPECT_TRUE(popping.filtrar());
    EXPECT_EQ(closed, 1);
    FiltrosWidget staying({}, [&] { ++applied; }, FiltrosOrientation::landscape);
    QObject::connect(&staying, &FiltrosWidget::closeRequested, [&] { ++closed; });
    EXPECT_TRUE(staying.filtrar());
    EXPECT_EQ(closed, 1);
}

TEST(FiltrosPanel, FailingCallbackShowsItsText) {
    FiltrosWidget panel({}, [] { throw AppException(QStringLiteral("Falha na consulta")); },
                        FiltrosOrientation::landscape);
    panel.show();
    QString shown;
    // Set up before filtrar(), since the message has to be read and dismissed while that call is
    // still running. Label texts are gathered before Escape closes the dialog.
    testing_ui::whenModal([&](QWidget *modal) {
        for (auto *l : modal->findChildren<QLabel *>()) shown += l->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The exception doesn't leave filtrar(): its text goes to the dialog and the call returns
    // false.
    EXPECT_FALSE(panel.filtrar());
    EXPECT_TRUE(shown.contains("Falha na consulta"));
}

TEST(PeriodoWidget, RequiredAndOrderOfTheDates) {
    PickerScript script;
    std::optional<QDate> inicio, fim;
    QWidget form;
    // With checking on change turned off, errors are expected only after form::validate runs.
    form::setValidateAlways(&form, false);
    // The form is the parent and deletes the pair, so there is no delete here.
    auto *pair = new PeriodoWidget([&](const std::optional<QDate> &d) { inicio = d; },
                                   [&](const std::optional<QDate> &d) { fim = d; }, &form, fixedClock());
    EXPECT_FALSE(form::validate(&form));
    EXPECT_EQ(pair->inicial()->errorText(), "Campo obrigatório");

    script.date = QDate(2024, 3, 10);
    pair->inicial()->pick();
    // The range runs from 1 January five years before to 1 January five years after 2024, the year
    // of the fixed clock.
    EXPECT_EQ(script.lastRequest.firstDate, QDate(2019, 1, 1));
    EXPECT_EQ(script.lastRequest.lastDate, QDate(2029, 1, 1));
    EXPECT_EQ(pair->inicial()->text(), "10/03/2024");
    script.date = QDate(2024, 3, 9);
    pair->final()->pick();
    // both sides see each other's current date: one validation shows both
    EXPECT_FALSE(form::validate(&form));
    EXPECT_EQ(pair->final()->errorText(), "Data final menor que data inicial.");
    EXPECT_EQ(pair->inicial()->errorText(), "Data inicial maior que data final.");

    // a dismissed picker keeps the date; the same day is valid
    script.date = std::nullopt;
    pair->final()->pick();
    EXPECT_EQ(pair->final()->text(), "09/03/2024");
    script.date = QDate(2024, 3, 10);
    pair->final()->pick();
    // Start and end are both 10 March now; only an end before the start is an error.
    EXPECT_TRUE(form::validate(&form));
    // The two callbacks hand over the dates on save, which is why the variables are compared after
    // it.
    form::save(&form);
    EXPECT_EQ(inicio, QDate(2024, 3, 10));
    EXPECT_EQ(fim, QDate(2024, 3, 10));
}
