// The iFood menu queue on a file created by the program: its repository, its
// writers (the root's group queue over the application state, the product
// and group triggers) and its order.
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/sincronizacao_ifood_repository_local.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_controllers.h"
#include "platform/modular/modular.h"
#include "tests/produto/produto_fixture.h"
#include "tests/support/root_app.h"

namespace {

using Fila = std::vector<std::pair<QString, QString>>;

// Reads through a new repository and checks on the way that keys are positive and strictly rising,
// so each comparison with a list also confirms the queue's order.
Fila fila() {
    Fila out;
    qint64 anterior = 0;
    for (const auto &r : SincronizacaoIFoodRepositoryLocal().getAll()) {
        EXPECT_GT(*r.idSincronizacaoIFood, anterior) << "in key order";
        anterior = *r.idSincronizacaoIFood;
        out.emplace_back(r.nomeEntidade, r.idEntidade);
    }
    return out;
}

// Adds nothing to the product fixture; it gives these tests a suite name of their own.
class FilaIFoodReal : public ProdutoFixture {};

TEST_F(FilaIFoodReal, RowsGetAnIntegerKeyInInsertionOrderAndLeaveOneByOne) {
    SincronizacaoIFoodRepositoryLocal repo;
    SincronizacaoIFoodDto a{std::nullopt, QStringLiteral("produto"), QStringLiteral("p-2")};
    SincronizacaoIFoodDto b{std::nullopt, QStringLiteral("prod_grupo"), QStringLiteral("g-1")};
    // The key is returned and also written into `a`, which the removal further down depends on.
    const qint64 ka = repo.save(a);
    // In the caller's transaction: a rollback takes the row with it.
    EXPECT_THROW(db_->transaction([&](Transaction &txn) {
        SincronizacaoIFoodDto perdido{std::nullopt, QStringLiteral("produto"), QStringLiteral("p-9")};
        repo.save(perdido, &txn);
        // The row just saved is already seen inside the open transaction, so a repeat is refused
        // even before the commit.
        EXPECT_FALSE(repo.podeSalvarSincronizacao(perdido, &txn));
        // Leaving the callback by an exception is what rolls the transaction back.
        throw AppException(QStringLiteral("falhou"));
    }),
                 AppException);
    const qint64 kb = repo.save(b);
    EXPECT_EQ(a.idSincronizacaoIFood, ka);
    EXPECT_EQ(b.idSincronizacaoIFood, kb);
    // Only a greater key is required, not the next number, so a gap left by the rolled-back row
    // would not matter.
    EXPECT_GT(kb, ka);
    EXPECT_EQ(fila(), (Fila{{"produto", "p-2"}, {"prod_grupo", "g-1"}}));
    EXPECT_FALSE(repo.podeSalvarSincronizacao(a));
    // The same id under another entity name is a different entry: "p-2" is queued as a produto,
    // yet a prod_subgrupo "p-2" may still be saved.
    EXPECT_TRUE(repo.podeSalvarSincronizacao({std::nullopt, QStringLiteral("prod_subgrupo"), QStringLiteral("p-2")}));
    EXPECT_EQ(repo.count(), 2);

    repo.remove(a);
    EXPECT_EQ(fila(), (Fila{{"prod_grupo", "g-1"}}));
    try {
        repo.remove(a);
        // Reached only if the second removal does not throw; removing a row that is already gone
        // must be reported as an error.
        ADD_FAILURE() << "a second removal must fail";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum registro foi excluído."));
    }
}

TEST_F(FilaIFoodReal, TriggersQueueWhileCloudSyncIsOff) {
    ProdutoDto p = produto(QStringLiteral("Hambúrguer"));
    p.vendidoNoIFood = true;
    repo_.save(p);
    ProdutoDto pizza = produto(QStringLiteral("Pizza"));
    // A multi-flavor product queues its subgroup instead of itself, so the two product saves give
    // one produto row and one prod_subgrupo row.
    pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    pizza.multissabor = ProdMultissaborDto{};
    pizza.vendidoNoIFood = true;
    repo_.save(pizza);
    ProdGrupoRepositoryLocal grupos;
    ProdGrupoDto geral = *grupos.getById(grupo_.toString());
    // The group is saved back unchanged and still queued: the update itself counts, not a
    // difference in its fields.
    grupos.update(geral);
    EXPECT_EQ(fila(), (Fila{{"produto", *p.fields.id}, {"prod_subgrupo", subgrupo_.toString()},
                            {"prod_grupo", grupo_.toString()}}));

    db_->execute(QStringLiteral("DELETE FROM sincronizacao_ifood"));
    // The same kind of updates are now repeated with cloud sync on and must leave the emptied
    // queue empty.
    setCloud(true);
    repo_.update(p);
    grupos.update(geral);
    EXPECT_TRUE(fila().empty());
}

// The group form takes the queue from the root; it writes only while iFood
// is linked with a token, once per register.
TEST(FilaIFoodRaiz, GroupQueueOfTheRootWritesThroughTheApplicationState) {
    root_app::Root root;
    root.widget->resize(900, 700);
    root.widget->show();
    // Waits until the application has come up before its services are taken from the injector.
    root_app::esperarPrimeiraTela(root);
    auto filaGrupos = modular::Modular::get<IFilaSincronizacaoIFood>();
    filaGrupos->gerarSincronizacaoIFood(QStringLiteral("prod_grupo"), QStringLiteral("g-0"));
    // No iFood configuration has been saved yet, so the request is dropped without an error.
    EXPECT_TRUE(fila().empty());

    auto config = modular::Modular::get<IConfiguracaoIFoodService>();
    ConfiguracaoIFoodDto c;
    c.iFoodHabilitado = true;
    c.accessToken = QStringLiteral("token");
    c.refreshToken = QStringLiteral("renovacao");
    // Saved through the application's own service after the queue object was obtained, so the next
    // calls show that it picks up the new settings without being created again.
    config->saveOrUpdate(c);
    filaGrupos->gerarSincronizacaoIFood(QStringLiteral("prod_grupo"), QStringLiteral("g-1"));
    filaGrupos->gerarSincronizacaoIFood(QStringLiteral("prod_subgrupo"), QStringLiteral("s-1"));
    // Repeats the first group while it is still queued and adds nothing, so three calls leave two
    // rows, with g-1 in its original place.
    filaGrupos->gerarSincronizacaoIFood(QStringLiteral("prod_grupo"), QStringLiteral("g-1"));
    EXPECT_EQ(fila(), (Fila{{"prod_grupo", "g-1"}, {"prod_subgrupo", "s-1"}}));
}

}  // namespace
