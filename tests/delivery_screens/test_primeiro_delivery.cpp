// A new shop's first delivery, in the program's own root over a fresh file,
// driven by clicks and keys under a window manager: the fee registered in the
// settings, a new customer with a new address (its city picked above the
// address dialog), the order keyed in at the counter and charged on
// delivery, moved on the board and finished on the payment page; the receipt
// printed on the network printer is the stored sale's.
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_status_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_busca_page.h"
#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_cadastro_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/encrypt.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/delivery_importacao/roteiro_dialogos.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QPointer>
#include <QLineEdit>
#include <QToolButton>
#include <QListView>
#include <QRegularExpression>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

using R = RoteiroDialogos;

// The picture goes to the output folder under a common prefix and is also returned, so a caller
// can check the drawn text on the very image it saved. The path depends on the name alone: the
// four cases that pass "cliente_sair" all save to one path.
QImage foto(QWidget *w, const QString &nome) {
    return screenshot::save(w, pastaDeSaida() + QStringLiteral("/primeiro_delivery_") + nome + QStringLiteral(".png"));
}

// The visible widget of that object name in any window.
QWidget *visivel(const QString &nome) {
    // Only descendants of the top-level windows are searched, so a window that itself bears the
    // name is not found. The first visible match wins and the order of the windows is not fixed,
    // so the name should be shown once at a time. Null means that nothing of that name is visible
    // yet, which the script steps use as their signal to wait.
    for (QWidget *janela : QApplication::topLevelWidgets())
        for (QWidget *w : janela->findChildren<QWidget *>(nome))
            if (w->isVisible()) return w;
    return nullptr;
}

// A null window gives a null field, so a step can ask for a field of a dialog that has not opened
// yet without checking the dialog first. Unlike visivel, it does not ask whether the field is
// visible.
QLineEdit *campo(QWidget *janela, const QString &nome) { return janela ? janela->findChild<QLineEdit *>(nome) : nullptr; }

// The click puts the cursor in the field before the keys are sent. Nothing is cleared first, so
// text already there stays beside what is typed; a field with a preset value needs its content
// selected beforehand, as cadastrarTaxa does for the fee's value.
void digitar(QLineEdit *e, const QString &texto) {
    window_input::click(e);
    QTest::keyClicks(e, texto);
}

// Waits up to 10 seconds for the current page to be of type P and lets it settle. A page that
// never comes is a non-fatal failure that names the path reached, and the result is null, so
// callers assert on it before using it.
template <class P>
P *pagina(root_app::Root &root) {
    P *p = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<P *>(root.nav().currentPage())) != nullptr; }, 10000))
        << "on " << root.nav().currentPath().toStdString();
    root_app::settle(5);
    return p;
}

// The receipt as read on paper, its clock masked.
QString recibo(const QByteArray &bytes) {
    QString t = comprovante_fixtures::legivel(bytes);
    // Two receipts printed at different moments are compared as text, so the clock must not count.
    // The class takes digits, slashes, colons and spaces and stops at the line's end: "Data/Hora:
    // 01/01/2026 08:00:00" becomes "Data/Hora: <agora>".
    t.replace(QRegularExpression(QStringLiteral("Data/Hora: [0-9/: ]+")), QStringLiteral("Data/Hora: <agora>"));
    return t;
}

// The ids of the orders that have a card on the board. Visibility is asked relative to the page,
// so cards still count while the page itself is hidden, and an order without an id gives an empty
// string.
QStringList cards(DeliveryPage *page) {
    QStringList r;
    for (auto *c : page->findChildren<DeliveryPedidoItemWidget *>())
        if (c->isVisibleTo(page)) r << c->pedido()->base.value().id.value_or(QString());
    return r;
}

// The first card found, which is enough while the board holds a single order. It is null on an
// empty board, so the first test makes sure that there is exactly one card before it uses the
// result.
DeliveryPedidoItemWidget *card(DeliveryPage *page) {
    for (auto *c : page->findChildren<DeliveryPedidoItemWidget *>())
        if (c->isVisibleTo(page)) return c;
    return nullptr;
}

// The button that moves the open order on, or null while none is visible. It is looked up again
// for each move, so no pointer is carried from one status to the next.
QWidget *proximoStatus(DeliveryPage *page) {
    for (auto *b : page->findChildren<QWidget *>(QStringLiteral("btnProximoStatus")))
        if (b->isVisible()) return b;
    return nullptr;
}

