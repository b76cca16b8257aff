// The uniqueness triggers re-check only when a guarded column is written: an
// old database may hold duplicates (written before the checks, or by the
// cloud), and a clean-up of another column must not fail on them.
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "tests/produto/produto_fixture.h"

namespace {

struct Gatilho {
    const char *tabela;
    const char *chave;
    const char *insercao;  // the trigger that would refuse the duplicate row
    const char *outraColuna;  // an update of a column the check does not guard
    const char *guardada;  // a guarded column, rewritten as it is
    const char *mensagem;
};

const Gatilho kGatilhos[] = {
    {"prod_grupo", "id_prod_grupo", "prod_grupo_insert_validate", "id_prod_grupo_ifood = NULL", "descricao",
     "Já existe um grupo cadastrado com esta descrição."},
    {"prod_subgrupo", "id_prod_subgrupo", "prod_subgrupo_insert_validate", "id_prod_subgrupo_ifood = NULL", "descricao",
     "Já existe um subgrupo cadastrado com esta descrição no mesmo grupo."},
    {"prod_unidade", "id_prod_unidade", "prod_unidade_insert_validate", "data_hora_ultima_alteracao = '2024-01-01'",
     "descricao", "Já existe uma unidade cadastrada com esta descrição."},
    {"prod_complemento", "id_prod_complemento", "prod_complemento_insert_validate", "id_prod_complemento_ifood = NULL",
     "nome", "Já existe um complemento cadastrado com esta descrição para esse subgrupo."},
    {"prod_complemento_item", "id_prod_complemento_item", "prod_complemento_item_insert_validate",
     "id_prod_complemento_item_ifood = NULL", "descricao", "Já existe um item cadastrado com essa descrição."},
    {"cidade", "id_cidade", "cidade_insert_validate", "data_hora_ultima_alteracao = '2024-01-01'", "descricao",
     "Já existe uma cidade cadastrada com esta descrição para este estado."},
};

class GatilhosUnicidade : public ProdutoFixture {
public:
    void SetUp() override {
        ProdutoFixture::SetUp();
        db_->execute(QStringLiteral("INSERT INTO prod_complemento (id_prod_complemento, nome, id_prod_subgrupo) "
                                    "VALUES ('comp-1', 'Molhos', ?)"),
                     {subgrupo_});
        db_->execute(QStringLiteral("INSERT INTO prod_complemento_item (id_prod_complemento_item, descricao, "
                                    "id_prod_complemento) VALUES ('item-1', 'Alho', 'comp-1')"));
    }

    // A copy of the table's first row under a new key, as an old file holds it.
    void duplicar(const Gatilho &g) {
        const QString t = QString::fromUtf8(g.tabela);
        db_->execute(QStringLiteral("DROP TRIGGER ") + QString::fromUtf8(g.insercao));
        db_->execute(QStringLiteral("CREATE TEMP TABLE copia AS SELECT * FROM %1 LIMIT 1").arg(t));
        db_->execute(QStringLiteral("UPDATE copia SET %1 = 'duplicado'").arg(QString::fromUtf8(g.chave)));
        db_->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM copia").arg(t));
        db_->execute(QStringLiteral("DROP TABLE copia"));
    }
};

TEST_F(GatilhosUnicidade, OnlyGuardedColumnsRecheckOldDuplicates) {
    for (const Gatilho &g : kGatilhos) {
        SCOPED_TRACE(g.tabela);
        duplicar(g);
        const QString t = QString::fromUtf8(g.tabela);
        EXPECT_EQ(falha([&] { db_->execute(QStringLiteral("UPDATE %1 SET %2").arg(t, QString::fromUtf8(g.outraColuna))); }),
                  QString());
        // Writing the guarded column still meets the check.
        const QString guardada = QString::fromUtf8(g.guardada);
        const QString erro = falha([&] {
            db_->execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 = 'duplicado'").arg(t, guardada, QString::fromUtf8(g.chave)));
        });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(g.mensagem))) << erro.toStdString();
    }
}

TEST_F(GatilhosUnicidade, IFoodCleanUpRunsWithTwoOldGroupsOfOneName) {
    duplicar(kGatilhos[0]);
    ProdGrupoRepositoryLocal grupos;
    EXPECT_EQ(falha([&] { grupos.removerTodosIdIFood(); }), QString());
    ProdGrupoDto g;
    g.fields.id = QStringLiteral("duplicado");
    g.idProdGrupoIFood = QStringLiteral("ifood-7");
    EXPECT_EQ(falha([&] { grupos.updateIdIFood(g); }), QString());
}

}  // namespace
