// The iFood queue triggers of products on the queue table of a created file.
#include "tests/produto/produto_fixture.h"

namespace {

class FilaIFood : public ProdutoFixture {
public:
    int fila(const char *entidade, const QString &id) {
        return scalar("SELECT COUNT(*) FROM sincronizacao_ifood WHERE nome_entidade = ? AND id_entidade = ?",
                      {QString::fromUtf8(entidade), id})
            .toInt();
    }
    void esvaziar() { db_->execute(QStringLiteral("DELETE FROM sincronizacao_ifood")); }
    ProdutoDto multissabor(const char *nome, bool ifood) {
        ProdutoDto p = produto(QString::fromUtf8(nome));
        p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        p.multissabor = ProdMultissaborDto{};
        p.vendidoNoIFood = ifood;
        repo_.save(p);
        return p;
    }
};

TEST_F(FilaIFood, ProductsSoldOnIFoodAreQueuedOnce) {
    ProdutoDto p = produto(QStringLiteral("Hambúrguer"));
    p.vendidoNoIFood = true;
    repo_.save(p);
    repo_.update(p);
    EXPECT_EQ(fila("produto", *p.fields.id), 1);

    // Stopping selling it on iFood queues it again, so iFood can remove it.
    esvaziar();
    p.vendidoNoIFood = false;
    repo_.update(p);
    EXPECT_EQ(fila("produto", *p.fields.id), 1);

    ProdutoDto nunca = salvar(QStringLiteral("Só no balcão"));
    repo_.update(nunca);
    EXPECT_EQ(fila("produto", *nunca.fields.id), 0);

    // Storing the iFood id does not queue the product again.
    esvaziar();
    p.vendidoNoIFood = true;
    p.idProdutoIFood = QStringLiteral("ifood-1");
    repo_.updateIdIFood(p);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sincronizacao_ifood").toInt(), 0);

    // With cloud sync on the queue is left alone.
    setCloud(true);
    ProdutoDto nuvem = produto(QStringLiteral("Na nuvem"));
    nuvem.vendidoNoIFood = true;
    repo_.save(nuvem);
    EXPECT_EQ(fila("produto", *nuvem.fields.id), 0);
}

TEST_F(FilaIFood, MultiFlavourProductsQueueTheirSubgroup) {
    multissabor("Pizza", true);
    EXPECT_EQ(fila("prod_subgrupo", subgrupo_.toString()), 1);
    esvaziar();
    multissabor("Pizza 2", true);
    multissabor("Pizza 3", true);
    multissabor("Pizza parada", false);
    esvaziar();
    repo_.recarregarProdutosParaSincronizacaoIFood();
    EXPECT_EQ(fila("prod_subgrupo", subgrupo_.toString()), 1);
    repo_.recarregarProdutosParaSincronizacaoIFood();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sincronizacao_ifood").toInt(), 1);
}

}  // namespace