// Every test starts from a new root with one product, an open till and a network printer, none of
// which needs a real device. The helpers put their scripts in motion before the click that opens
// the customer page, because the board waits for that page's answer in an event loop of its own,
// and the script has to work from inside that wait.
class PrimeiroDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is in place before the root is built, and TearDown clears it only after the
        // root is gone, so the program runs under it for its whole life.
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        root_ = std::make_unique<root_app::Root>();
        auto db = SQFLiteHelper::getDb();
        // The shop as the back office left it: company in Curitiba, one product, the till open.
        db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
        ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Lanches Teste")));
        // The first test keys in this bar code and counts on this price: two units make 39.80. A
        // change here has to be carried to its totals and to the receipt lines it expects.
        ASSERT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Lanches"), {{"xburguer", "X-Burguer", "7891000100103", 19.9}}));
        // The till belongs to the same device id that was just written to base_centralizada, and
        // it is stored with an opening date and no closing one.
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('caixa', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', "
                                   "'dispositivo-teste')"));
        root_->widget->resize(1100, 750);
        root_->widget->show();
        root_app::esperarPrimeiraTela(*root_);
        // The port is the one the test's own printer listens on. The first test spells out receipt
        // lines with their padding, so a change to the width, the paper or the font settings here
        // can break those lines.
        ImpressoraConfigDto impressora = comprovante_fixtures::impressoraRede(impressora_.port(), 48);
        impressora.tamanhoBobinaImpressora = 80;
        impressora.aumentarFonteImpressao = false;
        modular::Modular::get<IImpressoraConfigService>()->saveOrUpdate(impressora);
    }
    void TearDown() override {
        // The program goes first, while the printer it may still be writing to exists: impressora_
        // is a member of the fixture and lives until the fixture is destroyed.
        root_.reset();
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
    }

    // "Taxas de entrega" of the settings hub, its add button and form.
    void cadastrarTaxa(const QString &nome, const QString &valorDigitado) {
        // Goes from the settings hub to the list, from its add button to the form, and by saving
        // back to the list. The function returns void because the ASSERT macros leave it with a
        // plain return; that ends the helper only, not the test that called it.
        auto &nav = root_->nav();
        ASSERT_TRUE(nav.push(QStringLiteral("/configuracoes/")));
        // Looked up afresh on each call, by title and visibility, so the wait, the scrolling and
        // the click each use the entry as it is at that moment. Null until the page shows it.
        const auto entrada = [&]() -> menu::MenuItemWidget * {
            for (auto *w : nav.currentPage()->findChildren<menu::MenuItemWidget *>())
                if (w->item().title == QStringLiteral("Taxas de entrega") && w->isVisible()) return w;
            return nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return entrada() != nullptr; }, 5000));
        root_app::settle(5);
        if (auto *scroll = nav.currentPage()->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes")))
            scroll->ensureWidgetVisible(entrada());
        root_app::settle(5);
        window_input::click(entrada());
        auto *lista = pagina<TaxaDeliveryBuscaPage>(*root_);
        ASSERT_TRUE(lista);
        window_input::click(lista->findChild<QWidget *>(QStringLiteral("FAB")));
        auto *form = pagina<TaxaDeliveryCadastroPage>(*root_);
        ASSERT_TRUE(form);
        digitar(form->nome()->edit(), nome);
        window_input::click(form->valor()->edit());
        // Everything in the field is selected so that the digits replace the value it opens with
        // instead of joining it. The digits fill the amount from the cents up: "700" is the fee
        // that the first test later reads back as 7.00.
        QTest::keyClick(form->valor()->edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->valor()->edit(), valorDigitado);
        window_input::click(form->scaffold()->saveButton());
        // The list being current again is the sign that the form was accepted and closed.
        ASSERT_TRUE(pagina<TaxaDeliveryBuscaPage>(*root_));
        while (nav.canPop()) nav.popPage(nav.currentPage());
        root_app::settle(5);
    }

    // Opens the dashboard, clicks its delivery tile and waits until the board has finished
    // loading, so that cards read afterwards come from a loaded list. Null when the tile or the
    // page does not come; the tests assert on it.
    DeliveryPage *abrirQuadro() {
        auto &nav = root_->nav();
        nav.push(QStringLiteral("/dashboard/"));
        Guardado<QPushButton> tile = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (tile = root_->widget->findChild<QPushButton *>(QStringLiteral("BtnDeliveryCard"))) != nullptr; }, 5000));
        if (!tile) return nullptr;
        // The tiles take no tap within 400 ms of the page opening.
        QTest::qWait(450);
        pela_janela::clicar(tile);
        auto *page = pagina<DeliveryPage>(*root_);
        if (page) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading.value(); }, 3000));
        }
        QTest::qWait(50);
        return page;
    }

    // A script that gave up leaves the customer page waiting in its own loop:
    // the page is concluded, so that the test fails instead of waiting forever.
    std::unique_ptr<QTimer> desatarSeDesistir(const RoteiroDialogos &r) {
        // The timer holds the script by reference, so the script must outlive the returned
        // pointer. While the script has not given up, or while a dialog is active, a tick does
        // nothing.
        auto t = std::make_unique<QTimer>();
        t->setInterval(100);
        QTimer *timer = t.get();
        QObject::connect(timer, &QTimer::timeout, [this, &r, timer] {
            if (r.expirado().isEmpty() || QApplication::activeModalWidget()) return;
            auto &nav = root_->nav();
            // Pages above the customer page are popped one per tick, and the timer keeps running
            // to look again. Only when the customer page is on top is it concluded by its select
            // button.
            if (nav.currentPath() != QStringLiteral("pdv_cliente_delivery")) {
                nav.popPage(nav.currentPage());
                return;
            }
            // Stopped before the click, because the click may run events of its own in which
            // another tick would click a second time.
            timer->stop();
            if (auto *b = visivel(QStringLiteral("Btn selecionar"))) window_input::click(b);
        });
        timer->start();
        return t;
    }

    static QWidget *botaoNovo(DeliveryPage *quadro) {
        QWidget *novo = nullptr;
        for (auto *b : quadro->findChildren<QWidget *>(QStringLiteral("BtnNovoDelivery")))
            if (b->isVisible()) novo = b;
        return novo;
    }

    // The board's new-order button with the customer page run by `r`; the counter it opens.
    PdvPage *novoPedido(Guardado<DeliveryPage> quadro, RoteiroDialogos &r) {
        // The script starts before the click, since the click may not return until the customer
        // page is answered. The release timer is a local that lives to the end of the function, so
        // it covers both that wait and the one for the counter.
        r.iniciar();
        const auto desatar = desatarSeDesistir(r);
        QWidget *novo = botaoNovo(quadro);
        EXPECT_TRUE(novo);
        if (!novo) return nullptr;
        pela_janela::clicar(novo);
        return pagina<PdvPage>(*root_);
    }

    // The board's new-order button with the customer page run by `r`, until
    // the board has its answer: false when it still waited for one once the
    // script was done (every event loop is ended then, so the test fails
    // instead of hanging in the board's wait).
    bool novoPedidoRespondido(DeliveryPage *quadro, RoteiroDialogos &r) {
        // Used where the customer page is left without an order, so there is no counter to wait
        // for at the end. The click returning by itself is the proof that the board got its
        // answer.
        const Guardado<QWidget> novo = botaoNovo(quadro);
        EXPECT_TRUE(novo);
        if (!novo) return false;
        bool preso = false;
        QElapsedTimer feito;
        QTimer vigia;
        vigia.setInterval(100);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            // The countdown begins at the first tick that finds the script done and no dialog
            // active. The board then has 5 seconds to answer; if the click returns before that,
            // the watch is stopped below and the loops are left alone.
            if (!r.terminou() || QApplication::activeModalWidget()) return;
            if (!feito.isValid()) feito.start();
            if (feito.elapsed() < 5000) return;
            vigia.stop();
            preso = true;
            QCoreApplication::exit(1);
        });
        r.iniciar();
        vigia.start();
        pela_janela::clicar(novo);
        vigia.stop();
        // The board may answer before the script has run its last step, such as seeing the board
        // again, so the script gets up to 20 seconds more to end.
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.terminou(); }, 20000));
        return !preso;
    }

    std::unique_ptr<root_app::Root> root_;
    TcpPrinter impressora_;
};

