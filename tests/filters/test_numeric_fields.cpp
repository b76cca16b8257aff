/*
 * Sends real key and mouse events to the numeric and filter widgets and checks both sides: the
 * text and button state on screen, and the value that reaches the callback or controller. A filter
 * widget works on a controller passed by pointer, so the controllers are declared first and
 * outlive their widgets. Typing needs a shown field with focus, so the tests set focus before
 * sending keys. The last test puts the six filter widgets in one panel, saves a picture of it and
 * checks that filtering runs the apply callback once.
 */
#include "app/shared/components/filtros/filtro_chip.h"
#include "app/shared/components/filtros/filtro_intervalo_data_hora.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "dialog_driver.h"
#include "screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The caller owns the returned widget. It is shown and activated here because Qt gives keyboard
// focus only inside an active window; without that the focus checks would fail.
NumericUpDownFormFieldWidget *upDown(double min, double max, std::optional<double> initial = std::nullopt,
                                     QList<double> *changes = nullptr) {
    NumericUpDownFormFieldWidget::Options o;
    o.label = "Série";
    o.minimum = min;
    o.maximum = max;
    o.initialValue = initial;
    // Only the pointer is captured, so the list must outlive the widget.
    if (changes) o.onChanged = [changes](double v) { changes->append(v); };
    auto *w = new NumericUpDownFormFieldWidget(o);
    w->resize(200, 60);
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
}
}  // namespace

TEST(NumericUpDown, TypingGroupsThousandsAndRefusesOutOfRange) {
    QList<double> changes;
    std::unique_ptr<NumericUpDownFormFieldWidget> w(upDown(0, std::numeric_limits<double>::infinity(), {}, &changes));
    w->edit()->setFocus();
    QStringList shown;
    // One key at a time, so that each step is recorded: typing 4 after "123" regroups the text to
    // "1.234", while the callback receives plain 1234.
    for (const char *d : {"1", "2", "3", "4"}) {
        QTest::keyClicks(w->edit(), d);
        shown << w->text();
    }
    EXPECT_EQ(shown, QStringList({"1", "12", "123", "1.234"}));
    EXPECT_EQ(changes, QList<double>({1, 12, 123, 1234}));
    EXPECT_TRUE(w->plusButton()->isEnabled());  // no maximum
    QTest::keyClicks(w->edit(), "x");
    EXPECT_EQ(w->text(), "1.234");

    std::unique_ptr<NumericUpDownFormFieldWidget> serie(upDown(0, 999, 999));
    serie->edit()->setFocus();
    // With the caret at the end another 9 would make 9999, above the maximum of 999, so the key is
    // refused and the text stays.
    serie->edit()->end(false);
    QTest::keyClicks(serie->edit(), "9");
    EXPECT_EQ(serie->text(), "999");
    // At the limit the button is disabled but not hidden.
    EXPECT_TRUE(serie->plusButton()->isVisible());
    EXPECT_FALSE(serie->plusButton()->isEnabled());
    EXPECT_TRUE(serie->minusButton()->isEnabled());
    // arrow up at the maximum is passed on, arrow down steps
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(serie->edit(), &up);
    EXPECT_EQ(serie->value(), 999);
    QTest::keyClick(serie->edit(), Qt::Key_Down);
    EXPECT_EQ(serie->value(), 998);
    QTest::keyClick(serie->edit(), Qt::Key_Up);
    EXPECT_EQ(serie->value(), 999);
}

TEST(NumericUpDown, MinimumOneAndButtons) {
    std::unique_ptr<NumericUpDownFormFieldWidget> w(upDown(1, 999999999));
    // unfocused, empty: no buttons
    w->edit()->clearFocus();
    EXPECT_FALSE(w->plusButton()->isVisible());
    // Focus alone brings the buttons up, even while the field is still empty.
    w->edit()->setFocus();
    EXPECT_TRUE(w->plusButton()->isVisible());
    EXPECT_TRUE(w->minusButton()->isVisible());
    QTest::keyClicks(w->edit(), "0");  // below the minimum
    EXPECT_EQ(w->text(), "");
    EXPECT_FALSE(w->minusButton()->isEnabled());
    // From an empty field one step up lands on 1, the minimum.
    QTest::mouseClick(w->plusButton(), Qt::LeftButton);
    EXPECT_EQ(w->value(), 1);
    EXPECT_EQ(w->text(), "1");
    // Puts the caret after the 1, so that the 5 makes 15 and not 51.
    w->edit()->end(false);
    QTest::keyClicks(w->edit(), "5");
    EXPECT_EQ(w->value(), 15);
    w->edit()->selectAll();
    // Clearing is allowed although the minimum is 1: the text stays empty and value() reads 0,
    // with no jump back to the minimum.
    QTest::keyClick(w->edit(), Qt::Key_Backspace);
    EXPECT_EQ(w->text(), "");
    EXPECT_EQ(w->value(), 0);
    EXPECT_FALSE(w->minusButton()->isEnabled());
}

