#pragma once

// Party orders of the online catalogue in the current database file, stored
// as the poll stores them: one-flavour pizzas (one line of that many units,
// each unit its own composition) or plain lines of one drink each, from one
// item up to the most an order may bring.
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
        inserirProdutosLoja(*db, QStringLiteral("Pizzas"), {{"calabresa", "Calabresa", "", 30}, {"p1", "Suco", "", 7.5}});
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

private:
    std::unique_ptr<PedidoCatalogoOnlineMenuDigitalService> importacao_;
    long long pedidos_ = 0;
};

}  // namespace pedido_festa
