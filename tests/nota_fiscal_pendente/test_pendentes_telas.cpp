// The pending-notes screens driven by clicks, mounted as the settings mount
// them, over a real database and the local tax authority.
#include "tests/nota_fiscal_pendente/telas_pendentes.h"

#include "app/modules/nota_fiscal_pendente/nota_fiscal_pendente_module.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_by_serie_page.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_page.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace telas_pendentes;

namespace {

using testing_ui::waitFor;

// Note 11 is in the database before the page opens, so the empty list checked below shows that
// nothing was read, not that there was nothing to read. The same check after the drawer closes
// tells closing apart from "Filtrar", the one step that brings the list from zero rows to one.
TEST_F(Telas, FromTheHubTheDrawerOpensAndNothingIsReadUntilFiltrar) {
    offline(11);
    nav->push(NotaFiscalPendenteModule::rotaNotasPendentes());
    const Guardado p = pagina();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->drawerAberto(); }));
    EXPECT_TRUE(p->filtroButton()->isVisible());
    EXPECT_FALSE(p->controller().notaFiscalFiltrada.value());
    EXPECT_TRUE(p->controller().notasFiscaisPendentes.value().empty());
    foto(host.get(), QStringLiteral("nota_pendente_hub_retrato"));

    // A tap inside the drawer keeps it open; one on the dimmed area beside it closes it.
    const Guardado fundo = p->findChild<QWidget *>(QStringLiteral("Fundo Filtros"));
    ASSERT_TRUE(fundo);
    QLabel *rotulo = nullptr;
    for (auto *l : p->filtros()->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Nota fiscal")) rotulo = l;
    // The loop leaves the pointer null when no label has that exact text, and the test has to stop
    // here, before the click uses it.
    ASSERT_TRUE(rotulo);
    window_input::click(rotulo);
    // Pending events are run first, so a close that was only queued by the tap would have happened
    // by the time the drawer is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->drawerAberto());
    const QRect painel = p->filtros()->geometry();
    // Picks a point beside the panel, whichever edge it is docked to. With its left at 200 the
    // click lands at x = 100; with its left at 0, its right at 299 and a dimmed area 500 wide, at
    // x = (299 + 500) / 2 = 399. The panel's geometry is in its parent's coordinates and the click
    // in those of the dimmed area, so the sum relies on both sharing an origin.
    const QPoint fora = painel.left() > 20 ? QPoint(painel.left() / 2, fundo->height() / 2)
                                           : QPoint((painel.right() + fundo->width()) / 2, fundo->height() / 2);
    window_input::click(fundo, fora);
    ASSERT_TRUE(waitFor([&] { return !p->drawerAberto(); }));
    EXPECT_TRUE(p->controller().notasFiscaisPendentes.value().empty()) << "closing reads nothing";
    window_input::click(p->filtroButton());
    ASSERT_TRUE(waitFor([&] { return p->drawerAberto(); }));

    // "Filtrar" reads, closes the drawer and lists the note.
    p->filtros()->filtrarButton()->click();
    ASSERT_TRUE(waitFor([&] { return p->itens().size() == 1; }));
    EXPECT_FALSE(p->drawerAberto());
    EXPECT_FALSE(p->barraSelecao()->isVisible());

    // Wider than tall: the panel stands beside the list.
    host->resize(1200, 700);
    // The event loop has to turn for the resize and the new layout to take effect before the
    // checks below.
    QTest::qWait(20);
    EXPECT_TRUE(p->isLandscape());
    EXPECT_FALSE(p->filtroButton()->isVisible());
    EXPECT_TRUE(p->filtros()->isVisible());
    foto(host.get(), QStringLiteral("nota_pendente_paisagem"));

    // A filter that matches nothing.
    p->opcao(FiltroExibicaoNotas::SomenteArquivadas)->click();
    EXPECT_EQ(p->itens().size(), 1);  // the choice alone reloads nothing
    p->filtros()->filtrarButton()->click();
    // The old row stays until the reload ends, so the wait is on the empty notice rather than on
    // the click.
    ASSERT_TRUE(waitFor([&] { return p->vazio()->isVisible(); }));
    EXPECT_FALSE(p->selecionarTodas()->isVisible());
    EXPECT_EQ(p->vazio()->text(), QStringLiteral("Nenhum registro encontrado."));
}

