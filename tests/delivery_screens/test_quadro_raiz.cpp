// The delivery board in the program's own root module: opened from the
// dashboard's tile, fed by the catalogue poller and the counter.
#include "app/app_controller.h"
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "platform/modular/modular.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/catalogo_online/dominios_falsos.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/app_widget.h"
#include "app/app_module.h"
#include "tests/support/temp_dir.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/root_app.h"
#include "tests/delivery_importacao/roteiro_dialogos.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"
#include "app/modules/integracoes/delivery/submodules/taxa/repositories/taxa_delivery_repository_local.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/repositories/cidade_repository_local.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The cards shown (a reload's old ones wait hidden for their deletion).
QList<DeliveryPedidoItemWidget *> cards(QWidget *page) {
    QList<DeliveryPedidoItemWidget *> r;
    for (auto *c : page->findChildren<DeliveryPedidoItemWidget *>())
        if (c->isVisibleTo(page)) r << c;
    return r;
}

// The dashboard, its first load done.
void abrirDashboard(root_app::Root &root) {
    root.nav().push(QStringLiteral("/dashboard/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.widget->findChild<QPushButton *>(QStringLiteral("BtnDeliveryCard")); }, 5000));
    // The tiles take no second tap within 400 ms of the page opening.
    QTest::qWait(450);
}

// Clicks the tile on the current page and hands back the board once its first load is over. It
// returns null if the tile is missing or the board does not come up within 3 seconds, so callers
// assert on the result. The checks here are EXPECTs because gtest's ASSERT macros need a function
// returning void.
DeliveryPage *abrirQuadroPeloTile(root_app::Root &root) {
    auto *tile = root.nav().currentPage()->findChild<QPushButton *>(QStringLiteral("BtnDeliveryCard"));
    EXPECT_TRUE(tile);
    if (!tile) return nullptr;
    pela_janela::clicar(tile);
    EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<DeliveryPage *>(root.nav().currentPage()); }, 3000));
    const Guardado page = qobject_cast<DeliveryPage *>(root.nav().currentPage());
    if (page) {
        // Callers read the order list and count cards right after this, which would be too early
        // while the load still runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading.value(); }, 3000));
    }
    return page;
}

TEST(QuadroNaRaiz, TheDashboardsDeliveryTileOpensTheBoard) {
    root_app::Root root;
    root.widget->resize(1000, 700);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    // Created before the dashboard opens, so errors raised there are gathered too and show up in
    // the check below.
    FechaDialogosDeErro erros;
    abrirDashboard(root);
    auto *page = abrirQuadroPeloTile(root);
    ASSERT_TRUE(page);
    EXPECT_EQ(root.nav().currentPath(), QStringLiteral("/delivery/"));
    EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("lista pedidos"))->isVisible());
    // The injector hands out the interface, so the controller is cast to it before the pointers
    // are compared: whoever asks for IDeliveryPedidos must get the very controller this page uses.
    EXPECT_EQ(modular::Modular::get<IDeliveryPedidos>().get(), static_cast<IDeliveryPedidos *>(page->controller().get()));
    // The module is looked at after settle(), which gives the event loop the chance to finish what
    // closing the route set off.
    root.nav().popPage(root.nav().currentPage());
    root_app::settle();
    EXPECT_FALSE(modular::Modular::injector().isStarted<DeliveryModule>()) << "the module ends with its last route";
}

// The visible widget of that object name in any window.
QWidget *visivel(const QString &nome) {
    // Goes through the top-level windows, so a widget in a dialog is found as well as one in the
    // main window. findChildren looks at descendants, so a window that bears the name itself is
    // not matched. The answer is null when nothing visible has the name, which lets callers poll
    // it.
    for (QWidget *janela : QApplication::topLevelWidgets())
        for (QWidget *w : janela->findChildren<QWidget *>(nome))
            if (w->isVisible()) return w;
    return nullptr;
}

// Runs `passo` from the event loop, also inside the nested loops that pages
// wait in, until it answers true.
void quando(std::function<bool()> passo) {
    // The timer has no parent and disposes of itself at the end. Whatever passo captures by
    // reference must live until it answers true or the tries run out, about 10 seconds. Giving up
    // is silent, so the caller needs a sign of its own that the step was done.
    auto *timer = new QTimer;
    timer->setInterval(20);
    // The lambda copies its captures and cannot change them, so the counter sits behind a shared
    // pointer that keeps its value from tick to tick.
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        // The counter goes up only when the step answers false. The 499th failure still returns
        // and waits for the next tick; the 500th falls through and stops the timer, which is 500
        // times 20 ms.
        if (!passo() && ++*tentativas < 500) return;
        timer->stop();
        // The timer is still emitting its own timeout here, so it is deleted from the event loop
        // and not on the spot.
        timer->deleteLater();
    });
    timer->start();
}

