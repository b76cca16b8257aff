// Pages of the program's own root on a desktop, driven by the X server's
// pointer and keyboard: a page that can go back draws the back arrow at the
// start of its title bar and the arrow goes back as Esc does; Esc typed right
// after a page opened, with no click on it first, goes back as well; a form
// with changes asks before the arrow leaves it.
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/pages/venda_taxa_servico_page.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "runner/runner_window.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/window_manager/x11_tools.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The program's root in the program's own window, as the runner hosts it.
struct Desktop {
    root_app::Root root;
    runner::RunnerWindow window;
    AppWidget *widget;
    explicit Desktop(std::function<void()> beforeShow = {}) : widget(root.widget.release()) {
        window.setCentralWidget(widget);
        if (beforeShow) beforeShow();
        window.setGeometry(100, 40, 1100, 700);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() != "/"; }, 2000));
        root_app::settle();
    }
    modular::Navigator &nav() { return widget->navigator(); }
    QWidget *page() { return nav().currentPage(); }
    bool on(const QString &path, int ms = 5000) {
        return QTest::qWaitFor([&] { return nav().currentPath() == path && !QApplication::activeModalWidget(); }, ms);
    }
    // The page of `path`, opened over the one showing, once it is laid out.
    QWidget *open(const QString &path) {
        EXPECT_TRUE(nav().push(path));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page() && page()->isVisible(); }, 5000));
        root_app::settle(5);
        return page();
    }
};

// The visible back arrow of the page's title bar, or null.
QToolButton *arrow(QWidget *page) {
    for (auto *bar : page->findChildren<AppBarWidget *>())
        if (bar->isVisible() && bar->backButton()->isVisible()) return bar->backButton();
    return nullptr;
}

// At the centre, or at `local` (a check box or radio answers on its box and label only).
void clickOnScreen(QWidget *w, QPoint local = QPoint(-1, -1)) {
    const QPoint c = w->mapToGlobal(local == QPoint(-1, -1) ? w->rect().center() : local);
    x11::click(c.x(), c.y());
}

}  // namespace

TEST(BackArrow, AReportAStockListAndTheDeliveryBoardGoBackByTheArrowAndByEscAtOnce) {
    Desktop d;
    const QString first = d.nav().currentPath();
    EXPECT_EQ(arrow(d.page()), nullptr) << "the first screen has nothing to go back to";
    const char *paths[] = {"/relatorios/vendas", "/estoque/entrada/entrada_manual", "/delivery/"};
    for (const char *p : paths) {
        const QString path = QString::fromLatin1(p);
        SCOPED_TRACE(p);
        // Esc on the real keyboard, with nothing clicked since the page opened.
        d.open(path);
        x11::key(QStringLiteral("Escape"));
        EXPECT_TRUE(d.on(first)) << "Esc left " << d.nav().currentPath().toStdString();

        QWidget *page = d.open(path);
        const Guardado<QToolButton> back = arrow(page);
        ASSERT_TRUE(back);
        QString name = path;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QImage shot = screenshot::save(d.widget, pastaDeSaida() + QStringLiteral("/voltar") + name + QStringLiteral(".png"));
        // At the start of the bar, drawn.
        const QPoint at = back->mapTo(d.widget, QPoint(0, 0));
        EXPECT_LT(at.x(), 16);
        EXPECT_GT(screenshot::colours(shot, QRect(at, back->size())), 1);
        clickOnScreen(back);
        EXPECT_TRUE(d.on(first)) << "the arrow left " << d.nav().currentPath().toStdString();
    }
}

TEST(BackArrow, AFormWithChangesAsksBeforeTheArrowLeavesIt) {
    Desktop d;
    const QString first = d.nav().currentPath();
    const Guardado<QWidget> form = d.open(QStringLiteral("/cliente/adicionar"));
    const Guardado nome = form->findChild<QLineEdit *>(QStringLiteral("Nome"));
    ASSERT_TRUE(nome);
    clickOnScreen(nome);
    x11::key(QStringLiteral("j o a o"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nome->text() == QLatin1String("joao"); }, 3000)) << nome->text().toStdString();

    // The question is a modal sheet: it is answered from the event loop it runs.
    auto leaveAnswering = [&](const char *button) {
        auto texts = std::make_shared<QString>();
        pela_janela::quando([] { return QApplication::activeModalWidget(); }, [texts, button](Guardado<QWidget> sheet) {
            for (auto *l : sheet->findChildren<QLabel *>()) *texts += l->text() + QLatin1Char(' ');
            screenshot::save(sheet, pastaDeSaida() + QStringLiteral("/voltar_formulario_alterado.png"));
            QWidget *b = sheet->findChild<QWidget *>(QString::fromLatin1(button));
            if (b) pela_janela::clicar(b);
            else sheet->close();
        }, 10000);
        QToolButton *back = arrow(form);
        if (!back) {
            ADD_FAILURE() << "the form has no back arrow";
            return QString();
        }
        clickOnScreen(back);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !texts->isEmpty() && !QApplication::activeModalWidget(); }, 10000));
        return *texts;
    };
    EXPECT_TRUE(leaveAnswering("btn cancelar sheet").contains(QStringLiteral("Suas alterações não foram salvas.")));
    EXPECT_EQ(d.page(), form) << "Cancelar keeps the form";
    EXPECT_EQ(nome->text(), QStringLiteral("joao"));

    EXPECT_TRUE(leaveAnswering("btn descartar sheet").contains(QStringLiteral("Suas alterações não foram salvas.")));
    EXPECT_TRUE(d.on(first)) << d.nav().currentPath().toStdString();
}

