// The menu push and the clearing against the fake iFood catalog, driven by
// queue rows on a real database file.
#include "cardapio_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class SincronizacaoIFood : public CardapioFixture {};

TEST_F(SincronizacaoIFood, EmptyQueueSendsNothing) {
    // Even the version request is left out when there is nothing to send.
    servico->sincronizar();
    EXPECT_TRUE(ifood->com([&] { return ifood->chamadas; }).empty());
}

TEST_F(SincronizacaoIFood, GroupsThenProductsWithComplementsAreCreatedThenUpdated) {
    // The complement is stored before the product, and no row is queued for it by hand. Its option
    // group and items reach iFood with the product's push.
    const ProdComplementoDto molhos = complemento("Molhos", {{"Barbecue", 2}, {"Mostarda", 1.5}});
    const ProdutoDto lanche = vendidoNoIFood("X-Salada", 18.5);
    enfileirar("prod_grupo", grupo_.toString());
    // The product row came first (insert trigger) but groups go first.
    ASSERT_EQ(filaAtual().size(), 2u);

    servico->sincronizar();
    EXPECT_TRUE(filaAtual().empty());
    const auto chamadas = ifood->com([&] { return ifood->chamadas; });
    // Guards the three indexed reads below, which would otherwise run past the end of a short
    // list.
    ASSERT_GE(chamadas.size(), 3u);
    EXPECT_EQ(chamadas[0], "GET /catalog/v2.0/merchants/loja-1/catalog/version");
    EXPECT_EQ(chamadas[1], "POST /catalog/v2.0/merchants/loja-1/catalogs/cat-default/categories");
    EXPECT_EQ(chamadas[2], "POST /catalog/v2.0/merchants/loja-1/products");

    // Ids came back into the records.
    const auto categoria = idGrupoIFood();
    ASSERT_TRUE(categoria);
    const ProdutoDto salvo = recarregar(lanche);
    ASSERT_TRUE(salvo.idProdutoIFood);
    const ProdComplementoDto grupoOpcoes = *complementos->getById(molhos.fields.id, true);
    ASSERT_TRUE(grupoOpcoes.idProdComplementoIFood);
    // An ASSERT in here returns from the lambda only, so the rest of the test still runs after
    // such a failure.
    ifood->com([&] {
        EXPECT_EQ(ifood->categorias.at(categoria->toStdString())["name"], "Geral");
        const Json &p = ifood->produtos.at(salvo.idProdutoIFood->toStdString());
        EXPECT_EQ(p["externalCode"], "P" + lanche.fields.id->toStdString());
        EXPECT_EQ(p["price"]["value"], 18.5);
        EXPECT_TRUE(ifood->itens.count({categoria->toStdString(), salvo.idProdutoIFood->toStdString()}));
        EXPECT_EQ(ifood->gruposOpcoes.at(grupoOpcoes.idProdComplementoIFood->toStdString())["name"], "Molhos");
        for (const auto &i : grupoOpcoes.itens) {
            ASSERT_TRUE(i.idProdComplementoItemIFood) << i.descricao->toStdString();
            // Complement items are products on iFood too. The prefix of the external code tells
            // them apart: "P" plus the id for a product, "C" plus the id for a complement item.
            EXPECT_EQ(ifood->produtos.at(i.idProdComplementoItemIFood->toStdString())["externalCode"],
                      "C" + i.fields.id->toStdString());
            EXPECT_TRUE(ifood->opcoes.count({grupoOpcoes.idProdComplementoIFood->toStdString(), i.idProdComplementoItemIFood->toStdString()}));
        }
        // No link yet: its DELETE answered 404, so nothing was posted.
        EXPECT_TRUE(ifood->vinculos.empty());
    });

    // Changed and queued again: updates, the options answered 409 go again as
    // PATCH, and an existing link is replaced.
    ifood->com([&] {
        // Puts the link in place by hand, so that the DELETE of the next push finds it and the
        // POST that follows can be checked. In the first push that DELETE found none.
        ifood->vinculos.insert({grupoOpcoes.idProdComplementoIFood->toStdString(), salvo.idProdutoIFood->toStdString()});
        // The fake adds to its call list across pushes, so it is emptied to leave only the second
        // push in the comparison.
        ifood->chamadas.clear();
    });
    ProdutoDto mudado = salvo;
    mudado.precoVenda = 20;
    repo_.update(mudado);
    ASSERT_EQ(filaAtual().size(), 1u);
    servico->sincronizar();
    const std::string og = "/catalog/v2.0/merchants/loja-1/optionGroups/" + grupoOpcoes.idProdComplementoIFood->toStdString();
    const std::string item0 = grupoOpcoes.itens[0].idProdComplementoItemIFood->toStdString();
    const auto segunda = ifood->com([&] { return ifood->chamadas; });
    // The order matters as much as the calls. The product is updated before its place in the
    // category, the option group before its items, and the item products before they are offered
    // as options. Each of the two options is tried as a POST and then sent as a PATCH, and the
    // link between group and product is replaced last. The complement goes out in full although
    // only the price of the product changed.
    const std::vector<std::string> esperadas{
        "GET /catalog/v2.0/merchants/loja-1/catalog/version",
        "PUT /catalog/v2.0/merchants/loja-1/products/" + salvo.idProdutoIFood->toStdString(),
        "PATCH /catalog/v2.0/merchants/loja-1/categories/" + categoria->toStdString() + "/products/" +
            salvo.idProdutoIFood->toStdString(),
        "PATCH " + og,
        "PUT /catalog/v2.0/merchants/loja-1/products/" + item0,
        "PUT /catalog/v2.0/merchants/loja-1/products/" + grupoOpcoes.itens[1].idProdComplementoItemIFood->toStdString(),
        "POST " + og + "/products/" + item0 + "/option",
        "PATCH " + og + "/products/" + item0 + "/option",
        "POST " + og + "/products/" + grupoOpcoes.itens[1].idProdComplementoItemIFood->toStdString() + "/option",
        "PATCH " + og + "/products/" + grupoOpcoes.itens[1].idProdComplementoItemIFood->toStdString() + "/option",
        "DELETE " + og + "/products/" + salvo.idProdutoIFood->toStdString(),
        "POST " + og + "/products/" + salvo.idProdutoIFood->toStdString(),
    };
    EXPECT_EQ(segunda, esperadas);
    ifood->com([&] {
        EXPECT_EQ(ifood->produtos.at(salvo.idProdutoIFood->toStdString())["price"]["value"], 20.0);
    });

    // No longer sold: out of its category and of iFood, its id cleared, no links.
    ifood->com([&] {
        ifood->chamadas.clear();
    });
    ProdutoDto fora = recarregar(lanche);
    fora.vendidoNoIFood = false;
    repo_.update(fora);
    servico->sincronizar();
    EXPECT_FALSE(recarregar(lanche).idProdutoIFood);
    // The product leaves its category before it is deleted itself. The list also shows that the
    // option group and its items are not touched when a product stops being sold.
    EXPECT_EQ(ifood->com([&] { return ifood->chamadas; }),
              (std::vector<std::string>{"GET /catalog/v2.0/merchants/loja-1/catalog/version",
                                        "DELETE /catalog/v2.0/merchants/loja-1/categories/" + categoria->toStdString() +
                                            "/products/" + salvo.idProdutoIFood->toStdString(),
                                        "DELETE /catalog/v2.0/merchants/loja-1/products/" + salvo.idProdutoIFood->toStdString()}));
}

