// Keys typed in the program's window, as the user types them: the counter at
// a cashier's speed (every key of a whole run of sales sent at once, as a
// keyboard buffers what the program has not read yet, then only the outcome
// awaited), and Esc on the pages that open a side panel.
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "app/modules/configuracoes/configuracoes_controller.h"
#include "app/modules/configuracoes/configuracoes_page.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "tests/navegacao/roteiro.h"
#include "tests/navegacao/teclado_na_janela.h"
#include "tests/window_manager/x11_tools.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QToolButton>

namespace {

class TecladoNoPrograma : public TecladoNaJanela {
protected:
    void semearMais() override {
        for (const auto &[id, descricao, codigo, preco] : {std::tuple{"cerveja", "Cerveja lata 350ml", 3, 4.75}, std::tuple{"pao", "Pão de queijo", 4, 4.25}})
            db_->execute(QStringLiteral(
                             "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                             "origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, ncm, cst_icms, cst_pis_cofins) "
                             "SELECT ?, '2026-01-01T08:00:00.000', ?, id_prod_unidade, 'subgrupo', 'grupo', 0, ?, 100, ?, "
                             "'22030000', '102', '07' FROM prod_unidade WHERE descricao = 'UN'"),
                         {QString::fromLatin1(id), QString::fromUtf8(descricao), codigo, preco});
    }
    // The till of this device open, as a table's or a delivery's payment asks.
    static void caixaAberto() {
        auto caixa = modular::Modular::get<IFechamentoCaixaService>();
        if (!caixa->temCaixaAberto(kDispositivo)) caixa->abrirCaixa(kDispositivo, 100, QDateTime::currentDateTime().addSecs(-60));
    }
    // A menu's page opened and ready (`pronta` finds it), the program's
    // window holding the keyboard.
    void abrirComTeclado(const QString &menu, const std::function<QWidget *()> &pronta) {
        ASSERT_TRUE(abrirMenu(menu));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pronta() != nullptr; }, espera(20000)));
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    }
    // The finished sales, oldest first, each with its items and payment forms.
    struct Gravada {
        QStringList itens;       // "<product> x <qty>"
        QList<int> formas;       // forma_pagamento of each form
        double pago = 0;
    };
    QList<Gravada> finalizadas() {
        QList<Gravada> out;
        const auto vendas = db_->query(QStringLiteral(
            "SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL AND data_hora_deletado IS NULL "
            "AND id_venda NOT IN (SELECT id_venda FROM venda_item WHERE id_produto = 'refri') ORDER BY data_hora_finalizada"));
        for (const auto &v : vendas) {
            const QVariant id = v.value(QStringLiteral("id_venda"));
            Gravada g;
            for (const auto &i : db_->query(QStringLiteral("SELECT id_produto, qtd FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id}))
                g.itens << i.value(QStringLiteral("id_produto")).toString() + QStringLiteral(" x ") + i.value(QStringLiteral("qtd")).toString();
            for (const auto &f : db_->query(QStringLiteral("SELECT forma_pagamento, valor FROM venda_forma_pagamento WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id})) {
                g.formas << f.value(QStringLiteral("forma_pagamento")).toInt();
                g.pago += f.value(QStringLiteral("valor")).toDouble();
            }
            out << g;
        }
        return out;
    }

    // Keys typed by the keyboard at `ms` a key while the program goes on.
    static void digitarNoRitmo(const QString &teclas, int ms) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)} +
                                               teclas.split(u' ', Qt::SkipEmptyParts));
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 600000));
    }
    // The sales finished since the mark (the sales there were then), oldest
    // first: kind, lines, discount and each payment form with its value.
    using Marca = MarcaDeVendas;
    QStringList vendasDepois(const Marca &antes) { return vendasFinalizadasDepois(*db_, antes); }
    Marca ultimaVenda() { return marcaDeVendas(*db_); }

    // The supplies stored, oldest first.
    QStringList suprimentos() {
        QStringList out;
        for (const auto &r : db_->query(QStringLiteral("SELECT valor FROM suprimento WHERE data_hora_deletado IS NULL ORDER BY rowid")))
            out << QString::number(r.value(QStringLiteral("valor")).toDouble(), 'f', 2);
        return out;
    }
    // The till opening's steps, once done (one supply more than `antes`), closed by Enter.
    void fecharPassosDaAbertura(qsizetype antes) {
        pela_janela::quando([this, antes] {
            QWidget *m = QApplication::activeModalWidget();
            return m && m->objectName() == QLatin1String("stepper loading dialog") && m->isActiveWindow() && suprimentos().size() == antes + 1
                       ? m
                       : nullptr;
        }, [](QWidget *d) { QTimer::singleShot(espera(500), d, [] { digitarDepois(QStringLiteral("Return"), 60); }); }, espera(40000));
    }

};