// The stages depend on each other: the fee registered first is the one the delivery page sets by
// itself, the cash amount typed there is what the payment page later settles with, and the stored
// sale is the reference for the receipt. The sums are 2 x 19.90 = 39.80, plus the fee of 7.00 =
// 46.80, paid with 50.00, change 3.20.
TEST_F(PrimeiroDelivery, FromTheFeeRegisterToTheReceiptOfTheFinishedOrder) {
    cadastrarTaxa(QStringLiteral("Centro"), QStringLiteral("700"));
    FechaDialogosDeErro erros;
    const Guardado<DeliveryPage> quadro = abrirQuadro();
    ASSERT_TRUE(quadro);

    // ---- the customer page: a new customer and a new address -------------------------------
    RoteiroDialogos r;
    // Filled in by the steps while the board is waiting, and compared only after the counter has
    // opened, when it is known whether the script got to its end.
    QString cidadePadrao, cidadeEscolhida, ruaDepois;
    bool cidadeAcimaDoDialogo = false;
    // A step returns false while its screen is not ready, without having touched anything, and
    // true once it has acted. The checks therefore come before the first key or click, or a
    // repeated step would type twice.
    r.passo("nome", [&] {
        auto *nome = qobject_cast<QLineEdit *>(visivel(QStringLiteral("TextForm nome")));
        if (!nome || !visivel(QStringLiteral("btn adicionar endereco"))) return false;
        digitar(nome, QStringLiteral("Bruna"));
        return true;
    });
    r.clicar("+ endereço", [] { return visivel(QStringLiteral("btn adicionar endereco")); });
    r.passo("endereço", [&] {
        const Guardado<QWidget> d = R::janela("dados do endereco");
        if (!d || !campo(d, QStringLiteral("Cidade"))) return false;
        // Read before anything is typed, because what is tested is the city the dialog proposes by
        // itself, taken from the company's.
        cidadePadrao = campo(d, QStringLiteral("Cidade"))->text();
        digitar(campo(d, QStringLiteral("nome endereco")), QStringLiteral("Casa"));
        digitar(campo(d, QStringLiteral("Logradouro")), QStringLiteral("Rua das Flores"));
        digitar(campo(d, QStringLiteral("Número")), QStringLiteral("12"));
        digitar(campo(d, QStringLiteral("Bairro")), QStringLiteral("Zona 7"));
        return true;
    });
    r.clicar("* Cidade", [] { return campo(R::janela("dados do endereco"), QStringLiteral("Cidade")); });
    r.passo("cidades", [&] {
        QWidget *j = R::janela("janela da pagina");
        auto *lista = j ? j->findChild<DefaultList *>() : nullptr;
        // Typing waits for the rows, so that the search filters a loaded list.
        if (!lista || lista->bodyState() != DefaultList::BodyState::rows) return false;
        // Above the address dialog, holding the keyboard: typing searches. The
        // window manager hands the keyboard over on its own time: wait for it.
        if (QApplication::activeModalWidget() != j || !j->isActiveWindow()) return false;
        // The search is already known to be the active modal window here, so the address dialog
        // still being present means that the search came up over it rather than in its place.
        cidadeAcimaDoDialogo = R::janela("dados do endereco") != nullptr;
        pela_janela::digitar(j, QStringLiteral("Maringa"));
        return true;
    });
    r.passo("Maringá", [&] {
        const Guardado<QWidget> j = R::janela("janela da pagina");
        const Guardado lista = j->findChild<DefaultList *>();
        // Waits for the filter to finish with exactly two cities left for "Maringa", typed without
        // its accent. The count depends on the city table: with a different number of matches this
        // step would wait until the script gives up.
        if (lista->isFiltering() || lista->shownRecords().size() != 2) return false;
        const QImage shot = foto(j, QStringLiteral("cidade"));
        EXPECT_TRUE(screenshot::textDrawn(j, shot, QStringLiteral("Maringa")));
        const Guardado<QListView> v = lista->rowList();
        // The first of the two rows is the one expected to be Maringá in PR, which the address
        // field confirms in the next step.
        const QPoint linha = v->visualRect(v->model()->index(0, 0)).center();
        // The click is posted so that this step returns before the choice closes the window it is
        // working in. The same is done with other clicks and keys that close or open a page.
        QTimer::singleShot(0, [v, linha] { window_input::click(v->viewport(), linha); });
        return true;
    });
    // The search must be gone and the address dialog must be the active modal again before its
    // fields are read; the street typed earlier shows that the dialog was kept and not opened
    // anew.
    r.passo("de volta ao endereço", [&] {
        const Guardado<QWidget> d = R::janela("dados do endereco");
        if (R::janela("janela da pagina") || !d || QApplication::activeModalWidget() != d) return false;
        cidadeEscolhida = campo(d, QStringLiteral("Cidade"))->text();
        ruaDepois = campo(d, QStringLiteral("Logradouro"))->text();
        const QImage shot = foto(d, QStringLiteral("endereco"));
        EXPECT_TRUE(screenshot::textDrawn(d, shot, QStringLiteral("Maringá-PR")));
        return true;
    });
    r.clicar("ADICIONAR", "dados do endereco", QStringLiteral("btn adicionar dados endereco"));
    r.passo("cartão do endereço", [&] {
        if (R::janela("dados do endereco")) return false;
        const Guardado<QWidget> pagina = visivel(QStringLiteral("pdv cliente delivery"));
        if (!pagina) return false;
        // The card is laid out after the dialog closes: wait for it to be drawn.
        const QImage shot = foto(pagina->window(), QStringLiteral("cliente"));
        // A failed check makes the step run again with a new picture instead of failing the test.
        // The cast gives this return the same type as the plain false ones above, which a lambda
        // without a declared return type needs.
        return static_cast<bool>(screenshot::textDrawn(pagina, shot, QStringLiteral("Maringá")));
    });
    r.clicar("selecionar", [] { return visivel(QStringLiteral("Btn selecionar")); });
    const Guardado<PdvPage> pdv = novoPedido(quadro, r);
    ASSERT_TRUE(pdv) << r.expirado().toStdString();
    EXPECT_EQ(r.expirado(), QString());
    EXPECT_EQ(cidadePadrao, QStringLiteral("Curitiba-PR")) << "a new address starts in the company's city";
    EXPECT_TRUE(cidadeAcimaDoDialogo) << "the city search comes up above the address dialog";
    EXPECT_EQ(cidadeEscolhida, QStringLiteral("Maringá-PR"));
    EXPECT_EQ(ruaDepois, QStringLiteral("Rua das Flores")) << "what was typed stays";

    // ---- the counter: two burgers, then the delivery payment page -------------------------
    ASSERT_TRUE(QTest::qWaitFor([&] { return pdv->controller().venda.value()->isDelivery(); }, 5000));
    pdv->setFocus();
    // Keyed into the page and not into a field: quantity, asterisk, bar code and Enter. The total
    // of 2 x 19.90 = 39.80 is awaited before F9, so that the order is not confirmed without its
    // items.
    teclar(pdv, QStringLiteral("2*7891000100103\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 39.8) < 0.001; }, 5000));
    QTest::keyClick(pdv, Qt::Key_F9);
    auto *entrega = pagina<PdvPagamentoDeliveryPage>(*root_);
    ASSERT_TRUE(entrega);
    // The order of the clicks matters, as a tile may appear only once the one before it is chosen;
    // each is therefore awaited before it is clicked.
    for (const char *linha : {"listTileEntrega", "listTileCobrancaEntregaOuRetirada", "listTileDinheiro"}) {
        Guardado<QWidget> w = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (w = visivel(QString::fromLatin1(linha))) != nullptr; }, 3000)) << linha;
        pela_janela::clicar(w);
        root_app::settle();
    }
    // Scrolled to, as the operator would.
    entrega->findChild<QScrollArea *>()->ensureWidgetVisible(entrega->campoTroco());
    root_app::settle();
    pela_janela::clicar(entrega->campoTroco()->edit());
    // Selected first so that the typed digits replace the field's content. As with the fee, they
    // count from the cents: "5000" is 50.00.
    entrega->campoTroco()->edit()->selectAll();
    pela_janela::digitar(entrega, QStringLiteral("5000"));
    // Back to the top, so that the fee's line is in sight for the picture taken next.
    entrega->findChild<QScrollArea *>()->ensureVisible(0, 0);
    root_app::settle();
    {
        const QImage shot = foto(entrega, QStringLiteral("pagamento_delivery"));
        EXPECT_TRUE(screenshot::textDrawn(entrega, shot, QStringLiteral("Centro (") + ext::money(7) + QLatin1Char(')')))
            << "the shop's one fee, set itself";
        EXPECT_FALSE(screenshot::textDrawn(entrega, shot, QStringLiteral("Nenhuma taxa de entrega informada")));
    }
    pela_janela::clicar(visivel(QStringLiteral("btnConfirmarPedido")));

    // ---- back on the board ------------------------------------------------------------------
    ASSERT_EQ(pagina<DeliveryPage>(*root_), quadro) << erros.erros().join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards(quadro).size() == 1; }, 3000));
    const QString id = cards(quadro).first();
    const auto vendas = VendaRepositoryLocal::criar();
    // Read back from the database, so the checks cover what was saved and not just what the board
    // shows. The total is 39.80 of items plus the fee of 7.00.
    auto gravada = vendas->getById(id);
    ASSERT_TRUE(gravada && gravada->delivery && gravada->delivery->taxaEntrega);
    EXPECT_EQ(gravada->delivery->taxaEntrega->nome, QStringLiteral("Centro"));
    EXPECT_DOUBLE_EQ(gravada->delivery->taxaEntrega->valor, 7.0);
    EXPECT_DOUBLE_EQ(gravada->valorTotal, 46.8);
    EXPECT_EQ(gravada->cliente->endereco->cidade->descricao, QStringLiteral("Maringá"));
    QTest::qWait(1100);  // one tick of the badge's clock
    {
        const QImage shot = foto(quadro, QStringLiteral("quadro"));
        for (const QString &t : {QStringLiteral("Bruna"), QStringLiteral("Zona 7, Maringá, PR"), QStringLiteral("Taxa de entrega"),
                                 ext::money(7), ext::money(46.8),
                                 QStringLiteral("Troco para: ") + ext::money(50) + QStringLiteral(", levar ") + ext::money(3.2),
                                 QStringLiteral("INICIAR PREPARO")})
            EXPECT_TRUE(screenshot::textDrawn(quadro, shot, t)) << t.toStdString();
        auto *badge = card(quadro)->findChild<DeliveryPedidoStatusWidget *>();
        auto *tempo = badge->findChild<QLabel *>(QStringLiteral("tempo"));
        EXPECT_TRUE(tempo->isVisibleTo(badge) && !tempo->text().isEmpty()) << "a new order counts its time in \"Aberto\"";
        // The time moves on with the clock, so the badge is grabbed anew instead of being looked
        // for in the board's earlier picture.
        EXPECT_TRUE(screenshot::textDrawn(badge, badge->grab().toImage(), tempo->text())) << tempo->text().toStdString();
    }

    // ---- on its way, then finished on the payment page -------------------------------------
    auto status = [&] { return int(vendas->getById(id)->delivery->status.value_or(EnumDeliveryPedidoStatus::aberto)); };
    // Each move is awaited in the database before the next click, so a click cannot fall on the
    // button while the previous move is still being saved and skip or repeat a status.
    for (EnumDeliveryPedidoStatus s : {EnumDeliveryPedidoStatus::emPreparo, EnumDeliveryPedidoStatus::prontoParaEntregar,
                                       EnumDeliveryPedidoStatus::saiuParaEntrega}) {
        Guardado<QWidget> b = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (b = proximoStatus(quadro)) != nullptr; }, 3000));
        pela_janela::clicar(b);
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() == int(s); }, 5000)) << erros.erros().join('|').toStdString();
        root_app::settle();
    }
    EXPECT_TRUE(card(quadro)->findChild<DeliveryPedidoStatusWidget *>()->textoMostrado().startsWith(
        QStringLiteral("Saiu para entrega")));
    // The jobs already received, counted without waiting, as the earlier steps may have printed
    // too. Finishing the order must add exactly one to this number, and the print made for
    // comparison one more.
    const size_t antes = impressora_.jobs(0, std::chrono::milliseconds(0)).size();

    RoteiroDialogos pagamento;
    pagamento.passo("pagamento", [&] {
        // Both are watched pointers because events run during the wait below and the page may be
        // gone when it ends. They are checked again after the wait, and the button once more when
        // the posted click runs.
        const QPointer<PdvPagamentoPage> p = qobject_cast<PdvPagamentoPage *>(root_->nav().currentPage());
        const QPointer<QWidget> finalizar = p ? p->findChild<QWidget *>(QStringLiteral("btnFinalizarVenda")) : nullptr;
        if (!finalizar || !pela_janela::alcancavel(finalizar, finalizar->rect().center())) return false;
        // The page takes no key or click in its first moments.
        QTest::qWait(450);
        if (!p || !finalizar) return false;
        foto(p, QStringLiteral("pagamento"));
        QTimer::singleShot(0, [finalizar] {
            if (finalizar) window_input::click(finalizar);
        });
        return true;
    });
    pagamento.iniciar();
    pela_janela::clicar(proximoStatus(quadro));
    ASSERT_EQ(pagina<DeliveryPage>(*root_), quadro) << pagamento.expirado().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == int(EnumDeliveryPedidoStatus::finalizado); }, 5000));
    gravada = vendas->getById(id);
    ASSERT_TRUE(gravada->dataHoraFinalizada);
    // Nothing is typed on the payment page: the 50.00 comes from the amount given on the delivery
    // page, and 50.00 - 46.80 leaves 3.20 of change.
    EXPECT_DOUBLE_EQ(gravada->valorPago, 50);
    EXPECT_DOUBLE_EQ(gravada->valorTroco, 3.2);

    // ---- the receipt: the stored sale's, as its own print of the stored record reads ----------
    const auto trabalhos = impressora_.jobs(antes + 1, std::chrono::seconds(10));
    ASSERT_EQ(trabalhos.size(), antes + 1) << "the finished order prints its receipt";
    const QString impresso = recibo(trabalhos.back());
    // The stored sale is printed again and both papers are compared with their clocks masked.
    // Since two equal receipts could share the same mistake, the lines that matter are also
    // compared with fixed text.
    modular::Modular::get<IComprovanteService>()->imprimirVendaNaoFiscal(*gravada, std::nullopt, false);
    const auto comGravada = impressora_.jobs(antes + 2, std::chrono::seconds(10));
    ASSERT_EQ(comGravada.size(), antes + 2);
    EXPECT_EQ(impresso.toStdString(), recibo(comGravada.back()).toStdString());
    for (const char *linha : {"X-Burguer                      2UN X 19,90 39,80", "Taxa de entrega R$                          7,00",
                              "TOTAL R$                                   46,80", "Dinheiro                                   50,00",
                              "TROCO R$                                    3,20"})
        EXPECT_TRUE(impresso.contains(QString::fromLatin1(linha))) << linha << "\n" << impresso.toStdString();
    EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join('|').toStdString();
}

