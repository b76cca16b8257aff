// The program's own root over a seeded database file, walked as a user walks
// it: every tile of the dashboard that opens a page, every entry of the stock
// menu, the reports menu, the settings hub and the counter's side menu is
// clicked through the program's window; on the page it opens, the add button
// is pressed and the first row opened, each time coming back with Esc. No step
// of the way may miss its route, and every page on the way that can go back
// shows one back arrow, the title bar's, and holds the keyboard once it has
// settled, so that Esc typed then goes back.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/pages/recebimento_pagamento_page.h"
#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_produtos_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/produto/pages/cadastro/components/produto_complementos_expanded.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "runner/runner_window.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/janela.h"
#include "tests/navegacao/balcao_na_janela.h"
#include "tests/navegacao/cadastros_loja.h"
#include "tests/navegacao/loja_na_janela.h"
#include "tests/navegacao/percurso_menus.h"
#include "tests/navegacao/roteiro.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

QString logs() {
    QString tudo;
    for (const auto &f : QDir(Logger::loadLogsPath()).entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) tudo += QString::fromUtf8(file.readAll());
    }
    return tudo;
}

using percurso::Entrada;
using percurso::kEntradas;
using percurso::PercursoMenus;

TEST_F(PercursoMenus, EveryEntryItsAddButtonAndFirstRowOpenTheirPages) {
    for (const Entrada &e : kEntradas) {
        const QString nome = QString::fromLatin1(e.menu) + QStringLiteral(" › ") + QString::fromUtf8(e.titulo) +
                             (e.depois.empty() ? QString() : QStringLiteral(" › ") + QString::fromLatin1(e.depois.back()));
        SCOPED_TRACE(nome.toStdString());
        const qsizetype erros = fechaErros_->erros().size();
        EXPECT_EQ(percorrer(e).toStdString(), "");
        EXPECT_EQ(fechaErros_->erros().mid(erros).join(QStringLiteral(" / ")).toStdString(), "");
    }
    EXPECT_FALSE(logs().contains(QStringLiteral("Rota não encontrada"))) << logs().toStdString();
}

// A slow machine: Esc comes while the page a row opened has not loaded yet
// (the click and the key arrive together, before the page's queued load runs).
// The page goes, and the list it came from takes Esc at once as well.
TEST_F(PercursoMenus, EscBeforeARowsPageHasLoadedGoesBackAndTheListTakesTheNextEsc) {
    const struct {
        const char *menu, *titulo, *linha;
    } casos[] = {{"/estoque/", "Entrada manual", "entrada"}, {"/estoque/", "Balanço de estoque", "balanco"}};
    for (const auto &c : casos) {
        const QString menu = QString::fromLatin1(c.menu);
        SCOPED_TRACE(c.titulo);
        ASSERT_TRUE(abrirMenu(menu));
        Guardado<QWidget> entrada = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (entrada = entradaDoMenu(pagina(), QString::fromUtf8(c.titulo))) != nullptr; }, 10000));
        pela_janela::clicar(entrada);
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() != menu && naRota(nav().currentPath())(); }, 10000));
        const QString lista = nav().currentPath();
        Guardado<QWidget> linha = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            linha = visivel(pagina(), QString::fromLatin1(c.linha));
            return linha && pela_janela::alcancavel(linha, linha->rect().center());
        }, 10000));
        QTest::qWait(300);

        QWindow *janelaX = janela()->windowHandle();
        QTest::mouseClick(janelaX, Qt::LeftButton, {}, linha->mapTo(janela(), linha->rect().center()));
        ASSERT_NE(nav().currentPath(), lista) << "the row opened its page";
        QTest::keyClick(janelaX, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return naRota(lista)() != nullptr; }, 10000)) << nav().currentPath().toStdString();
        QTest::qWait(300);
        tecla(janela(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return naRota(menu)() != nullptr; }, 10000))
            << "the list kept " << nav().currentPath().toStdString() << "; the keyboard is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    }
}