// Each sale is typed as a cashier does: the product's first letters, Down,
// Enter to add it, F9 for the payment page and F9 again to finish it in cash.
// Everything reaches, in order, the page in front when it is read: the second
// F9 the payment page that was still opening, the next sale's letters the
// counter once the payment page has gone. Each sale is stored once, in cash.
// Esc made while the sale is being finished is refused there, as the page
// refuses it then; it does not take the counter back to the dashboard.
TEST_F(TecladoNoPrograma, SalesTypedAheadAreEachStoredOnceInCash) {
    const struct {
        const char *caso;
        int vendas;
        const char *depois;  // keys typed after the last sale
        QString busca;       // what the counter's search then reads
    } casos[] = {
        {"ten sales in a row", 10, "", QString()},
        {"F9 twice, then the next product's letters", 1, "c e r v", QStringLiteral("cerv")},
        {"Esc as the sale is finished", 1, "Escape c e r v", QStringLiteral("cerv")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
        const QPointer<PdvPage> pdv = balcao();
        ASSERT_TRUE(pdv && QTest::qWaitFor([&] { return pdv && telhaDoProduto(pdv, QStringLiteral("Cerveja lata 350ml")); }, espera(20000)));
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
        const int antes = finalizadas().size();

        QStringList teclas;
        for (int i = 0; i < caso.vendas; ++i) teclas << QStringLiteral("c e r v Down Return F9 F9");
        teclas << QString::fromLatin1(caso.depois);
        // Typed while the program reads nothing (xdotool's own pace, a key
        // every 12 ms: a press within the millisecond of the same key's
        // release reads as that key held down), so that all of it waits in
        // the keyboard's buffer before the program takes the first key.
        x11::key(teclas.join(u' '));

        auto fim = [&] {
            return finalizadas().size() >= antes + caso.vendas && pdv && pagina() == pdv && !QApplication::activeModalWidget() &&
                   !pdv->controller().isLoading.value() && pdv->controller().textoPesquisa.value() == caso.busca;
        };
        const bool chegou = QTest::qWaitFor(fim, espera(60000));
        const auto gravadas = finalizadas().mid(antes);
        EXPECT_TRUE(chegou) << nav().currentPath().toStdString() << " | "
                            << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : "")
                            << " | search \"" << (pdv ? pdv->controller().textoPesquisa.value().toStdString() : "") << "\" | "
                            << gravadas.size() << " stored";
        ASSERT_EQ(gravadas.size(), caso.vendas);
        for (int i = 0; i < gravadas.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(gravadas[i].itens, QStringList{QStringLiteral("cerveja x 1")});
            EXPECT_EQ(gravadas[i].formas, QList<int>{enumValor(EnumFormaPagamento::dinheiro)});
            EXPECT_DOUBLE_EQ(gravadas[i].pago, 4.75);
        }
        ASSERT_TRUE(pdv);
        EXPECT_TRUE(pdv->controller().venda.value()->itensNaoCancelados().isEmpty()) << "a sale was left in progress";
        EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
        // The letters typed after are the next sale's: taken back for the next case.
        for (int i = 0; i < caso.busca.size(); ++i) x11::key(QStringLiteral("BackSpace"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().textoPesquisa.value().isEmpty(); }, espera(10000)));
    }
}