// A delivery keyed in at the counter from the board's new-order button: the
// customer page, the counter, the delivery payment page and back to the
// board, where the order is listed.
TEST(QuadroNaRaiz, ADeliveryKeyedInAtTheCounterReturnsToTheBoard) {
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    ScopedBaseDir base;
    // Declared after base and therefore destroyed before it: the database is closed before base is
    // torn down, also when an ASSERT leaves the test early.
    struct Fecha {
        ~Fecha() { SQFLiteHelper::closeDb(); }
    } fecha;
    auto db = SQFLiteHelper::getDb();
    // The device id written here is the same one the fechamento_caixa row below carries, so the
    // two belong to one device.
    db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
    ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Lanches Teste")));
    // The barcode and the price of 25 come back further down: the code is typed at the counter and
    // the sale's total is expected to be 25.
    ASSERT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Lanches"), {{"xburguer", "X-Burguer", "7891000100103", 25}}));
    db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                               "id_dispositivo) VALUES ('caixa', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', "
                               "'dispositivo-teste')"));
    {
        // The widget lives in a block of its own, so the program is gone before the database
        // handle is released and the key setting taken back.
        std::unique_ptr<AppWidget> widget(new AppWidget([] { return std::make_shared<AppModule>(); }));
        widget->resize(1000, 700);
        widget->show();
        auto &nav = widget->navigator();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav.currentPath() != "/"; }, 5000));
        root_app::settle();
        FechaDialogosDeErro erros;
        nav.push(QStringLiteral("/dashboard/"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->findChild<QPushButton *>(QStringLiteral("BtnDeliveryCard")); }, 5000));
        QTest::qWait(450);
        pela_janela::clicar(nav.currentPage()->findChild<QPushButton *>(QStringLiteral("BtnDeliveryCard")));
        const Guardado page = qobject_cast<DeliveryPage *>(nav.currentPage());
        ASSERT_TRUE(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading.value(); }, 3000));
        QTest::qWait(50);

        // The customer page waits in a loop of its own: its steps run from timers.
        bool cliente = false;
        // Armed before the new-order button is clicked. Until both the name field and the select
        // button are visible the step answers false and is tried again on the next tick.
        quando([&] {
            auto *nome = qobject_cast<QLineEdit *>(visivel(QStringLiteral("TextForm nome")));
            if (!nome) {
                // The object name may belong to a widget wrapped around the field; when the cast
                // fails, the line edit is looked for inside it.
                if (auto *f = visivel(QStringLiteral("TextForm nome"))) nome = f->findChild<QLineEdit *>();
            }
            auto *selecionar = visivel(QStringLiteral("Btn selecionar"));
            if (!nome || !selecionar) return false;
            nome->setFocus();
            QTest::keyClicks(nome, QStringLiteral("Bruna"));
            QTest::mouseClick(selecionar, Qt::LeftButton, {}, selecionar->rect().center());
            // Set once the name is typed and the button clicked. The wait after the click on the
            // new-order button needs this flag as well as the counter page, so a counter reached
            // without the customer step does not pass.
            cliente = true;
            return true;
        });
        // The page may hold several buttons of this name; one that is visible is taken, as a click
        // on a hidden one would prove nothing.
        QWidget *novo = nullptr;
        for (auto *b : page->findChildren<QWidget *>(QStringLiteral("BtnNovoDelivery")))
            if (b->isVisible()) novo = b;
        ASSERT_TRUE(novo);
        pela_janela::clicar(novo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cliente && qobject_cast<PdvPage *>(nav.currentPage()); }, 10000))
            << nav.currentPath().toStdString() << " " << erros.erros().join(QLatin1Char('\n')).toStdString();
        const Guardado pdv = qobject_cast<PdvPage *>(nav.currentPage());
        // The page can be current before its sale exists, so the pointer is tested first and the
        // delivery flag after it. Typing the barcode earlier could miss the sale.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv->controller().venda.value() && pdv->controller().venda.value()->isDelivery(); }, 5000));
        pdv->setFocus();
        teclar(pdv, QStringLiteral("7891000100103\n"));
        // The total has to reach 25 before F9 is pressed, so that the payment page opens on a sale
        // that already has its item. The comparison allows 0.001 because the amount is a double.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 25) < 0.001; }, 5000));
        QTest::keyClick(pdv, Qt::Key_F9);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<PdvPagamentoDeliveryPage *>(nav.currentPage()); }, 5000))
            << nav.currentPath().toStdString() << " " << erros.erros().join(QLatin1Char('\n')).toStdString();
        // The order matters: pick-up is chosen first, then the charge on handing over, and the
        // confirmation comes last because it ends the page. Each name is waited for, so a row that
        // appears late is still found.
        for (const char *tile : {"listTileRetirada", "listTileCobrancaEntregaOuRetirada", "btnConfirmarPedido"}) {
            Guardado<QWidget> w = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (w = visivel(QString::fromLatin1(tile))) != nullptr; }, 3000)) << tile;
            pela_janela::clicar(w);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<DeliveryPage *>(nav.currentPage()); }, 10000))
            << nav.currentPath().toStdString() << " " << erros.erros().join(QLatin1Char('\n')).toStdString();
        // Compared with the pointer taken before the counter was opened: the board must have
        // stayed in the stack under the other pages.
        EXPECT_EQ(nav.currentPage(), page) << "the same board, not a new one";
        ASSERT_EQ(page->controller()->pedidos.value().size(), 1);
        const auto pedido = page->controller()->pedidos.value().at(0);
        EXPECT_EQ(pedido->cliente.value()->nome.value(), QStringLiteral("Bruna"));
        EXPECT_DOUBLE_EQ(pedido->valorTotal(), 25);
        // The order on the board has to be a stored sale too, so its id is looked up in the venda
        // table.
        EXPECT_EQ(db->query(QStringLiteral("SELECT 1 FROM venda WHERE id_venda = ?"), {*pedido->base.value().id}).size(), 1);
        root_app::settle();
        EXPECT_EQ(cards(page).size(), 1);
        EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join(QLatin1Char('\n')).toStdString();
    }
    // The test's own handle goes first; fecha closes the database afterwards, when the test's
    // locals are destroyed.
    db.reset();
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
}

