// The program's own engine and list over the registers' sync services: an
// initial download that stopped after the groups goes on at the complements.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/controller/sinc_services_list.h"
#include "platform/modular/modular.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/root_app.h"

namespace {

// Searching backwards from position 0 can match only at the start, so this is a prefix test. "GET
// /grupos" therefore also catches "GET /grupos/count" and requests with a query.
bool pediu(const std::vector<std::string> &pedidos, const std::string &prefixo) {
    return std::any_of(pedidos.begin(), pedidos.end(), [&](const std::string &p) { return p.rfind(prefixo, 0) == 0; });
}

}  // namespace

// Runs the initial download twice against the same local database. The first run breaks at the
// complements and must leave its finished tables recorded; the second must begin there and
// complete the list.
TEST(CargaInicialRegistros, ADownloadInterruptedAfterTheGroupsResumesAtTheComplements) {
    NuvemFalsa nuvem;
    root_app::Root root;
    root_app::settle();

    ProdUnidadeDto u;
    u.fields.id = QStringLiteral("u1");
    u.descricao = QStringLiteral("UN");
    u.numeroCasasDecimais = 0;
    nuvem.gravar("unidades", UnidadeContract(u, QStringLiteral("d1")).toJson());
    ProdGrupoDto g;
    g.fields.id = QStringLiteral("g1");
    g.descricao = QStringLiteral("Lanches");
    // The seeded records form a chain: subgroup s1 belongs to group g1, and complement c1 belongs
    // to s1. Complements therefore need the groups stored first.
    ProdSubgrupoDto s;
    s.fields.id = QStringLiteral("s1");
    s.idProdGrupo = g.fields.id;
    s.descricao = QStringLiteral("Pastéis");
    g.prodSubgrupos.push_back(s);
    nuvem.gravar("grupos", GrupoContract(g, QStringLiteral("d1")).toJson());
    ProdComplementoDto c;
    c.fields.id = QStringLiteral("c1");
    c.idProdSubgrupo = s.fields.id;
    c.nome = QStringLiteral("Molhos");
    ProdComplementoItemDto item;
    item.fields.id = QStringLiteral("ci1");
    item.idComplemento = c.fields.id;
    item.descricao = QStringLiteral("Vinagrete");
    c.itens.push_back(item);
    nuvem.gravar("Complementos", ComplementoContract(c, QStringLiteral("d1")).toJson());
    // The count request fails with a 500. The second run asks the same path and must succeed, so
    // this failure has to be used up by the first.
    nuvem.forcar("GET", "/Complementos/count", 500);

    auto motor = modular::Modular::get<ISincronizacaoService>();
    BaseCentralizadaRepositoryLocal estado;
    BaseCentralizadaDto record = estado.getFirst().value_or(BaseCentralizadaDto{});
    // Makes sure a state row exists, then reads it again so the engine receives the record as
    // stored.
    if (!estado.getFirst()) estado.save(record);
    record = *estado.getFirst();
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    EXPECT_THROW(motor->buscarCargaInicial(progresso, record), ApiException);
    // List equality includes order, so this fixes the download sequence up to the groups.
    // "Complementos" is absent because a table counts as done only after it succeeds.
    const QStringList feitas{"cidades",      "configuracoesfiscais",  "financeiroconfigs", "FechamentosCaixas", "clientes",
                             "dadosempresas", "instituicaoFinanceira", "fornecedores",      "unidades",          "grupos"};
    EXPECT_EQ(record.tabelasSincronizadas, feitas);
    EXPECT_EQ(estado.getFirst()->tabelasSincronizadas, feitas);  // what a restart reads
    // Shows that the group was stored with its nested subgroup before the failure.
    EXPECT_TRUE(ProdSubgrupoRepositoryLocal().dataExists(QStringLiteral("s1")));

    nuvem.esquecerPedidos();
    // Reads the progress from the database instead of reusing the record in memory, as a restarted
    // program would have to.
    BaseCentralizadaDto retomado = *estado.getFirst();
    motor->buscarCargaInicial(progresso, retomado);
    const auto pedidos = nuvem.pedidos();
    ASSERT_FALSE(pedidos.empty());
    // The very first request must be for the complements, so no finished table is asked for again,
    // not even its count.
    EXPECT_EQ(pedidos.front(), "GET /Complementos/count");
    EXPECT_FALSE(pediu(pedidos, "GET /unidades"));
    EXPECT_FALSE(pediu(pedidos, "GET /grupos"));
    EXPECT_TRUE(ProdUnidadeRepositoryLocal().dataExists(QStringLiteral("u1")));
    EXPECT_TRUE(ProdGrupoRepositoryLocal().dataExists(QStringLiteral("g1")));
    EXPECT_TRUE(ProdComplementoRepositoryLocal().dataExists(QStringLiteral("c1")));
    // After the resumed run there is one recorded table for each service in the program's ordered
    // list, so the later ones were reached too.
    EXPECT_EQ(retomado.tabelasSincronizadas.size(), static_cast<qsizetype>(modular::Modular::get<SincServicesList>()->emOrdem().size()));
}
