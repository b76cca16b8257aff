/*
 * Exercises the menu search and menu widgets, then a range of shared layout pieces, by building
 * each one directly and reading back its state. Menu data is tested in the order it is used: items
 * answer single words, groups are filtered by a whole query, matches become highlighted text, and
 * rows are laid out and clicked. The layout and widget tests mostly resize, tap or feed a widget
 * and check what it reports. The theme colours are state shared by the whole process, so the test
 * that changes them puts them back.
 */
#include "app/shared/components/menu/menu_grupo.h"
#include "app/shared/components/menu/menu_grupo_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/menu/menu_text_widget.h"
#include "app/shared/components/menu/responsive.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/center_box.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/list_devices_widget.h"
#include "app/shared/components/widgets/lista_emails_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/values/styles/app_theme.h"
#include "tests/components/dialog_driver.h"

#include <QComboBox>
#include <QLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <QStackedLayout>

#include <gtest/gtest.h>

using Match = MenuTextWidget::Match;

TEST(MenuSearch, MatchingRules) {
    // The accents are deliberate: the searches below leave them out or change the case and must
    // still match.
    MenuItem item{.title = "Sincronização", .subTitles = {"Por usuário", "Ticket médio"}, .habilitado = true};
    EXPECT_TRUE(item.searchTitle("sincronizacao"));
    EXPECT_TRUE(item.searchSubTitle("TICKET MEDIO"));
    // A title that equals the word does not count as a subtitle match.
    EXPECT_FALSE(MenuItem{.title = "x"}.searchSubTitle("x"));
    // The enabled state is searchable text too: "config" and "ativ" match while the flag is on and
    // fail once it is cleared below.
    EXPECT_TRUE(item.searchHabilitado("config"));
    EXPECT_TRUE(item.searchAll("ativ"));
    item.habilitado = false;
    EXPECT_FALSE(item.searchHabilitado("config"));
    EXPECT_FALSE(item.searchAll("ativ"));
    // Hidden items do not count, so a group holding just those is empty and its widget asks for no
    // space at all.
    MenuGrupo hidden{.title = QString("Vendas"), .items = {MenuItem{.title = "a", .visible = false}}};
    EXPECT_TRUE(hidden.isEmpty());
    MenuGrupoWidget w(hidden, {});
    EXPECT_EQ(w.sizeHint(), QSize(0, 0));
    // Repeated and trailing spaces yield no empty words. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(menu_search::words("cad  venda "), (QStringList{"cad", "venda"}));
}

TEST(MenuSearch, OwnersFilterGroupsByEveryWord) {
    const QList<MenuGrupo> groups{
        {QString("Vendas"), {MenuItem{.title = "Vendas por usuário"}, MenuItem{.title = "Ticket médio"}}},
        {QString("Cadastros"), {MenuItem{.title = "Produtos"}}}};
    auto all = [](const MenuItem &i, const QString &w) { return i.searchAll(w); };
    // Both words must match the same item. "Vendas por usuário" has both, while "Ticket médio" has
    // neither and is dropped although its group is headed "Vendas", because no heading matcher is
    // passed. "Cadastros" loses its one item and goes with it.
    auto kept = menu_search::filterGroups(groups, "vendas  usuario", all);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].items.size(), 1);
    EXPECT_EQ(kept[0].items[0].title, "Vendas por usuário");
    // A blank query has no words to fail on, so both groups stay.
    EXPECT_EQ(menu_search::filterGroups(groups, "  ", all).size(), 2);
    // The title is optional, hence the fallback to an empty string before normalising both sides.
    auto heading = [](const MenuGrupo &g, const QString &w) {
        return menu_search::normalize(g.title.value_or("")).contains(menu_search::normalize(w));
    };
    // No item contains "cadastros"; "Produtos" survives because its group's heading does.
    auto whole = menu_search::filterGroups(groups, "cadastros", all, heading);
    ASSERT_EQ(whole.size(), 1);
    EXPECT_EQ(whole[0].items.size(), 1) << "the reports menu keeps a group whose heading matches";
}