TEST_F(SincronizacaoIFood, AFailingRowStopsThePushAndStaysQueuedWithTheLaterOnes) {
    enfileirar("prod_grupo", grupo_.toString());
    const ProdutoDto a = vendidoNoIFood("Suco");
    const ProdutoDto b = vendidoNoIFood("Água");
    const ProdutoDto c = vendidoNoIFood("Refrigerante");
    // Its record does not exist. Groups go before products, so this row is handled although it was
    // queued last, and it is gone from the final queue without having stopped the push.
    enfileirar("prod_grupo", QStringLiteral("grupo-que-nao-existe"));
    // iFood no longer knows the second product: its update is refused.
    ProdutoDto quebrado = recarregar(b);
    // With an id set, the product is sent as an update rather than a creation, and the fake has no
    // product under this id to update.
    quebrado.idProdutoIFood = QStringLiteral("sumiu-no-ifood");
    repo_.updateIdIFood(quebrado);

    const QString erro = mensagem([&] { servico->sincronizar(); });
    EXPECT_NE(erro, QStringLiteral("(sem erro)"));
    EXPECT_TRUE(recarregar(a).idProdutoIFood);
    EXPECT_FALSE(recarregar(c).idProdutoIFood);
    // The first product was sent and left the queue. The second stays because it failed, and the
    // third because the push ended before reaching it, which is also why it has no iFood id.
    EXPECT_EQ(filaAtual(), (std::vector<std::pair<QString, QString>>{{"produto", *b.fields.id}, {"produto", *c.fields.id}}));
}

