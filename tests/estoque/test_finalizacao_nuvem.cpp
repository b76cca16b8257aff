// With cloud sync on, the entry goes to the central base first (a local
// HTTPS fake) and what it answers is what is stored.
#include "app/modules/administrativo/sincronizacao/submodules/entrada/entrada_sinc_service.h"
#include "tests/estoque/entrada_nuvem_falsa.h"
#include "tests/estoque/finalizacao_fixture.h"
#include "tests/support/nuvem_falsa.h"

namespace {

using Json = nlohmann::ordered_json;

// Keeps one fake base for the whole test. Each test programs the fake's answer per route, calls
// service_ or manual_, and then compares the request body the fake recorded with the rows, ledger
// and stock found in the local database. A value that differs between request and answer shows
// which of the two was stored.
class FinalizacaoNuvem : public FinalizacaoFixture {
public:
    void SetUp() override {
        FinalizacaoFixture::SetUp();
        nuvem_ = std::make_unique<NuvemEntradas>();
        // The real sync service is plugged in, so a finishing really builds and sends its request.
        // One case below swaps it for EntradaSincServiceAusente and must put it back afterwards.
        usarContrato(std::make_shared<EntradaSincService>());
        setCloud(true);
        // Saving the product and the supplier adds nothing to the fake's record: the tests read
        // the first finishing as request 0.
        arroz_ = salvar(QStringLiteral("Arroz"));
        alfa_ = fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181"));
    }
    void TearDown() override {
        nuvem_.reset();
        FinalizacaoFixture::TearDown();
    }
    // The base keeps the entry with its own creation time.
    static Json guardada(const Json &entrada) {
        // Works on a copy and changes only the creation times, on the entry and on each item. The
        // fixed time cannot come from the local clock, so finding it in the database proves that
        // the answer was stored.
        Json e = entrada;
        e["dataHoraCriado"] = "2026-12-20T08:00:00.000";
        for (auto &i : e["itens"]) i["dataHoraCriado"] = "2026-12-20T08:00:00.000";
        return e;
    }
    // Counts over the whole test, so a caller that wants the requests of one step subtracts the
    // count taken before it.
    size_t pedidos() { return nuvem_->pedidos().size(); }
    // Looks at the entry, its items, the ledger and the stock, since a partial write could show in
    // just one of them. It holds only while no entry has been finished earlier in the same test,
    // as it expects zero everywhere.
    void nadaGravado() {
        EXPECT_EQ(linhas("entrada"), 0);
        EXPECT_EQ(linhas("entrada_item"), 0);
        EXPECT_TRUE(razao().empty());
        EXPECT_EQ(estoque(arroz_), 0);
    }

    std::unique_ptr<NuvemEntradas> nuvem_;
    ProdutoDto arroz_;
    FornecedorDto alfa_;
};

TEST_F(FinalizacaoNuvem, AnAnswerWithTheEntryIsWrittenAsAnswered) {
    nuvem_->responder("estoqueFinalizacaoEntrada", [](const Json &corpo) {
        Json ajuste = corpo["ajustesEstoque"][0];
        // The request asks for 5 and the answer says 7, so a 7 in the ledger and in the stock can
        // only have come from the answer.
        ajuste["qtdAjuste"] = 7;
        Json deOutro = ajuste;
        deOutro["id"] = "ajuste-de-outro-terminal";
        deOutro["idEntrada"] = "entrada-de-outro-terminal";
        return std::pair{200, Json{{"entrada", guardada(corpo["entrada"])},
                                   {"fornecedor", corpo["fornecedor"]},
                                   {"ajustesEstoque", Json::array({ajuste, deOutro})}}};
    });
    // The item is 5 units at a cost of 4. The cost row has cost 4, sale price 6 and margin 50,
    // which agree: 4 x 1.5 = 6.
    const auto b = service_->finalizar({custo(arroz_, 4, 6, 50)}, entrada(alfa_, {item(arroz_, 5, 4)}));

    const auto corpo = Json::parse(nuvem_->pedidos().at(0).body);
    std::vector<std::string> chaves;
    // ordered_json keeps keys in the order of the text, so this comparison pins the order of the
    // body's keys as well as their names. The default json type would sort them and hide a change
    // of order.
    for (auto it = corpo.begin(); it != corpo.end(); ++it) chaves.push_back(it.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"idDispositivo", "entrada", "produtosGerenciaCusto", "ajustesEstoque",
                                                "fornecedor", "idEntradaOld"}));
    EXPECT_EQ(corpo["idDispositivo"], "dispositivo-1");
    // Comparing the dumped text is stricter than comparing values: key order counts, and 50.0 is
    // not the same text as 50.
    EXPECT_EQ(corpo["produtosGerenciaCusto"][0].dump(),
              Json({{"idProduto", arroz_.fields.id->toStdString()}, {"margem", 50.0}, {"precoVenda", 6.0}, {"precoCusto", 4.0}}).dump());
    EXPECT_EQ(corpo["ajustesEstoque"][0]["qtdAjuste"], 5.0);
    EXPECT_TRUE(corpo["idEntradaOld"].is_null());

    EXPECT_EQ(scalar("SELECT data_hora_criado FROM entrada").toString(), QStringLiteral("2026-12-20T08:00:00.000"));
    EXPECT_EQ(razao(), (std::vector<std::pair<double, QString>>{{7, *b.entrada.fields.id}}))
        << "the answered adjustments only; the one of an entry unknown here is dropped";
    // The stock starts at 0 and gains the answered 7, not the 5 that was typed.
    EXPECT_EQ(estoque(arroz_), 7);
    // The answer carries no prices, so the 6 comes from the cost row handed to finalizar.
    EXPECT_EQ(scalar("SELECT preco_venda FROM produto WHERE id_produto = ?", {*arroz_.fields.id}).toDouble(), 6);
}