// A product's form left with Esc and the next row clicked in the same go,
// the list beneath: the next form shows its own record, keeps it once the one
// that left is gone, and Esc closes it.
TEST_F(PercursoMenus, TheNextProductsFormOpenedAsTheLastLeavesShowsItsOwnRecord) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    Guardado<QWidget> botao = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (botao = visivel(pagina(), QStringLiteral("BtnProdutosCard"))) != nullptr; }, 10000));
    pela_janela::clicar(botao);
    const QString lista = QStringLiteral("/produto/"), ficha = QStringLiteral("/produto/atualizar");
    auto linha = [&](const char *texto, QModelIndex &i) { return naRota(lista)() ? listaCom(pagina(), QString::fromUtf8(texto), &i) : nullptr; };
    auto descricao = [&]() -> QString {
        auto *f = qobject_cast<ProdutoCadastroPage *>(naRota(ficha)());
        FormTextField *campo = f ? f->campo(QStringLiteral("Descrição")) : nullptr;
        return campo && campo->isVisible() ? campo->text() : QString();
    };
    QModelIndex i;
    Guardado<QListView> v = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (v = linha("Refrigerante cola 2L", i)) != nullptr; }, 20000));
    QTest::qWait(300);
    pela_janela::clicar(v->viewport(), v->visualRect(i).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return descricao() == QLatin1String("Refrigerante cola 2L"); }, 20000)) << descricao().toStdString();
    QPointer<QWidget> primeira = pagina();
    QTest::qWait(300);

    // Esc and the click on the next row reach the window in one go.
    QWindow *janelaX = janela()->windowHandle();
    QTest::keyClick(janelaX, Qt::Key_Escape);
    ASSERT_TRUE(naRota(lista)()) << nav().currentPath().toStdString();
    ASSERT_TRUE((v = linha("Cesta básica", i)) != nullptr);
    QTest::mouseClick(janelaX, Qt::LeftButton, {}, v->viewport()->mapTo(janela(), v->visualRect(i).center()));
    ASSERT_EQ(nav().currentPath(), ficha);
    EXPECT_TRUE(QTest::qWaitFor([&] { return primeira.isNull() && descricao() == QString::fromUtf8("Cesta básica"); }, 20000))
        << "the form shows \"" << descricao().toStdString() << "\"";
    EXPECT_TRUE(pela_janela::emRepouso());
    EXPECT_EQ(descricao(), QString::fromUtf8("Cesta básica"));
    janela()->grab().save(pastaDeSaida() + QStringLiteral("/percurso_segunda_ficha.png"));
    tecla(janela(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return naRota(lista)() != nullptr; }, 10000)) << nav().currentPath().toStdString();
}

// On a narrow window a report opens with its filters over it, as a drawer.
// The drawer's close button closes the drawer: the report stays.
TEST_F(PercursoMenus, TheFiltersDrawersCloseButtonLeavesTheReportOpen) {
    const QSize tamanho = janela_->size();
    janela_->resize(900, tamanho.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela()->width() <= 900; }, espera(5000)));
    for (const char *relatorio : {"Extrato de vendas", "Vendas por produto"}) {
        SCOPED_TRACE(relatorio);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/relatorios/")));
        Guardado<QWidget> entrada = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (entrada = entradaDoMenu(pagina(), QString::fromUtf8(relatorio))) != nullptr; },
                                    espera(10000)));
        pela_janela::clicar(entrada);
        Guardado<QWidget> fechar = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            fechar = nullptr;
            QWidget *gaveta = nav().currentPath() != QLatin1String("/relatorios/") && pagina() && !QApplication::activeModalWidget()
                                  ? pagina()->findChild<QWidget *>(QStringLiteral("gaveta filtros"))
                                  : nullptr;
            if (gaveta && gaveta->isVisible())
                for (auto *b : gaveta->findChildren<QToolButton *>())
                    if (b->isVisible() && b->toolTip() == QLatin1String("Fechar") && pela_janela::alcancavel(b, b->rect().center())) fechar = b;
            return fechar != nullptr;
        }, espera(10000))) << nav().currentPath().toStdString();
        const QString rota = nav().currentPath();
        const Guardado<QWidget> relatorioAberto = pagina();
        pela_janela::clicar(fechar);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QWidget *g = relatorioAberto ? relatorioAberto->findChild<QWidget *>(QStringLiteral("gaveta filtros")) : nullptr;
            return g && !g->isVisible();
        }, espera(5000)));
        EXPECT_TRUE(pela_janela::emRepouso());
        EXPECT_EQ(nav().currentPath().toStdString(), rota.toStdString()) << "the report left with its drawer";
        EXPECT_EQ(pagina(), relatorioAberto.data());
    }
    janela_->resize(tamanho);
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
}

// The texts of a row of the complements section.
QStringList textosDe(QWidget *w) {
    QStringList t;
    if (w)
        for (auto *l : w->findChildren<QLabel *>()) t << l->text();
    return t;
}

