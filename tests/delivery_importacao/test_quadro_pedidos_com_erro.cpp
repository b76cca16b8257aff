/*
 * Follows failed catalogue orders from storage to the warning button of the tables board. The
 * first test makes the import fail for real and mounts the page directly over the same repository.
 * The second stores failures by hand, opens the whole application and works its dialogs through a
 * script of steps. There the set-up reaches the application only through what the local
 * repositories stored, so it must be complete before the widget is built.
 */
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/support/pasta_saida.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/config_mesas_comandas_repository_local.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "tests/delivery_importacao/roteiro_dialogos.h"
#include "tests/mesas_comandas_board/quadro_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QTest>

namespace {

struct ConfigDoQuadro : IConfigMesasComandasService {
    // Called at each getFirst, so a test must set it before use: calling an empty std::function
    // throws.
    std::function<std::optional<ConfigMesasComandasDto>()> config;
    std::optional<ConfigMesasComandasDto> getFirst() const override { return config(); }
};

class QuadroPedidosComErro : public QuadroFixture {};

// A digital-menu order for a table that does not exist is kept as failed by
// the import; the board's warning button counts it through the real service.
TEST_F(QuadroPedidosComErro, TheBadgeCountsAFailedDigitalMenuOrder) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    // Table 1 is the only one, so the order for table 9 below finds no match.
    mesa(1);
    auto repo = std::make_shared<IntegracoesPedidoErrorRepositoryLocal>();
    PedidoCatalogoOnlineMenuDigitalService::Dependencias d;
    auto config = std::make_shared<ConfigDoQuadro>();
    // Reads the fixture's config_ at each call, so a later change there reaches the import too.
    config->config = [this] { return std::optional(config_); };
    d.configMesasComandas = config;
    d.mesas = std::make_shared<MesaConfigRepositoryLocal>();
    d.comandas = std::make_shared<ComandaConfigRepositoryLocal>();
    d.vendas = VendaRepositoryLocal::criar();
    d.pedidosComErro = repo;
    PedidoCatalogoOnlineMenuDigitalService importacao(d);
    // False means that order 31 did not become a sale. The import writes the failure to repo,
    // which the service below reads.
    EXPECT_FALSE(importacao.convertePedidoParaMesasComandas(ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::mesa(31, 9))));

    auto servico = std::make_shared<IntegracoesPedidoErrorService>(repo);
    MesasComandasPage pagina(criar(servico));
    pagina.resize(900, 560);
    pagina.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pagina.controller()->loading.value(); }, 3000));
    const Guardado<PedidoErrorIconButton> botao = pagina.botaoPedidosComErro();
    ASSERT_TRUE(QTest::qWaitFor([&] { return botao->isVisible(); }, 2000));
    EXPECT_EQ(botao->objectName(), QStringLiteral("PedidoErrorIconButton"));
    EXPECT_EQ(botao->quantidade(), 1);
    pagina.grab().save(pastaDeSaida() + QStringLiteral("/quadro_pedido_com_erro.png"));
    // The red badge is drawn in the button's top right corner.
    const QImage imagem = botao->grab().toImage();
    // Samples one point, 16 px from the right edge and 10 px down, and compares the red channel
    // only. A change to the badge's colour, size or place can break this check. Widget and image
    // coordinates agree at a device pixel ratio of 1.
    EXPECT_EQ(QColor(imagem.pixel(botao->width() - 16, 10)).red(), 0xE5);

    // Removed in the meantime: the press recounts and the button goes.
    servico->deleteRecord(servico->getByIntegradores({EnumIntegrador::menuDigital}).front());
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !botao->isVisible(); }, 2000));
    EXPECT_EQ(pagina.controller()->qtdPedidosComErro.value(), 0);
}