// Esc in the city search leaves the search only; Esc in the address dialog
// asks before anything typed is lost, and "Cancelar" keeps it.
TEST_F(PrimeiroDelivery, EscInTheAddressDialogNeverLosesWhatWasTyped) {
    const Guardado<DeliveryPage> quadro = abrirQuadro();
    ASSERT_TRUE(quadro);
    RoteiroDialogos r;
    QString ruaAposBusca, cidadeAposBusca, ruaAposPergunta, pergunta;
    bool dialogoAposBusca = false, dialogoAposPergunta = false;
    r.passo("nome", [&] {
        auto *nome = qobject_cast<QLineEdit *>(visivel(QStringLiteral("TextForm nome")));
        if (!nome || !visivel(QStringLiteral("btn adicionar endereco"))) return false;
        digitar(nome, QStringLiteral("Caio"));
        return true;
    });
    r.clicar("+ endereço", [] { return visivel(QStringLiteral("btn adicionar endereco")); });
    // A single typed field is enough for the dialog to ask before it closes; the name, number and
    // district stay empty.
    r.passo("rua", [&] {
        QWidget *d = R::janela("dados do endereco");
        if (!d || !campo(d, QStringLiteral("Logradouro"))) return false;
        digitar(campo(d, QStringLiteral("Logradouro")), QStringLiteral("Avenida Brasil"));
        return true;
    });
    r.clicar("* Cidade", [] { return campo(R::janela("dados do endereco"), QStringLiteral("Cidade")); });
    r.passo("Esc na busca", [&] {
        const Guardado<QWidget> j = R::janela("janela da pagina");
        if (!j || !j->isActiveWindow()) return false;
        QTimer::singleShot(0, [j] { pela_janela::tecla(j, Qt::Key_Escape); });
        return true;
    });
    // The street and the city are read before the second Esc is posted, so they show the effect of
    // the first one alone. This Esc goes to the address dialog itself and brings up the question.
    r.passo("ainda no endereço", [&] {
        const Guardado<QWidget> d = R::janela("dados do endereco");
        if (R::janela("janela da pagina") || !d || QApplication::activeModalWidget() != d) return false;
        dialogoAposBusca = true;
        ruaAposBusca = campo(d, QStringLiteral("Logradouro"))->text();
        cidadeAposBusca = campo(d, QStringLiteral("Cidade"))->text();
        QTimer::singleShot(0, [d] { pela_janela::tecla(d, Qt::Key_Escape); });
        return true;
    });
    r.passo("pergunta", [&] {
        const Guardado<QWidget> s = R::janela("bottom sheet");
        if (!s) return false;
        pergunta = R::textos(s).join('|');
        foto(s->window(), QStringLiteral("endereco_esc"));
        return true;
    });
    r.clicar("Cancelar", "bottom sheet", QStringLiteral("btn cancelar sheet"));
    r.passo("o que foi digitado", [&] {
        QWidget *d = R::janela("dados do endereco");
        if (R::janela("bottom sheet") || !d) return false;
        dialogoAposPergunta = QApplication::activeModalWidget() == d;
        ruaAposPergunta = campo(d, QStringLiteral("Logradouro"))->text();
        return true;
    });
    // The dialog's own cancel button leads to the same kind of question, answered this time by
    // discarding. The customer is then selected without an address, which the last two checks look
    // for at the counter.
    r.clicar("CANCELAR", "dados do endereco", QStringLiteral("btn cancelar endereco"));
    r.clicar("Descartar", "bottom sheet", QStringLiteral("btn descartar sheet"));
    r.passo("sem endereço", [] { return !R::janela("dados do endereco") && !R::janela("bottom sheet"); });
    r.clicar("selecionar", [] { return visivel(QStringLiteral("Btn selecionar")); });
    PdvPage *pdv = novoPedido(quadro, r);
    ASSERT_TRUE(pdv) << r.expirado().toStdString();
    EXPECT_EQ(r.expirado(), QString());
    EXPECT_TRUE(dialogoAposBusca) << "Esc in the search closes the search alone";
    EXPECT_EQ(ruaAposBusca, QStringLiteral("Avenida Brasil"));
    EXPECT_EQ(cidadeAposBusca, QStringLiteral("Curitiba-PR"));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Suas alterações não foram salvas."))) << pergunta.toStdString();
    EXPECT_TRUE(dialogoAposPergunta) << "\"Cancelar\" keeps the dialog open";
    EXPECT_EQ(ruaAposPergunta, QStringLiteral("Avenida Brasil"));
    ASSERT_TRUE(pdv->controller().venda.value()->cliente.value());
    EXPECT_FALSE(pdv->controller().venda.value()->cliente.value()->endereco.value()) << "the discarded address was not added";
}