// A new product of a new subgroup, its add-on group and options made by
// clicks and keys: Produtos, "+", X-Burger, the group Lanches and there a new
// subgroup Lanches, then "Complementos do subgrupo", "+" Adicionais and
// "Adicionar item ao complemento" Bacon 3,00. The option is listed under
// "Itens:" as soon as the dialog closes, and so is a new price given to it;
// a second group starts empty, and choosing the first again lists Bacon.
TEST_F(PercursoMenus, AnOptionAddedToANewProductsComplementIsListedAtOnce) {
    db_->execute(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) "
                                "VALUES ('lanches', '2026-01-01T08:00:00.000', 'Lanches')"));
    // The shop has seen the product form's guided tour already.
    db_->execute(QStringLiteral("UPDATE app_config SET tutorial_cadastro_automatico_produto = 1"));
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    auto formulario = [this] { return qobject_cast<ProdutoCadastroPage *>(naRota(QStringLiteral("/produto/adicionar"))()); };
    auto secao = [formulario]() -> ProdutoComplementosExpanded * {
        auto *p = formulario();
        return p ? p->findChild<ProdutoComplementosExpanded *>() : nullptr;
    };
    auto naSecao = [secao](const QString &nome) {
        return [secao, nome]() -> QWidget * {
            auto *s = secao();
            return s ? aVista(visivel(s, nome)) : nullptr;
        };
    };
    auto dialogo = [](const char *nome) { return [nome]() -> QWidget * { return pela_janela::aberta(nome); }; };
    auto clicar = [](QWidget *w) { pela_janela::clicar(w); };
    auto foto = [this](const QString &nome) {
        janela()->grab().save(pastaDeSaida() + QStringLiteral("/complemento_") + nome + QStringLiteral(".png"));
    };
    QStringList bacon, baconNovoPreco, segundoGrupo, baconDeNovo;

    bool fotografado = false;
    Roteiro roteiro([this, &fotografado, foto] {
        if (!fotografado) {
            fotografado = true;
            foto(QStringLiteral("parou"));
        }
        return arrumarAte({});
    });
    roteiro.passo(QStringLiteral("Produtos"), [this] { return naRota(QStringLiteral("/dashboard/"))() ? visivel(pagina(), QStringLiteral("BtnProdutosCard")) : nullptr; },
                  clicar);
    roteiro.passo(QStringLiteral("the list's add button"), [this] { return naRota(QStringLiteral("/produto/"))() ? visivel(pagina(), QStringLiteral("FAB")) : nullptr; },
                  clicar);
    roteiro.passo(QStringLiteral("the description"), [formulario]() -> QWidget * {
        auto *p = formulario();
        return p && p->campo(QStringLiteral("Descrição")) ? aVista(p->campo(QStringLiteral("Descrição"))->edit()) : nullptr;
    }, [](Guardado<QWidget> e) {
        pela_janela::clicar(e);
        pela_janela::digitar(e, QStringLiteral("X-Burger"));
    });
    roteiro.passo(QStringLiteral("Grupo"), [formulario]() -> QWidget * {
        auto *p = formulario();
        return p && p->campo(QStringLiteral("Grupo")) ? aVista(p->campo(QStringLiteral("Grupo"))->edit()) : nullptr;
    }, clicar);
    // A group without subgroups: the form asks for one at once.
    roteiro.passo(QStringLiteral("Lanches in the group list"), [this]() -> QWidget * {
        return naRota(QStringLiteral("/prod_grupo/buscar"))() ? listaCom(pagina(), QStringLiteral("Lanches"), nullptr) : nullptr;
    }, [this](QWidget *) {
        QModelIndex i;
        if (QListView *v = listaCom(pagina(), QStringLiteral("Lanches"), &i)) pela_janela::clicar(v->viewport(), v->visualRect(i).center());
    });
    roteiro.passo(QStringLiteral("the subgroups' add button"), [this]() -> QWidget * {
        return naRota(QStringLiteral("/produto/buscar_subgrupo"))() ? visivel(pagina(), QStringLiteral("Btn add")) : nullptr;
    }, clicar);
    roteiro.passo(QStringLiteral("the subgroup's dialog"), dialogo("AdicionarSubgrupoProdutoDialog"),
                  [](QWidget *d) { pela_janela::digitar(d, QStringLiteral("Lanches\n")); });
    roteiro.passo(QStringLiteral("Lanches in the subgroup list"), [this]() -> QWidget * {
        return naRota(QStringLiteral("/produto/buscar_subgrupo"))() ? listaCom(pagina(), QStringLiteral("Lanches"), nullptr) : nullptr;
    }, [this](QWidget *) {
        QModelIndex i;
        if (QListView *v = listaCom(pagina(), QStringLiteral("Lanches"), &i)) pela_janela::clicar(v->viewport(), v->visualRect(i).center());
    });
    roteiro.passo(QStringLiteral("Complementos do subgrupo"), [formulario, secao]() -> QWidget * {
        auto *p = formulario();
        if (!p || !secao() || p->campo(QStringLiteral("Subgrupo"))->edit()->text() != QLatin1String("Lanches")) return nullptr;
        return aVista(secao()->findChild<QWidget *>(QStringLiteral("expansion tile header")));
    }, clicar);
    roteiro.passo(QStringLiteral("the add-on group's add button"), naSecao(QStringLiteral("Adicionar complemento")), clicar);
    roteiro.passo(QStringLiteral("the add-on group's dialog"), dialogo("AdicionarComplementoDialog"), [](Guardado<QWidget> d) {
        pela_janela::digitar(d, QStringLiteral("Adicionais"));
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("CONFIRMAR")));
    });
    roteiro.passo(QStringLiteral("the option's add button"), [secao, naSecao]() -> QWidget * {
        return secao() && secao()->chip(QStringLiteral("Adicionais")) ? naSecao(QStringLiteral("Adicionar item ao complemento"))() : nullptr;
    }, clicar);
    // Typed as a user types a price: the field fills from the right.
    auto opcao = [&roteiro, clicar](const QString &nome, const QString &descricao, const QString &centavos) {
        // Typed once the window manager has given the dialog the keyboard, as
        // a user's keys would reach it.
        roteiro.passo(nome, [] {
            QWidget *d = pela_janela::aberta("AdicionarItemComplementoDialog");
            return d && QApplication::activeModalWidget() == d && d->isActiveWindow() ? d : nullptr;
        }, [descricao, centavos](Guardado<QWidget> d) {
            const Guardado preco = d->findChild<QLineEdit *>(QStringLiteral("Preço"));
            if (!descricao.isEmpty()) pela_janela::digitar(d, descricao);
            EXPECT_TRUE(preco);
            if (preco) {
                pela_janela::clicar(preco);
                pela_janela::tecla(d, Qt::Key_A, Qt::ControlModifier);
                pela_janela::tecla(d, Qt::Key_Backspace);
                pela_janela::digitar(d, centavos);
                EXPECT_EQ(preco->text(), ext::moneyWithoutSymbol(centavos.toDouble() / 100)) << "as typed";
            }
            pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("CONFIRMAR")));
        });
        (void)clicar;
    };
    opcao(QStringLiteral("the option's dialog"), QStringLiteral("Bacon"), QStringLiteral("300"));
    roteiro.passo(QStringLiteral("Bacon under Itens:"), naSecao(QStringLiteral("item Bacon")), [&bacon, foto](QWidget *linha) {
        bacon = textosDe(linha);
        foto(QStringLiteral("bacon_listado"));
    });
    roteiro.passo(QStringLiteral("Bacon's row"), naSecao(QStringLiteral("item Bacon")), clicar);
    opcao(QStringLiteral("Bacon's dialog"), QString(), QStringLiteral("350"));
    roteiro.passo(QStringLiteral("Bacon's new price"), [naSecao]() -> QWidget * {
        QWidget *l = naSecao(QStringLiteral("item Bacon"))();
        return l && textosDe(l).contains(ext::money(3.5)) ? l : nullptr;
    }, [&baconNovoPreco](QWidget *linha) { baconNovoPreco = textosDe(linha); });
    roteiro.passo(QStringLiteral("the second group's add button"), naSecao(QStringLiteral("Adicionar complemento")), clicar);
    roteiro.passo(QStringLiteral("the second group's dialog"), dialogo("AdicionarComplementoDialog"),
                  [](QWidget *d) { pela_janela::digitar(d, QStringLiteral("Molhos\n")); });
    roteiro.passo(QStringLiteral("Molhos chosen"), [formulario, secao]() -> QWidget * {
        auto *s = secao();
        const auto escolhido = s ? formulario()->controller().complementoSelecionado() : nullptr;
        return escolhido && s->chip(QStringLiteral("Molhos")) && escolhido->nome.value() == QStringLiteral("Molhos")
                   ? aVista(s->chip(QStringLiteral("Adicionais")))
                   : nullptr;
    }, [secao, &segundoGrupo](Guardado<QWidget> chip) {
        for (auto *l : secao()->findChildren<LinhaClicavel *>())
            if (l->isVisible()) segundoGrupo << l->objectName();
        pela_janela::clicar(chip);
    });
    roteiro.passo(QStringLiteral("Bacon again under Adicionais"), naSecao(QStringLiteral("item Bacon")), [&baconDeNovo, foto](QWidget *linha) {
        baconDeNovo = textosDe(linha);
        foto(QStringLiteral("adicionais_de_novo"));
    });
    roteiro.iniciar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return roteiro.terminou(); }, 120000));
    EXPECT_EQ(roteiro.falha().toStdString(), "") << "on " << nav().currentPath().toStdString();
    EXPECT_EQ(bacon, (QStringList{QStringLiteral("Bacon"), ext::money(3)}));
    EXPECT_EQ(baconNovoPreco, (QStringList{QStringLiteral("Bacon"), ext::money(3.5)}));
    EXPECT_EQ(segundoGrupo, QStringList()) << "the new group has no options";
    EXPECT_EQ(baconDeNovo, (QStringList{QStringLiteral("Bacon"), ext::money(3.5)}));
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}