// A fresh file with the shop the back office left: company, one product at 25,00.
void semearLoja() {
    // Both tests that use this call it after building their Root. An ASSERT failing in here ends
    // this function and not the test. The price of 25 is the step by which passarItem() expects
    // the total to grow.
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
    ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Lanches Teste")));
    ASSERT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Lanches"), {{"xburguer", "X-Burguer", "7891000100103", 25}}));
}

// Goes to the board's route directly, without the dashboard, and waits for its load. It can be
// called again on the same root after the board was closed, as the edit test does. The result is
// null if another page is current, so callers assert on it.
DeliveryPage *abrirQuadro(root_app::Root &root) {
    root.widget->resize(1000, 700);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    EXPECT_TRUE(root.nav().push(QStringLiteral("/delivery/")));
    const Guardado quadro = qobject_cast<DeliveryPage *>(root.nav().currentPage());
    if (quadro) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !quadro->controller()->isLoading.value(); }, 3000));
    }
    root_app::settle();
    return quadro;
}

// The counter as the board opens it for Bruna, with an address in Curitiba.
PdvPage *abrirBalcaoDelivery(root_app::Root &root) {
    // The customer is built here and passed along with the route, so the customer page and its
    // waiting loop play no part. The city is a full record read from the local base and not just a
    // name.
    VendaClienteDto cliente;
    cliente.nomeCliente = QStringLiteral("Bruna");
    EnderecoDto e;
    e.logradouro = QStringLiteral("Rua das Flores");
    e.numero = QStringLiteral("12");
    e.bairro = QStringLiteral("Centro");
    e.cidade = std::make_shared<CidadeDto>(*CidadeRepositoryLocal().getByCodigoCidade(4106902));
    cliente.endereco = e;
    // The two arguments make the sale a delivery from the start and give it Bruna's name and
    // address.
    EXPECT_TRUE(root.nav().push(QStringLiteral("/pdv/"),
                                QVariantMap{{QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::delivery)},
                                            {QStringLiteral("vendaCliente"),
                                             QVariant::fromValue(VendaClienteStoreFactory::fromDto(cliente))}}));
    const Guardado pdv = qobject_cast<PdvPage *>(root.nav().currentPage());
    if (pdv) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return pdv->controller().venda.value()->isDelivery(); }, 5000));
    }
    root_app::settle();
    return pdv;
}

