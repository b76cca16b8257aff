#pragma once

// Party orders of the online catalogue in the current database file, stored
// as the poll stores them: one-flavour pizzas (one line of that many units,
// each unit its own composition), pizzas of two and three flavours with an
// add-on, or plain lines of one drink each, from one item up to the most an
// order may bring.
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/support/loja_linhas.h"

#include <QDateTime>

#include <memory>

namespace pedido_festa {

using Json = pedidos_catalogo::Json;

// Catalogue order `id`, taken `minutos` minutes ago, of `itens` pizzas of
// calabresa at 30,00 or lines of one juice at 7,50; 5,00 of delivery fee,
// paid on delivery in cash without change.
inline Json pedido(long long id, int minutos, int itens, bool pizzas) {
    Json j = pedidos_catalogo::delivery(id);
    const QDateTime quando = QDateTime::currentDateTime().addSecs(-60 * minutos);
    j["DataHoraCriadoTz"] = quando.toOffsetFromUtc(quando.offsetFromUtc()).toString(Qt::ISODate).toStdString();
    j["Itens"] = Json::array();
    double total = 0;
    if (pizzas) {
        j["Itens"].push_back({{"IdCarrinhoItem", "pizzas"},
                              {"Produto", {{"Id", "pizza"}, {"Nome", "Pizza"}, {"Preco", 0}, {"TipoProdutoComposicao", 2}}},
                              {"Quantidade", itens},
                              {"Total", 30.0 * itens},
                              {"Composicoes", Json::array({{{"IdProduto", "calabresa"}, {"Nome", "Calabresa"}, {"Preco", 30},
                                                            {"Quantidade", 1}}})}});
        total = 30.0 * itens;
    } else {
        const Json linha = pedidos_catalogo::delivery(id)["Itens"][0];
        for (int i = 0; i < itens; ++i) {
            Json l = linha;
            l["IdCarrinhoItem"] = "ci" + std::to_string(i);
            l["Quantidade"] = 1;
            l["Total"] = 7.5;
            l.erase("Observacao");
            j["Itens"].push_back(std::move(l));
        }
        total = 7.5 * itens;
    }
    j["Total"] = total + 5;
    j["Troco"] = 0;
    return j;
}

// Catalogue order `id`, taken `minutos` minutes ago, of pizzas of two and of
// three flavours (calabresa, mussarela and portuguesa at 30,00, each an even
// part of the unit), each pizza with the stuffed crust at 4,00: 34,00 a pizza.
// Each flavour of a pizza is a sale line with the crust on a line of its own,
// so a pizza of two flavours makes 4 lines and one of three makes 6: as many
// of both (one in ten lines from pizzas of three) as make at most `linhas`
// lines. 5,00 of delivery fee, paid on delivery in cash without change.
struct PedidoSabores {
    Json json;
    int pizzas = 0;
    int linhas = 0;  // sale lines and add-ons it makes
    double precoPizza = 34;
    double total() const { return precoPizza * pizzas + 5; }
};
inline PedidoSabores pedidoSabores(long long id, int minutos, int linhas) {
    Json j = pedidos_catalogo::delivery(id);
    const QDateTime quando = QDateTime::currentDateTime().addSecs(-60 * minutos);
    j["DataHoraCriadoTz"] = quando.toOffsetFromUtc(quando.offsetFromUtc()).toString(Qt::ISODate).toStdString();
    const int tres = linhas / 10, duas = (linhas - 6 * tres) / 4;
    static const char *const sabores[][2] = {{"calabresa", "Calabresa"}, {"mussarela", "Mussarela"}, {"portuguesa", "Portuguesa"}};
    j["Itens"] = Json::array();
    for (const auto &[nSabores, quantidade] : {std::pair{2, duas}, std::pair{3, tres}}) {
        if (quantidade == 0) continue;
        Json composicoes = Json::array();
        for (int s = 0; s < nSabores; ++s)
            composicoes.push_back({{"IdProduto", sabores[s][0]}, {"Nome", sabores[s][1]}, {"Preco", 30}, {"Quantidade", 1.0 / nSabores}});
        j["Itens"].push_back(
            {{"IdCarrinhoItem", "pizzas" + std::to_string(nSabores)},
             {"Produto", {{"Id", "pizza"}, {"Nome", "Pizza"}, {"Preco", 0}, {"TipoProdutoComposicao", 2}}},
             {"Quantidade", quantidade},
             {"Total", 34.0 * quantidade},
             {"SubItens", Json::array({{{"Complemento", {{"Id", "borda"}, {"Nome", "Borda"}, {"QuantidadeMinima", 0}, {"QuantidadeMaxima", 1}}},
                                        {"Itens", Json::array({{{"Id", "catupiry"}, {"Nome", "Catupiry"}, {"Valor", 4}}})}}})},
             {"Composicoes", composicoes}});
    }
    PedidoSabores p;
    p.pizzas = duas + tres;
    p.linhas = 4 * duas + 6 * tres;
    j["Total"] = p.total();
    j["Troco"] = 0;
    p.json = std::move(j);
    return p;
}

struct CatalogoDaLoja : IConfiguracaoCatalogoService {
    std::optional<ConfiguracaoCatalogoDto> getFirst() const override { return importacao_catalogo::configuracaoDaLoja(); }
};

struct SemMesas : IConfigMesasComandasService {
    std::optional<ConfigMesasComandasDto> getFirst() const override { return std::nullopt; }
};

// The cloud of sales taking each order as sent.
struct NuvemQueAceita : IVendaSincService {
    VendaDto post(const VendaDto &v) override { return v; }
    VendaDto put(const VendaDto &v) override { return v; }
    std::vector<VendaDto> updatePatch(const JsonPatchDocument &) override { return {}; }
    void postFinalizarAtendimentos(const FinalizarAtendimentos &) override {}
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &o, const VendaDto &d,
                                                                      const QString &) override {
        return std::pair{o, d};
    }
};

