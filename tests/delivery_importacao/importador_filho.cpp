// The import run as its own process, to be killed at random points by the
// tests: on the database and with the installation values of the folder in
// $ZANTREL_DATA_DIR, cloud sync on, against the fakes the test runs.
//
//   importador_filho catalogo [ate-acabar]
//   importador_filho ifood <id do dispositivo> [ate-acabar] <id do pedido>...
//
// Polls until killed; with "ate-acabar" it ends with 0 once nothing is left.
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/catalogo_online_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/database/sqflite_helper.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/ifood/dependencias_importacao.h"

#include <QCoreApplication>

namespace {

// No settings for tables and tabs at all, unlike the fixture, where a test can turn them on.
struct SemMesas : IConfigMesasComandasService {
    std::optional<ConfigMesasComandasDto> getFirst() const override { return std::nullopt; }
};

// Polls without a pause, so that a kill at a random moment is likely to land inside an import. It
// returns just when ateAcabar is set and the service reports that there is no content.
int catalogo(bool ateAcabar) {
    auto repositorio = std::make_shared<ConfiguracaoCatalogoRepositoryLocal>();
    // The settings service, its payment forms and its cloud sync work on the same repository
    // object.
    auto config = std::make_shared<ConfiguracaoCatalogoService>(
        repositorio, std::make_shared<ConfiguracaoCatalogoFormasPagamentoService>(repositorio), nullptr,
        ConfiguracaoCatalogoService::Contexto{}, std::make_shared<CatalogoOnlineSincService>(repositorio));
    PedidoCatalogoOnlineMenuDigitalService servico(importacao_catalogo::dependencias(
        config, VendaRepositoryLocal::criar(),
        std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(), std::make_shared<SemMesas>(),
        std::make_shared<VendaSincService>()));
    for (;;) {
        try {
            servico.obterNovosPedidos();
        } catch (const NoContentException &) {
            // This handler stands before the general one because C++ takes the first that matches;
            // the other way round, the end of the orders would pass for one more failure and the
            // loop would not stop.
            if (ateAcabar) return 0;
        } catch (const std::exception &) {
        }
    }
}

// Takes a fixed list of ids instead of polling for new orders. Each pass tries those without a
// stored sale, and the run ends on a pass that finds none missing. With three ids of which one is
// stored, the first pass counts 2; if both then succeed, the second pass counts 0 and returns.
int pedidosIFood(bool ateAcabar, const QString &dispositivo, const QStringList &pedidos) {
    auto vendas = VendaRepositoryLocal::criar();
    auto nuvem = std::make_shared<VendaService>(VendaService::Dependencias(
        vendas,
        std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                   [](const QStringList &) { return std::vector<VendaDto>{}; }),
        nullptr, std::make_shared<VendaSincService>()));
    OrderIFoodService servico(importacao_ifood::dependencias(
        std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>()),
        std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(&OrderIFoodService::lerPedidoGuardado), vendas,
        [nuvem] { return nuvem; }, std::make_shared<ProdutoRepositoryLocal>(),
        std::make_shared<TaxaServicoService>(std::make_shared<TaxaServicoRepositoryLocal>()), dispositivo));
    for (;;) {
        int faltam = 0;
        for (const QString &id : pedidos) {
            // The check against the database is what lets a process started after a kill go on
            // where the last one stopped. It stands outside the inner try, so a failed lookup ends
            // the run with 3.
            if (vendas->getByIdIFood(id)) continue;
            ++faltam;
            try {
                // A failure in either call leaves the order to the next pass, which looks it up
                // again.
                servico.placed(servico.get(id));
            } catch (const std::exception &) {
            }
        }
        if (ateAcabar && faltam == 0) return 0;
    }
}

}  // namespace

// Ends with 0 when the work is done, 2 when the kind is missing or unknown, and 3 when an
// exception escapes the loops, for instance while the database is opened.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return 2;
    const QString tipo = args.takeFirst();
    // The arguments are taken off the front in a fixed order. From "ifood dev-2 ate-acabar A B"
    // come the device dev-2, the flag, and the ids A and B. The device cannot be left out for
    // ifood, or the flag would be taken as its id; for catalogo it is "dev-1", as in
    // importacao_catalogo::dependencias.
    const QString dispositivo = tipo == QLatin1String("ifood") && !args.isEmpty() ? args.takeFirst() : QStringLiteral("dev-1");
    const bool ateAcabar = !args.isEmpty() && args.first() == QLatin1String("ate-acabar");
    if (ateAcabar) args.removeFirst();
    // The queries are set before a service is built, so the first sale already sees the sync on
    // and the right device.
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    BaseDtoFields::setDeviceIdQuery([dispositivo] { return std::optional<QString>(dispositivo); });
    ConnectivityUtils::setOnlineForTesting(true);
    try {
        // Product and operator rows of the tests belong to no register here.
        SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (tipo == QLatin1String("catalogo")) return catalogo(ateAcabar);
        if (tipo == QLatin1String("ifood")) return pedidosIFood(ateAcabar, dispositivo, args);
    } catch (const std::exception &) {
        return 3;
    }
    return 2;
}