// One more burger scanned, then F9 to the delivery payment page.
PdvPagamentoDeliveryPage *passarItem(root_app::Root &root, Guardado<PdvPage> pdv) {
    // The growth is measured from the total found, so the same helper serves a new sale, going
    // from 0 to 25, and one opened for editing, going from 25 to 50.
    const double antes = pdv->controller().venda.value()->valorTotal();
    pdv->setFocus();
    teclar(pdv, QStringLiteral("7891000100103\n"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - antes - 25) < 0.001; }, 5000));
    QTest::keyClick(pdv, Qt::Key_F9);
    // Filled inside the wait and handed back as it is: null when the payment page has not come up
    // after 5 seconds, which callers assert on.
    Guardado<PdvPagamentoDeliveryPage> pagina = nullptr;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (pagina = qobject_cast<PdvPagamentoDeliveryPage *>(root.nav().currentPage())); }, 5000));
    return pagina;
}

// The lines of the delivery payment page clicked in turn, each scrolled to as the operator would.
void clicarLinhas(PdvPagamentoDeliveryPage *p, std::initializer_list<const char *> linhas) {
    // The confirmation closes the page.
    QPointer<PdvPagamentoDeliveryPage> pagina(p);
    // Takes the object names in the order given and waits up to 3 seconds for each, so a row that
    // shows up only after an earlier click can be listed behind it. The button that confirms has
    // to be the last name, since nothing can be clicked once the page is gone.
    for (const char *linha : linhas) {
        Guardado<QWidget> w = nullptr;
        // The QPointer turns null when the page is deleted, so names left over after that end in a
        // failure here and not in a call on a dead page.
        ASSERT_TRUE(pagina);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (w = visivel(QString::fromLatin1(linha))) != nullptr; }, 3000)) << linha;
        // The row is scrolled into view first, and settle() lets it reach its final place before
        // the click is aimed at it.
        pagina->findChild<QScrollArea *>()->ensureWidgetVisible(w);
        root_app::settle();
        pela_janela::clicar(w);
        root_app::settle();
    }
    // Back to the top, so that a picture taken next starts from the same position whatever was
    // clicked. After a confirmation that closed the page there is nothing to scroll.
    if (pagina) pagina->findChild<QScrollArea *>()->ensureVisible(0, 0);
    root_app::settle();
}

// Holds the key setting for as long as the object lives. The tests declare it before their Root,
// so it is destroyed after it and the app has the key until its end, also when an ASSERT returns
// early.
struct Chave {
    Chave() { os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef")); }
    ~Chave() { os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt); }
};