TEST_F(FinalizacaoNuvem, ARepeatAnsweredWithoutTheEntryIsWrittenAsBuilt) {
    // The first finishing gets its adjustments back unchanged, so the old version enters the
    // ledger with 5.
    nuvem_->responder("estoqueFinalizacaoEntrada", [](const Json &corpo) {
        return std::pair{200, Json{{"entrada", guardada(corpo["entrada"])},
                                   {"fornecedor", corpo["fornecedor"]},
                                   {"ajustesEstoque", corpo["ajustesEstoque"]}}};
    });
    const auto primeira = service_->finalizar({}, entrada(alfa_, {item(arroz_, 5, 4)}));
    const QString velha = *primeira.entrada.fields.id;
    // From here the route answers 200 with an empty object: success, but nothing to store from it.
    // The local side must then write what it built itself.
    nuvem_->responder("estoqueFinalizacaoEntrada", [](const Json &) { return std::pair{200, Json::object()}; });
    // Finishing an entry that is already stored creates a new version under a new id. The id it
    // was read with travels as idEntradaOld, which is null on a first finishing.
    EntradaDto reaberta = *entradas_.getById(velha);
    reaberta.itens[0].quantidade = 4;
    const auto segunda = service_->finalizar({}, reaberta);

    EXPECT_EQ(Json::parse(nuvem_->pedidos().at(1).body)["idEntradaOld"], velha.toStdString());
    // The ledger keeps 5 for the old version and 4 for the new one, with no -5 between them.
    EXPECT_EQ(razao(), (std::vector<std::pair<double, QString>>{{5, velha}, {4, *segunda.entrada.fields.id}}))
        << "no reversing adjustment of the old version is made here";
    // The old version is marked as deleted, not removed. Passing true still returns it.
    EXPECT_TRUE(entradas_.getById(velha, true)->fields.dataHoraDeletado);
}

