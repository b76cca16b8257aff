// The delivery fee screens in the program's own root, driven through the
// window: the settings hub's entry, the list and its add button, the form,
// and the list as the counter's fee picker.
#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_busca_page.h"
#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_cadastro_page.h"
#include "app/modules/pdv/pdv_controller_atendimento.h"
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_store.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using root_app::Root;

void settle() { root_app::settle(5); }

// Waits up to three seconds for the current page to be a P, then lets it settle. On a timeout it
// returns null, so callers assert the result before using it. It uses EXPECT because gtest's
// ASSERT macros need a function returning void.
template <class P>
P *pagina(Root &root) {
    P *p = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<P *>(root.nav().currentPage())) != nullptr; }, 3000))
        << "on " << root.nav().currentPath().toStdString();
    settle();
    return p;
}

void abrir(Root &root) {
    root.widget->resize(1000, 700);
    root.widget->show();
    root.widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.widget.get()));
    root_app::esperarPrimeiraTela(root);
}

// Saves the picture in a screenshots folder beside the test program and also returns it, so a test
// can check what was drawn.
QImage foto(QWidget *w, const QString &nome) {
    return screenshot::save(w, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + nome + QStringLiteral(".png"));
}

// Clicks the field and types into it as the keyboard does.
void digitar(FormTextField *f, const QString &texto, bool limpar = false) {
    window_input::click(f->edit());
    // Selects everything and deletes it first. With an empty text this leaves the field blank,
    // which is how the required-field case is typed.
    if (limpar) {
        QTest::keyClick(f->edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f->edit(), Qt::Key_Backspace);
    }
    QTest::keyClicks(f->edit(), texto);
}

// Both conditions matter: the rows may be loaded while a filter is still running, and the shown
// records would then not be final.
bool listaPronta(TaxaDeliveryBuscaPage *p) {
    return p->lista()->bodyState() != DefaultList::BodyState::loading && !p->lista()->isFiltering();
}

// Row i of the list, clicked where it is drawn.
void clicarLinha(TaxaDeliveryBuscaPage *p, int i) {
    QListView *v = p->lista()->rowList();
    // visualRect answers in viewport coordinates, so the click goes to the viewport rather than to
    // the list view itself.
    window_input::click(v->viewport(), v->visualRect(v->model()->index(i, 0)).center());
}

// Names of the rows on show, in display order, so one comparison checks both content and sorting.
QStringList titulos(TaxaDeliveryBuscaPage *p) {
    QStringList out;
    for (const auto &r : p->lista()->shownRecords()) out << dynamic_cast<const TaxaDeliveryDto &>(*r).nome;
    return out;
}

TaxaDeliveryDto taxa(const QString &nome, double valor) {
    TaxaDeliveryDto t;
    t.nome = nome;
    t.valor = valor;
    return t;
}