// A day's sales typed as one stream, a key every 15, 60 or 100 ms or every
// 0.6 s: at each speed each key acts on what the keys before it left (a
// card's form added before the F9 after its answer, the list found before
// Down, the payment page ready before its keys, the dialog a key opened
// holding the keyboard before the next key), and the stream stores the same
// sales, kinds, lines, discounts and forms.
TEST_F(TecladoNoPrograma, ADayOfSalesTypedAsOneStreamIsStoredAsTyped) {
    const QString cerv = QStringLiteral("c e r v Down Return "), pao = QStringLiteral("p a o Down Return ");
    const struct {
        QString teclas;
        const char *gravada;
    } vendas[] = {
        {cerv + "F9 F9", "kind 1 | cerveja x1 | discount 0.00 | 0:4.75 | total 4.75"},
        // A credit card, and the next sale typed at once behind it.
        {cerv + "F9 Delete c c F9", "kind 1 | cerveja x1 | discount 0.00 | 1:4.75 | total 4.75"},
        {pao + "F9 F9", "kind 1 | pao x1 | discount 0.00 | 0:4.25 | total 4.25"},
        {pao + "F9 c d F9", "kind 1 | pao x1 | discount 0.00 | 4:4.25 | total 4.25"},
        {cerv + "F9 p F9", "kind 1 | cerveja x1 | discount 0.00 | 3:4.75 | total 4.75"},
        // Two forms: R$ 2,00 cash typed, the rest in Pix.
        {cerv + "F9 2 0 0 p F9", "kind 1 | cerveja x1 | discount 0.00 | 0:2.00,3:2.75 | total 4.75"},
        // R$ 0,75 off by F6.
        {cerv + "F9 F6 r 7 5 Return F9", "kind 1 | cerveja x1 | discount 0.75 | 0:4.00 | total 4.00"},
        {"3 asterisk " + cerv + "F9 F9", "kind 1 | cerveja x3 | discount 0.00 | 0:14.25 | total 14.25"},
        {cerv + "F9 c r F9", "kind 1 | cerveja x1 | discount 0.00 | 6:4.75 | total 4.75"},
        {cerv + pao + "F9 F9", "kind 1 | cerveja x1,pao x1 | discount 0.00 | 0:9.00 | total 9.00"},
        {cerv + "F9 Delete c c F9", "kind 1 | cerveja x1 | discount 0.00 | 1:4.75 | total 4.75"},
    };
    QStringList teclas, esperadas;
    for (const auto &v : vendas) {
        teclas << v.teclas;
        esperadas << QString::fromUtf8(v.gravada);
    }
    for (const int ms : {600, 15, 60, 100}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
        const QPointer<PdvPage> pdv = balcao();
        ASSERT_TRUE(pdv && QTest::qWaitFor([&] { return pdv && telhaDoProduto(pdv, QStringLiteral("Cerveja lata 350ml")); }, espera(20000)));
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
        // The mouse rests on the program's window, as on a counter's screen.
        const QPoint meio = janela()->mapToGlobal(janela()->rect().center());
        x11::xdotool({QStringLiteral("mousemove"), QString::number(meio.x()), QString::number(meio.y())});
        const Marca marca = ultimaVenda();
        const int bipes = bipes_;
        digitarNoRitmo(teclas.join(u' '), ms);
        auto parado = [&] {
            return pdv && pagina() == pdv && !QApplication::activeModalWidget() && !pdv->controller().isLoading.value() &&
                   pdv->controller().venda.value()->itensNaoCancelados().isEmpty();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(marca).size() >= esperadas.size() && parado(); }, espera(60000)));
        EXPECT_TRUE(pela_janela::emRepouso(60000)) << nav().currentPath().toStdString();
        EXPECT_EQ(vendasDepois(marca).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
        EXPECT_TRUE(parado()) << nav().currentPath().toStdString();
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

// Tables served as a waiter types on the board: the table's number and Enter
// for its counter, the product, F9, `d` Enter (the cash value dialog,
// prefilled with what is due, confirmed) and F9 to finish it; the next
// table's keys at once behind. At each speed the F9 after the dialog finds
// the cash form added, and the next table's number reaches the board, not the
// payment page: each table is stored as typed slowly, paid in cash.
TEST_F(TecladoNoPrograma, TableSalesThroughTheCashValueDialogAreStoredAsTyped) {
    const QString teclas = QStringLiteral("1 Return c e r v Down Return F9 d Return F9 2 Return p a o Down Return F9 d Return F9");
    // Each with the table's 10 % service fee.
    const QStringList esperadas = {QStringLiteral("kind 3 | cerveja x1 | discount 0.00 | 0:5.23 | total 5.23"),
                                   QStringLiteral("kind 3 | pao x1 | discount 0.00 | 0:4.68 | total 4.68")};
    caixaAberto();
    auto noQuadro = [this] {
        auto *q = qobject_cast<MesasComandasPage *>(pagina());
        return q && q->isVisible() && !QApplication::activeModalWidget() && !q->controller()->loading.value() ? q : nullptr;
    };
    for (const int ms : {600, 15, 60, 100}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        ASSERT_NO_FATAL_FAILURE(abrirComTeclado(QStringLiteral("/mesas_comandas/"), noQuadro));
        const Marca marca = ultimaVenda();
        const int bipes = bipes_;
        digitarNoRitmo(teclas, ms);
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(marca).size() >= esperadas.size() && noQuadro(); }, espera(60000)))
            << nav().currentPath().toStdString();
        EXPECT_TRUE(pela_janela::emRepouso(90000)) << nav().currentPath().toStdString();
        EXPECT_EQ(vendasDepois(marca).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
        EXPECT_TRUE(noQuadro()) << nav().currentPath().toStdString();
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

// The till closed, the counter opened with a click and a barcode scanned at
// once: the till's opening, which the counter opens by itself, takes none of
// the code's keys (each refused with the error sound); the float is what is
// typed once it is up. Then an unknown code scanned with a sale behind it:
// the error takes none of the keys typed before it showed, nor answers
// itself; the sale typed once it has gone is stored.
TEST_F(TecladoNoPrograma, AWindowNoKeyAskedForTakesNoKeyTypedBeforeIt) {
    db_->execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = ? WHERE data_fechamento IS NULL OR data_fechamento = ''"),
                 {QDateTime::currentDateTime().addSecs(-30).toString(Qt::ISODateWithMs)});
    const QStringList antes = suprimentos();
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    QWidget *caixa = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (caixa = visivel(pagina(), QStringLiteral("BtnCaixaCard"))) != nullptr; }, espera(20000)));
    janela_->activateWindow();
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    // A key the program reads at once, as the day's keys before: the
    // keyboard's clock is known to it.
    x11::key(QStringLiteral("shift"));
    EXPECT_TRUE(pela_janela::emRepouso());
    // Where the card is now that the dashboard has settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (caixa = visivel(pagina(), QStringLiteral("BtnCaixaCard"))) && pela_janela::alcancavel(caixa, caixa->rect().center()); }, espera(20000)));
    const QPoint onde = caixa->mapToGlobal(caixa->rect().center());
    // The click and the scan are in the keyboard's buffer before the program reads them.
    x11::click(onde.x(), onde.y());
    x11::key(QStringLiteral("7 8 9 1 2 3 4 Return"));
    // The dialog waits in a loop of its own: looked at, and typed into once
    // it has stood a while, from inside it.
    struct Visto {
        bool aberta = false;
        int bipes = 0;
        QString valor;
    };
    auto visto = std::make_shared<Visto>();
    pela_janela::quando([] {
        QWidget *m = QApplication::activeModalWidget();
        return m && QLatin1String(m->metaObject()->className()) == QLatin1String("AberturaCaixaDialog") && m->isActiveWindow() ? m : nullptr;
    }, [this, visto](QWidget *d) {
        QTimer::singleShot(espera(800), d, [this, visto, d] {
            visto->aberta = true;
            visto->bipes = bipes_;
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->isVisible() && l->text().startsWith(QStringLiteral("R$"))) visto->valor = l->text();
            digitarDepois(QStringLiteral("5 0 0 0 Return"), 60);
        });
    });
    fecharPassosDaAbertura(antes.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return suprimentos().size() == antes.size() + 1 && !QApplication::activeModalWidget(); }, espera(40000)))
        << nav().currentPath().toStdString();
    EXPECT_TRUE(visto->aberta);
    EXPECT_EQ(visto->bipes, 8) << "the code's keys refused";
    EXPECT_EQ(visto->valor.toStdString(), QStringLiteral("R$\u00a00,00").toStdString());
    EXPECT_EQ(suprimentos().last().toStdString(), "50.00");

    auto *pdv = balcao();
    ASSERT_TRUE(pdv && QTest::qWaitFor([&] { return pdv && telhaDoProduto(pdv, QStringLiteral("Cerveja lata 350ml")) && !QApplication::activeModalWidget(); }, espera(20000)));
    // The keyboard back on the program's window once the dialogs are gone.
    janela_->activateWindow();
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    fechaErros_.reset();  // the error stays up until a key typed to it closes it
    const Marca marca = ultimaVenda();
    const int bipesAntes = bipes_;
    auto erro = std::make_shared<Visto>();
    pela_janela::quando([] {
        QWidget *m = pela_janela::aberta("ErrorDialog");
        return m && m->isActiveWindow() ? m : nullptr;
    }, [this, erro, marca](QWidget *d) {
        QTimer::singleShot(espera(800), d, [this, erro, marca, d] {
            erro->aberta = d->isVisible() && vendasDepois(marca).isEmpty();
            erro->bipes = bipes_;
            digitarDepois(QStringLiteral("Escape"), 60);
        });
    });
    x11::key(QStringLiteral("9 9 9 Return c e r v Down Return F9 F9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return erro->bipes > 0 && !QApplication::activeModalWidget(); }, espera(30000)));
    // Up until the Esc typed to it, nothing sold: its own sound and one for
    // each of the eight keys typed behind the code.
    EXPECT_TRUE(erro->aberta);
    EXPECT_EQ(erro->bipes - bipesAntes, 9);
    EXPECT_TRUE(vendasDepois(marca).isEmpty());
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    for (int i = 0; i < 3; ++i) x11::key(QStringLiteral("BackSpace"));
    digitarNoRitmo(QStringLiteral("c e r v Down Return F9 F9"), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(marca).size() == 1; }, espera(30000)));
    EXPECT_EQ(vendasDepois(marca).join(u'\n').toStdString(), "kind 1 | cerveja x1 | discount 0.00 | 0:4.75 | total 4.75");
}