// Deleting a shown, focused field moves the focus away while the children are
// deleted; the sanitizer build reports any call back into the dying widget.
TEST(NumericUpDown, DestroyedWhileFocused) {
    QList<double> changes;
    auto *w = upDown(0, 10, 3, &changes);
    w->edit()->setFocus();
    // Stops the test here if the field has no focus, since deleting it would then prove nothing.
    ASSERT_TRUE(w->edit()->hasFocus());
    delete w;
    // Neither the initial value 3 nor the destruction counts as a change.
    EXPECT_TRUE(changes.isEmpty());
}

TEST(NumericUpDown, KeepsTheDecimalsShown) {
    NumericUpDownFormFieldWidget::Options o;
    o.label = "Quantidade";
    o.inputFormatters = QList<InputFormatterPtr>{};
    o.initialText = "1,50";
    NumericUpDownFormFieldWidget w(o);
    EXPECT_EQ(w.value(), 1.5);
    EXPECT_EQ(w.decimalsTextController(), 2);
    // The two decimals of "1,50" are kept: 1.5 + 1 is written as "2,50", not "2,5".
    EXPECT_TRUE(w.setValue(w.value() + 1));
    EXPECT_EQ(w.text(), "2,50");
    // Setting the value already held returns false. 2.5 has an exact binary form, so the
    // comparison is not blurred by rounding.
    EXPECT_FALSE(w.setValue(2.5));
}

TEST(NumericKeyboard, KeysAndPhysicalKeyboard) {
    // Holds the keys of both pads in order; an entry without a value stands for backspace.
    QList<std::optional<QString>> keys;
    NumericKeyboardWidget pad([&](const std::optional<QString> &k) { keys << k; }, 20, false, true);
    pad.show();
    QTest::mouseClick(pad.findChild<QPushButton *>("btn teclado 7"), Qt::LeftButton);
    QTest::mouseClick(pad.findChild<QPushButton *>("btn teclado 0"), Qt::LeftButton);
    EXPECT_EQ(pad.findChild<QPushButton *>("btn teclado 00"), nullptr);
    QTest::keyClick(&pad, Qt::Key_3, Qt::NoModifier);
    QTest::keyClick(&pad, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&pad, Qt::Key_Backspace);
    QTest::keyClick(&pad, Qt::Key_A);
    // a held key: the repeats do not count
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4", true);
    // Built by hand because the last argument marks the event as an auto-repeat, while keyClick
    // sends an ordinary press.
    QCoreApplication::sendEvent(&pad, &repeat);
    EXPECT_EQ(keys, (QList<std::optional<QString>>{"7", "0", "3", "5", std::nullopt}));

    NumericKeyboardWidget with00([&](const std::optional<QString> &k) {
        keys << k;
        // The exception must not leave the pad, as Qt does not support throwing through its signal
        // and event code. The key is recorded before the throw, and the second click shows that
        // the pad goes on working.
        throw std::runtime_error("falhou");
    }, 25, true);
    with00.show();
    QTest::mouseClick(with00.findChild<QPushButton *>("btn teclado 00"), Qt::LeftButton);
    QTest::mouseClick(with00.findChild<QPushButton *>("btn teclado 1"), Qt::LeftButton);
    // Skips the five entries recorded by the first pad.
    EXPECT_EQ(keys.mid(5), (QList<std::optional<QString>>{"00", "1"}));
}

TEST(FiltroIntervalo, UnitsAndBounds) {
    FiltroIntervaloDataHoraController c;
    FiltroIntervaloDataHoraWidget w(&c);
    w.show();
    EXPECT_EQ(w.inicial()->combo()->currentText(), "0 horas");
    EXPECT_EQ(w.final()->combo()->currentText(), "23 horas");
    struct Case {
        int tipo, first, last;
        const char *firstText, *lastText;
    };
    // The days come last on purpose: unit 1 is then already chosen when it is clicked again below.
    for (const Case &k : {Case{2, 0, 6, "Domingo", "Sábado"}, Case{3, 1, 12, "Janeiro", "Dezembro"},
                          Case{1, 1, 31, "dia 1", "dia 31"}}) {
        QTest::mouseClick(w.chip(k.tipo), Qt::LeftButton);
        EXPECT_EQ(c.tipoIntervalo.value(), k.tipo);
        EXPECT_EQ(c.intervaloInicial.value(), k.first);
        EXPECT_EQ(c.intervaloFinal.value(), k.last);
        // The value is not a list index: weekdays count from 0, so 0 is "Domingo", but months
        // count from 1, so 1 is "Janeiro".
        EXPECT_EQ(w.inicial()->combo()->currentText(), QString::fromUtf8(k.firstText));
        EXPECT_EQ(w.final()->combo()->currentText(), QString::fromUtf8(k.lastText));
        EXPECT_TRUE(w.chip(k.tipo)->selected());
    }
    // the chosen unit again resets the bounds; a reversed range is kept
    c.setIntervaloInicial(20);
    c.setIntervaloFinal(8);
    EXPECT_EQ(c.intervaloInicial.value(), 20);
    QTest::mouseClick(w.chip(1), Qt::LeftButton);
    EXPECT_EQ(c.intervaloInicial.value(), 1);
    EXPECT_EQ(c.intervaloFinal.value(), 31);
}