// The counter's delivery payment page over the shop's fees as the board
// reads them: none, one (set by "Entrega" itself), two (one must be chosen).
TEST(QuadroNaRaiz, TheDeliveryPaymentPageFollowsTheShopsRegisteredFees) {
    // One row of the table: the fees registered in the shop, the title and the line of text the
    // payment page must show for them, and what confirming must store.
    struct Caso {
        std::vector<std::pair<QString, double>> taxas;
        QString titulo, linha;
        std::optional<double> gravada;  // the fee stored on the order; none: refused
    };
    // With no fee the order stores 0. With Centro at 7 alone, that fee is filled in without a
    // choice and 7 is stored. With Centro at 7 and Zona 7 at 9.5 the title gains an asterisk, the
    // line asks for a choice, and confirming without one is refused.
    const Caso casos[] = {
        {{}, QStringLiteral("Taxa de entrega"), QStringLiteral("Nenhuma taxa de entrega informada"), 0.0},
        {{{QStringLiteral("Centro"), 7}}, QStringLiteral("Taxa de entrega"), QStringLiteral("Centro (") + ext::money(7) + ')', 7.0},
        {{{QStringLiteral("Centro"), 7}, {QStringLiteral("Zona 7"), 9.5}}, QStringLiteral("* Taxa de entrega"),
         QStringLiteral("Selecione uma taxa de entrega"), std::nullopt},
    };
    Chave chave;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.taxas.size());
        // Each case starts with its own Root and a newly filled shop, so the sales and fees of one
        // case do not count in the next; the later check for exactly one sale depends on it.
        root_app::Root root;
        semearLoja();
        // The fees are stored before the board is opened, because the payment page works with the
        // fees as the board has read them.
        TaxaDeliveryRepositoryLocal taxas;
        for (const auto &[nome, valor] : c.taxas) {
            TaxaDeliveryDto t;
            t.nome = nome;
            t.valor = valor;
            taxas.save(t);
        }
        const Guardado<DeliveryPage> quadro = abrirQuadro(root);
        ASSERT_TRUE(quadro);
        FechaDialogosDeErro erros;
        PdvPage *pdv = abrirBalcaoDelivery(root);
        ASSERT_TRUE(pdv);
        auto *pagina = passarItem(root, pdv);
        ASSERT_TRUE(pagina);
        // The confirmation is left out of this list: the page has to stay open for the picture and
        // the title check, and is confirmed further down.
        clicarLinhas(pagina, {"listTileEntrega", "listTileCobrancaEntregaOuRetirada", "listTilePix"});
        const QImage shot = screenshot::take(pagina);
        EXPECT_TRUE(screenshot::textDrawn(pagina, shot, c.linha));
        // The title is compared with the whole text of the visible labels, so a title with the
        // asterisk does not pass for the one without it.
        bool titulo = false;
        for (auto *l : pagina->findChildren<QLabel *>())
            titulo |= l->isVisibleTo(pagina) && l->text() == c.titulo;
        EXPECT_TRUE(titulo) << c.titulo.toStdString();

        pela_janela::clicar(visivel(QStringLiteral("btnConfirmarPedido")));
        root_app::settle(5);
        // Read before the two outcomes part: a refused order must have left no row, and an
        // accepted one must already have its single row.
        const auto vendas = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT delivery_taxa_valor FROM venda"));
        // The refused case ends here with continue, so the code after this block can rely on
        // gravada having a value.
        if (!c.gravada) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return erros.erros().contains(QStringLiteral("Informe a taxa de entrega")); }, 3000))
                << erros.erros().join('|').toStdString();
            EXPECT_EQ(root.nav().currentPage(), pagina) << "refused: the page stays with its choices";
            EXPECT_TRUE(vendas.isEmpty());
            continue;
        }
        // An accepted order closes both the payment page and the counter, which brings back the
        // board opened at the start of the case.
        EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPage() == quadro; }, 5000))
            << erros.erros().join('|').toStdString();
        ASSERT_EQ(vendas.size(), 1);
        EXPECT_DOUBLE_EQ(vendas.first().value(QStringLiteral("delivery_taxa_valor")).toDouble(), *c.gravada);
        EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join('|').toStdString();
    }
}