TEST(TaxaDeliveryTelas, FromTheHubAFeeIsAddedCheckedAndEdited) {
    Root root;
    abrir(root);
    ASSERT_TRUE(root.nav().push("/configuracoes/"));
    // The hub builds its entries again once its summary is read: look them up fresh.
    const auto entrada = [&]() -> menu::MenuItemWidget * {
        for (auto *w : root.nav().currentPage()->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == QStringLiteral("Taxas de entrega") && w->isVisible()) return w;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return entrada() != nullptr; }, 3000));
    settle();
    // Looked up again after settling, since the entry found by the wait may have been replaced in
    // the meantime.
    ASSERT_TRUE(entrada());
    // The entry may lie below the visible part of the hub, where a click at its position would not
    // reach it.
    if (auto *scroll = root.nav().currentPage()->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes")))
        scroll->ensureWidgetVisible(entrada());
    settle();
    window_input::click(entrada());
    auto *lista = pagina<TaxaDeliveryBuscaPage>(root);
    ASSERT_TRUE(lista);
    EXPECT_TRUE(root.nav().currentPath().startsWith(QStringLiteral("/configuracoes/taxa_delivery")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listaPronta(lista); }, 3000));
    EXPECT_EQ(lista->lista()->bodyState(), DefaultList::BodyState::empty);

    // Nobody logged in: the add button is there.
    auto *fab = lista->findChild<QWidget *>(QStringLiteral("FAB"));
    ASSERT_TRUE(fab && fab->isVisible());
    window_input::click(fab);
    auto *form = pagina<TaxaDeliveryCadastroPage>(root);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->scaffold()->deleteButton()->isVisible()) << "a new fee cannot be deleted";
    EXPECT_EQ(form->valor()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("prefixo Valor"))->text(), QStringLiteral("R$"));

    digitar(form->nome(), QStringLiteral("taxa centro"));
    // Typed in lower case on purpose: the field capitalises the first letter, and that form is
    // what gets stored.
    EXPECT_EQ(form->nome()->text(), QStringLiteral("Taxa centro"));
    struct Caso {
        QString digitado, mostrado, erro;
    };
    // Digits fill the amount from the cents upwards and the minus sign is dropped: 100000000000000
    // cents show as 1.000.000.000.000,00, just above the maximum. The empty entry is refused as a
    // required field, although the form opened with 0,00.
    const Caso recusados[] = {
        {QString(), QString(), QStringLiteral("Campo obrigatório")},
        {QStringLiteral("-100000000000000"), QStringLiteral("1.000.000.000.000,00"), QStringLiteral("O valor máximo é 999.999.999.999")},
    };
    for (const Caso &c : recusados) {
        SCOPED_TRACE(c.mostrado.toStdString());
        digitar(form->valor(), c.digitado, true);
        EXPECT_EQ(form->valor()->text(), c.mostrado);
        window_input::click(form->scaffold()->saveButton());
        settle();
        // Compares the page pointer, so a fresh form opened in place of this one would fail as
        // well.
        EXPECT_EQ(root.nav().currentPage(), form) << "a refused fee keeps the form open";
        EXPECT_EQ(form->valor()->errorText(), c.erro);
        EXPECT_EQ(form->nome()->text(), QStringLiteral("Taxa centro")) << "and the user's edits";
    }
    foto(form, QStringLiteral("taxa_delivery_cadastro_erro"));
    // Read from the table itself: neither refused attempt may have stored a row.
    EXPECT_TRUE(TaxaDeliveryRepositoryLocal().getAllTaxas().empty());
    digitar(form->valor(), QStringLiteral("99999999999900"), true);
    EXPECT_EQ(form->valor()->errorText(), QString()) << "the maximum itself passes";
    // Three digits, 500, are five reais; the stored 5.0 below comes from this entry.
    digitar(form->valor(), QStringLiteral("500"), true);
    EXPECT_EQ(form->valor()->text(), QStringLiteral("5,00"));
    const QImage shot = foto(form, QStringLiteral("taxa_delivery_cadastro"));
    EXPECT_TRUE(screenshot::textDrawn(form, shot, QStringLiteral("R$")));
    window_input::click(form->scaffold()->saveButton());

    // Fetched again rather than reusing the earlier pointer, because saving navigates away from
    // the form.
    lista = pagina<TaxaDeliveryBuscaPage>(root);
    ASSERT_TRUE(lista);
    auto salvas = TaxaDeliveryRepositoryLocal().getAllTaxas();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(salvas[0].nome, QStringLiteral("Taxa centro"));
    EXPECT_DOUBLE_EQ(salvas[0].valor, 5.0);
    // The list reloads on its own time after the save, so the wait covers both its being ready and
    // its holding the new name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listaPronta(lista) && titulos(lista) == QStringList{"Taxa centro"}; }, 3000));
    EXPECT_EQ(TaxaDeliveryBuscaPage::item(lista->lista()->shownRecords()[0]).trailing, ext::money(5.0));

    // Opened from its row, it is the stored fee; saved again, the same row changes.
    clicarLinha(lista, 0);
    // Replaces the pointer to the first form, which was left when it saved.
    form = pagina<TaxaDeliveryCadastroPage>(root);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->nome()->text(), QStringLiteral("Taxa centro"));
    EXPECT_EQ(form->valor()->text(), QStringLiteral("5,00"));
    EXPECT_TRUE(form->scaffold()->deleteButton()->isVisible());
    digitar(form->valor(), QStringLiteral("750"), true);
    window_input::click(form->scaffold()->saveButton());
    lista = pagina<TaxaDeliveryBuscaPage>(root);
    ASSERT_TRUE(lista);
    salvas = TaxaDeliveryRepositoryLocal().getAllTaxas();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_DOUBLE_EQ(salvas[0].valor, 7.5);
    // Deleted rows are counted too, so a result of 1 shows the edit changed the row and did not
    // delete it and add another.
    EXPECT_EQ(TaxaDeliveryRepositoryLocal().getNumberOfRows(true), 1);
}