// A file the program cannot open leaves it on the start-up error page; the
// restore screen it opens goes back to it by its arrow.
TEST(BackArrow, TheRestoreScreenFromTheStartUpErrorPageGoesBack) {
    Desktop d([] {
        SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA user_version = %1").arg(SQFLiteHelper::kDatabaseVersion + 1));
        SQFLiteHelper::closeDb();
    });
    Guardado<ErroInicializacaoAppPage> erro = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (erro = dynamic_cast<ErroInicializacaoAppPage *>(d.page())); }, 5000));
    const QString errorPath = d.nav().currentPath();
    root_app::settle(5);
    EXPECT_EQ(arrow(erro), nullptr);
    clickOnScreen(erro->botao(QStringLiteral("restaurarBackup")));
    Guardado<RestaurarBackupPage> restore = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (restore = dynamic_cast<RestaurarBackupPage *>(d.page())); }, 5000));
    root_app::settle(5);
    const Guardado<QToolButton> back = arrow(restore);
    ASSERT_TRUE(back);
    screenshot::save(d.widget, pastaDeSaida() + QStringLiteral("/voltar_restaurar_backup.png"));
    clickOnScreen(back);
    EXPECT_TRUE(d.on(errorPath)) << d.nav().currentPath().toStdString();
}

// Config → Mesas e comandas → CONFIGURAR MESAS (or COMANDAS), by the mouse
// alone: the numbering page goes back by its arrow; once numbers were added
// the arrow asks first, and discarding stores nothing.
TEST(BackArrow, TheTableAndTabNumberingPagesGoBackByTheArrowAndAskOnceChanged) {
    Desktop d;
    const struct {
        const char *tipo, *botao, *tabela;
    } casos[] = {{"radio Mesas", "btn configurar mesas", "mesa_config"},
                 {"radio Comandas", "btn configurar comandas", "comanda_config"}};
    QWidget *config = d.open(QStringLiteral("/configuracoes/mesas_comandas_config/"));
    const QString configPath = d.nav().currentPath();
    auto visivel = [&](const char *nome) -> QWidget * {
        for (auto *w : config->findChildren<QWidget *>(QString::fromLatin1(nome)))
            if (w->isVisible() && w->isEnabled()) return w;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return visivel("habilitar") != nullptr; }, 5000));
    const QPoint caixa(8, 0);
    clickOnScreen(visivel("habilitar"), caixa + QPoint(0, visivel("habilitar")->height() / 2));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        ASSERT_TRUE(QTest::qWaitFor([&] { return visivel(c.tipo) != nullptr; }, 3000));
        clickOnScreen(visivel(c.tipo), caixa + QPoint(0, visivel(c.tipo)->height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return visivel(c.botao) != nullptr; }, 3000));
        auto abrirNumeracao = [&]() -> QWidget * {
            clickOnScreen(visivel(c.botao));
            EXPECT_TRUE(QTest::qWaitFor([&] { return d.nav().currentPath() != configPath && d.page()->isVisible(); }, 5000));
            root_app::settle(5);
            return d.page();
        };
        Guardado<QWidget> pagina = abrirNumeracao();
        const Guardado<QToolButton> back = arrow(pagina);
        ASSERT_TRUE(back) << "the numbering page has no back arrow";
        screenshot::save(d.widget, pastaDeSaida() + QStringLiteral("/voltar_") + QString::fromLatin1(c.tabela) + QStringLiteral(".png"));
        clickOnScreen(back);
        EXPECT_TRUE(d.on(configPath)) << "the arrow left " << d.nav().currentPath().toStdString();

        // Numbers added: the arrow asks, and discarding leaves none stored.
        pagina = abrirNumeracao();
        pela_janela::quando([] { return QApplication::activeModalWidget(); }, [](QWidget *faixa) {
            pela_janela::clicar(faixa->findChild<QWidget *>(QStringLiteral("btn confirmar faixa")));
        });
        clickOnScreen(pagina->findChild<QWidget *>(QStringLiteral("btn adicionar")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && pagina->findChild<QWidget *>(QStringLiteral("card 1")); }, 5000))
            << "number 1 was added";
        auto texto = std::make_shared<QString>();
        pela_janela::quando([] { return QApplication::activeModalWidget(); }, [texto](QWidget *sheet) {
            for (auto *l : sheet->findChildren<QLabel *>()) *texto += l->text() + QLatin1Char(' ');
            pela_janela::clicar(sheet->findChild<QWidget *>(QStringLiteral("btn descartar sheet")));
        });
        clickOnScreen(arrow(pagina));
        EXPECT_TRUE(d.on(configPath)) << d.nav().currentPath().toStdString();
        EXPECT_TRUE(texto->contains(QStringLiteral("Suas alterações não foram salvas."))) << texto->toStdString();
        const auto linhas = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QString::fromLatin1(c.tabela));
        EXPECT_EQ(linhas.value(0).value(QStringLiteral("n")).toInt(), 0);
    }
}

