/*
 * Builds the iFood menu services by hand over the product fixture's database, so that tests run
 * the real queue, worker and repositories against a fake catalog. The configuration is saved first
 * and then shared by the iFood services, which are created from the inside out because the outer
 * ones take the inner ones in their constructors. Products and complements are written through the
 * repositories, the queue is read back through `fila`, and the synchronization service ties them
 * together. Waits requested by that service are recorded in `esperas` instead of being slept.
 */
#pragma once

// A real database file with the menu services built over it and the fake
// iFood catalog: the shop is linked (merchant "loja-1", catalog "cat-default").
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_pizza_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/sincronizacao_ifood_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/services/sincronizacao_ifood_service.h"
#include "tests/produto/produto_fixture.h"
#include "tests/support/ifood_catalogo_falso.h"

class CardapioFixture : public ProdutoFixture {
public:
    // The base comes first because it prepares what the repositories below rely on. A derived
    // fixture must call this SetUp before it uses any of the services.
    void SetUp() override {
        ProdutoFixture::SetUp();
        ifood = std::make_unique<IFoodCatalogoFalso>();
        // The fake is given the same token pair that is saved in the configuration below; change
        // one side and the other must follow.
        ifood->ifood.aceitarTokens("acesso-0", "renovacao-0");
        config = std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>());
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = true;
        c.accessToken = QStringLiteral("acesso-0");
        c.refreshToken = QStringLiteral("renovacao-0");
        c.merchantId = QStringLiteral("loja-1");
        c.catalogId = QStringLiteral("cat-default");
        // Saved before the services are built and used; they all hold this same `config` object,
        // so a test that changes the settings through it reaches them too.
        config->saveOrUpdate(c);