TEST(TaxaDeliveryTelas, TheCountersFeeChoiceAnswersTheTappedFee) {
    Root root;
    abrir(root);
    TaxaDeliveryService service(std::make_shared<TaxaDeliveryRepositoryLocal>());
    // Saved out of alphabetical order, and with an accented name, so the picker's own sorting is
    // what puts them right.
    for (const auto &t : {taxa(QStringLiteral("centro"), 5), taxa(QStringLiteral("bairro"), 7.5), taxa(QStringLiteral("Árvore"), 3)})
        service.saveOrUpdate(t);

    // The picker is driven from inside the counter's wait, as the user would.
    QImage shot;
    QStringList vistas;
    QTimer tocar;
    tocar.setInterval(20);
    // buscarTaxaDelivery below returns only once a fee is picked, so the test acts from this
    // timer, whose ticks run inside that wait. The captured locals must outlive the connection,
    // and the timer is stopped before they are read.
    QObject::connect(&tocar, &QTimer::timeout, [&] {
        const Guardado p = dynamic_cast<TaxaDeliveryBuscaPage *>(root.nav().currentPage());
        // The first ticks may find another page or a list still loading; they do nothing and leave
        // the work to a later tick, 20 ms on.
        if (!p || !listaPronta(p) || p->lista()->shownRecords().size() != 3) return;
        // Stopped before the picture and the click, either of which may let events run and bring
        // this handler in a second time.
        tocar.stop();
        vistas = titulos(p);
        EXPECT_EQ(root.nav().currentPath(), QStringLiteral("/configuracoes/taxa_delivery/buscar"));
        shot = foto(p, QStringLiteral("taxa_delivery_busca_selecao"));
        EXPECT_TRUE(screenshot::textDrawn(p, shot, QStringLiteral("Taxas de entrega")));
        // Row 1 is the second in sorted order, after Árvore: bairro at 7.5. It was also the second
        // one saved, so the name order is checked separately through vistas.
        clicarLinha(p, 1);
    });
    tocar.start();
    const auto escolhida = PdvAtendimentoGanchos::padrao()->buscarTaxaDelivery(root.widget.get());
    // Covers a picker that returned without the handler having reached its own stop.
    tocar.stop();
    EXPECT_EQ(vistas, (QStringList{"Árvore", "bairro", "centro"}));
    ASSERT_TRUE(escolhida);
    EXPECT_EQ(escolhida->nome, QStringLiteral("bairro"));
    EXPECT_DOUBLE_EQ(escolhida->valor, 7.5);

    // The sale keeps its copy whatever happens to the fee later.
    auto naVenda = VendaDeliveryTaxaEntregaStoreFactory::fromTaxaEntregaDto(*escolhida);
    auto guardada = service.getAll();
    // Walks a list already read from the service, so deleting a fee does not disturb the loop.
    for (auto &t : guardada)
        if (t.nome == QStringLiteral("bairro")) service.deleteRecord(t);
    EXPECT_EQ(naVenda->nome.value(), QStringLiteral("bairro"));
    EXPECT_DOUBLE_EQ(naVenda->valor.value(), 7.5);
    settle();
}

}  // namespace