// The fees of a sale (the counter's side menu opens them): one back arrow, the
// title bar's; once a fee was unticked it asks, and discarding keeps the sale's fees.
TEST(BackArrow, TheSaleFeePageGoesBackByTheTitleBarArrowAskingOnceAFeeChanged) {
    Desktop d;
    const QString first = d.nav().currentPath();
    TaxaServicoDto couvert;
    couvert.fields.id = QStringLiteral("couvert");
    couvert.nome = QStringLiteral("Couvert");
    couvert.valor = 5;
    couvert.tipo = EnumTipoTaxaServico::valor;
    QProperty<QList<VendaTaxaServicoController::TaxaPtr>> daVenda;
    daVenda = {VendaTaxaServicoStoreFactory::fromTaxaServicoDto(QStringLiteral("venda"), couvert)};
    struct Admin : IAutorizacaoTaxaObrigatoria {
        bool operadorAdmin() const override { return true; }
        bool autorizar(QWidget *, const QString &, const QString &) override { return true; }
    };
    auto *page = new VendaTaxaServicoPage(std::make_shared<VendaTaxaServicoController>(), &daVenda, std::make_shared<Admin>());
    d.nav().pushPage(page, QStringLiteral("taxas da venda"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isVisible(); }, 3000));
    root_app::settle(5);
    int voltar = 0;
    for (auto *b : page->findChildren<QAbstractButton *>()) voltar += b->isVisible() && b->toolTip() == QLatin1String("Voltar");
    EXPECT_EQ(voltar, 1) << "one back arrow";
    const Guardado<QToolButton> back = arrow(page);
    ASSERT_TRUE(back) << "the arrow is the title bar's";
    screenshot::save(d.widget, pastaDeSaida() + QStringLiteral("/voltar_taxas_da_venda.png"));

    const Guardado<QCheckBox> caixa = page->caixas().value(0);
    ASSERT_TRUE(caixa);
    clickOnScreen(caixa, QPoint(8, caixa->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caixa->isChecked(); }, 3000));
    auto texto = std::make_shared<QString>();
    pela_janela::quando([] { return QApplication::activeModalWidget(); }, [texto](QWidget *sheet) {
        for (auto *l : sheet->findChildren<QLabel *>()) *texto += l->text() + QLatin1Char(' ');
        pela_janela::clicar(sheet->findChild<QWidget *>(QStringLiteral("btn descartar sheet")));
    });
    clickOnScreen(back);
    EXPECT_TRUE(d.on(first)) << d.nav().currentPath().toStdString();
    EXPECT_TRUE(texto->contains(QStringLiteral("Suas alterações não foram salvas."))) << texto->toStdString();
    EXPECT_TRUE(daVenda.value()[0]->selecionada.value()) << "the sale keeps its fee";
}

// Estoque → Balanço → a finished count: its summary replaces the count's page;
// Esc on the real keyboard, with no click on the summary first, goes back.
TEST(BackArrow, AFinishedStockCountsSummaryTakesEscAtOnce) {
    Desktop d([] {
        auto db = SQFLiteHelper::getDb();
        ASSERT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Mercearia"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}}));
        const QString agora = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        db->execute(QStringLiteral("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, status, grupos) "
                                   "VALUES ('bal', ?, 1, '[]')"), {agora});
        db->execute(QStringLiteral("INSERT INTO balanco_estoque_item (id_balanco_estoque_item, data_hora_criado, qtd_estoque, "
                                   "estoque_anterior, id_produto, id_balanco_estoque) VALUES ('bal-1', ?, 8, 10, 'refri', 'bal')"),
                    {agora});
    });
    const Guardado<QWidget> lista = d.open(QStringLiteral("/estoque/balanco_estoque/"));
    const QString listaPath = d.nav().currentPath();
    Guardado<QWidget> linha = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto *w : lista->findChildren<QWidget *>(QStringLiteral("balanco")))
            if (w->isVisible()) linha = w;
        return linha != nullptr;
    }, 5000));
    root_app::settle(5);
    clickOnScreen(linha);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.page() && d.page()->objectName() == QLatin1String("BalancoEstoqueQuebraPage"); }, 5000))
        << d.nav().currentPath().toStdString();
    QTest::qWait(300);  // what the count's page had queued has run
    x11::key(QStringLiteral("Escape"));
    EXPECT_TRUE(d.on(listaPath)) << "Esc left " << d.nav().currentPath().toStdString();
}
