/*
 * Exercises the list component from outside: records come from ProdutoListController, user input
 * goes in as clicks and keys, and results are read back through shownRecords(), bodyState() and
 * the controller's counters. Loading finishes later than show(), so the tests wait for the body to
 * leave its loading state before they touch it. Short lists are filtered within the keystroke and
 * can be checked at once, while long ones go to a worker and need a second wait. The last test
 * covers the search bar alone, with its callback and its channel.
 */
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/list/list_error_view.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "tests/components/dialog_driver.h"
#include "tests/components/product_list_fixture.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {

// Keeps the record in value next to the title.
DefaultListItem tile(const RecordPtr &r) { return {.title = asProduto(r).nome, .value = r}; }

// Names in display order, so comparing the result checks filtering and sorting together.
QStringList shown(const DefaultList &list) {
    QStringList names;
    for (const RecordPtr &r : list.shownRecords()) names << asProduto(r).nome;
    return names;
}

// The names mix accents and capitals, and two of them share the prefix "cafe", so a search needs a
// second word to tell them apart.
std::shared_ptr<ProdutoListController> catalogue() {
    auto c = std::make_shared<ProdutoListController>();
    c->records = {produto("1", "Café Expresso"), produto("2", "Pão de Queijo"), produto("3", "Açaí na Tigela"),
                  produto("4", "Cafeteira")};
    return c;
}

// The click comes first because it opens the search field that the keys are then sent to.
void typeInSearch(DefaultList &list, const QString &text) {
    QTest::mouseClick(list.findChild<QToolButton *>("Btn buscar"), Qt::LeftButton);
    QTest::keyClicks(list.searchBar()->searchAppBar()->field(), text);
}

void waitFetched(DefaultList &list) {
    ASSERT_TRUE(waitFor([&] { return list.bodyState() != DefaultList::BodyState::loading; }));
}

}  // namespace

TEST(DefaultList, TypingFiltersAccentInsensitivelyOnEveryKeystroke) {
    auto c = catalogue();
    DefaultList list(c, tile, false, "Produtos");
    list.resize(600, 500);
    list.show();
    waitFetched(list);
    EXPECT_EQ(list.shownRecords().size(), 4);
    // Taken after loading, so that filter calls made while the list filled are not counted.
    const int before = c->whereCalls;
    typeInSearch(list, "acai");
    // "a", "ac", "aca" and "acai" are searched in turn, giving four calls.
    EXPECT_EQ(c->whereCalls - before, 4) << "one filter per keystroke, no debounce";
    EXPECT_EQ(shown(list), QStringList{"Açaí na Tigela"});

    list.searchBar()->searchAppBar()->field()->clear();
    QTest::keyClicks(list.searchBar()->searchAppBar()->field(), "CAFÉ  expr");
    EXPECT_EQ(shown(list), QStringList{"Café Expresso"}) << "blank words are skipped, each word must match";

    QTest::mouseClick(list.findChild<QToolButton *>("Btn limpar"), Qt::LeftButton);
    EXPECT_EQ(list.shownRecords().size(), 4);
    EXPECT_FALSE(list.searchBar()->searchAppBar()->isOpen());
}

TEST(DefaultList, RowTapsAndAddButtonReachTheController) {
    auto c = catalogue();
    DefaultList list(c, tile, false, "Produtos");
    list.resize(600, 500);
    list.show();
    waitFetched(list);
    const Guardado<QListView> view = list.rowList();
    QTest::qWait(1);
    // Rows keep the order of the fetch here: row 1 is "Pão de Queijo", which sorting by key would
    // have put last.
    const QRect second = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(c->tapped, QStringList{"Pão de Queijo"});
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(c->tapped, (QStringList{"Pão de Queijo", "Café Expresso"})) << "Enter taps the current row";

    const Guardado fab = list.findChild<QPushButton *>("FAB");
    ASSERT_TRUE(fab);
    EXPECT_EQ(fab->toolTip(), "Adicionar");
    QTest::mouseClick(fab, Qt::LeftButton);
    EXPECT_EQ(c->added, 1);

    // Silences the error dialog opened below; the empty function at the end of the test removes
    // this again.
    ErrorDialog::setBeeper([] {});
    c->failAdd = true;
    QString message;
    // Scheduled before the click, because the error dialog runs inside mouseClick. By the time the
    // click returns, the dialog is closed and message is filled.
    whenModal([&](QWidget *d) {
        message = d->findChild<QLabel *>("error message")->text();
        QTest::mouseClick(d->findChild<QPushButton *>("BtnOkErrorDialog"), Qt::LeftButton);
    });
    QTest::mouseClick(fab, Qt::LeftButton);
    EXPECT_EQ(message, "Sem permissão.");
    ErrorDialog::setBeeper({});
}

TEST(DefaultList, ChoosingModeAnswersTheRecordWithoutOnTap) {
    auto c = catalogue();
    DefaultList list(c, tile, true, "Buscar produto");
    list.show();
    waitFetched(list);
    RecordPtr chosen;
    QObject::connect(&list, &DefaultList::recordChosen, [&](const RecordPtr &r) { chosen = r; });
    // Row 2 is the third record of the catalogue. In choosing mode it goes out through the signal
    // and the controller's onTap stays silent.
    list.tapRow(2);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(asProduto(chosen).nome, "Açaí na Tigela");
    EXPECT_TRUE(c->tapped.isEmpty());
}