// Leaving the customer page by Esc or by its title bar's arrow answers the
// board as leaving it without a customer does: the board is back, nothing was
// ordered and the next click works; with something typed it asks first.
TEST_F(PrimeiroDelivery, LeavingTheCustomerPageByEscOrTheArrowGivesTheBoardBack) {
    const Guardado<DeliveryPage> quadro = abrirQuadro();
    ASSERT_TRUE(quadro);
    // Looked up at each use, because every case opens the customer page again. Null while the page
    // or its arrow is not visible, which makes the step wait.
    const auto seta = []() -> QWidget * {
        QWidget *p = visivel(QStringLiteral("pdv cliente delivery"));
        QWidget *b = p ? p->findChild<QToolButton *>(QStringLiteral("app bar voltar")) : nullptr;
        return b && b->isVisible() ? b : nullptr;
    };
    struct Caso {
        const char *nome;
        bool pelaSeta;
        bool digitado;
    };
    // All four cases run on the same board without reopening it, so each click on the new-order
    // button also shows that the previous leaving released the board.
    for (const Caso &c : {Caso{"Esc", false, false}, Caso{"seta", true, false}, Caso{"Esc com nome", false, true},
                          Caso{"seta com nome", true, true}}) {
        SCOPED_TRACE(c.nome);
        RoteiroDialogos r;
        QString titulo, pergunta, nomeAposCancelar;
        r.passo("página do cliente", [&] {
            const Guardado<QWidget> p = visivel(QStringLiteral("pdv cliente delivery"));
            QWidget *b = seta();
            // Esc goes to the window that holds the keyboard, so the page's window must be active,
            // and the arrow must be reachable by a click, before any way of leaving is tried.
            if (!p || !b || !p->window()->isActiveWindow() || !pela_janela::alcancavel(b, b->rect().center())) return false;
            const QImage shot = foto(p, QStringLiteral("cliente_sair"));
            if (screenshot::textDrawn(p, shot, QStringLiteral("Cliente"))) titulo = QStringLiteral("Cliente");
            return true;
        });
        if (c.digitado)
            r.passo("nome", [&] {
                digitar(qobject_cast<QLineEdit *>(visivel(QStringLiteral("TextForm nome"))), QStringLiteral("Dora"));
                return true;
            });
        // Adds the leaving step to the script, by arrow or by Esc as the case says. With a typed
        // name it is added twice: the first leaving is answered with "Cancelar" and must keep the
        // page, the second with "Descartar" and must close it.
        const auto sair = [&] {
            if (c.pelaSeta) {
                r.clicar("seta", seta);
            } else {
                r.passo("Esc", [&] {
                    const Guardado<QWidget> p = visivel(QStringLiteral("pdv cliente delivery"));
                    if (!p || QApplication::activeModalWidget()) return false;
                    QTimer::singleShot(0, [p] { pela_janela::tecla(p, Qt::Key_Escape); });
                    return true;
                });
            }
        };
        sair();
        if (c.digitado) {
            r.passo("pergunta", [&] {
                QWidget *s = R::janela("bottom sheet");
                if (!s) return false;
                pergunta = R::textos(s).join('|');
                return true;
            });
            r.clicar("Cancelar", "bottom sheet", QStringLiteral("btn cancelar sheet"));
            r.passo("ainda na página", [&] {
                auto *nome = qobject_cast<QLineEdit *>(visivel(QStringLiteral("TextForm nome")));
                if (R::janela("bottom sheet") || !nome) return false;
                nomeAposCancelar = nome->text();
                return true;
            });
            sair();
            r.clicar("Descartar", "bottom sheet", QStringLiteral("btn descartar sheet"));
        }
        // The board being current is not enough: the customer page and the question must have gone
        // from sight too before the script counts as done.
        r.passo("no quadro", [&] {
            return root_->nav().currentPage() == quadro && !visivel(QStringLiteral("pdv cliente delivery")) &&
                   !R::janela("bottom sheet");
        });
        ASSERT_TRUE(novoPedidoRespondido(quadro, r)) << "the board still waits for the customer page";
        EXPECT_EQ(r.expirado(), QString());
        EXPECT_EQ(titulo, QStringLiteral("Cliente"));
        EXPECT_EQ(root_->nav().currentPage(), quadro);
        if (c.digitado) {
            EXPECT_TRUE(pergunta.contains(QStringLiteral("Suas alterações não foram salvas."))) << pergunta.toStdString();
            EXPECT_EQ(nomeAposCancelar, QStringLiteral("Dora")) << "\"Cancelar\" keeps what was typed";
        }
        EXPECT_TRUE(cards(quadro).isEmpty()) << "nothing was ordered";
    }
}