TEST_F(FinalizacaoNuvem, NothingIsWrittenWhenTheCloudCannotBeUsed) {
    struct Caso {
        const char *nome;
        // Receives the fixture as an argument, so the lambdas can reach its members without
        // capturing anything.
        std::function<void(FinalizacaoNuvem &)> preparar;
        std::vector<EntradaItemDto> itens;
        QString mensagem;  // empty: any refusal
        // Requests the finishing may send: 1 when the base is asked before the failure, 0 when the
        // failure comes before anything is sent.
        size_t pedidos;
    };
    const Caso casos[] = {
        {"a refusal of the base",
         [](FinalizacaoNuvem &t) {
             t.nuvem_->responder("estoqueFinalizacaoEntrada",
                                 [](const Json &) { return std::pair{500, Json{{"message", "falhou"}}}; });
         },
         {item(arroz_, 5, 4)}, QString(), 1},
        {"a rule failure after the base accepted",
         [](FinalizacaoNuvem &t) {
             // The base accepts, and only then does the item with quantity 0 break the rule. The
             // first item is valid, so this case also shows that it is not left behind on its own.
             t.nuvem_->responder("estoqueFinalizacaoEntrada", [](const Json &) { return std::pair{200, Json::object()}; });
         },
         {item(arroz_, 5, 4), item(arroz_, 0, 4)}, QStringLiteral("A quantidade do produto \"Arroz\" deve ser maior que zero."), 1},
        {"offline", [](FinalizacaoNuvem &) { ConnectivityUtils::setOnlineForTesting(false); }, {item(arroz_, 5, 4)},
         SemConexaoInternetBaseCentralizada().message(), 0},
        {"no sync service of entries", [](FinalizacaoNuvem &t) { t.usarContrato(std::make_shared<EntradaSincServiceAusente>()); },
         {item(arroz_, 5, 4)}, GravacaoNuvemIndisponivelException().message(), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both settings are put back before each case because the cases change them and do not
        // undo it. Without this, the case after "offline" would still be offline and fail with the
        // wrong message.
        ConnectivityUtils::setOnlineForTesting(true);
        usarContrato(std::make_shared<EntradaSincService>());
        // Taken after the reset and before the finishing, because the fake's record keeps growing
        // from case to case.
        const size_t antes = pedidos();
        c.preparar(*this);
        const QString erro = falha([&] { service_->finalizar({custo(arroz_, 4, 6, 50)}, entrada(alfa_, c.itens)); });
        if (c.mensagem.isEmpty()) { EXPECT_FALSE(erro.isEmpty()); }
        else EXPECT_EQ(erro, c.mensagem);
        EXPECT_EQ(pedidos() - antes, c.pedidos);
        nadaGravado();
        // The product was saved with a sale price of 10. The cost row asks for 6, so a 6 here
        // would mean that prices were written although the finishing failed.
        EXPECT_EQ(scalar("SELECT preco_venda FROM produto WHERE id_produto = ?", {*arroz_.fields.id}).toDouble(), 10);
    }
    // The table compares the message with the same function that produces it, so a changed text
    // would pass there. This line pins how it begins.
    EXPECT_TRUE(SemConexaoInternetBaseCentralizada().message().startsWith(QStringLiteral("Sem conexão com a internet.")));
}

TEST_F(FinalizacaoNuvem, ADeletionIsStoredAsTheBaseAnswersIt) {
    nuvem_->responder("estoqueFinalizacaoEntrada", [](const Json &corpo) {
        return std::pair{200, Json{{"entrada", guardada(corpo["entrada"])},
                                   {"fornecedor", corpo["fornecedor"]},
                                   {"ajustesEstoque", corpo["ajustesEstoque"]}}};
    });
    const auto b = service_->finalizar({}, entrada(alfa_, {item(arroz_, 5, 4)}));
    const QString id = *b.entrada.fields.id;

    // An answer without the entry: nothing local changes.
    nuvem_->responder("entrada", [](const Json &) { return std::pair{200, Json::object()}; });
    // The refused deletion gets its own copy of the entry. The second attempt reads the entry
    // again, so it starts from what is stored and not from an object that has been through a
    // failed call.
    EntradaDto sai = *manual_->getById(id);
    EXPECT_EQ(falha([&] { manual_->deleteEntrada(sai); }), QStringLiteral("Não foi possível obter o retorno da nuvem."));
    EXPECT_EQ(linhas("entrada", "data_hora_deletado IS NULL"), 1);
    EXPECT_EQ(razao().size(), 1u);

    nuvem_->responder("entrada", [](const Json &corpo) {
        // The base makes the reversing adjustment: -5 cancels the 5 of the finishing. Its id is
        // set by the answer, and idEntrada points to the entry being deleted.
        Json ajuste{{"id", "reverso-1"}, {"idProduto", corpo["itens"][0]["idProduto"]}, {"idDispositivo", "dispositivo-1"},
                    {"qtdAjuste", -5.0}, {"idEntrada", corpo["id"]}};
        return std::pair{200, Json{{"entrada", corpo}, {"ajustesEstoque", Json::array({ajuste})}}};
    });
    EntradaDto denovo = *manual_->getById(id);
    manual_->deleteEntrada(denovo);
    // The last request is the accepted deletion; the finishing and the refused deletion were
    // recorded before it.
    const auto put = Json::parse(nuvem_->pedidos().back().body);
    EXPECT_FALSE(put["dataHoraDeletado"].is_null()) << "the deletion travels with the entry";
    EXPECT_EQ(linhas("entrada", "data_hora_deletado IS NULL"), 0);
    EXPECT_EQ(linhas("entrada_item", "data_hora_deletado IS NULL"), 0);
    // Both movements stay in the ledger under the same entry, and the stock is their sum: 5 - 5 =
    // 0.
    EXPECT_EQ(razao(), (std::vector<std::pair<double, QString>>{{5, id}, {-5, id}}));
    EXPECT_EQ(estoque(arroz_), 0);
}

// A first finishing whose answer goes wrong, against the fake cloud that
// keeps entries and adjustments as the cloud does: one the cloud stored is
// read back and is done here (its stock comes with the next sync pass, as
// the cloud wrote it), and finishing it again sends nothing a second time;
// one the cloud failed and kept nothing of passes its failure on.
TEST_F(FinalizacaoFixture, AFinishWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    // This test runs on the base fixture with a fake of its own, so it has to plug in the sync
    // service and turn the cloud on itself.
    NuvemFalsa nuvem;
    usarContrato(std::make_shared<EntradaSincService>());
    setCloud(true);
    const ProdutoDto arroz = salvar(QStringLiteral("Arroz"));
    const FornecedorDto alfa = fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181"));
    struct Caso {
        const char *nome;
        // Arms the fault on the fake for the next finishing. It does not run the finishing.
        std::function<void()> falha;
        QString mensagem;  // empty: done
    };
    const std::vector<Caso> casos = {
        {"answer lost", [&] { nuvem.perderResposta("POST", "/estoqueFinalizacaoEntrada"); }, {}},
        {"connection cut", [&] { nuvem.cortarResposta("POST", "/estoqueFinalizacaoEntrada"); }, {}},
        {"the cloud fails", [&] { nuvem.forcar("POST", "/estoqueFinalizacaoEntrada", 500); },
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                        "instantes.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case builds a new entry with its own id, so the lookups by id below never see what
        // an earlier case stored.
        const EntradaDto e = entrada(alfa, {item(arroz, 5, 4)});
        const std::string id = e.fields.id->toStdString();
        // The cloud's adjustments and the product's stock carry over between cases, so the checks
        // compare with the values taken here and not with fixed numbers.
        const size_t ajustes = nuvem.registros("AjusteEstoque").size();
        const double estoqueAntes = estoque(arroz);
        c.falha();
        QString erro = falha([&] { service_->finalizar({}, e); });
        // The fault is lifted before the checks and before the second finishing, which has to meet
        // a cloud that works.
        nuvem.naoForcar();
        EXPECT_EQ(erro.toStdString(), c.mensagem.toStdString());
        const bool feita = c.mensagem.isEmpty();
        // This is what separates the cases: after a lost answer the cloud holds the entry, after a
        // 500 it does not. The adjustment count follows the same split.
        EXPECT_EQ(nuvem.registro("entrada", id).has_value(), feita);
        EXPECT_EQ(nuvem.registros("AjusteEstoque").size(), ajustes + (feita ? 1 : 0));
        const auto aqui = [&] { return scalar("SELECT COUNT(*) FROM entrada WHERE id_entrada = ?", {*e.fields.id}).toInt(); };
        EXPECT_EQ(aqui(), feita ? 1 : 0);
        EXPECT_EQ(estoque(arroz), estoqueAntes) << "the stock comes as the cloud wrote it, with the next pass";
        if (!feita) continue;
        // The same entry finished again (the form still open): the cloud holds
        // it, nothing goes up twice.
        erro = falha([&] { service_->finalizar({}, e); });
        EXPECT_EQ(erro.toStdString(), "");
        // Each done case adds exactly one POST, so the expected total is the position of the case
        // plus one: 1 for the first, 2 for the second. This needs the done cases to come first in
        // the table, and c to be a reference into the vector, as the address of a copy would give
        // no position.
        EXPECT_EQ(nuvem.contar("POST", "/estoqueFinalizacaoEntrada"), size_t(&c - casos.data() + 1));
        EXPECT_EQ(nuvem.registros("AjusteEstoque").size(), ajustes + 1);
        EXPECT_EQ(aqui(), 1);
    }
}

}  // namespace