// One note in series 1 and three in series 2: the different counts tell the two series apart, and
// the note of series 1 shows that opening series 2 lists and selects only its own notes.
TEST_F(Telas, FromTheSeriesPageSeriesTwoIsSelectedAndTransmittedInBulk) {
    offline(21, 1);
    const NotaFiscalDto a = offline(22, 2), b = offline(23, 2), c = offline(24, 2);
    nav->push(QStringLiteral("/configuracoes/nota_fiscal_pendente/by_serie"));
    const Guardado series = qobject_cast<NotaFiscalPendenteBySeriePage *>(nav->currentPage());
    ASSERT_TRUE(series);
    ASSERT_TRUE(waitFor([&] { return series->linhas().size() == 2; }));
    QStringList textos;
    for (auto *l : series->findChildren<QLabel *>(QStringLiteral("Quantidade"))) textos << l->text();
    // Sorted so that the comparison does not depend on the order in which the labels are found.
    textos.sort();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("1 nota fiscal pendente"), QStringLiteral("3 notas fiscais pendentes")}));
    foto(host.get(), QStringLiteral("nota_pendente_series"));

    QWidget *serie2 = series->findChild<QWidget *>(QStringLiteral("Serie 2"));
    ASSERT_TRUE(serie2);
    QTest::mouseClick(serie2, Qt::LeftButton);
    const Guardado p = pagina();
    ASSERT_TRUE(p);
    // Coming from a series, the page loads without "Filtrar" and with every row ticked. Three rows
    // and not four: note 21 belongs to series 1.
    ASSERT_TRUE(waitFor([&] { return p->itens().size() == 3 && p->controller().todosItensSelecionados.value(); }));
    EXPECT_TRUE(p->barraSelecao()->isVisible());
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::Checked);
    EXPECT_FALSE(p->drawerAberto());
    foto(host.get(), QStringLiteral("nota_pendente_serie2_selecionadas"));

    // One reply is queued for each selected note, and each protocol is built from one note, so the
    // replies must be queued in the order the rows are sent. The rejection sits in the middle to
    // show that the run goes on after an error: the third note must still succeed.
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado", protocolo(a, "100", "Autorizado o uso da NF-e")));
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado",
                                                    protocolo(b, "539", "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso")));
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado", protocolo(c, "100", "Autorizado o uso da NF-e")));
    p->barraSelecao()->transmitirButton()->click();
    const QString dialogo = responderDialogo();
    // One rejection among three notes is enough for this message.
    EXPECT_TRUE(dialogo.contains(QStringLiteral("Algumas notas fiscais apresentaram erro"))) << dialogo.toStdString();
    const auto itens = p->itens();
    // The authorised rows stay listed after the run, so indexes 0, 1 and 2 are still notes 22, 23
    // and 24.
    EXPECT_EQ(itens[0]->mensagem()->text(), QStringLiteral("Transmitida com sucesso"));
    EXPECT_EQ(itens[1]->mensagem()->text(), QStringLiteral("Toque para ver o erro"));
    EXPECT_EQ(itens[2]->mensagem()->text(), QStringLiteral("Transmitida com sucesso"));
    foto(host.get(), QStringLiteral("nota_pendente_transmitidas"));

    // The rejected row's error is one tap away.
    QString erro;
    // Registered before the click, because the dialog opened by the click is modal and has to be
    // answered while it is up. The text is read right after the click, with no further wait.
    testing_ui::whenModal([&](QWidget *m) {
        for (auto *l : m->findChildren<QLabel *>()) erro += l->text();
        m->close();
    });
    QTest::mouseClick(itens[1], Qt::LeftButton);
    EXPECT_TRUE(erro.contains(QStringLiteral("539"))) << erro.toStdString();

    // Back on the series page the count follows.
    nav->popPage(nav->currentPage());
    // Series 2 goes from 3 to 1, as 22 and 24 were authorised and 23 was rejected. Series 1 still
    // has note 21, so two series remain.
    ASSERT_TRUE(waitFor([&] {
        const auto s = series->controller().notaFiscalSeries.value();
        return s.size() == 2 && std::any_of(s.begin(), s.end(), [](const auto &x) { return x.serie == 2 && x.quantidade == 1; });
    }));
}

