#include "tests/delivery_importacao/importacao_fixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using pedidos_catalogo::Json;

class Importacao : public ImportacaoFixture {};

// A delivery order and a table order for a shop without tables.
TEST_F(Importacao, DeliverySavedTableOrderRecordedCursorAtTheLastSoundOnce) {
    responder({pedidos_catalogo::delivery(41), pedidos_catalogo::mesa(42, 7)});
    const auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(cursores_, std::vector<qint64>{0});
    EXPECT_EQ(cursor(), 42);
    EXPECT_EQ(avisos_, std::vector<bool>{false}) << "one sound, once";
    EXPECT_EQ(nuvem_->chamadas, QStringList{QStringLiteral("POST")}) << "the cloud first";

    const auto venda = vendas_->getById(salvas[0].base.id);
    ASSERT_TRUE(venda && venda->delivery);
    EXPECT_EQ(venda->delivery->idCatalogoOnline, QStringLiteral("41"));
    EXPECT_EQ(venda->delivery->codigoCatalogoOnline, QStringLiteral("C41"));
    EXPECT_EQ(venda->delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    EXPECT_EQ(venda->delivery->tipoEntrega, EnumDeliveryTipoEntrega::entregaNoEndereco);
    EXPECT_EQ(venda->delivery->pagamento->momentoCobranca, EnumDeliveryMomentoCobranca::cobrancaNaEntrega);
    EXPECT_EQ(venda->delivery->pagamento->formaPagamentoEntrega, EnumDeliveryFormaPagamentoEntrega::dinheiro);
    EXPECT_EQ(venda->delivery->pagamento->troco, 50);
    EXPECT_EQ(venda->delivery->taxaEntrega, (VendaDeliveryTaxaEntrega{QStringLiteral("Centro"), 5}));
    EXPECT_TRUE(venda->pagamento.formasPagamento.empty()) << "charged on delivery";
    EXPECT_EQ(venda->idDispositivo, QStringLiteral("dev-1"));
    EXPECT_EQ(venda->codigoDispositivo, 3);
    EXPECT_EQ(venda->codigoVenda, 1);
    EXPECT_EQ(venda->versao, 2);
    ASSERT_EQ(venda->itens.size(), 1u);
    EXPECT_EQ(venda->itens[0].idProduto, QStringLiteral("p1"));
    EXPECT_EQ(venda->itens[0].qtd, 2);
    EXPECT_EQ(venda->itens[0].valorUnitario, 7.5);
    EXPECT_EQ(venda->itens[0].observacao, QStringLiteral("sem gelo"));
    EXPECT_EQ(venda->valorTotal, 20) << "items and fee";
    EXPECT_EQ(venda->cliente->nomeCliente, QStringLiteral("Ana"));
    EXPECT_EQ(venda->observacao, QStringLiteral("portão azul"));

    EXPECT_EQ(errosGravados(), QStringList{QStringLiteral("3/42/Módulo de mesas e comandas desabilitado.")});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    // The failed import keeps the order's own creation time.
    EXPECT_EQ(scalar("SELECT data_hora_criado FROM integracoes_pedido_error").toString(),
              dateTimeToIso(QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone(-3 * 3600)).toLocalTime()));
}

