// The settings hub on a desktop window of 1600 by 900 under a window manager:
// where its column ends under the wheel, the companion apps' entries, and the
// authorisation log it opens, read from the geometry of what is on screen and
// from pictures under test-output/.
#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_page.h"
#include "app/modules/configuracoes/configuracoes_page.h"
#include "tests/configuracoes/hub_no_programa.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using hub_no_programa::abrirHub;
using hub_no_programa::entrada;
using hub_no_programa::settle;
using root_app::Root;

const QSize kJanela(1600, 900);

QImage foto(Root &root, const QString &nome) {
    return screenshot::save(root.widget.get(), pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

// Where w stands inside `dentro`.
QRect em(QWidget *dentro, QWidget *w) { return QRect(w->mapTo(dentro, QPoint(0, 0)), w->size()); }

// The page of that class on top of the root's stack, once it is on screen.
template <class P>
P *noTopo(Root &root) {
    P *p = nullptr;
    (void)QTest::qWaitFor([&] {
        QWidget *atual = root.nav().currentPage();
        p = atual ? (qobject_cast<P *>(atual) ? qobject_cast<P *>(atual) : atual->findChild<P *>()) : nullptr;
        return p && p->isVisible();
    }, 3000);
    return p;
}

// The mouse wheel turned down over the hub's column until it moves no more;
// the last entry and the version line then stand at the foot of the window,
// with no more than the column's margin under them.
TEST(ConfiguracoesJanela, TheWheelEndsWithTheLastEntryAndTheVersionAtTheFoot) {
    Root root;
    abrirHub(root, kJanela);
    ASSERT_EQ(root.widget->size(), kJanela) << "the desktop holds the whole window";
    auto *hub = noTopo<ConfiguracoesPage>(root);
    ASSERT_TRUE(hub);
    const Guardado coluna = hub->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes"));
    ASSERT_TRUE(coluna);
    const Guardado<QScrollBar> barra = coluna->verticalScrollBar();
    int passos = 0;
    for (int antes = -1; barra->value() != antes && passos < 200; ++passos) {
        antes = barra->value();
        pela_janela::rolar(coluna->viewport(), -1);
        settle();
    }
    EXPECT_EQ(barra->value(), barra->maximum());
    const QImage tela = foto(root, QStringLiteral("configuracoes_fim_da_roda"));
    const Guardado<QWidget> vista = coluna->viewport();
    menu::MenuItemWidget *backup = entrada(hub, QStringLiteral("Backup"));
    ASSERT_TRUE(backup);
    const QRect versao = em(vista, hub->versaoButton());
    EXPECT_TRUE(vista->rect().contains(em(vista, backup))) << "Backup at the end of the wheel";
    EXPECT_TRUE(vista->rect().contains(versao)) << "the version line at the end of the wheel";
    EXPECT_LE(vista->height() - 1 - versao.bottom(), 15) << "only the column's margin under the version";
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, QStringLiteral("Backup")));
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, QStringLiteral("Versão: ")));

    // Back up to the top, the first entry is where the column starts.
    pela_janela::rolar(coluna->viewport(), passos + 5);
    settle();
    EXPECT_EQ(barra->value(), 0);
}

// The price checker and the automatic-weighing app under their own names:
// the entries with their texts, and the page each opens titled the same.
TEST(ConfiguracoesJanela, TheCompanionAppsAreListedAndOpenUnderTheirNames) {
    struct Caso {
        QString nome, subtitulo, rota;
    };
    const Caso casos[] = {
        {QStringLiteral("Ulvista"), QStringLiteral("Integração com o aplicativo Ulvista."),
         QStringLiteral("/configuracoes/busca_preco_config")},
        {QStringLiteral("Brastor"), QStringLiteral("Integração com aplicativo de pesagem de produtos para restaurantes."),
         QStringLiteral("/configuracoes/pesagem_automatica_config")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        Root root;
        abrirHub(root, kJanela);
        const Guardado<QWidget> hub = root.nav().currentPage();
        const Guardado<menu::MenuItemWidget> item = entrada(hub, c.nome);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->item().subTitles, QStringList{c.subtitulo});
        hub->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes"))->ensureWidgetVisible(item);
        settle();
        const QImage tela = foto(root, QStringLiteral("configuracoes_") + c.nome.toLower());
        EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, c.nome));
        window_input::click(item);
        settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath().startsWith(c.rota); }, 3000))
            << root.nav().currentPath().toStdString();
        settle();
        const Guardado<QWidget> pagina = root.nav().currentPage();
        EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), foto(root, QStringLiteral("configuracoes_") + c.nome.toLower() +
                                                                            QStringLiteral("_pagina")),
                                          c.nome));
        for (QLabel *l : pagina->findChildren<QLabel *>())
            EXPECT_FALSE(l->isVisible() && (l->text().contains(QStringLiteral("Zantrel Balança")) ||
                                            l->text().contains(QStringLiteral("Zantrel Consulta Preço"))))
                << l->text().toStdString();
    }
}

// "Registro de autorizações" from the hub: the filter's check box shows its
// whole text, inside the filter and inside the window, and a click on the
// text ticks it as a click on the box does.
TEST(ConfiguracoesJanela, TheAuthorisationLogShowsTheWholeTextOfItsCheckBox) {
    Root root;
    abrirHub(root, kJanela);
    menu::MenuItemWidget *item = entrada(root.nav().currentPage(), QStringLiteral("Registro de autorizações"));
    ASSERT_TRUE(item);
    window_input::click(item);
    auto *log = noTopo<LogAutenticacaoPage>(root);
    ASSERT_TRUE(log) << root.nav().currentPath().toStdString();
    settle();
    ASSERT_FALSE(log->retrato());
    ASSERT_TRUE(log->filtro()->isVisible()) << "landscape: the filter stands at the right";
    foto(root, QStringLiteral("registro_autorizacoes"));
    const QString texto = QStringLiteral("Mostrar tentativas de autorização negadas");
    QWidget *rotulo = nullptr;
    for (QWidget *w : log->filtro()->findChildren<QWidget *>())
        if (w->isVisible() && screenshot::shownText(w) == texto) rotulo = w;
    ASSERT_TRUE(rotulo) << "the text is shown whole, in one widget";
    // All of the text fits where it is drawn, and that lies inside the filter and the window.
    if (auto *l = qobject_cast<QLabel *>(rotulo)) {
        EXPECT_TRUE(l->wordWrap() || l->width() >= l->sizeHint().width()) << l->width() << " < " << l->sizeHint().width();
        EXPECT_GE(l->height(), l->heightForWidth(l->width()));
    } else {
        EXPECT_GE(rotulo->width(), rotulo->sizeHint().width()) << "the text is cut at " << rotulo->width();
    }
    EXPECT_TRUE(log->filtro()->rect().contains(em(log->filtro(), rotulo)));
    EXPECT_TRUE(root.widget->rect().contains(em(root.widget.get(), rotulo)));
    EXPECT_TRUE(screenshot::textDrawn(log->filtro(), log->filtro()->grab().toImage(), texto));

    EXPECT_FALSE(log->mostrarNegadas()->isChecked());
    window_input::click(rotulo);
    settle();
    EXPECT_TRUE(log->mostrarNegadas()->isChecked()) << "a click on the text";
    EXPECT_TRUE(log->controller().mostrarTentativasNegadas);
    window_input::click(log->mostrarNegadas());
    settle();
    EXPECT_FALSE(log->mostrarNegadas()->isChecked()) << "a click on the box";
}

}  // namespace