// A delivery order keyed in from the board's new-order button, the rest by
// keys as one stream: on the customer panel Tab to the name, the name, Tab to
// its check and Space; at the counter the product, F9; on the delivery payment
// page Tab and Space on pickup, on charging in advance, F9; on the payment
// page F9. At each speed each key acts on what the keys before it left (the
// counter opened for the customer before the product's letters, a choice's
// page rebuilt before the next Tab), and the order is stored as typed slowly.
TEST_F(TecladoNoPrograma, ADeliveryOrderTypedByKeysIsStoredAsTyped) {
    const QString tabs6 = QStringLiteral("Tab Tab Tab Tab Tab Tab ");
    const QString teclas = QStringLiteral("Tab Tab ") + tabs6 + QStringLiteral("B r u n a ") + tabs6 + QStringLiteral("space c e r v Down Return F9 ") +
                           tabs6 + QStringLiteral("space Tab Tab Tab Tab ") + tabs6 + QStringLiteral("space F9 F9");
    caixaAberto();
    auto noQuadro = [this] {
        QWidget *p = pagina();
        return p && p->inherits("DeliveryPage") && p->isVisible() && !QApplication::activeModalWidget() ? p : nullptr;
    };
    for (const int ms : {600, 15, 60, 100}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        ASSERT_NO_FATAL_FAILURE(abrirComTeclado(QStringLiteral("/delivery/"), noQuadro));
        const Marca marca = ultimaVenda();
        const int bipes = bipes_;
        // The board waits in a loop of its own under the new-order button:
        // the button clicked and the keys typed from the event loop.
        pela_janela::quando([this] { QWidget *p = pagina(); return p && p->isVisible() ? visivel(p, QStringLiteral("BtnNovoDelivery")) : nullptr; },
                            [](QWidget *b) { QTimer::singleShot(espera(300), b, [b] { pela_janela::clicar(b); }); });
        pela_janela::quando([this] { QWidget *p = pagina(); return p && p->inherits("PdvClienteDeliveryWidget") && p->isVisible() && p->isActiveWindow() ? p : nullptr; },
                            [teclas, ms](QWidget *p) { QTimer::singleShot(espera(500), p, [teclas, ms] { digitarDepois(teclas, ms); }); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(marca).size() >= 1 && noQuadro(); }, espera(90000)))
            << nav().currentPath().toStdString();
        EXPECT_TRUE(pela_janela::emRepouso(90000)) << nav().currentPath().toStdString();
        EXPECT_EQ(vendasDepois(marca).join(u'\n').toStdString(), "kind 2 | cerveja x1 | discount 0.00 | 0:4.75 | total 4.75");
        EXPECT_TRUE(noQuadro()) << nav().currentPath().toStdString();
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

// The till closed, Caixa clicked and a code scanned at once, a key every 15,
// 60 or 100 ms or every 0.6 s: each key typed before the till's opening was
// up is refused with the error sound, each typed once it is up is the
// opening's, in order, and none is lost. The float is what the dialog took:
// the code's last digits when its Enter came once the dialog was up (and that
// Enter confirms it), else what is typed into it afterwards.
TEST_F(TecladoNoPrograma, TheTillsOpeningTakesOnlyTheKeysTypedOnceItIsUp) {
    const QString codigo = QStringLiteral("7891234");
    for (const int ms : {600, 15, 60, 100}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        db_->execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = ? WHERE data_fechamento IS NULL OR data_fechamento = ''"),
                     {QDateTime::currentDateTime().addSecs(-30).toString(Qt::ISODateWithMs)});
        const QStringList antes = suprimentos();
        QWidget *caixa = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (caixa = visivel(pagina(), QStringLiteral("BtnCaixaCard"))) != nullptr; }, espera(20000)));
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
        x11::key(QStringLiteral("shift"));  // the keyboard's clock made known to the program
        EXPECT_TRUE(pela_janela::emRepouso());
        ASSERT_TRUE(QTest::qWaitFor([&] { return (caixa = visivel(pagina(), QStringLiteral("BtnCaixaCard"))) && pela_janela::alcancavel(caixa, caixa->rect().center()); }, espera(20000)));
        const QPoint onde = caixa->mapToGlobal(caixa->rect().center());
        const int bipesAntes = bipes_;
        struct Visto {
            bool leitorParou = false;
            bool aberta = false;
            int recusadas = -1;  // the code's keys refused, once it was read and the dialog had stood a while
            QString valor;
        };
        auto visto = std::make_shared<Visto>();
        x11::click(onde.x(), onde.y());
        auto *leitor = new QProcess;
        QObject::connect(leitor, &QProcess::finished, leitor, [visto, leitor] {
            visto->leitorParou = true;
            leitor->deleteLater();
        });
        leitor->start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)} +
                                                     (QStringList(codigo.split(QString(), Qt::SkipEmptyParts)) << QStringLiteral("Return")));
        pela_janela::quando([] {
            QWidget *m = QApplication::activeModalWidget();
            return m && QLatin1String(m->metaObject()->className()) == QLatin1String("AberturaCaixaDialog") && m->isActiveWindow() ? m : nullptr;
        }, [this, visto, bipesAntes](QWidget *d) {
            visto->aberta = true;
            // Looked at once the code is read and the dialog has stood a while.
            auto *olhar = new QTimer(d);
            olhar->setInterval(espera(800));
            QObject::connect(olhar, &QTimer::timeout, d, [this, visto, bipesAntes, d, olhar] {
                if (!visto->leitorParou) return;
                olhar->stop();
                // Confirmed by the code's own Enter: its steps are up.
                if (QApplication::activeModalWidget() != d) return;
                visto->recusadas = bipes_ - bipesAntes;
                for (QLabel *l : d->findChildren<QLabel *>())
                    if (l->isVisible() && l->text().startsWith(QStringLiteral("R$"))) visto->valor = l->text();
                digitarDepois(QStringLiteral("5 0 0 0 Return"), 60);
            });
            olhar->start();
        });
        fecharPassosDaAbertura(antes.size());
        ASSERT_TRUE(QTest::qWaitFor([&] { return suprimentos().size() == antes.size() + 1 && !QApplication::activeModalWidget() && visto->leitorParou; },
                                    espera(40000)))
            << nav().currentPath().toStdString();
        EXPECT_TRUE(visto->aberta);
        const int recusadas = bipes_ - bipesAntes;
        if (visto->recusadas >= 0) {
            // Up until it was typed into: the whole code refused.
            EXPECT_EQ(visto->recusadas, codigo.size() + 1);
            EXPECT_EQ(visto->valor.toStdString(), QStringLiteral("R$\u00a00,00").toStdString());
            EXPECT_EQ(suprimentos().last().toStdString(), "50.00");
        } else {
            // Its Enter confirmed it with the digits typed once it was up.
            ASSERT_GE(recusadas, 0);
            ASSERT_LE(recusadas, codigo.size());
            EXPECT_EQ(suprimentos().last().toStdString(), QString::number(codigo.mid(recusadas).toDouble() / 100, 'f', 2).toStdString());
        }
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