TEST_F(Importacao, NoContentDuplicateAndMissingProduct) {
    // 204: nothing moves, nothing is recorded, no sound.
    EXPECT_THROW(service_->obterNovosPedidos(), NoContentException);
    EXPECT_EQ(cursor(), 0);
    EXPECT_TRUE(avisos_.empty());

    // An order whose only line names an unknown product is a sale without items.
    Json semProduto = pedidos_catalogo::delivery(50);
    semProduto["Itens"][0]["Produto"]["Id"] = "nao-existe";
    responder({semProduto});
    auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_venda = ?"), {*salvas[0].base.id}), 0);
    EXPECT_EQ(cursor(), 50);

    // The same order again: no sale, no failed import; the cursor still moves past it.
    responder({pedidos_catalogo::delivery(50), pedidos_catalogo::delivery(51)});
    salvas = service_->obterNovosPedidos();
    EXPECT_EQ(cursores_.back(), 50);
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(salvas[0].delivery->idCatalogoOnline, QStringLiteral("51"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 2);
    EXPECT_TRUE(errosGravados().isEmpty());
    EXPECT_EQ(cursor(), 51);
    EXPECT_EQ(avisos_.size(), 2u) << "a duplicate sounds too";
}

TEST_F(Importacao, AnUnreadableOrderEndsTheCycleBeforeAnyImport) {
    Json ilegivel = pedidos_catalogo::delivery(61);
    ilegivel["Total"] = nullptr;
    responder({pedidos_catalogo::delivery(60), ilegivel, pedidos_catalogo::delivery(62)});
    try {
        service_->obterNovosPedidos();
        ADD_FAILURE() << "the cycle went on";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Valor inválido."));
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 0);
    EXPECT_TRUE(errosGravados().isEmpty());
    EXPECT_EQ(cursor(), 0);
    EXPECT_TRUE(avisos_.empty());
}

TEST_F(Importacao, LockedTableServiceEndsTheCycleAndComesAgain) {
    // A service already stored is changed only through the cloud.
    setCloud(true);
    ConfigMesasComandasDto m;
    m.habilitado = true;
    m.tipoAtendimento = EnumTipoAtendimentoConfig::mesas;
    mesas_->config = m;
    MesaConfigDto mesa;
    mesa.numero = 7;
    MesaConfigRepositoryLocal().save(mesa);

    // The first order opens the table's service; the cloud then locks it.
    responder({pedidos_catalogo::mesa(70, 7)});
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);
    EXPECT_EQ(cursor(), 70);
    EXPECT_TRUE(avisos_.empty()) << "digital-menu orders never sound";
    nuvem_->travado = true;
    responder({pedidos_catalogo::mesa(71, 7), pedidos_catalogo::delivery(72)});
    EXPECT_THROW(service_->obterNovosPedidos(), LockedException);
    EXPECT_EQ(cursor(), 70);
    EXPECT_TRUE(errosGravados().isEmpty());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_pedido_menu_digital = '71'")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE delivery_catalogo_online_id = '72'")), 0);

    // Unlocked: the same order joins the open service.
    nuvem_->travado = false;
    responder({pedidos_catalogo::mesa(71, 7)});
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u) << errosGravados().join(';').toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_pedido_menu_digital IN ('70', '71')")), 2);
    EXPECT_EQ(nuvem_->chamadas, (QStringList{QStringLiteral("POST"), QStringLiteral("PUT"), QStringLiteral("PUT")}));

    // Already on the service: refused and recorded.
    responder({pedidos_catalogo::mesa(71, 7)});
    EXPECT_TRUE(service_->obterNovosPedidos().empty());
    EXPECT_EQ(errosGravados(), QStringList{QStringLiteral("3/71/Este pedido já foi importado para um atendimento.")});
}

// Until the cloud sync of sales is installed, every order is kept as failed.
TEST_F(Importacao, WithoutTheCloudOfSalesTheOrderIsRecordedWithItsMessage) {
    service_ = criarServico(nullptr);
    responder({pedidos_catalogo::delivery(80)});
    EXPECT_TRUE(service_->obterNovosPedidos().empty());
    EXPECT_EQ(errosGravados(),
              QStringList{QStringLiteral("2/80/A gravação de vendas na nuvem não está disponível nesta versão.")});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 0);
    EXPECT_EQ(cursor(), 80);

    // A retry passes the failure on and records nothing more.
    const auto pedido = ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::delivery(80));
    EXPECT_THROW(service_->convertePedidoParaDelivery(pedido, true), AppException);
    EXPECT_EQ(errosGravados().size(), 1);
}

}  // namespace
