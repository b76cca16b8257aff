/*
 * Brings the database and the fake iFood into agreement before each case. The base fixture is set
 * up first, then the fake is told which token pair to accept and the settings row is saved with
 * that pair. Products follow once the ids they refer to have been read, and flavours, complements
 * and the customer are inserted last. A case can then shape an order with the static helpers, hand
 * dependencias() to the import and count the stored sales.
 */
#pragma once

// The iFood order import over a real database: products with their
// complements and pizza flavours, a registered customer, the till of this
// device, the hidden fee definitions and the iFood settings; hand-made iFood
// orders to import.
#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/ifood/dependencias_importacao.h"
#include "tests/ifood/pedidos_ifood.h"
#include "tests/ifood/ifood_vendas_fixture.h"

// The cloud side of the settings while sync is on: accepts what it is sent.
struct NuvemIFood : ICadastroSincService<ConfiguracaoIFoodDto> {
    // Echoes the record, so the reply brings no change to the settings.
    ConfiguracaoIFoodDto post(const ConfiguracaoIFoodDto &r) override { return r; }
    ConfiguracaoIFoodDto put(const ConfiguracaoIFoodDto &r) override { return r; }
};

class IFoodImportacao : public IFoodVendas {
public:
    void SetUp() override {
        IFoodVendas::SetUp();
        // The override is static and outlives the fixture object, so TearDown has to lift it.
        ConnectivityUtils::setOnlineForTesting(true);
        // Comes before guardarConfiguracao, which copies the tokens from the fake; the other way
        // round, the row would hold a pair the fake no longer accepts.
        ifood.aceitarTokens("acesso-0", "renovacao-0");
        guardarConfiguracao();

        // These rows exist in the fresh database and are found by description. The three ids are
        // needed by the first salvarProduto below.
        unidade_ = scalar(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'")).toString();
        grupo_ = scalar(QStringLiteral("SELECT id_prod_grupo FROM prod_grupo WHERE descricao = 'Geral'")).toString();
        subgrupo_ = scalar(QStringLiteral("SELECT id_prod_subgrupo FROM prod_subgrupo WHERE descricao = 'Geral'")).toString();
        salvarProduto(QStringLiteral("lanche"), QStringLiteral("X-Burguer"));
        salvarProduto(QStringLiteral("suco"), QStringLiteral("Suco"));
        salvarProduto(QStringLiteral("pizza"), QStringLiteral("Pizza grande"), EnumTipoProdutoComposicao::multissabor);
        // Flavours are products too, with the same text as id and description, and are saved
        // before sabor links them.
        for (const char *s : {"calabresa", "mussarela", "atum"}) salvarProduto(QString::fromLatin1(s), QString::fromLatin1(s));
        sabor(QStringLiteral("s1"), QStringLiteral("calabresa"));
        sabor(QStringLiteral("s2"), QStringLiteral("mussarela"));
        sabor(QStringLiteral("s3"), QStringLiteral("atum"));
        // Belongs to the subgroup, not to one product. Since salvarProduto puts each product in
        // that subgroup, burger, juice and pizza share these 0 to 3 extras.
        db_->execute(QStringLiteral("INSERT INTO prod_complemento (id_prod_complemento, data_hora_criado, nome, limite_minimo, "
                                    "limite_maximo, id_prod_subgrupo) VALUES ('g1', '2026-01-01T08:00:00.000', 'Adicionais', 0, 3, ?)"),
                     {subgrupo_});
        // The first element spells out std::pair because it fixes the type of the list; the plain
        // braces after it convert to that type.
        for (const auto &[id, descricao] : {std::pair{"bacon", "Bacon"}, {"borda", "Borda"}, {"massa", "Massa fina"}})
            db_->execute(QStringLiteral("INSERT INTO prod_complemento_item (id_prod_complemento_item, data_hora_criado, descricao, "
                                        "preco, id_prod_complemento) VALUES (?, '2026-01-01T08:00:00.000', ?, 3, 'g1')"),
                         {QString::fromLatin1(id), QString::fromLatin1(descricao)});
        // Inserted by SQL, past the customer service, so the cpf is stored with its punctuation.
        db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, data_hora_criado, nome, cpf) "
                                    "VALUES ('cli-1', '2026-01-01T08:00:00.000', 'Bruno Registrado', '123.456.789-09')"));
    }
    void TearDown() override {
        // Lifts the override, so that the next fixture starts without a forced state.
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        IFoodVendas::TearDown();
    }

    // Starts from the stored row if there is one, so a repeated call changes that row. The fixed
    // values are set again each time, and mudar runs last so that it can override them, for
    // example to switch avisoSonoro off.
    void guardarConfiguracao(const std::function<void(ConfiguracaoIFoodDto &)> &mudar = {}) {
        ConfiguracaoIFoodDto c = configuracao->getFirst().value_or(ConfiguracaoIFoodDto{});
        c.iFoodHabilitado = true;
        c.merchantId = QStringLiteral("loja-1");
        c.accessToken = QString::fromStdString(ifood.accessToken());
        c.refreshToken = QString::fromStdString(ifood.refreshToken());
        c.avisoSonoro = true;
        c.avisoSonoroContinuo = true;
        // Calling an empty std::function would throw.
        if (mudar) mudar(c);
        configuracao->saveOrUpdate(c);
    }
    void salvarProduto(const QString &id, const QString &descricao,
                       EnumTipoProdutoComposicao tipo = EnumTipoProdutoComposicao::normal) {
        // The namespace is needed, as the member of the same name hides the free function.
        importacao_ifood::salvarProduto(*produtos, id, descricao, tipo, unidade_, grupo_, subgrupo_);
    }
    // id names the link row and produto the flavour; the composed product is always the pizza.
    void sabor(const QString &id, const QString &produto) {
        db_->execute(QStringLiteral("INSERT INTO prod_composicao_item (id_prod_composicao_item, data_hora_criado, "
                                    "id_produto_composto, id_produto_item, qtd) VALUES (?, '2026-01-01T08:00:00.000', 'pizza', ?, 1)"),
                     {id, produto});
    }

    OrderIFoodService::Dependencias dependencias() {
        // The lambda captures this, so the set must not be used after the fixture is gone. The
        // shared pointers are copied into the parameters, so the members stay filled.
        return importacao_ifood::dependencias(configuracao, comErro, repositorio, [this] { return vendas; }, produtos, taxas,
                                              dispositivo());
    }

    // A delivery order of one burger brought by the shop's courier, paid online.
    static Json pedido(const std::string &id) { return pedidos_ifood::delivery(id); }
    // Without qtd the key is left out altogether, not sent as zero. The two prices are
    // independent: two units at 3 need a preco of 6 from the caller.
    static Json opcao(const char *nome, const char *codigo, std::optional<int> qtd, double unitario, double preco) {
        Json o{{"name", nome}, {"externalCode", codigo}, {"unitPrice", unitario}, {"price", preco}};
        if (qtd) o["quantity"] = *qtd;
        return o;
    }
    // A pizza line: `quantity` pizzas with these options.
    static Json pizza(Json opcoes, int quantidade = 1) {
        // The code is the product id behind a "P", as in "Planche" for lanche. Both prices stay at
        // 1.0 whatever the quantity.
        return {{"name", "Pizza"}, {"externalCode", "Ppizza"}, {"quantity", quantidade}, {"unitPrice", 1.0},
                {"totalPrice", 1.0}, {"observations", " sem cebola "}, {"options", std::move(opcoes)}};
    }
    // Counts each row of venda, including sales a case stored itself.
    int vendasGravadas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM venda")).toInt(); }

    std::shared_ptr<ConfiguracaoIFoodService> configuracao =
        std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>(), std::make_shared<NuvemIFood>());
    std::shared_ptr<ProdutoRepositoryLocal> produtos = std::make_shared<ProdutoRepositoryLocal>();
    std::shared_ptr<TaxaServicoService> taxas = std::make_shared<TaxaServicoService>(std::make_shared<TaxaServicoRepositoryLocal>());
    // Filled by SetUp; salvarProduto is of use only after that.
    QString unidade_, grupo_, subgrupo_;
};