// An order edited at the counter from the panel's EDITAR: back on the board
// the card and the panel show the one stored order, and move on together.
TEST(QuadroNaRaiz, AnOrderEditedAtTheCounterIsOneOrderOnCardAndPanel) {
    Chave chave;
    root_app::Root root;
    semearLoja();
    Guardado<DeliveryPage> quadro = abrirQuadro(root);
    ASSERT_TRUE(quadro);
    FechaDialogosDeErro erros;
    auto *pagina = passarItem(root, abrirBalcaoDelivery(root));
    ASSERT_TRUE(pagina);
    clicarLinhas(pagina, {"listTileRetirada", "listTileCobrancaEntregaOuRetirada", "btnConfirmarPedido"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPage() == quadro; }, 5000)) << erros.erros().join('|').toStdString();
    auto db = SQFLiteHelper::getDb();
    // This is the one sale in a newly filled base, so the first row is the order just confirmed.
    const QString id = db->query(QStringLiteral("SELECT id_venda FROM venda")).first().value(QStringLiteral("id_venda")).toString();
    // Taken an hour ago, then the board opened again.
    const QDateTime criado = QDateTime::currentDateTime().addSecs(-3600);
    // Moved back by 3600 seconds so that the time of taking and the time of editing can be told
    // apart: an edit that stamped the order anew would show on the card. The change goes around
    // the board straight into the table, so the board is closed and opened again to read it.
    db->execute(QStringLiteral("UPDATE venda SET data_hora_criado = ? WHERE id_venda = ?"), {dateTimeToIso(criado), id});
    root.nav().popPage(root.nav().currentPage());
    root_app::settle();
    quadro = abrirQuadro(root);
    ASSERT_TRUE(quadro);
    ASSERT_EQ(cards(quadro).size(), 1);
    pela_janela::clicar(cards(quadro).first());

    // Finds a visible button of the page by its text, or answers null, so it can be polled while
    // the panel changes its buttons from one status to the next.
    const auto botao = [&](const QString &texto) -> QAbstractButton * {
        for (auto *b : quadro->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->text() == texto) return b;
        return nullptr;
    };
    Guardado<QAbstractButton> iniciar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (iniciar = botao(QStringLiteral("INICIAR PREPARO"))) != nullptr; }, 3000));
    pela_janela::clicar(iniciar);
    Guardado<QAbstractButton> editar = nullptr;
    // The button may be on screen before it can be used; a click on a disabled button would do
    // nothing, so the wait asks for both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (editar = botao(QStringLiteral("EDITAR"))) != nullptr && editar->isEnabled(); }, 3000));
    // The board waits for the counter in a loop of its own: the counter is driven from there.
    RoteiroDialogos r;
    // Answers false until the counter is the current page, then scans a second burger, taking the
    // total from 25 to 50, and confirms. The pick-up and charge rows are not clicked again, so the
    // edited order must have kept the choices of the first round.
    r.passo("balcão", [&] {
        const Guardado pdv = qobject_cast<PdvPage *>(root.nav().currentPage());
        if (!pdv) return false;
        root_app::settle();
        if (auto *p = passarItem(root, pdv)) clicarLinhas(p, {"btnConfirmarPedido"});
        return true;
    });
    // Started before the click on EDITAR, because that click does not return until the counter is
    // done.
    r.iniciar();
    pela_janela::clicar(editar);
    // An empty answer means no step of the script ran out of time, so the counter was reached and
    // driven.
    EXPECT_EQ(r.expirado(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPage() == quadro; }, 5000)) << erros.erros().join('|').toStdString();
    root_app::settle();

    ASSERT_EQ(cards(quadro).size(), 1);
    const Guardado<DeliveryPedidoItemWidget> card = cards(quadro).first();
    // Compares pointers and not contents: two equal copies would look right here but drift apart
    // at the next change of status.
    EXPECT_EQ(card->pedido().get(), quadro->pedidoController()->pedido.value().get()) << "one store of the order on the card and the panel";
    // Two burgers at 25 each, on the single card: the edit added to the stored order and did not
    // make a second one.
    EXPECT_DOUBLE_EQ(card->pedido()->valorTotal(), 50);
    EXPECT_EQ(card->vista().data, ext::formatted(criado)) << "the card keeps the time the order was taken";
    Guardado<QAbstractButton> concluir = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (concluir = botao(QStringLiteral("CONCLUIR PREPARO"))) != nullptr; }, 3000));
    pela_janela::clicar(concluir);
    // Waits on the stored status and not on the screen. The order was marked for pick-up, so
    // finishing its preparation must lead to prontoParaRetirar and not to the status used for
    // deliveries.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return db->query(QStringLiteral("SELECT delivery_status FROM venda")).first().value(QStringLiteral("delivery_status")).toInt() ==
                   int(EnumDeliveryPedidoStatus::prontoParaRetirar);
        },
        5000))
        << erros.erros().join('|').toStdString();
    root_app::settle();
    // The click was made in the panel, so the text drawn on the card shows that the change reached
    // it without a reload by the test.
    const QImage shot = screenshot::take(card);
    EXPECT_TRUE(screenshot::textDrawn(card, shot, QStringLiteral("Pronto para retirar"))) << "the card follows the panel";
    EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join('|').toStdString();
}

// The device id shared by the catalogue settings and the base_centralizada row further down, which
// makes this installation the one chosen to poll.
const QString kEu = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");

// A product of the register, as the catalogue sells it.
ProdutoDto produtoSuco() {
    // Built from the bottom up: unit and group are saved first, and the product is then filled
    // with their stored forms, so that it refers to records that exist.
    ProdUnidadeDto unidade;
    unidade.descricao = QStringLiteral("CX");
    unidade.numeroCasasDecimais = 0;
    unidade.pesadaNoCaixa = false;
    unidade = modular::Modular::get<ProdUnidadeService>()->saveOrUpdate(unidade);
    ProdGrupoDto grupo;
    grupo.descricao = QStringLiteral("Bebidas");
    ProdSubgrupoDto subgrupo;
    subgrupo.descricao = QStringLiteral("Sucos");
    grupo.prodSubgrupos.push_back(subgrupo);
    auto grupos = modular::Modular::get<ProdGrupoService>();
    grupo = grupos->saveOrUpdate(grupo);
    ProdutoDto produto = ProdutoDto::novo();
    produto.descricao = QStringLiteral("Suco");
    produto.prodUnidade = unidade;
    // The group is read back by its id to get its subgroup as stored; at(0) is the one subgroup
    // added above.
    produto.prodGrupo = *grupos->getById(grupo.fields.id);
    produto.prodSubgrupo = produto.prodGrupo.prodSubgrupos.at(0);
    produto.precoVenda = 7.5;
    produto.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
    produto.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("102"));
    produto.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("99"));
    produto.ncm = QStringLiteral("20091200");
    return modular::Modular::get<IProdutoService>()->saveOrUpdateProduto(produto);
}