TEST(MenuText, HighlightsMergeAndFollowTheTextAsWritten) {
    // Each match is a start and an exclusive end: the second "cad" starts at index 12 and ends
    // before 15.
    EXPECT_EQ(MenuTextWidget::matches("Cadastro de cadastros", {"cad"}), (QList<Match>{{0, 3}, {12, 15}}));
    // Overlapping hits join: 0 to 3 lies inside 0 to 8, leaving one stretch.
    EXPECT_EQ(MenuTextWidget::matches("Cadastro", {"cad", "cadastro"}), (QList<Match>{{0, 8}}));
    EXPECT_EQ(MenuTextWidget::matches("abcdef", {"abc", "def"}), (QList<Match>{{0, 6}})) << "touching stretches merge";
    // Positions refer to the text as written, so the accented word still spans four characters
    // although the query has no accents.
    EXPECT_EQ(MenuTextWidget::matches("Ação", {"acao"}), (QList<Match>{{0, 4}}));
    // Blank words must be dropped, since an empty string would be found at every position.
    EXPECT_TRUE(MenuTextWidget::matches("Ação", {"", "  "}).isEmpty());
    MenuTextWidget label("Ação rápida", {"rapida"});
    EXPECT_TRUE(label.text().contains("<span")) << label.text().toStdString();
    EXPECT_TRUE(label.text().contains("rápida"));
}