TEST_F(SincronizacaoIFood, AnUnknownCatalogIsPickedAgainAndThePushRestarts) {
    ConfiguracaoIFoodDto c = *config->getFirst();
    c.catalogId = QStringLiteral("catalogo-apagado");
    config->saveOrUpdate(c);
    ifood->com([&] {
        // The INDOOR catalog is listed first on purpose. The activation on the settings screen
        // prefers the DEFAULT one, while the recovery during a push takes the first in the list.
        ifood->catalogos = {{"cat-salao", {"INDOOR"}}, {"cat-novo", {"DEFAULT"}}};
    });
    enfileirar("prod_grupo", grupo_.toString());
    vendidoNoIFood("Pastel");
    servico->sincronizar();
    // The first listed catalog, whatever its context.
    EXPECT_EQ(config->getFirst()->catalogId, QStringLiteral("cat-salao"));
    EXPECT_TRUE(filaAtual().empty());
    EXPECT_EQ(ifood->com([&] { return ifood->catalogoDaCategoria.at(idGrupoIFood()->toStdString()); }), "cat-salao");

    // Without any catalog the push fails and nothing leaves the queue.
    c = *config->getFirst();
    c.catalogId = QStringLiteral("outro-apagado");
    config->saveOrUpdate(c);
    ifood->com([&] {
        ifood->catalogos.clear();
    });
    ProdGrupoDto geral = *ProdGrupoRepositoryLocal().getById(grupo_.toString());
    // Without its id the group has to be created again, and creating a category is a request that
    // names the catalog. That is what makes the push run into the deleted one.
    geral.idProdGrupoIFood.reset();
    ProdGrupoRepositoryLocal().updateIdIFood(geral);  // its trigger may queue the group already
    // A second row for the same group would break the count of one at the end.
    if (filaAtual().empty()) enfileirar("prod_grupo", grupo_.toString());
    EXPECT_EQ(mensagem([&] { servico->sincronizar(); }), QStringLiteral("Nenhum catálogo foi encontrado."));
    EXPECT_EQ(filaAtual().size(), 1u);
}

TEST_F(SincronizacaoIFood, AnOutdatedVersionUpgradesClearsAndPushesTheWholeMenuAgain) {
    const ProdutoDto pastel = vendidoNoIFood("Pastel");
    servico->sincronizar();
    const auto antigo = recarregar(pastel).idProdutoIFood;
    ASSERT_TRUE(antigo);

    ifood->com([&] {
        ifood->versao = "v1";
        // The catalog id changes together with the version, so the stored id is out of date after
        // the upgrade as well and has to be picked again.
        ifood->catalogos = {{"cat-v2", {"DEFAULT"}}};
    });
    // The queue is empty after the first push, and an empty queue would not even ask for the
    // version.
    enfileirar("prod_grupo", grupo_.toString());
    servico->sincronizar();
    EXPECT_EQ(esperas, (std::vector<int>{10000}));
    EXPECT_EQ(config->getFirst()->catalogId, QStringLiteral("cat-v2"));
    EXPECT_EQ(ifood->com([&] { return ifood->upgrades; }), 1);
    // The clearing removed the old product and the push created it again.
    const auto novo = recarregar(pastel).idProdutoIFood;
    ASSERT_TRUE(novo);
    // A different id shows that the product was deleted and created anew; an update would have
    // kept the old one.
    EXPECT_NE(novo, antigo);
    EXPECT_TRUE(filaAtual().empty());
    ifood->com([&] {
        EXPECT_FALSE(ifood->produtos.count(antigo->toStdString()));
        EXPECT_EQ(ifood->produtos.size(), 1u);
    });
}

