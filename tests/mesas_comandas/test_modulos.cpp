/*
 * Checks that the settings routes for tables, tabs and service fees open the expected pages, and
 * that the fee search matches by words. Two small modules nest the settings module under the path
 * the test then pushes, so a page opens only when each level of that path resolves. The last route
 * is pushed with a callback, which receives the fee tapped in the list.
 */
#include "app/modules/administrativo/config_mesas_comandas/config_mesas_comandas_module.h"
#include "app/modules/administrativo/config_mesas_comandas/pages/config_mesas_comandas_page.h"
#include "app/modules/administrativo/config_mesas_comandas/pages/numeracao_page.h"
#include "app/modules/administrativo/config_taxa_servico/pages/config_taxa_servico_busca_page.h"
#include "app/modules/administrativo/config_taxa_servico/pages/config_taxa_servico_cadastro_page.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/components/dialog_driver.h"
#include "tests/mesas_comandas/mesas_fixture.h"
#include "tests/support/guardado.h"

#include <QStackedWidget>

using namespace testing_ui;

namespace {

struct Configuracoes : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.module("/mesas_comandas_config", std::make_shared<ConfigMesasComandasModule>());
    }
};
struct Raiz : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("/", [](const modular::RouteArgs &) { return new QWidget; });
        r.module("/configuracoes", std::make_shared<Configuracoes>());
    }
};

class Modulos : public MesasFixture {};

TEST_F(Modulos, RotasDasConfiguracoesDeMesas) {
    QStackedWidget host;
    modular::ModularApp app{std::make_shared<Raiz>()};
    modular::Navigator nav{&host, app.root(), modular::Modular::injector()};
    nav.navigate("/");
    const QString base = QStringLiteral("/configuracoes/mesas_comandas_config");
    ASSERT_TRUE(nav.push(base + "/"));
    EXPECT_TRUE(qobject_cast<ConfigMesasComandasPage *>(nav.currentPage()));
    ASSERT_TRUE(nav.push(base + "/primeiros_passos"));
    // The cast is unchecked, so it relies on this route building the same page type as the base
    // route above.
    EXPECT_TRUE(static_cast<ConfigMesasComandasPage *>(nav.currentPage())->pular());
    ASSERT_TRUE(nav.push(base + "/mesa_config/"));
    EXPECT_TRUE(qobject_cast<NumeracaoPage *>(nav.currentPage()));
    ASSERT_TRUE(nav.push(base + "/comanda_config/"));
    EXPECT_TRUE(qobject_cast<NumeracaoPage *>(nav.currentPage()));
    ASSERT_TRUE(nav.push(base + "/taxa_servico/"));
    EXPECT_TRUE(qobject_cast<ConfigTaxaServicoBuscaPage *>(nav.currentPage()));
    ASSERT_TRUE(nav.push(base + "/taxa_servico/adicionar"));
    EXPECT_TRUE(qobject_cast<ConfigTaxaServicoCadastroPage *>(nav.currentPage()));

    // Picking mode: a tapped fee closes the page answering it.
    const auto t = taxa(QStringLiteral("Serviço"), 10, EnumTipoTaxaServico::percentual, true);
    // Stays invalid until the page answers through the callback, so the canConvert check below
    // fails if the tap returned nothing.
    QVariant resposta;
    ASSERT_TRUE(nav.push(base + "/taxa_servico/buscar", {}, [&](const QVariant &r) { resposta = r; }));
    const Guardado busca = qobject_cast<ConfigTaxaServicoBuscaPage *>(nav.currentPage());
    ASSERT_TRUE(busca);
    host.resize(480, 400);
    host.show();
    // The list fills only after the page is shown. Waiting for exactly one record makes row 0 the
    // fee stored above.
    ASSERT_TRUE(waitFor([&] { return busca->lista()->shownRecords().size() == 1; }));
    AdministrativoFixture::screenshot(&host, QStringLiteral("taxas_servico_lista"));
    busca->lista()->tapRow(0);
    ASSERT_TRUE(resposta.canConvert<TaxaServicoDto>());
    EXPECT_EQ(resposta.value<TaxaServicoDto>().fields.id, t.fields.id);
}

TEST_F(Modulos, BuscaDeTaxasSemAcentoEComTodasAsPalavras) {
    ConfigTaxaServicoBuscaController c(std::make_shared<TaxaServicoService>(std::make_shared<TaxaServicoRepositoryLocal>()));
    taxa(QStringLiteral("Taxa de serviço"), 10, EnumTipoTaxaServico::percentual);
    taxa(QStringLiteral("Couvert artístico"), 5, EnumTipoTaxaServico::valor);
    const auto todas = c.fetch();
    EXPECT_EQ(c.where(todas, QStringLiteral("servico")).size(), 1);
    EXPECT_EQ(c.where(todas, QStringLiteral("taxa servi")).size(), 1);
    // Each typed word must be found in the same fee. "taxa" occurs only in the first and
    // "artistico" only in the second, so the result is empty, while "taxa servi" above finds both
    // of its parts in "Taxa de serviço".
    EXPECT_EQ(c.where(todas, QStringLiteral("taxa artistico")).size(), 0);
    // Empty search text filters nothing, so both fees come back.
    EXPECT_EQ(c.where(todas, QString()).size(), 2);
}

}  // namespace