TEST(MenuGroup, RowsSeparatorsAndTaps) {
    int taps = 0;
    // The tap handler captures the counter by reference, so the counter is declared first and
    // outlives the widget.
    MenuGrupo g{.title = QString("Configurações"),
                .items = {MenuItem{.key = "btn a", .title = "Sem ícone", .onTap = [&](QWidget *) { ++taps; }},
                          MenuItem{.key = "btn b", .icon = app_icons::icon(AppIcon::infoOutline, Qt::black),
                                   .title = "Com ícone", .subTitles = {"Por usuário", "Ticket médio"}},
                          MenuItem{.title = "Último"}}};
    MenuGrupoWidget w(g, {});
    w.resize(700, 400);
    w.show();
    auto seps = w.findChildren<QWidget *>("menu separator");
    ASSERT_EQ(seps.size(), 2);
    // The inset follows the row above the separator: 24 below the row without an icon, 52 below
    // the row with one.
    EXPECT_EQ(seps[0]->layout()->contentsMargins().left(), 24);
    EXPECT_EQ(seps[1]->layout()->contentsMargins().left(), 52);
    auto *b = w.findChild<menu::MenuItemWidget *>("btn b");
    // Reading the plain text leaves out any highlighting markup, so just the joined subtitles are
    // compared.
    EXPECT_EQ(b->findChild<MenuTextWidget *>("menu subtitles")->plainText(), "Por usuário  •  Ticket médio");
    QTest::mouseClick(w.findChild<menu::MenuItemWidget *>("btn a"), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(Layout, ResponsiveCenterBoxShortcutAndIconButton) {
    auto *xs = new QLabel, *lg = new QLabel;
    // The two null slots fall back to the smaller child, so 991 still gives xs; 992 is the first
    // width to give lg.
    Responsive r(xs, nullptr, nullptr, lg);
    EXPECT_EQ(r.childFor(991), xs);
    EXPECT_EQ(r.childFor(992), lg);
    EXPECT_EQ(r.childFor(1300), lg);
    EXPECT_EQ(Responsive::widthClass(575), Responsive::WidthClass::extraSmall);
    EXPECT_EQ(Responsive::widthClass(576), Responsive::WidthClass::small);

    CenterBox box(new QLabel("x"), BoxBehavior::cardDinamico);
    // Shown before resizing because Qt holds back resize events for a hidden widget, and the
    // checks depend on the layout reacting to each size.
    box.show();
    box.resize(800, 100);
    EXPECT_FALSE(box.isCard());
    EXPECT_EQ(box.box()->geometry(), QRect(0, 0, 800, 100));
    // The limit is inclusive: 800 still fills the width, and one pixel more turns the box into a
    // card.
    box.resize(801, 100);
    EXPECT_TRUE(box.isCard());
    box.resize(1280, 100);
    // An 800 wide column centred in 1280 leaves 240 on each side. Margins of 16 inside it give x =
    // 256 and width 768, and 10 above and below leave 80 of the 100 in height.
    EXPECT_EQ(box.box()->geometry(), QRect(240 + 16, 10, 800 - 32, 80));
    // Going back under the limit must also remove the margins, so the full 600 is used again.
    box.resize(600, 100);
    EXPECT_EQ(box.box()->width(), 600);

    EXPECT_EQ((ShortcutText{"Finalizar", QString("F9")}.value()), "F9 - Finalizar");
    // A shortcut of spaces counts as none, so no dangling separator appears.
    EXPECT_EQ((ShortcutText{"Finalizar", QString("  ")}.value()), "Finalizar");

    QDialog d;
    auto *b = new IconActionButton("Sair", "Fecha o caixa", {}, nullptr, Qt::red, Qt::red, &d);
    d.show();
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible()) << "without onTap the tap closes the dialog";
}

TEST(Widgets, ButtonsFollowTheCustomisation) {
    // Kept so the colours can be restored. The checks in between use EXPECT, which carries on
    // after a failure; an ASSERT there would return early and leave the green theme to later
    // tests.
    const ThemeColors before = AppTheme::colors();
    ThemeColors c = before;
    c.primary = QColor(0, 128, 0);
    AppTheme::setColors(c);
    EXPECT_EQ(buttonStyleColors(ButtonDefaultStyle::primary).background, QColor(0, 128, 0));
    AppTheme::setColors(before);
    // The style colours are looked up on each call, so the default returns as soon as the theme is
    // restored.
    EXPECT_EQ(buttonStyleColors(ButtonDefaultStyle::primary).background, QColor::fromRgba(0xffff6f00));
    EXPECT_EQ(buttonStyleColors(ButtonDefaultStyle::secondary).text, QColor(Qt::white));
}

TEST(Widgets, EmptyStateLoadCardStatusChip) {
    // The same two dimensions swapped give different widths, so the orientation matters and not
    // just the area.
    EXPECT_EQ(NenhumRegistroWidget::pictureWidth({1280, 720}), 360);
    EXPECT_EQ(NenhumRegistroWidget::pictureWidth({720, 1280}), 576);
    EXPECT_FALSE(NenhumRegistroWidget("  ").showsText());
    EXPECT_EQ(NenhumRegistroWidget::semFiltragem()->text(), "Aplique o filtro para exibir os resultados desejados.");
    LoadWidget off(false);
    EXPECT_TRUE(off.canPop());
    EXPECT_FALSE(off.isVisibleTo(nullptr));
    // While loading is on, leaving the page is blocked.
    LoadWidget on(true);
    EXPECT_FALSE(on.canPop());
    EXPECT_EQ(on.text(), "Carregando...");
    // Made before its page takes it, a busy indicator is no window of its
    // own: one would flash on screen and take the keyboard from the window.
    EXPECT_FALSE(on.isVisible());
    QWidget pagina;
    auto *corpo = new QStackedLayout(&pagina);
    // Built without a parent on purpose: adding it to the layout makes it a child of the page, and
    // it then appears along with the page instead of as a window.
    auto *carregando = new LoadWidget(true, QString(), true);
    corpo->addWidget(carregando);
    pagina.show();
    EXPECT_TRUE(carregando->isVisible());
    EXPECT_FALSE(carregando->isWindow());
    StatusWidget chip("Aguardando sincronização com a nuvem", StatusWidgetEnum::aviso);
    // Too narrow for the whole text, which forces the shortening that ends in an ellipsis
    // character.
    chip.resize(80, 24);
    chip.show();
    EXPECT_TRUE(chip.text().endsWith(QChar(0x2026))) << chip.text().toStdString();
    EXPECT_EQ(StatusWidget::color(StatusWidgetEnum::sucesso), QColor::fromRgba(0xFF43A047));
}

TEST(Widgets, ExpansionTileOpensClosesAndReports) {
    QList<bool> changes;
    ExpansionTileDefault tile(new QLabel("Fiscal"), {new QLabel("NCM")},
                              {.onExpansionChanged = [&](bool v) { changes << v; }});
    tile.show();
    EXPECT_FALSE(tile.contentShown());
    tile.tap();
    EXPECT_TRUE(tile.isExpanded());
    // The expanded flag flips on the tap itself, but the height is animated, so the test waits for
    // the full factor.
    testing_ui::waitFor([&] { return tile.heightFactor() == 1.0; });
    tile.tap();
    testing_ui::waitFor([&] { return !tile.contentShown(); });
    EXPECT_FALSE(tile.contentShown()) << "dropped once the closing animation ends";
    // One report per tap, in order, with none added when the animations end.
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    EXPECT_FALSE(tile.hasGuideLine());

    // Starting expanded skips the animation: the factor is 1 with no waiting and without showing
    // the tile.
    ExpansionTileDefault open(new QLabel("Obs"), {new QLabel("x")}, {.initiallyExpanded = true, .showGuideLine = true});
    EXPECT_EQ(open.heightFactor(), 1.0);
    EXPECT_TRUE(open.hasGuideLine());
    // With no children there is nothing to open, so the tap is ignored.
    ExpansionTileDefault empty(new QLabel("Vazio"), {}, {});
    empty.tap();
    EXPECT_FALSE(empty.isExpanded());
}

TEST(Widgets, DeviceChooserAndEmailChips) {
    QString chosen;
    // The last argument is this device's own id, which earns "a" its suffix. A single entry leaves
    // nothing to choose, so the combo is disabled until a second device arrives.
    ListDevicesWidget one(true, QString("zz"), {{QString("Caixa 1"), "a"}}, [&](const QString &id) { chosen = id; }, "a");
    EXPECT_FALSE(one.field()->combo()->isEnabled());
    EXPECT_FALSE(one.field()->value().isValid()) << "an unknown selected id leaves no value";
    EXPECT_EQ(one.field()->combo()->itemText(0), "Caixa 1 (Meu dispositivo)");
    // The placeholder for a missing name gets no suffix, even though the id is this device's own.
    EXPECT_EQ(ListDevicesWidget::label({std::nullopt, "a"}, "a"), "Dispositivo sem nome");
    one.setDevices({{QString("Caixa 1"), "a"}, {QString("Cozinha"), "b"}});
    EXPECT_TRUE(one.field()->combo()->isEnabled());

    // Declared before the chips, which keep working on this field, so it is destroyed after them.
    QLineEdit email;
    ListaEmailsWidget chips(&email);
    email.setText("maria");
    chips.press("@gmail.com");
    EXPECT_EQ(email.text(), "maria@gmail.com");
    // An existing domain is replaced from the at sign onwards rather than appended to.
    chips.press("@yahoo.com.br");
    EXPECT_EQ(email.text(), "maria@yahoo.com.br");
    chips.press("@outlook.com");
    EXPECT_EQ(email.text(), "maria@outlook.com") << "no country ending left behind";
    // The cursor ends up after the inserted domain, ready for more typing.
    EXPECT_EQ(email.cursorPosition(), email.text().size());
    EXPECT_EQ(ListaEmailsWidget::domains().size(), 7);
}
