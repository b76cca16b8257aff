// The sale service writing table and delivery sales cloud-first through the
// sale sync service, against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/venda/venda_banco_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The base fixture is set up first and torn down last, so the fake cloud exists only while the
// base's database is up. `cloud_` is raised after the base's own setup, before a test body runs.
struct ChamadoresComNuvem : VendaBanco {
    void SetUp() override {
        VendaBanco::SetUp();
        cloud_ = true;
        nuvem = std::make_unique<NuvemFalsa>();
    }
    void TearDown() override {
        nuvem.reset();
        VendaBanco::TearDown();
    }
    std::unique_ptr<NuvemFalsa> nuvem;
    // Built together with the fixture object, so before `SetUp` creates the fake cloud. The
    // receivables service gets a sale lookup that returns an empty list, and one dependency is
    // left null.
    std::shared_ptr<VendaService> service_ = std::make_shared<VendaService>(VendaService::Dependencias(
        VendaRepositoryLocal::criar(),
        std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                   [](const QStringList &) { return std::vector<VendaDto>{}; }),
        nullptr, std::make_shared<VendaSincService>(), std::make_shared<VendaItemTransferenciaRepositoryLocal>()));
};

}  // namespace

TEST_F(ChamadoresComNuvem, ATableSaleAndADeliveryOrderAreWrittenToTheCloudFirst) {
    // The returned sale replaces the one passed in, because it carries the id that the lookups
    // below and the second save need.
    VendaDto m = service_->saveOrUpdate(mesa({item(QStringLiteral("p1"), 1), item(QStringLiteral("p2"), 2)}));
    ASSERT_TRUE(m.base.id);
    const auto naNuvem = nuvem->registro("vendas", m.base.id->toStdString());
    ASSERT_TRUE(naNuvem);
    EXPECT_EQ(naNuvem->size(), 75u);
    EXPECT_EQ((*naNuvem)["tipoVenda"], 3);
    EXPECT_EQ((*naNuvem)["vendaItens"].size(), 2u);
    EXPECT_EQ((*naNuvem)["idDispositivo"], dispositivo().toStdString());
    // The cloud copy does not replace the local one: exactly one row with the same id is in the
    // terminal's own table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE id_venda = ?"), {*m.base.id}).toInt(), 1);

    // The sale now has its id, so the second save updates the same record: the second item goes
    // from 2 to 3, and that save accounts for the only PUT.
    m.itens[1].qtd = 3;
    m = service_->saveOrUpdate(m);
    EXPECT_EQ((*nuvem->registro("vendas", m.base.id->toStdString()))["vendaItens"][1]["qtd"], 3.0);
    EXPECT_EQ(nuvem->contar("PUT", "/vendas"), 1u);

    // A delivery starts from a counter sale; the type and the delivery data are both set before
    // saving.
    VendaDto d = balcao({item(QStringLiteral("p1"), 1)});
    d.tipoVenda = EnumTipoVenda::delivery;
    d.cliente = clienteVenda(std::nullopt, QStringLiteral("Carla Dias"));
    VendaDelivery entrega;
    entrega.status = EnumDeliveryPedidoStatus::aberto;
    entrega.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
    entrega.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, std::nullopt};
    d.delivery = entrega;
    d = service_->saveOrUpdate(d);
    const auto pedido = nuvem->registro("vendas", d.base.id->toStdString());
    ASSERT_TRUE(pedido);
    // Order status `aberto` and pickup at the shop both travel as 1, although they come from two
    // different enums.
    EXPECT_EQ((*pedido)["deliveryStatus"], 1);
    EXPECT_EQ((*pedido)["deliveryTipoEntrega"], 1);
}