// A notice raised by a background pass (the cloud's check of repeated sale
// numbers) while the cash value dialog waits for its answer: the keys typed
// before it appeared are neither the notice's nor the dialog's beneath it,
// each is refused with the error sound. Once its OK is clicked, the dialog
// takes the keys typed then, and the sale is stored at the value it held.
TEST_F(TecladoNoPrograma, ANoticeRaisedInTheBackgroundTakesNoKeyTypedBeforeIt) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
    const QPointer<PdvPage> pdv = balcao();
    ASSERT_TRUE(pdv && QTest::qWaitFor([&] { return pdv && telhaDoProduto(pdv, QStringLiteral("Cerveja lata 350ml")); }, espera(20000)));
    janela_->activateWindow();
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    const Marca marca = ultimaVenda();
    const int bipesAntes = bipes_;
    struct Visto {
        bool aviso = false;
        int recusadas = -1;
        bool devolvido = false;
    };
    auto visto = std::make_shared<Visto>();
    auto valorNaTela = [] {
        QWidget *m = QApplication::activeModalWidget();
        return m && QLatin1String(m->metaObject()->className()) == QLatin1String("InformarValorFormaPagamentoDialog") && m->isActiveWindow()
                   ? m
                   : nullptr;
    };
    pela_janela::quando(valorNaTela, [visto](QWidget *d) {
        QTimer::singleShot(espera(500), d, [visto] {
            // Typed while the program reads nothing; the pass's notice comes
            // up before the program reads them.
            x11::key(QStringLiteral("5 0 0 Return"));
            visto->aviso = VendasComNumeroRepetidoDialog::show(QStringLiteral("Vendas com o mesmo número foram encontradas."), {}) != nullptr;
        });
    });
    pela_janela::quando([] {
        QWidget *m = pela_janela::aberta("VendasComNumeroRepetidoDialog");
        return m && m->isActiveWindow() ? m : nullptr;
    }, [this, visto, bipesAntes](QWidget *d) {
        QTimer::singleShot(espera(800), d, [this, visto, bipesAntes, d] {
            visto->recusadas = bipes_ - bipesAntes;
            pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn ok vendas com numero repetido")));
        });
    }, espera(30000));
    pela_janela::quando([valorNaTela, visto]() -> QWidget * {
        return visto->recusadas >= 0 && !pela_janela::aberta("VendasComNumeroRepetidoDialog") ? valorNaTela() : nullptr;
    }, [visto](QWidget *d) {
        QTimer::singleShot(espera(300), d, [visto] {
            visto->devolvido = true;
            digitarDepois(QStringLiteral("Return F9"), 60);
        });
    }, espera(40000));
    digitarNoRitmo(QStringLiteral("c e r v Down Return F9 d"), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(marca).size() == 1 && pagina() == pdv && !QApplication::activeModalWidget(); }, espera(40000)))
        << nav().currentPath().toStdString();
    EXPECT_TRUE(visto->aviso);
    EXPECT_EQ(visto->recusadas, 4) << "the keys typed before the notice refused";
    EXPECT_TRUE(visto->devolvido);
    EXPECT_EQ(vendasDepois(marca).join(u'\n').toStdString(), "kind 1 | cerveja x1 | discount 0.00 | 0:4.75 | total 4.75");
    EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
}