// The board as the program opens it: its badge counts the failed
// digital-menu orders only, opens their list, and takes back what is left
// once one is removed there.
TEST(QuadroDoProgramaPedidosComErro, TheBadgeListsTheDigitalMenuFailuresAndTakesBackTheNewCount) {
    // The beeper is a static setting, so it outlives this test unless it is reset at the end.
    ErrorDialog::setBeeper([] {});
    // Held by pointer so that the end of the test can choose when it goes, after the database is
    // closed.
    auto base = std::make_unique<ScopedBaseDir>();
    {
        ConfigMesasComandasDto config;
        config.habilitado = true;
        config.tipoAtendimento = EnumTipoAtendimentoConfig::mesas;
        ConfigMesasComandasRepositoryLocal().save(config);
        MesaConfigDto m;
        m.numero = 1;
        MesaConfigRepositoryLocal().save(m);
        IntegracoesPedidoErrorRepositoryLocal repo;
        // Orders 71 and 72 come from the digital menu and 73 from the other integration. The badge
        // must therefore show 2, not 3.
        for (auto [id, origem] : {std::pair{71, EnumIntegrador::menuDigital}, std::pair{72, EnumIntegrador::menuDigital},
                                  std::pair{73, EnumIntegrador::catalogoOnline}}) {
            IntegracoesPedidoErrorDto e;
            e.idPedido = QString::number(id);
            e.integrador = origem;
            e.pedido = std::make_shared<ImportarPedidoCatalogoDto>(ImportarPedidoCatalogoDto::fromJson(
                origem == EnumIntegrador::menuDigital ? pedidos_catalogo::mesa(id, 5) : pedidos_catalogo::delivery(id)));
            e.error = QStringLiteral("Mesa não encontrada.");
            repo.save(e);
        }
    }
    auto widget = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
    widget->resize(1100, 700);
    widget->show();
    // The application has to leave its start page by itself before the test pushes the board.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->navigator().currentPath() != QLatin1String("/"); }, 20000));
    ASSERT_TRUE(widget->navigator().push(QStringLiteral("/mesas_comandas/")));
    Guardado<MesasComandasPage> quadro = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The current page may not be the board yet. The cast then gives null, and the && chain
        // stops before using it.
        quadro = qobject_cast<MesasComandasPage *>(widget->navigator().currentPage());
        return quadro && !quadro->controller()->loading.value() && quadro->botaoPedidosComErro()->isVisible();
    }, 10000));
    const Guardado<PedidoErrorIconButton> botao = quadro->botaoPedidosComErro();
    EXPECT_EQ(botao->quantidade(), 2);

    RoteiroDialogos r;
    QStringList lista;
    // The step answers false while the dialog or its count label is not there, and fills lista
    // once both are. The lambda writes to a local, so lista must live until the script ends.
    r.passo("lista", [&] {
        const Guardado<QWidget> l = RoteiroDialogos::janela("IntegracoesPedidoErrorDialog");
        if (!l || !RoteiroDialogos::em("IntegracoesPedidoErrorDialog", QStringLiteral("quantidade pedidos com erro"))) return false;
        lista = RoteiroDialogos::textos(l);
        widget->grab().save(pastaDeSaida() + QStringLiteral("/quadro_pedidos_com_erro_lista.png"));
        l->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/quadro_pedidos_com_erro_lista.png"));
        return true;
    });
    // This and the next two steps cross three dialogs: the entry opens its details, the removal
    // asks for confirmation, and the confirmation deletes order 71.
    r.clicar("entrada", "IntegracoesPedidoErrorDialog", QStringLiteral("pedido com erro 71"));
    r.clicar("remover", "PedidoCatalogoErrorDialog", QStringLiteral("Btn remover da lista"));
    r.clicar("confirmar", "ConfirmDialog", QStringLiteral("btn confirmar"));
    r.passo("sem o removido", [&] {
        auto *l = qobject_cast<QLabel *>(RoteiroDialogos::em("IntegracoesPedidoErrorDialog", QStringLiteral("quantidade pedidos com erro")));
        // Waits for the details to close and for the list to go from 2 to 1. Only then does the
        // next step leave the list.
        return !RoteiroDialogos::janela("PedidoCatalogoErrorDialog") && l && l->text() == QStringLiteral("Existem 1 pedido(s) com erro:");
    });
    r.clicar("voltar", "IntegracoesPedidoErrorDialog", QStringLiteral("Btn voltar"));
    // Started before the click that opens the list, so the script is already running when the
    // first dialog appears.
    r.iniciar();
    window_input::click(botao);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.terminou(); }, 20000));
    EXPECT_EQ(r.expirado(), QString());
    // Skips the first text and takes the next four, indexes 1 to 4. The last is compared with
    // itself, so its wording is free, but a list too short to reach it fails.
    EXPECT_EQ(lista.mid(1, 4), (QStringList{"Existem 2 pedido(s) com erro:", "Menu Digital", "C71 - Mesa 5", lista.value(4)}));
    EXPECT_FALSE(lista.contains(QStringLiteral("Catálogo Online"))) << "the board lists the digital menu only";
    ASSERT_TRUE(QTest::qWaitFor([&] { return botao->quantidade() == 1; }, 3000));
    // One failure is left, so the button stays; in the test above it went at zero.
    EXPECT_TRUE(botao->isVisible());

    // The order matters: the application goes first because it uses the database, and the database
    // closes before its base directory is given up.
    widget.reset();
    SQFLiteHelper::closeDb();
    base.reset();
    ErrorDialog::setBeeper({});
}

}  // namespace
