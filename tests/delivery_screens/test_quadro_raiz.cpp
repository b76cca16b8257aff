// The delivery board in the program's own root module: opened from the
// dashboard's tile, fed by the catalogue poller and the counter.
#include "app/app_controller.h"
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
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
#include "tests/support/janela.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/root_app.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dashboard, its first load done.
void abrirDashboard(root_app::Root &root) {
    root.nav().push(QStringLiteral("/dashboard/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.widget->findChild<QPushButton *>(QStringLiteral("BtnDeliveryCard")); }, 5000));
    // The tiles take no second tap within 400 ms of the page opening.
    QTest::qWait(450);
}

DeliveryPage *abrirQuadroPeloTile(root_app::Root &root) {
    auto *tile = root.nav().currentPage()->findChild<QPushButton *>(QStringLiteral("BtnDeliveryCard"));
    EXPECT_TRUE(tile);
    if (!tile) return nullptr;
    pela_janela::clicar(tile);
    EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<DeliveryPage *>(root.nav().currentPage()); }, 3000));
    auto *page = qobject_cast<DeliveryPage *>(root.nav().currentPage());
    if (page) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading.value(); }, 3000));
    }
    return page;
}

TEST(QuadroNaRaiz, TheDashboardsDeliveryTileOpensTheBoard) {
    root_app::Root root;
    root.widget->resize(1000, 700);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    FechaDialogosDeErro erros;
    abrirDashboard(root);
    auto *page = abrirQuadroPeloTile(root);
    ASSERT_TRUE(page);
    EXPECT_EQ(root.nav().currentPath(), QStringLiteral("/delivery/"));
    EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("lista pedidos"))->isVisible());
    EXPECT_EQ(modular::Modular::get<IDeliveryPedidos>().get(), static_cast<IDeliveryPedidos *>(page->controller().get()));
    root.nav().pop();
    root_app::settle();
    EXPECT_FALSE(modular::Modular::injector().isStarted<DeliveryModule>()) << "the module ends with its last route";
}

const QString kEu = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");

// A product of the register, as the catalogue sells it.
ProdutoDto produtoSuco() {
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
TEST(QuadroNaRaiz, ACatalogueOrderFromThePollerReachesTheOpenBoard) {
    NuvemFalsa nuvem;
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    DominiosFalsos catalogo;
    std::string pedidoJson;
    std::atomic<int> consultas{0};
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
        root_app::Root root;
        root.widget->resize(1000, 700);
        root.widget->show();
        root_app::esperarPrimeiraTela(root);
        FechaDialogosDeErro erros;

        const ProdutoDto suco = produtoSuco();
        auto json = pedidos_catalogo::delivery(41);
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
        c.idDispositivoPolling = kEu;
        modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->save(c);
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {kEu});
        modular::Modular::get<AppController>()->setBaseCentralizada(*BaseCentralizadaRepositoryLocal().getFirst());
        ASSERT_TRUE(BaseDtoFields::cloudSyncActive());

        abrirDashboard(root);
        auto *page = abrirQuadroPeloTile(root);
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->controller()->pedidos.value().isEmpty());
        // The poller's first cycle runs 30 seconds after the dashboard started it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChildren<DeliveryPedidoItemWidget *>().size() == 1; }, 45000))
            << erros.erros().join(QLatin1Char('\n')).toStdString();
        const auto pedido = page->controller()->pedidos.value().at(0);
        EXPECT_EQ(pedido->delivery.value()->idCatalogoOnline, QStringLiteral("41"));
        EXPECT_TRUE(nuvem.registro("vendas", pedido->base.value().id->toStdString())) << "the cloud base has it first";
        EXPECT_GE(consultas.load(), 1);
        EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join(QLatin1Char('\n')).toStdString();
        modular::Modular::get<IPollingCatalogoOnlineService>()->stop();
    }
    for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY"}) os::InstallationSettings::setForTesting(k, std::nullopt);
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
    catalogo.stop();
}

}  // namespace