TEST_F(Telas, RowMenuArchiveAndMixedSelection) {
    offline(31);
    const NotaFiscalDto arquivada = offline(32);
    // Archived before the page opens, so the row is already archived when the list is first read.
    pendentes->arquivarNotaFiscal(arquivada);
    nav->push(NotaFiscalPendenteModule::rotaNotasPendentes());
    const Guardado p = pagina();
    ASSERT_TRUE(waitFor([&] { return p->drawerAberto(); }));
    p->opcao(FiltroExibicaoNotas::Todas)->click();
    p->filtros()->filtrarButton()->click();
    ASSERT_TRUE(waitFor([&] { return p->itens().size() == 2; }));
    // These row pointers are used to the end of the test, so no step below may reload the list.
    // Index 0 is note 31 and index 1 the archived note 32.
    auto itens = p->itens();
    QMenu *menu = itens[0]->abrirMenu();
    QStringList acoes;
    for (auto *a : menu->actions()) acoes << a->text();
    // The order matters: the archive action is triggered further down by its position, 0.
    EXPECT_EQ(acoes, (QStringList{QStringLiteral("Arquivar"), QStringLiteral("Consultar"), QStringLiteral("Transmitir")}));
    // The menu belongs to the caller, who deletes it after use.
    delete menu;
    menu = itens[1]->abrirMenu();
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Restaurar"));
    delete menu;

    // A mixed selection cannot be archived.
    itens[0]->checkBox()->click();
    itens[1]->checkBox()->click();
    // With one row of each kind ticked the text falls back to "Arquivar" and the button is
    // disabled; unticking the archived row is enough to enable it.
    EXPECT_EQ(p->barraSelecao()->arquivarButton()->text(), QStringLiteral("Arquivar"));
    EXPECT_FALSE(p->barraSelecao()->arquivarButton()->isEnabled());
    itens[1]->checkBox()->click();
    EXPECT_TRUE(p->barraSelecao()->arquivarButton()->isEnabled());
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::PartiallyChecked);

    // Archived from the menu: the row keeps its place, with the archive mark.
    menu = itens[0]->abrirMenu();
    menu->actions()[0]->trigger();
    delete menu;
    // Checked straight after the trigger, before the event loop turns, while the action is still
    // under way.
    EXPECT_FALSE(itens[0]->menuButton()->isVisible());  // the action runs
    // Both conditions are needed: the menu button comes back only when the action has ended, not
    // merely when the mark is set.
    ASSERT_TRUE(waitFor([&] { return itens[0]->store()->isArquivada.value() && !itens[0]->store()->executandoAcao.value(); }));
    EXPECT_TRUE(itens[0]->menuButton()->isVisible());
    EXPECT_TRUE(itens[0]->findChild<QLabel *>(QStringLiteral("Arquivada"))->isVisible());
    // The row is still ticked and is the whole selection, so the bar's text follows its new state
    // without another click.
    EXPECT_EQ(p->barraSelecao()->arquivarButton()->text(), QStringLiteral("Restaurar"));
    foto(host.get(), QStringLiteral("nota_pendente_arquivada"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT is_arquivada FROM nota_fiscal WHERE numero = 31")).toInt(), 1);
}

// The error is put into the row's store by hand, so this covers only how the row shows it and
// where its dialog leads, with no transmission involved.
TEST_F(Telas, AnInvalidNcmErrorOffersTheNcmCheck) {
    offline(41);
    nav->push(NotaFiscalPendenteModule::rotaNotasPendentes());
    const Guardado p = pagina();
    p->filtros()->filtrarButton()->click();
    ASSERT_TRUE(waitFor([&] { return p->itens().size() == 1; }));
    auto *item = p->itens()[0];
    // The exception is set before the status, so whatever reacts to the status finds the error
    // already there.
    item->store()->exception = std::make_exception_ptr(NcmXmlException(QStringLiteral("Produto Cerveja sem NCM.")));
    item->store()->status = NotaFiscalStore::Status::Erro;
    EXPECT_EQ(item->mensagem()->text(), QStringLiteral("Toque para ver o erro"));
    bool botao = false;
    testing_ui::whenModal([&](Guardado<QWidget> m) {
        foto(m, QStringLiteral("nota_pendente_erro_ncm"));
        for (auto *b : m->findChildren<QPushButton *>())
            if (b->text().compare(QString::fromUtf8("VERIFICAÇÃO DE NCM"), Qt::CaseInsensitive) == 0) {
                botao = true;
                b->click();
            }
        // Without the button nothing else would close the dialog, and the click that opened it
        // would not return; closing it lets the test fail on the check below instead of hanging.
        // When the button is found, its own click has to end the dialog.
        if (!botao) m->close();
    });
    QTest::mouseClick(item, Qt::LeftButton);
    EXPECT_TRUE(botao);
    ASSERT_TRUE(waitFor([&] { return nav->currentPath() == NotaFiscalPendenteModule::rotaNcmProdutosInvalidos(); }));
}

}  // namespace