// A page with its side panel open (a ≡ menu, a filter drawer, a search): Esc typed on
// the window (or the title bar's back arrow, which asks the same) closes the
// panel and the page stays; the next Esc goes back. In a narrow window, where
// the filters are drawers over the list; a panel that stands beside the list
// for good (a screen wide enough) is no drawer, and Esc leaves its page at once.
TEST_F(TecladoNoPrograma, EscClosesTheOpenSidePanelBeforeThePage) {
    const struct {
        const char *menu;     // a menu's route; "/dashboard/" for its tiles, "/pdv/" for the counter's side menu
        const char *entrada;  // the entry (its text, or a tile's name); none: the menu's own page
        const char *linha;    // a row of the page reached, clicked to go one page further
        const char *botao;    // what opens the panel
        const char *painel;   // the panel, by name or class
        bool gaveta = true;   // a drawer, which Esc closes; else a panel standing for good
        bool seta = false;    // the back arrow clicked instead of Esc
    } casos[] = {
        {"/pdv/", nullptr, nullptr, "BtnMenuPdvPortrait", "MenuLateralWidget"},
        {"/dashboard/", "BtnMesasComandasCard", nullptr, "btn menu", "MenuLateralMesaComandaWidget"},
        {"/estoque/", "Notas fiscais", nullptr, "btn filtros", "gaveta filtros"},
        {"/estoque/", "Notas fiscais", nullptr, "btn filtros", "gaveta filtros", true, true},
        {"/estoque/", "Balanço de estoque", nullptr, "btn filtros", "gaveta filtros"},
        {"/estoque/", "Entrada manual", nullptr, "btn filtros", "gaveta filtros"},
        {"/relatorios/", "Extrato de vendas", nullptr, "btn filtros", "gaveta filtros"},
        // The settings' search: Esc clears and closes it first.
        {"/configuracoes/", nullptr, nullptr, "Btn buscar", "search field"},
        {"/configuracoes/", "Notas fiscais pendentes", nullptr, "Btn Filtros", "Fundo Filtros"},
        {"/configuracoes/", "Registro de autorizações", nullptr, "btn filtro", "menuFiltroLogAutenticacao"},
        {"/pdv/", "Buscar negociações", nullptr, "Btn Filtros", "Gaveta Filtros"},
        {"/pdv/", "Buscar negociações", "Cartao Venda", "Btn menu", "Menu drawer"},
        // Its layout follows the screen's width (1366 here), not the window's.
        {"/pdv/", "Buscar sangrias/suprimentos", nullptr, "Btn Filtros", "Filtros Sangria Suprimento", false},
    };
    janela_->resize(700, 740);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela()->width() == 700 && janela()->height() == 740; }, espera(5000)));
    // The visible widget of that name or class inside the page.
    auto achar = [](QWidget *pagina, const char *nome) -> QWidget * {
        if (!pagina) return nullptr;
        for (QWidget *w : pagina->findChildren<QWidget *>())
            if (w->isVisible() && (w->objectName() == QString::fromUtf8(nome) || QLatin1String(w->metaObject()->className()) == QLatin1String(nome)))
                return w;
        return nullptr;
    };
    auto alcancavel = [](QWidget *w) { return w && pela_janela::alcancavel(w, w->rect().center()) ? w : nullptr; };
    for (const auto &caso : casos) {
        const QString menu = QString::fromLatin1(caso.menu);
        const std::string nome = std::string(caso.menu) + (caso.entrada ? caso.entrada : "") + (caso.linha ? std::string(" › ") + caso.linha : "") +
                                 (caso.seta ? " (back arrow)" : "");
        SCOPED_TRACE(nome);
        ASSERT_TRUE(abrirMenu(menu));
        // The entries wait inside for the page they open: the steps run from the loop.
        Roteiro roteiro([this, menu] { return arrumarAte(menu); });
        struct Estado {
            QString rota;
            QPointer<QWidget> pagina;
            QStringList problemas;
        };
        auto e = std::make_shared<Estado>();
        auto novaPagina = [this, e]() -> QWidget * {
            QWidget *p = naRota(nav().currentPath())();
            return p && nav().currentPath() != e->rota ? p : nullptr;
        };
        auto chegou = [this, e](QWidget *p) {
            e->rota = nav().currentPath();
            e->pagina = p;
        };
        e->rota = menu;
        if (caso.entrada) {
            const QString entrada = QString::fromUtf8(caso.entrada);
            if (menu == QLatin1String("/pdv/")) {
                roteiro.passo(QStringLiteral("the side menu's button"), [this] {
                    auto *pdv = qobject_cast<PdvPage *>(pagina());
                    return pdv ? static_cast<QWidget *>(pdv->botaoMenu()) : nullptr;
                }, [](QWidget *b) { pela_janela::clicar(b); });
                roteiro.passo(QStringLiteral("the side menu's entry"), [this, entrada]() -> QWidget * {
                    auto *pdv = qobject_cast<PdvPage *>(pagina());
                    auto *m = pdv ? pdv->menuLateral() : nullptr;
                    return m && m->isVisible() ? m->linha(entrada) : nullptr;
                }, [](QWidget *l) { pela_janela::clicar(l); });
            } else {
                roteiro.passo(QStringLiteral("the entry"), [this, menu, entrada, alcancavel]() -> QWidget * {
                    if (!naRota(menu)()) return nullptr;
                    return alcancavel(menu == QLatin1String("/dashboard/") ? visivel(pagina(), entrada) : entradaDoMenu(pagina(), entrada));
                }, [](QWidget *w) { pela_janela::clicar(w); });
            }
            roteiro.passo(QStringLiteral("the entry's page"), novaPagina, chegou);
        } else {
            roteiro.passo(QStringLiteral("the page"), [this, menu] { return naRota(menu)(); }, chegou);
        }
        if (caso.linha) {
            roteiro.passo(QStringLiteral("the row"), [e, achar, alcancavel, &caso] { return alcancavel(achar(e->pagina, caso.linha)); },
                          [](QWidget *w) { pela_janela::clicar(w); });
            roteiro.passo(QStringLiteral("the row's page"), novaPagina, chegou);
        }
        // Some pages open their filters by themselves as they first show.
        roteiro.passo(QStringLiteral("the panel's button"), [e, achar, alcancavel, &caso]() -> QWidget * {
            if (QWidget *aberto = achar(e->pagina, caso.painel)) return aberto;
            return alcancavel(achar(e->pagina, caso.botao));
        }, [e, achar, &caso](QWidget *w) {
            if (w != achar(e->pagina, caso.painel)) pela_janela::clicar(w);
        });
        roteiro.passo(QStringLiteral("the panel open"), [e, achar, alcancavel, &caso]() -> QWidget * {
            if (QApplication::activeModalWidget() || !achar(e->pagina, caso.painel)) return nullptr;
            return caso.seta ? alcancavel(achar(e->pagina, "app bar voltar")) : e->pagina.data();
        }, [this, &caso](QWidget *w) {
            if (caso.seta) pela_janela::clicar(w);
            else tecla(janela(), Qt::Key_Escape);
        });
        if (caso.gaveta) {
            roteiro.passo(QStringLiteral("the panel closed by Esc"), [this, e, achar, &caso]() -> QWidget * {
                if (nav().currentPath() != e->rota || pagina() != e->pagina) return janela();
                return achar(e->pagina, caso.painel) ? nullptr : janela();
            }, [this, e](QWidget *) {
                if (nav().currentPath() != e->rota) e->problemas << QStringLiteral("Esc left the page for ") + nav().currentPath();
                else tecla(janela(), Qt::Key_Escape);
            });
        }
        roteiro.passo(caso.gaveta ? QStringLiteral("back with the next Esc") : QStringLiteral("back with Esc"), [this, e]() -> QWidget * {
            return nav().currentPath() != e->rota ? janela() : nullptr;
        }, [](QWidget *) {});
        // Back on the menu, so that an entry waiting inside for its page returns.
        roteiro.passo(QStringLiteral("on the menu again"), [this, menu] { return arrumarAte(menu) ? janela() : nullptr; },
                      [](QWidget *) {});
        roteiro.iniciar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return roteiro.terminou(); }, espera(120000)));
        EXPECT_EQ(roteiro.falha().toStdString(), "") << " (on " << nav().currentPath().toStdString() << ")";
        EXPECT_EQ(e->problemas.join(QStringLiteral(" / ")).toStdString(), "");
    }
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