TEST(FiltroOpcoes, ChoiceOrderingAndNumber) {
    // Chips are addressed by position, the selection by value: chip(1) is "Cancelada" with value
    // 2, and the chip selected at the start is position 3, "Qualquer", with value 0.
    FiltroOpcoesChipController status({{"Ativa", 1}, {"Cancelada", 2}, {"NFC-e não vinculada", 3}, {"Qualquer", 0}});
    FiltroOpcoesChipWidget single(&status);
    EXPECT_TRUE(single.chip(3)->selected());
    EXPECT_TRUE(single.findChild<QLabel *>()->text() == "Custo");
    QTest::mouseClick(single.chip(1), Qt::LeftButton);
    // A second click on the chosen chip does not clear it; a single choice is no toggle.
    QTest::mouseClick(single.chip(1), Qt::LeftButton);
    EXPECT_EQ(status.itemSelecionado.value(), 2);
    EXPECT_TRUE(single.chip(1)->selected());
    EXPECT_FALSE(single.chip(3)->selected());

    // Here each click toggles. From {1, 2}, clicking "Aberto" leaves {2}; clicking it again
    // appends the 1, giving {2, 1}, so the list follows the order of clicks and not that of the
    // options.
    FiltroVariasOpcoesController varias({{"Aberto", 1}, {"Fechado", 2}, {"Cancelado", 3}}, {1, 2});
    FiltroVariasOpcoesChipWidget multi(&varias, "Status");
    QTest::mouseClick(multi.chip(0), Qt::LeftButton);
    EXPECT_EQ(varias.itensSelecionados.value(), QList<int>({2}));
    QTest::mouseClick(multi.chip(0), Qt::LeftButton);
    EXPECT_EQ(varias.itensSelecionados.value(), QList<int>({2, 1}));
    EXPECT_TRUE(multi.chip(0)->selected());
    EXPECT_FALSE(multi.chip(2)->selected());

    FiltroOrdenacaoController ordem({{"Data", 0}, {"Valor", 1}});
    FiltroOrdenacaoWidget ordenacao(&ordem);
    EXPECT_TRUE(ordenacao.directionButton()->text().startsWith("A-Z"));
    // Triggers the second menu entry directly, which needs no open popup.
    ordenacao.directionButton()->menu()->actions().at(1)->trigger();
    EXPECT_FALSE(ordem.ascendente.value());
    EXPECT_TRUE(ordenacao.directionButton()->text().startsWith("Z-A"));
    QTest::mouseClick(ordenacao.chip(1), Qt::LeftButton);
    EXPECT_EQ(ordem.itemSelecionado.value(), 1);

    FiltroNumericoController serie;
    FiltroNumericoWidget numero(&serie, "Série", 0, 999);
    numero.show();
    // The field shows "0" while the controller holds no value, so an untouched field can be told
    // from a typed zero.
    EXPECT_EQ(numero.field()->text(), "0");
    EXPECT_EQ(serie.valor.value(), std::nullopt);
    numero.field()->edit()->setFocus();
    // Selecting the "0" lets the typed digits replace it.
    numero.field()->edit()->selectAll();
    QTest::keyClicks(numero.field()->edit(), "12");
    EXPECT_EQ(serie.valor.value(), 12);
}

TEST(FiltrosPanel, EveryControlTogether) {
    // A fixed clock keeps the period, and so the picture, independent of the day the test runs.
    FiltroPeriodoController periodo([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    periodo.set7D();
    FiltroIntervaloDataHoraController intervalo;
    FiltroOpcoesChipController status({{"Ativa", 1}, {"Cancelada", 2}, {"NFC-e não vinculada", 3}, {"Qualquer", 0}});
    FiltroVariasOpcoesController varias({{"Aberto", 1}, {"Fechado", 2}, {"Cancelado", 3}}, {1});
    FiltroOrdenacaoController ordem({{"Data", 0}, {"Valor", 1}, {"Cliente", 2}});
    FiltroNumericoController serie;
    int applied = 0;
    FiltrosWidget panel({new FiltroPeriodoWidget(&periodo), new FiltroIntervaloDataHoraWidget(&intervalo),
                         new FiltroOpcoesChipWidget(&status, QString("Situação")),
                         new FiltroVariasOpcoesChipWidget(&varias, "Status"), new FiltroOrdenacaoWidget(&ordem),
                         new FiltroNumericoWidget(&serie, "Série", 0, 999)},
                        [&] { ++applied; }, FiltrosOrientation::portrait);
    panel.resize(380, 1150);
    panel.show();
    // Lets the event loop run, so that pending layout and paint events are handled before the
    // picture is taken.
    QTest::qWait(10);
    saveScreenshot(&panel, QStringLiteral("filtros_panel_completo"));
    EXPECT_TRUE(panel.filtrar());
    EXPECT_EQ(applied, 1);
}