// The products of the orders (the pizza, its flavour and the juice) in the
// current database, and the import that stores the orders there.
class Loja {
public:
    Loja() {
        auto db = SQFLiteHelper::getDb();
        inserirProdutosLoja(*db, QStringLiteral("Pizzas"), {{"calabresa", "Calabresa", "", 30}, {"p1", "Suco", "", 7.5},
                                                            {"mussarela", "Mussarela", "", 30}, {"portuguesa", "Portuguesa", "", 30}});
        db->execute(QStringLiteral("INSERT INTO prod_complemento (id_prod_complemento, data_hora_criado, nome, limite_minimo, "
                                   "limite_maximo, id_prod_subgrupo) VALUES ('borda', '2026-01-01T08:00:00.000', 'Borda', 0, 1, "
                                   "'subgrupo')"));
        db->execute(QStringLiteral("INSERT INTO prod_complemento_item (id_prod_complemento_item, data_hora_criado, descricao, preco, "
                                   "id_prod_complemento) VALUES ('catupiry', '2026-01-01T08:00:00.000', 'Catupiry', 4, 'borda')"));
        ProdutoDto pizza = ProdutoDto::novo();
        pizza.fields.id = QStringLiteral("pizza");
        pizza.descricao = QStringLiteral("Pizza grande");
        pizza.prodUnidade.fields.id =
            db->query(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'")).first().first().toString();
        pizza.prodGrupo.fields.id = QStringLiteral("grupo");
        pizza.prodSubgrupo.fields.id = QStringLiteral("subgrupo");
        pizza.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
        pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        pizza.multissabor = ProdMultissaborDto{QStringLiteral("pizza"), {}, EnumTipoProdutoComposicao::multissabor, std::nullopt, {}};
        ProdutoRepositoryLocal().save(pizza);
        importacao_ = std::make_unique<PedidoCatalogoOnlineMenuDigitalService>(importacao_catalogo::dependencias(
            std::make_shared<CatalogoDaLoja>(), VendaRepositoryLocal::criar(),
            std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(), std::make_shared<SemMesas>(),
            std::make_shared<NuvemQueAceita>()));
    }

    // The next order, newer than every one before it (taken a minute after
    // the one before, the first an hour ago), as stored.
    VendaDto importar(int itens, bool pizzas) {
        const long long id = ++pedidos_;
        const auto salva = importacao_->convertePedidoParaDelivery(
            ImportarPedidoCatalogoDto::fromJson(pedido(id, 60 - int(id), itens, pizzas)), true);
        return *salva;
    }

    // The next order of pizzas of two and three flavours making at most `linhas` lines, as stored.
    std::pair<VendaDto, PedidoSabores> importarSabores(int linhas) {
        const long long id = ++pedidos_;
        PedidoSabores p = pedidoSabores(id, 60 - int(id), linhas);
        auto salva = importacao_->convertePedidoParaDelivery(ImportarPedidoCatalogoDto::fromJson(p.json), true);
        return {std::move(*salva), std::move(p)};
    }

private:
    std::unique_ptr<PedidoCatalogoOnlineMenuDigitalService> importacao_;
    long long pedidos_ = 0;
};

}  // namespace pedido_festa