        produtoService = std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nullptr,
                                                          std::make_shared<ProdComposicaoItemRepositoryLocal>());
        auto grupoService = std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>());
        auto fotos = std::make_shared<ProdFotoService>(std::make_shared<ProdFotoRepositoryLocal>());
        complementos = std::make_shared<ProdComplementoRepositoryLocal>();
        // One limit is passed to all the iFood services below, so changing it here changes it for
        // the whole set.
        const long limite = 5000;
        auto categoria = std::make_shared<CategoriaIFoodService>(config, grupoService, limite);
        auto itemIFood = std::make_shared<ItemIFoodService>(config, limite);
        produtoIFood = std::make_shared<ProdutoIFoodService>(config, produtoService, itemIFood, fotos, limite);
        // The option service works through the product service, and the complement service through
        // the option service, which fixes the order of these lines.
        auto itemComplemento = std::make_shared<ItemComplementoIFoodService>(config, produtoIFood, limite);
        auto complementoIFood = std::make_shared<ComplementoIFoodService>(config, complementos, itemComplemento, limite);

        auto pizza = std::make_shared<ProdutoPizzaIFoodService>(config, produtoService, grupoService, limite);

        SincronizacaoIFoodService::Dependencias d;
        d.fila = fila;
        // The worker gets the very instances that are also placed in `d` below, so the
        // synchronization service and its worker share one set of services.
        d.worker = std::make_shared<SyncIFoodWorker>(config, categoria, produtoIFood, pizza, complementoIFood, limite);
        d.grupos = std::make_shared<ProdGrupoRepositoryLocal>();
        d.produtos = std::make_shared<ProdutoRepositoryLocal>();
        d.complementos = complementos;
        d.itensComplemento = std::make_shared<ProdComplementoItemRepositoryLocal>();
        d.composicao = std::make_shared<ProdComposicaoItemRepositoryLocal>();
        d.produtoIFood = produtoIFood;
        d.pizzaIFood = pizza;
        d.categoriaIFood = categoria;
        d.complementoIFood = complementoIFood;
        d.versao = std::make_shared<VersaoIFoodService>(config, limite);
        d.catalog = std::make_shared<CatalogIFoodService>(config, limite);
        d.configuracao = config;
        // Records the requested milliseconds and returns at once, so tests stay fast and can check
        // how long the service meant to wait. The lambda holds `this`, so the service must not be
        // used after the fixture is gone.
        d.esperar = [this](int ms) { esperas.push_back(ms); };
        servico = std::make_shared<SincronizacaoIFoodService>(std::move(d));
    }
    void TearDown() override {
        // Users go before what they use: first the service, then the fake catalog, and the base
        // fixture last.
        servico.reset();
        ifood.reset();
        ProdutoFixture::TearDown();
    }

    // A normal product sold on iFood; the insert trigger queues it.
    ProdutoDto vendidoNoIFood(const char *nome, double preco = 10) {
        ProdutoDto p = produto(QString::fromUtf8(nome));
        p.vendidoNoIFood = true;
        p.precoVenda = preco;
        // The flag and price are set before the save, so the row is already marked as sold on
        // iFood when it is inserted.
        repo_.save(p);
        return p;
    }
    ProdComplementoDto complemento(const char *nome, std::initializer_list<std::pair<const char *, double>> opcoes,
                                   EnumTipoComplemento tipo = EnumTipoComplemento::outro) {
        ProdComplementoDto c;
        c.tipoComplemento = tipo;
        c.idProdSubgrupo = subgrupo_.toString();
        c.nome = QString::fromUtf8(nome);
        // Both limits are left at 0; a test that needs a minimum or maximum has to set it on the
        // returned object and save again.
        c.limiteMinimo = 0;
        c.limiteMaximo = 0;
        for (const auto &[descricao, preco] : opcoes) {
            ProdComplementoItemDto i;
            i.descricao = QString::fromUtf8(descricao);
            i.preco = preco;
            c.itens.push_back(i);
        }
        complementos->save(c);
        // Returns the stored complement instead of the local one, so the caller sees what the
        // database holds. The id is read after the save, and the result is dereferenced on the
        // assumption that the row exists.
        return *complementos->getById(c.fields.id, true);
    }
    void enfileirar(const char *nome, const QString &id) {
        // The key is left empty because the queue assigns it on save. This writes straight to the
        // queue, without going through a trigger, so a test can queue any entity name and id,
        // including ones with no matching row.
        SincronizacaoIFoodDto r{std::nullopt, QString::fromUtf8(nome), id};
        fila->save(r);
    }
    // Drops the keys and keeps the repository's order, so a test can compare the queue with a
    // plain list of entity and id.
    std::vector<std::pair<QString, QString>> filaAtual() {
        std::vector<std::pair<QString, QString>> out;
        for (const auto &r : fila->getAll()) out.emplace_back(r.nomeEntidade, r.idEntidade);
        return out;
    }
    // Reads the row again, because the object a test holds does not change when a service writes
    // to the database.
    ProdutoDto recarregar(const ProdutoDto &p) { return *repo_.getById(p.fields.id, true); }
    std::optional<QString> idGrupoIFood() {
        return ProdGrupoRepositoryLocal().getById(grupo_.toString(), true)->idProdGrupoIFood;
    }
    QString mensagem(const std::function<void()> &f) {
        try {
            // Only AppException is turned into its message; any other exception passes through and
            // fails the test. When `f` succeeds, the fixed text below makes a comparison with an
            // expected message fail visibly.
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return QStringLiteral("(sem erro)");
    }

    std::unique_ptr<IFoodCatalogoFalso> ifood;
    std::shared_ptr<ConfiguracaoIFoodService> config;
    std::shared_ptr<ProdutoService> produtoService;
    std::shared_ptr<ProdComplementoRepositoryLocal> complementos;
    std::shared_ptr<ProdutoIFoodService> produtoIFood;
    // Created with the fixture object, before SetUp runs, so it is already there when SetUp hands
    // it to the service.
    std::shared_ptr<SincronizacaoIFoodRepositoryLocal> fila = std::make_shared<SincronizacaoIFoodRepositoryLocal>();
    std::shared_ptr<SincronizacaoIFoodService> servico;
    std::vector<int> esperas;
};