// The settings' search opened and typed into through the keyboard: the first
// Esc clears and leaves the search (the whole menu back) and the page stays;
// the next leaves the settings for the dashboard.
TEST_F(TecladoNoPrograma, EscInTheSettingsSearchClearsAndLeavesItBeforeThePage) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/configuracoes/")));
    const QPointer<ConfiguracoesPage> p = qobject_cast<ConfiguracoesPage *>(pagina());
    ASSERT_TRUE(p);
    janela_->activateWindow();
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    const qsizetype todos = p->controller().menuGruposDisplay.value().size();
    QWidget *buscar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (buscar = visivel(p, QStringLiteral("Btn buscar"))) && pela_janela::alcancavel(buscar, buscar->rect().center()); }, espera(10000)));
    const QPoint onde = buscar->mapToGlobal(buscar->rect().center());
    x11::click(onde.x(), onde.y());
    const QPointer<QLineEdit> campo = p->searchBar()->searchAppBar()->field();
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo && campo->isVisible() && campo->hasFocus(); }, espera(10000)));
    digitarNoRitmo(QStringLiteral("c a i x a"), 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo && campo->text() == QLatin1String("caixa") && p->controller().menuGruposDisplay.value().size() < todos; }, espera(10000)))
        << (campo ? campo->text().toStdString() : "");
    digitarNoRitmo(QStringLiteral("Escape"), 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p && !p->searchBar()->searchAppBar()->isOpen(); }, espera(10000)));
    EXPECT_TRUE(pela_janela::emRepouso());
    EXPECT_EQ(nav().currentPath().toStdString(), "/configuracoes/");
    EXPECT_TRUE(campo && campo->text().isEmpty());
    EXPECT_EQ(p->controller().menuGruposDisplay.value().size(), todos);
    digitarNoRitmo(QStringLiteral("Escape"), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, espera(10000))) << nav().currentPath().toStdString();
}

}  // namespace