// "PULAR" opens the counter over the customer page; leaving the counter goes
// back to the board, which hears that no customer was chosen and takes the
// next click.
TEST_F(PrimeiroDelivery, PularThenLeavingTheCounterGivesTheBoardBack) {
    const Guardado<DeliveryPage> quadro = abrirQuadro();
    ASSERT_TRUE(quadro);
    RoteiroDialogos r;
    r.clicar("PULAR", [] { return visivel(QStringLiteral("Btn pular")); });
    // Waits until the counter's sale is a delivery one, so that Esc leaves a counter that has been
    // set up for the order and not one still opening.
    r.passo("balcão", [&] {
        const QPointer<PdvPage> pdv = dynamic_cast<PdvPage *>(root_->nav().currentPage());
        if (!pdv || !pdv->window()->isActiveWindow() || !pdv->controller().venda.value()->isDelivery()) return false;
        // The page takes no key in its first moments.
        QTest::qWait(450);
        if (!pdv) return false;
        QTimer::singleShot(0, [pdv] {
            if (pdv) pela_janela::tecla(pdv, Qt::Key_Escape);
        });
        return true;
    });
    r.passo("no quadro", [&] { return root_->nav().currentPage() == quadro; });
    ASSERT_TRUE(novoPedidoRespondido(quadro, r)) << "the board still waits for the customer page";
    EXPECT_EQ(r.expirado(), QString());
    EXPECT_TRUE(cards(quadro).isEmpty()) << "nothing was ordered";

    // A second round on the same board: the customer page has to open again and be left by Esc,
    // which works only if the first answer freed the board.
    RoteiroDialogos denovo;
    denovo.passo("Esc", [&] {
        const Guardado<QWidget> p = visivel(QStringLiteral("pdv cliente delivery"));
        if (!p || !p->window()->isActiveWindow()) return false;
        QTimer::singleShot(0, [p] { pela_janela::tecla(p, Qt::Key_Escape); });
        return true;
    });
    denovo.passo("no quadro", [&] { return root_->nav().currentPage() == quadro; });
    EXPECT_TRUE(novoPedidoRespondido(quadro, denovo));
    EXPECT_EQ(denovo.expirado(), QString());
}

}  // namespace