// A catalogue order, paid in advance, fetched by the poller on its own
// 30-second timer, imported through the cloud base and shown on the open
// board; finished by clicks, it is listed for 24 whole hours after it was
// created and gone at 25.
TEST(QuadroNaRaiz, ACatalogueOrderFromThePollerIsFinishedOnTheBoardAndListedFor24Hours) {
    NuvemFalsa nuvem;
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    DominiosFalsos catalogo;
    // The handler holds this by reference and the text is filled in later, once the product's id
    // is known. That is done before the dashboard starts the poller, so the first request finds it
    // complete.
    std::string pedidoJson;
    // Counted in the server's handler and read by the test, which run on different threads, hence
    // the atomic.
    std::atomic<int> consultas{0};
    // The number at the end of the path is the last order imported. With 0 the server hands out
    // the order; with any other number, such as 41 after the import, it answers 204 with no
    // content, so the same order is not offered twice.
    catalogo.servidor.Get(R"(/v1/integracoes/novosPedidos/lojadaana/ultimoPedidoImportado/(\d+))",
                 [&](const httplib::Request &req, httplib::Response &res) {
                     ++consultas;
                     if (req.matches[1] != "0") {
                         res.status = 204;
                         return;
                     }
                     res.set_content(pedidoJson, "application/json");
                 });
    catalogo.start();
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", catalogo.base());
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));
    {
        // The Root has a block of its own, so the app and whatever still polls in it end before
        // the settings are taken back and the server stops.
        root_app::Root root;
        root.widget->resize(1000, 700);
        root.widget->show();
        root_app::esperarPrimeiraTela(root);
        FechaDialogosDeErro erros;

        const ProdutoDto suco = produtoSuco();
        auto json = pedidos_catalogo::delivery(41);
        // The order must name a product this shop has, so the id of the one just saved replaces
        // the one in the sample.
        json["Itens"][0]["Produto"]["Id"] = suco.fields.id->toStdString();
        json["CobrancaAntecipada"] = true;
        json["Troco"] = 0;
        pedidoJson = pedidos_catalogo::envelope({json}).dump();

        ConfiguracaoCatalogoDto c;
        c.catalogoHabilitado = true;
        c.subdominio = QStringLiteral("lojadaana");
        c.corPrimaria = QStringLiteral("ffff5252");
        c.corSecundaria = QStringLiteral("ff000000");
        c.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::dinheiro};
        c.enviarPedidoPeloWhatsapp = false;
        // Must equal the id_dispositivo written to the base just below.
        c.idDispositivoPolling = kEu;
        modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->save(c);
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {kEu});
        // The row was changed by SQL, behind the controller's back, so it is read again and handed
        // over. The assertion after it makes sure cloud sync is really on; without that the import
        // would not go by way of the cloud base.
        modular::Modular::get<AppController>()->setBaseCentralizada(*BaseCentralizadaRepositoryLocal().getFirst());
        ASSERT_TRUE(BaseDtoFields::cloudSyncActive());

        // Opened only now that catalogue, base and order are ready, because the dashboard is what
        // starts the poller.
        abrirDashboard(root);
        auto *page = abrirQuadroPeloTile(root);
        ASSERT_TRUE(page);
        // The board starts out empty, so the card awaited next can only have come in while it was
        // open.
        ASSERT_TRUE(page->controller()->pedidos.value().isEmpty());
        // The poller's first cycle runs 30 seconds after the dashboard started it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cards(page).size() == 1; }, 45000))
            << erros.erros().join(QLatin1Char('\n')).toStdString();
        const auto pedido = page->controller()->pedidos.value().at(0);
        EXPECT_EQ(pedido->delivery.value()->idCatalogoOnline, QStringLiteral("41"));
        EXPECT_TRUE(nuvem.registro("vendas", pedido->base.value().id->toStdString())) << "the cloud base has it first";
        EXPECT_GE(consultas.load(), 1);
        // Stopped as soon as the order is in, so that no further cycle runs among the clicks and
        // the reopened boards that follow.
        modular::Modular::get<IPollingCatalogoOnlineService>()->stop();
        const QString id = *pedido->base.value().id;
        auto db = SQFLiteHelper::getDb();
        // Reads the status from the table and not from the object on screen, so a step counts once
        // it is stored. It answers -1 when the sale has no row.
        auto status = [&] {
            const auto r = db->query(QStringLiteral("SELECT delivery_status FROM venda WHERE id_venda = ?"), {id});
            return r.isEmpty() ? -1 : r.first().value(QStringLiteral("delivery_status")).toInt();
        };

        // Opened in the panel by a tap, then moved on with the panel's button until it is finished.
        pela_janela::clicar(cards(page).at(0));
        // The panel must hold the very object the board lists, not a copy of it.
        ASSERT_EQ(modular::Modular::get<DeliveryPedidoController>()->pedido.value(), pedido);
        // Starts with the status the order arrived with and gains one entry per click. Five clicks
        // lead to the six statuses expected below; the limit of six rounds keeps a wrong path from
        // going on without end.
        QList<int> passos{status()};
        for (int i = 0; i < 6 && passos.last() != int(EnumDeliveryPedidoStatus::finalizado); ++i) {
            Guardado<QWidget> botao = nullptr;
            // The button is looked up afresh in each round, since the panel may have replaced it
            // after the last change; hidden ones are passed over.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (auto *b : page->findChildren<QWidget *>(QStringLiteral("btnProximoStatus")))
                    if (b->isVisible()) botao = b;
                return botao != nullptr;
            }, 3000)) << "step " << i;
            const int antes = passos.last();
            pela_janela::clicar(botao);
            // The next click waits until the stored status differs from the one before, so one
            // click cannot be counted as two steps. If it stays the same, the message lists the
            // requests the cloud received.
            ASSERT_TRUE(QTest::qWaitFor([&] { return status() != antes; }, 5000))
                << "step " << i << ": " << erros.erros().join(QLatin1Char('\n')).toStdString() << " "
                << [&] {
                       std::string r;
                       for (const auto &p : nuvem.pedidos()) r += p + "; ";
                       return r;
                   }();
            passos << status();
            root_app::settle();
        }
        using S = EnumDeliveryPedidoStatus;
        // The whole path is compared, so a status skipped or visited out of turn fails even if the
        // order ends up finished.
        EXPECT_EQ(passos, (QList<int>{int(S::aguardandoConfirmacao), int(S::aberto), int(S::emPreparo), int(S::prontoParaEntregar), int(S::saiuParaEntrega),
                                      int(S::finalizado)}));
        EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join(QLatin1Char('\n')).toStdString();

        // A finished order stays for 24 whole hours after it was created.
        const QDateTime criado = QDateTime::fromString(
            db->query(QStringLiteral("SELECT data_hora_criado FROM venda WHERE id_venda = ?"), {id})
                .first().value(QStringLiteral("data_hora_criado")).toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(criado.isValid());
        struct Caso {
            qint64 segundos;
            bool listado;
        };
        // Puts the module's clock back when the block ends, also if an ASSERT inside the loop
        // returns early.
        struct Relogio {
            ~Relogio() { DeliveryModule::setAgoraForTesting({}); }
        } relogio;
        // 86400 seconds are exactly 24 hours and 89999 are 24 hours, 59 minutes and 59 seconds;
        // both count as 24 whole hours and stay listed. At 90000 seconds the 25th hour is complete
        // and the order is gone.
        for (const Caso c : {Caso{24 * 3600, true}, Caso{24 * 3600 + 3599, true}, Caso{25 * 3600, false}}) {
            SCOPED_TRACE(c.segundos);
            root.nav().popPage(root.nav().currentPage());
            root_app::settle();
            // The board is closed before the clock moves and opened again after it, so the list is
            // built with the new time. The function copies criado and c, because it stays in use
            // after this round's variables are gone.
            DeliveryModule::setAgoraForTesting([criado, c] { return criado.addSecs(c.segundos); });
            // The dashboard is on top again and ignores a tap that follows too soon, so the tile
            // gets the same pause as in abrirDashboard().
            QTest::qWait(450);
            page = abrirQuadroPeloTile(root);
            ASSERT_TRUE(page);
            EXPECT_EQ(cards(page).size(), c.listado ? 1 : 0);
        }
    }
    // Both catalogue settings are cleared after the Root is gone, so the app kept them to its end;
    // the server they pointed to stops last.
    for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY"}) os::InstallationSettings::setForTesting(k, std::nullopt);
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
    catalogo.stop();
}

}  // namespace