TEST(DefaultList, DataChangesFollowSearchSortAndEmptyState) {
    auto c = std::make_shared<ProdutoListController>();
    DefaultList list(c, tile, false, "Produtos");
    list.show();
    waitFetched(list);
    EXPECT_EQ(list.bodyState(), DefaultList::BodyState::empty);
    EXPECT_EQ(list.findChild<NenhumRegistroWidget *>()->text(), "Nenhum registro encontrado.");

    // The flag tells a saved record (false) from a removed one (true). The list updates from the
    // notification alone, since the controller's own records stay empty.
    c->notifyOnDataChanged(produto("9", "Suco de Laranja"), false);
    EXPECT_EQ(list.bodyState(), DefaultList::BodyState::rows);
    EXPECT_EQ(shown(list), QStringList{"Suco de Laranja"});

    list.search(QString("bolo"));
    // Hidden by the search for "bolo" but still kept: it appears once the search is dropped below.
    c->notifyOnDataChanged(produto("8", "Água com gás"), false);
    EXPECT_TRUE(shown(list).isEmpty()) << "a saved record shows only when the search accepts it";
    c->notifyOnDataChanged(produto("7", "Bolo de Cenoura"), false);
    EXPECT_EQ(shown(list), QStringList{"Bolo de Cenoura"});

    list.search(std::nullopt);
    c->notifyOnDataChanged(produto("9", "Abacaxi em calda"), false);  // same id: replaced and re-sorted
    // Sorted by the accent-free key: "agua com gas" falls between "abacaxi em calda" and "bolo de
    // cenoura".
    EXPECT_EQ(shown(list), (QStringList{"Abacaxi em calda", "Água com gás", "Bolo de Cenoura"}));

    // Removal goes by id; the name "x" matches none of the stored ones.
    for (const char *id : {"9", "8", "7"}) c->notifyOnDataChanged(produto(id, "x"), true);
    EXPECT_EQ(list.bodyState(), DefaultList::BodyState::empty);
}

TEST(DefaultList, FetchErrorShowsTheErrorView) {
    auto c = catalogue();
    c->failFetch = true;
    DefaultList list(c, tile, false, "Produtos", {.useSearch = false});
    list.show();
    waitFetched(list);
    EXPECT_EQ(list.bodyState(), DefaultList::BodyState::error);
    EXPECT_EQ(list.findChild<ListErrorView *>()->text(), "Erro: Falha ao ler os produtos.");
    EXPECT_EQ(list.findChild<QToolButton *>("Btn buscar"), nullptr);
}

TEST(DefaultList, AutoSelectedSearchOpensFocusedAndHiddenButtonLeavesNoSpace) {
    auto c = catalogue();
    DefaultList list(c, tile, false, "Produtos", {.searchBarAutoSelected = true, .visibilityFloatActionButton = false});
    list.show();
    waitFetched(list);
    EXPECT_TRUE(list.searchBar()->searchAppBar()->isOpen());
    EXPECT_EQ(list.focusWidget(), list.searchBar()->searchAppBar()->field());
    EXPECT_EQ(list.findChild<QPushButton *>("FAB"), nullptr);
    // Just the four records: the extra row that leaves room for the floating button goes away with
    // it.
    EXPECT_EQ(list.rowList()->model()->rowCount(), 4) << "no bottom space row";
}

TEST(DefaultList, LongListsFilterOnAWorkerAndDropStaleAnswers) {
    auto c = std::make_shared<ProdutoListController>();
    // Enough rows to send filtering to the worker. None of these names contains "pe", so the one
    // added next is the sole match.
    for (int i = 0; i < 20000; ++i) c->records << produto(QString::number(i), QString("Produto %1").arg(i));
    c->records << produto("x", "Pé de Moleque");
    DefaultList list(c, tile, false, "Produtos");
    list.show();
    waitFetched(list);
    typeInSearch(list, "pe de");
    // Read before events are processed again, while the answer for the last keystroke is still
    // pending.
    EXPECT_TRUE(list.isFiltering()) << "typing does not wait for the filter";
    ASSERT_TRUE(waitFor([&] { return !list.isFiltering(); }));
    EXPECT_EQ(shown(list), QStringList{"Pé de Moleque"}) << "only the newest answer is shown";
}

TEST(SearchBar, SearchCallsAndChannel) {
    QList<std::optional<QString>> calls;
    auto *channel = new AppBarController;
    SearchBarWidget bar("Produtos", "Digite para buscar", [&](const std::optional<QString> &t) { calls << t; }, {},
                        channel);
    bar.show();
    EXPECT_FALSE(bar.searchAppBar()->isOpen());
    channel->send(QString("abc"));
    EXPECT_TRUE(bar.searchAppBar()->isOpen());
    EXPECT_EQ(bar.searchAppBar()->field()->text(), "abc");
    EXPECT_EQ(bar.searchAppBar()->field()->cursorPosition(), 3);
    calls.clear();
    bar.searchAppBar()->field()->clear();
    QTest::keyClicks(bar.searchAppBar()->field(), "xyz");
    // The first call comes from clear(), so it is skipped; the rest are one call per key typed.
    EXPECT_EQ(calls.mid(1), (QList<std::optional<QString>>{QString("x"), QString("xy"), QString("xyz")}));
    calls.clear();
    QTest::keyClick(bar.searchAppBar()->field(), Qt::Key_Left);
    EXPECT_EQ(calls, (QList<std::optional<QString>>{QString("xyz")})) << "moving the cursor searches again";
    calls.clear();
    QTest::mouseClick(bar.findChild<QToolButton *>("Btn limpar"), Qt::LeftButton);
    // Clearing reports the emptied text first and then no value, which tells a closed search from
    // an open one with nothing typed.
    EXPECT_EQ(calls, (QList<std::optional<QString>>{QString(""), std::nullopt}));
    EXPECT_FALSE(bar.searchAppBar()->isOpen());
}
