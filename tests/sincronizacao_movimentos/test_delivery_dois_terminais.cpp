// Two terminals on one fake cloud: a delivery order whose status is moved on
// the second one reaches the first one's open delivery board through the pull.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/sincronizacao_movimentos/vendas_exemplo.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/guardado.h"

using namespace vendas_exemplo;

namespace {

// The one id that follows the order through the whole test: A saves it, the fake cloud is asked
// for it, B loads it by it, and statusNoCartao looks for it on A's board.
const QString kPedido = QStringLiteral("pedido-entrega-1");

// An open delivery order of today for one soda.
VendaDto pedidoAberto() {
    BaseDtoFields b = campos(kPedido);
    b.dataHoraCriado = QDateTime::currentDateTime().addSecs(-600);
    VendaItemDto i = item(kPedido, QStringLiteral("i1"), 1, 12.5);
    // One unit at 12.5, so the three totals below are also 12.5. The product id has to match the
    // "refri" row that the test inserts into A's database.
    i.idProduto = QStringLiteral("refri");
    i.base.dataHoraCriado = b.dataHoraCriado;
    VendaDto v(b, {i}, 1);
    v.tipoVenda = EnumTipoVenda::delivery;
    v.codigoVenda = 7;
    VendaDelivery d;
    d.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
    d.status = EnumDeliveryPedidoStatus::aberto;
    d.statusDataHora = b.dataHoraCriado;
    d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, std::nullopt};
    v.delivery = d;
    VendaClienteDto c;
    c.nomeCliente = QStringLiteral("Carla Dias");
    v.cliente = c;
    v.valorTotalBrutoItens = 12.5;
    v.valorTotal = 12.5;
    v.valorTotalLiquido = 12.5;
    return completa(v);
}

// An empty result means that no visible card of the page shows the order, which lets callers tell
// a board still being drawn from one with the wrong status. The order, its id and its delivery
// part are checked before the status is read, so a card without them is passed over.
std::optional<EnumDeliveryPedidoStatus> statusNoCartao(QWidget *page) {
    for (auto *c : page->findChildren<DeliveryPedidoItemWidget *>())
        if (c->isVisibleTo(page) && c->pedido() && c->pedido()->base.value().id == kPedido && c->pedido()->delivery.value())
            return c->pedido()->delivery.value()->status.value();
    return std::nullopt;
}

// The delivery board opened on that terminal, its start-up load done; the
// sale service of the board is then at hand.
DeliveryPage *abrirQuadro(Instalacao &t) {
    // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value. Callers therefore assert on the returned pointer.
    EXPECT_TRUE(t.widget->navigator().push(QStringLiteral("/delivery/")));
    Guardado<DeliveryPage> page = nullptr;
    // The current page is looked up again on every poll, since it may still be another page, for
    // which the cast gives null. After 20 seconds the expectation fails and the last page seen is
    // returned.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        page = qobject_cast<DeliveryPage *>(t.widget->navigator().currentPage());
        return page && !page->controller()->isLoading.value();
    }, 20000));
    return page;
}

}  // namespace

// The terminals take turns: A stores the order and is closed, B loads it and moves its status
// inside its own scope, then A is reopened on its old data. A must first show the old status and
// then, on the same open page, the new one.
TEST(DeliveryDoisTerminais, AnOrderMovedOnOneTerminalRefreshesTheOtherTerminalsOpenBoard) {
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    NuvemFalsa nuvem;
    // The two names serve different calls: records are looked up under "vendas", while the change
    // entry added later names the entity "venda".
    nuvem.entidade("vendas", "venda");
    ConnectivityUtils::setOnlineForTesting(true);

    // A turns sync on and takes the order, written to the cloud first.
    Instalacao a([](Database &db) {
        EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Bebidas"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}}));
    });
    a.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
    ASSERT_TRUE(abrirQuadro(a));
    {
        // Stamped with this terminal as the order imports do.
        VendaDto v = pedidoAberto();
        const auto base = BaseCentralizadaRepositoryLocal().getFirst();
        v.idDispositivo = base->idDispositivo;
        v.codigoDispositivo = base->codigoDispositivo;
        modular::Modular::get<IVendaService>()->saveOrUpdate(v);
    }
    // B's own set-up inserts nothing, so the order has to be in the cloud before A is closed or B
    // would have nothing to load.
    ASSERT_TRUE(nuvem.registro("vendas", kPedido.toStdString()));
    modular::Modular::get<ISincronizacaoService>()->stop_sync();
    a.fechar();

    // B downloads it and moves its status.
    {
        Instalacao b([](Database &) {});
        b.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
        modular::Modular::get<ISincronizacaoService>()->stop_sync();
        ASSERT_TRUE(abrirQuadro(b));
        auto vendas = modular::Modular::get<IVendaService>();
        auto pedido = vendas->getById(kPedido);
        ASSERT_TRUE(pedido);
        ASSERT_TRUE(pedido->delivery);
        EXPECT_EQ(pedido->delivery->status, EnumDeliveryPedidoStatus::aberto);
        pedido->delivery->status = EnumDeliveryPedidoStatus::emPreparo;
        vendas->updateStatusPedidoDelivery(*pedido);
        // Waits until the cloud's record holds 2, the value expected for emPreparo. Registering
        // the change earlier could make A pull a record that still has the old status.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto r = nuvem.registro("vendas", kPedido.toStdString());
            return r && (*r)["deliveryStatus"] == 2;
        }, 10000)) << nuvem.registro("vendas", kPedido.toStdString())->dump();
        // The status travels as a patch, which the fake answers without a log
        // entry: the entry the cloud makes for B's write.
        nuvem.registrarMudanca("venda", kPedido.toStdString(), 1,
                               BaseCentralizadaRepositoryLocal().getFirst()->idDispositivo.toStdString());
    }

    // A, with its board open, pulls the change.
    nuvem.travar("/sincronizacoes");
    // The sync route is held before A reopens. Otherwise a pull at start-up could bring the new
    // status before the board was seen with the old one.
    a.abrir();
    const Guardado<DeliveryPage> page = abrirQuadro(a);
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusNoCartao(page).has_value(); }, 5000));
    EXPECT_EQ(statusNoCartao(page), EnumDeliveryPedidoStatus::aberto);
    const QImage antes = a.widget->grab().toImage();
    nuvem.liberar();
    modular::Modular::get<ISincronizacaoService>()->sync();
    // The test neither reopens nor reloads the page: the same board is polled, so the card has to
    // change by itself after the pull.
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusNoCartao(page) == EnumDeliveryPedidoStatus::emPreparo; }, 30000));
    // The card alone could be right by chance of what is in memory, so the stored sale is read
    // back too.
    EXPECT_EQ(VendaRepositoryLocal::criar()->getById(kPedido)->delivery->status,
              EnumDeliveryPedidoStatus::emPreparo);
    if (const QString png = qEnvironmentVariable("ZANTREL_TELAS"); !png.isEmpty()) {
        antes.save(png + QStringLiteral("/quadro_antes.png"));
        a.widget->grab().save(png + QStringLiteral("/quadro_depois.png"));
    }
    EXPECT_TRUE(a.erros.erros().isEmpty()) << a.erros.erros().join('\n').toStdString();
    modular::Modular::get<ISincronizacaoService>()->stop_sync();
    // The connectivity override is static and outlives this test, so it is cleared for the tests
    // that run after it.
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}