TEST_F(SincronizacaoIFood, RecoveriesAndTheClearingStopAtTheirBounds) {
    vendidoNoIFood("Pastel");
    ifood->com([&] {
        ifood->versao = "v1";
        // The fake goes on answering "v1" after an upgrade, so each restart finds the outdated
        // version again and only the bound ends the loop.
        ifood->versaoNuncaAtualiza = true;
    });
    EXPECT_EQ(mensagem([&] { servico->sincronizar(); }), SincronizacaoIFoodService::mensagemLimiteReinicios());
    EXPECT_EQ(ifood->com([&] { return ifood->upgrades; }), SincronizacaoIFoodService::kMaxReinicios);
    // One wait belongs to each upgrade, so both counts reach the same bound. The product is still
    // queued below, so giving up loses no work.
    EXPECT_EQ(esperas.size(), static_cast<size_t>(SincronizacaoIFoodService::kMaxReinicios));
    EXPECT_EQ(filaAtual().size(), 1u);

    // iFood keeps answering a count above 0 however many products are deleted.
    ifood->com([&] {
        // The current version is back, which leaves the product count as the only thing that can
        // keep the clearing going.
        ifood->versao = "v2";
        ifood->contagemNuncaCai = true;
        ifood->produtos["preso"] = {{"id", "preso"}};
        ifood->chamadas.clear();
    });
    EXPECT_EQ(mensagem([&] { servico->limparBase(); }), ProdutoIFoodService::mensagemLimiteLimpeza());
    const auto chamadas = ifood->com([&] { return ifood->chamadas; });
    // Each round begins by listing the products, and one more listing follows the last round. That
    // listing still finds products, and the clearing gives up with its message.
    EXPECT_EQ(std::count(chamadas.begin(), chamadas.end(), "GET /catalog/v2.0/merchants/loja-1/products"),
              ProdutoIFoodService::kMaxRodadasLimpeza + 1);
}

TEST_F(SincronizacaoIFood, TheClearingEmptiesIFoodPageByPageAndQueuesTheMenuAgain) {
    const ProdComplementoDto molhos = complemento("Molhos", {{"Barbecue", 2}});
    const ProdutoDto pastel = vendidoNoIFood("Pastel");
    enfileirar("prod_grupo", grupo_.toString());
    servico->sincronizar();
    ifood->com([&] {
        // Together with the pushed product and the complement item, which is a product on iFood
        // too, these make 252, more than one round removes.
        for (int i = 0; i < 250; ++i) ifood->produtos["antigo-" + std::to_string(i)] = {{"id", "antigo-" + std::to_string(i)}};
        ifood->chamadas.clear();
    });
    servico->limparBase();
    ifood->com([&] {
        EXPECT_TRUE(ifood->produtos.empty());
        EXPECT_TRUE(ifood->categorias.empty());
        EXPECT_TRUE(ifood->gruposOpcoes.empty());
        const auto n = std::count(ifood->chamadas.begin(), ifood->chamadas.end(), "GET /catalog/v2.0/merchants/loja-1/products");
        EXPECT_EQ(n, 3);  // 252 products: two rounds, then a count of 0
    });
    EXPECT_FALSE(recarregar(pastel).idProdutoIFood);
    EXPECT_FALSE(idGrupoIFood());
    const ProdComplementoDto limpo = *complementos->getById(molhos.fields.id, true);
    EXPECT_FALSE(limpo.idProdComplementoIFood);
    EXPECT_FALSE(limpo.itens[0].idProdComplementoItemIFood);
    // The group's row was used up by the push and does not come back here, although its iFood id
    // was cleared. Only the product is queued again.
    EXPECT_EQ(filaAtual(), (std::vector<std::pair<QString, QString>>{{"produto", *pastel.fields.id}}));
}

}  // namespace