// A store-credit sale of 50,00 for Maria, made with the mouse at the counter;
// then, in the next sale, the side menu's "Recebimentos" (the customer chosen
// on the way), her open instalment ticked and confirmed, the sale paid in
// cash. The database file then holds the receipt, and the instalment is no
// longer open.
TEST_F(PercursoMenus, AStoreCreditInstalmentIsReceivedAtTheCounterByClicks) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
    // Held weakly: the steps ask for the counter again and again, and a new one is not this one.
    const QPointer<PdvPage> pdv = qobject_cast<PdvPage *>(pagina());
    ASSERT_TRUE(pdv);
    PdvController &c = pdv->controller();
    auto foto = [this](const char *nome) {
        janela()->grab().save(pastaDeSaida() + QStringLiteral("/recebimento_") + QLatin1String(nome) + QStringLiteral(".png"));
    };
    auto contar = [this](const QString &sql) { return db_->query(sql).first().first().toInt(); };
    // What the finalisation may ask on the way: a value (the amount due stays), the note's document (none).
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        const QString nome = m->objectName() + QLatin1Char(' ') + QLatin1String(m->metaObject()->className());
        if (nome.contains(QLatin1String("informar valor forma pagamento")) || nome.contains(QLatin1String("InformarCpfCnpjNota")))
            QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
    });
    vigia.start();

    bool fotografado = false;
    Roteiro roteiro([this, &fotografado] {
        if (!fotografado) {
            fotografado = true;
            std::cout << "[recebimento] stopped on " << nav().currentPath().toStdString() << std::endl;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible()) std::cout << "  open: " << w->metaObject()->className() << " " << w->objectName().toStdString() << std::endl;
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/recebimento_parou.png"));
        }
        return arrumarAte(QStringLiteral("/pdv/"));
    });
    auto noBalcao = [this, pdv]() -> QWidget * {
        return !QApplication::activeModalWidget() && pdv && pagina() == pdv && pdv->isVisible() ? pdv.data() : nullptr;
    };
    auto entradaDoMenuLateral = [pdv](const QString &titulo) {
        return [pdv, titulo]() -> QWidget * {
            auto *m = pdv ? pdv->menuLateral() : nullptr;
            QWidget *l = m && m->isVisible() ? m->linha(titulo) : nullptr;
            return l && l->isEnabled() && pela_janela::alcancavel(l, l->rect().center()) ? l : nullptr;
        };
    };
    auto clicar = [](QWidget *w) { pela_janela::clicar(w); };
    // Maria's row of the customer list opened by the counter.
    auto escolherMaria = [this, &roteiro, clicar] {
        roteiro.passo(QStringLiteral("Maria in the customer list"), [this]() -> QWidget * {
            if (QApplication::activeModalWidget() || nav().currentPath() != QLatin1String("/cliente/buscar")) return nullptr;
            for (auto *v : pagina()->findChildren<QListView *>()) {
                if (!v->isVisible() || !v->model() || v->model()->rowCount() < 1) continue;
                const QRect r = v->visualRect(v->model()->index(0, 0));
                if (r.isValid() && pela_janela::alcancavel(v->viewport(), r.center())) return v;
            }
            return nullptr;
        }, [](QWidget *w) {
            auto *v = static_cast<QListView *>(w);
            pela_janela::clicar(v->viewport(), v->visualRect(v->model()->index(0, 0)).center());
        });
        (void)clicar;
    };
    auto pagarCom = [this, &roteiro, pdv, clicar, noBalcao](const QString &botao) {
        roteiro.passo(QStringLiteral("the payment button"), [noBalcao, pdv]() -> QWidget * {
            if (!noBalcao()) return nullptr;
            QWidget *b = visivel(pdv, QStringLiteral("pdv pagamento button"));
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, clicar);
        roteiro.passo(botao, [this, botao]() -> QWidget * {
            auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
            if (!p || !p->pronto() || QApplication::activeModalWidget()) return nullptr;
            QWidget *b = visivel(p, botao);
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, clicar);
        // Once the payment button's dialog has returned to its handler (the
        // dialog closed is not enough: its loop may still be running).
        roteiro.passo(QStringLiteral("finishing the sale"), [this]() -> QWidget * {
            auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
            if (!p || QApplication::activeModalWidget() || existe("informar valor forma pagamento dialog") ||
                p->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^forma "))).isEmpty())
                return nullptr;
            QWidget *b = visivel(p, QStringLiteral("btnFinalizarVenda"));
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, [this, botao](QWidget *b) {
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/recebimento_pagamento_") + QString(botao).replace(u' ', u'_') +
                                  QStringLiteral(".png"));
            pela_janela::clicar(b);
        });
    };

    // ---- the store-credit sale, for Maria -------------------------------------------------
    roteiro.passo(QStringLiteral("the side menu's button"), [pdv, noBalcao]() -> QWidget * { return noBalcao() ? pdv->botaoMenu() : nullptr; },
                  clicar);
    roteiro.passo(QStringLiteral("Cliente"), entradaDoMenuLateral(QStringLiteral("Cliente")), clicar);
    escolherMaria();
    // Back with Maria in the sale; the menu, when it stayed open, closed by its button.
    roteiro.passo(QStringLiteral("Maria in the sale"), [noBalcao, &c]() -> QWidget * {
        return noBalcao() && c.venda.value()->cliente.value() ? noBalcao() : nullptr;
    }, [pdv](QWidget *) {
        auto *m = pdv ? pdv->menuLateral() : nullptr;
        if (!m || !m->isVisible()) return;
        for (auto *b : m->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->toolTip() == QLatin1String("Fechar o menu")) return pela_janela::clicar(b);
    });
    roteiro.passo(QStringLiteral("the tile of Cesta básica"), [noBalcao, pdv]() -> QWidget * {
        if (!noBalcao() || (pdv->menuLateral() && pdv->menuLateral()->isVisible())) return nullptr;
        return telhaDoProduto(pdv, QStringLiteral("Cesta básica"));
    }, [pdv](QWidget *) { clicarTelha(pdv, QStringLiteral("Cesta básica")); });
    pagarCom(QStringLiteral("Btn Crediario Pagamento"));
    roteiro.passo(QStringLiteral("the instalment written"), [this, noBalcao, contar]() -> QWidget * {
        return noBalcao() && contar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber")) == 1 ? janela() : nullptr;
    }, [foto](QWidget *) { foto("01_venda_crediario"); });

    // ---- the next sale: Recebimentos, the customer chosen on the way ---------------------
    roteiro.passo(QStringLiteral("the side menu's button again"),
                  [pdv, noBalcao, &c]() -> QWidget * { return noBalcao() && !c.venda.value()->cliente.value() ? pdv->botaoMenu() : nullptr; },
                  clicar);
    roteiro.passo(QStringLiteral("Recebimentos"), entradaDoMenuLateral(QStringLiteral("Recebimentos")), clicar);
    escolherMaria();
    roteiro.passo(QStringLiteral("the open instalment"), [this]() -> QWidget * {
        auto *p = qobject_cast<RecebimentoPagamentoPage *>(pagina());
        if (!p || QApplication::activeModalWidget() || p->linhas().size() != 1) return nullptr;
        QWidget *caixa = p->linhas().first();
        return pela_janela::alcancavel(caixa, caixa->rect().center()) ? caixa : nullptr;
    }, [foto](Guardado<QWidget> caixa) {
        foto("02_recebimentos");
        pela_janela::clicar(caixa);
    });
    roteiro.passo(QStringLiteral("Confirmar"), [this]() -> QWidget * {
        auto *p = qobject_cast<RecebimentoPagamentoPage *>(pagina());
        return p && p->confirmarButton()->isEnabled() ? p->confirmarButton() : nullptr;
    }, [foto](Guardado<QWidget> b) {
        foto("03_recebimento_escolhido");
        pela_janela::clicar(b);
    });
    roteiro.passo(QStringLiteral("the receipt in the sale"), [noBalcao, &c]() -> QWidget * {
        const auto v = c.venda.value();
        return noBalcao() && v->recebimentos.value() && v->recebimentos.value()->size() == 1 ? noBalcao() : nullptr;
    }, [foto](QWidget *) { foto("04_balcao_com_recebimento"); });
    pagarCom(QStringLiteral("Btn Dinheiro Pagamento"));
    roteiro.passo(QStringLiteral("the receipt written"), [this, noBalcao, contar]() -> QWidget * {
        return noBalcao() && contar(QStringLiteral("SELECT COUNT(*) FROM recebimento_pagamento")) == 1 ? janela() : nullptr;
    }, [foto](QWidget *) { foto("05_recebido"); });

    roteiro.iniciar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return roteiro.terminou(); }, 240000));
    vigia.stop();
    EXPECT_EQ(roteiro.falha().toStdString(), "") << "on " << nav().currentPath().toStdString();
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");

    // ---- the file: the instalment of 50,00 received within the cash sale -----------------
    const auto contas = db_->query(QStringLiteral("SELECT id_conta_pagar_receber, valor, id_cliente FROM conta_pagar_receber"));
    ASSERT_EQ(contas.size(), 1);
    EXPECT_DOUBLE_EQ(contas.first().value(QStringLiteral("valor")).toDouble(), 50);
    EXPECT_EQ(contas.first().value(QStringLiteral("id_cliente")).toString(), QStringLiteral("cli"));
    const QString idConta = contas.first().value(QStringLiteral("id_conta_pagar_receber")).toString();
    const auto recebimentos = db_->query(
        QStringLiteral("SELECT r.id_venda, r.valor_liquido, v.valor_total_liquido_recebimentos FROM recebimento_pagamento r "
                       "JOIN venda v ON v.id_venda = r.id_venda WHERE r.id_conta_pagar_receber = ? AND r.data_hora_deletado IS NULL"),
        {idConta});
    ASSERT_EQ(recebimentos.size(), 1);
    EXPECT_DOUBLE_EQ(recebimentos.first().value(QStringLiteral("valor_liquido")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(recebimentos.first().value(QStringLiteral("valor_total_liquido_recebimentos")).toDouble(), 50);
    EXPECT_NE(recebimentos.first().value(QStringLiteral("id_venda")).toString(),
              db_->query(QStringLiteral("SELECT id_venda FROM conta_pagar_receber")).first().first().toString())
        << "received in the later sale";
    // Counted as received: the customer has no open instalment left.
    EXPECT_TRUE(ContaPagarReceberRepositoryLocal().getAllContas(std::nullopt, nullptr, QStringLiteral("cli")).empty());
}

// A cashier's Enter on the value dialog and F9 arriving together, by clicks:
// "Dinheiro" opens the value dialog, and its CONFIRMAR and then "Finalizar"
// are clicked before the dialog's loop has returned to the cash button's
// handler. The sale is finished and the payment page leaves the stack under
// that handler, which then goes on with the page: the page lives until the
// handler has ended and goes then; the sale is stored as it was finished, and
// the amount answered is not carried into the counter's next sale.
TEST_F(PercursoMenus, TheSaleFinishedBeforeTheCashValueDialogReturnsLeavesThePageToItsHandler) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
    // Held weakly: the steps ask for the counter again and again, and a new one is not this one.
    const QPointer<PdvPage> pdv = qobject_cast<PdvPage *>(pagina());
    ASSERT_TRUE(pdv);
    PdvController &c = pdv->controller();
    auto vigia = std::make_unique<SemDocumentoNaNota>();
    auto noBalcao = [this, pdv]() -> QWidget * {
        return !QApplication::activeModalWidget() && pdv && pagina() == pdv && pdv->isVisible() ? pdv.data() : nullptr;
    };
    auto naPagina = [this](const QString &nome) {
        return [this, nome]() -> QWidget * {
            auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
            if (!p || !p->pronto() || QApplication::activeModalWidget()) return nullptr;
            QWidget *b = visivel(p, nome);
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        };
    };
    // The forms stored, as kind (0 cash, 3 Pix) and value.
    const struct {
        const char *nome;
        std::vector<const char *> antes;  // payment tiles clicked before "Dinheiro"
        const char *rapido;               // a quick button of the value dialog clicked before CONFIRMAR
        QStringList gravadas;
    } casos[] = {
        {"the cash form confirmed as it is", {}, nullptr, {QStringLiteral("0 50")}},
        // Pix twice: two Pix forms share the total, and "Dinheiro" asks for a new cash form.
        {"a new cash form of 100,00 beside two Pix forms", {"Btn Pix Pagamento", "Btn Pix Pagamento"}, "Btn +100",
         {QStringLiteral("3 25"), QStringLiteral("3 25")}},
    };
    int vendas = 1;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Roteiro roteiro([this] { return arrumarAte(QStringLiteral("/pdv/")); });
        QPointer<PdvPagamentoPage> pagamento;
        QPointer<QWidget> dialogo;
        bool finalizada = false, viva = false, noLaco = false;
        auto repetidoLiberado = std::make_shared<bool>(false);
        roteiro.passo(QStringLiteral("the tile of Cesta básica"), [noBalcao, pdv]() -> QWidget * {
            return noBalcao() ? telhaDoProduto(pdv, QStringLiteral("Cesta básica")) : nullptr;
        }, [pdv](QWidget *) { clicarTelha(pdv, QStringLiteral("Cesta básica")); });
        roteiro.passo(QStringLiteral("the payment button"), [noBalcao, pdv, &c]() -> QWidget * {
            if (!noBalcao() || c.venda.value()->itensNaoCancelados().isEmpty()) return nullptr;
            QWidget *b = visivel(pdv, QStringLiteral("pdv pagamento button"));
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, [](QWidget *b) { pela_janela::clicar(b); });
        for (const char *tile : caso.antes)
            roteiro.passo(QString::fromLatin1(tile), naPagina(QString::fromLatin1(tile)), [](QWidget *b) { pela_janela::clicar(b); });
        // The click returns once the handler has: the next step runs inside it.
        roteiro.passo(QStringLiteral("Dinheiro"), naPagina(QStringLiteral("Btn Dinheiro Pagamento")), [this, &pagamento](Guardado<QWidget> b) {
            pagamento = qobject_cast<PdvPagamentoPage *>(pagina());
            pela_janela::clicar(b);
        });
        roteiro.passo(QStringLiteral("CONFIRMAR, then Finalizar"), []() -> QWidget * {
            return pela_janela::aberta("informar valor forma pagamento dialog");
        }, [&, caso](Guardado<QWidget> d) {
            dialogo = d;
            if (caso.rapido) pela_janela::clicar(d->findChild<QWidget *>(QString::fromLatin1(caso.rapido)));
            auto *ok = d->findChild<QWidget *>(QStringLiteral("Btn Confirmar"));
            if (!ok || !ok->isEnabled()) return;
            pela_janela::clicar(ok);
            QWidget *fim = pagamento ? visivel(pagamento, QStringLiteral("btnFinalizarVenda")) : nullptr;
            if (!fim) return;
            pela_janela::clicar(fim);  // the sale is finished in there, its page popped
            // Finalizar's action shut out repeated taps for 400 ms from its start:
            // a timer begun after it ends after that, before the next sale's taps.
            QTimer::singleShot(400, qApp, [repetidoLiberado] { *repetidoLiberado = true; });
            finalizada = nav().currentPage() == pdv;
            viva = !pagamento.isNull();
            noLaco = !dialogo.isNull();
        });
        roteiro.passo(QStringLiteral("back at the counter"), [this, noBalcao, &pagamento, repetidoLiberado]() -> QWidget * {
            return noBalcao() && pagamento.isNull() && !existe("informar valor forma pagamento dialog") && *repetidoLiberado
                       ? janela()
                       : nullptr;
        }, [](QWidget *) {});
        roteiro.iniciar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return roteiro.terminou(); }, 120000));
        EXPECT_EQ(roteiro.falha().toStdString(), "") << "on " << nav().currentPath().toStdString();
        EXPECT_TRUE(noLaco) << "Finalizar was clicked while the value dialog's loop still ran";
        EXPECT_TRUE(finalizada) << "the sale was finished there and its page left the stack";
        EXPECT_TRUE(viva) << "the payment page was deleted while its cash button's handler waited on the dialog";

        ++vendas;
        EXPECT_EQ(db_->query(QStringLiteral("SELECT COUNT(*) FROM venda")).first().first().toInt(), vendas);
        QStringList gravadas;
        for (const auto &f : db_->query(QStringLiteral("SELECT forma_pagamento, valor FROM venda_forma_pagamento WHERE id_venda = "
                                                       "(SELECT id_venda FROM venda ORDER BY data_hora_criado DESC LIMIT 1)")))
            gravadas << f.value(QStringLiteral("forma_pagamento")).toString() + QLatin1Char(' ') + f.value(QStringLiteral("valor")).toString();
        EXPECT_EQ(gravadas, caso.gravadas);
        const auto seguinte = c.venda.value()->pagamento.value();
        EXPECT_TRUE(!seguinte || seguinte->formasPagamentos().isEmpty()) << "the counter's next sale has no payment";
    }
    vigia.reset();
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

}  // namespace
