#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/mesas_comandas_board/quadro_fixture.h"

#include <QDir>
#include <QTest>

namespace {

struct ConfigDoQuadro : IConfigMesasComandasService {
    std::function<std::optional<ConfigMesasComandasDto>()> config;
    std::optional<ConfigMesasComandasDto> getFirst() const override { return config(); }
};

class QuadroPedidosComErro : public QuadroFixture {};

// A digital-menu order for a table that does not exist is kept as failed by
// the import; the board's warning button counts it through the real service.
TEST_F(QuadroPedidosComErro, TheBadgeCountsAFailedDigitalMenuOrder) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    mesa(1);
    auto repo = std::make_shared<IntegracoesPedidoErrorRepositoryLocal>();
    PedidoCatalogoOnlineMenuDigitalService::Dependencias d;
    auto config = std::make_shared<ConfigDoQuadro>();
    config->config = [this] { return std::optional(config_); };
    d.configMesasComandas = config;
    d.mesas = std::make_shared<MesaConfigRepositoryLocal>();
    d.comandas = std::make_shared<ComandaConfigRepositoryLocal>();
    d.vendas = std::make_shared<VendaRepositoryLocal>();
    d.pedidosComErro = repo;
    PedidoCatalogoOnlineMenuDigitalService importacao(d);
    EXPECT_FALSE(importacao.convertePedidoParaMesasComandas(ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::mesa(31, 9))));

    auto servico = std::make_shared<IntegracoesPedidoErrorService>(repo);
    MesasComandasPage pagina(criar(servico));
    pagina.resize(900, 560);
    pagina.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pagina.controller()->loading.value(); }, 3000));
    PedidoErrorIconButton *botao = pagina.botaoPedidosComErro();
    ASSERT_TRUE(QTest::qWaitFor([&] { return botao->isVisible(); }, 2000));
    EXPECT_EQ(botao->objectName(), QStringLiteral("PedidoErrorIconButton"));
    EXPECT_EQ(botao->quantidade(), 1);
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    pagina.grab().save(QStringLiteral("/tmp/shots/quadro_pedido_com_erro.png"));
    // The red badge is drawn in the button's top right corner.
    const QImage imagem = botao->grab().toImage();
    EXPECT_EQ(QColor(imagem.pixel(botao->width() - 16, 10)).red(), 0xE5);

    // Removed in the meantime: the press recounts and the button goes.
    servico->deleteRecord(servico->getByIntegradores({EnumIntegrador::menuDigital}).front());
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !botao->isVisible(); }, 2000));
    EXPECT_EQ(pagina.controller()->qtdPedidosComErro.value(), 0);
}

}  // namespace
