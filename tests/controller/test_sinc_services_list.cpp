#include "app/shared/controller/sinc_services_list.h"
#include "tests/support/sinc_service_nulo.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct FakeSinc : SincServiceNulo {
    QString descricao;
    QStringList *limpezas;
    FakeSinc(QString e, QStringList *l) : SincServiceNulo(std::move(e)), descricao("Sincronizando " + entidade_), limpezas(l) {}
    QString getDescricaoEntidade() const override { return descricao; }
    void limparTabela() override { *limpezas << entidade_; }
};

}  // namespace

TEST(SincServicesList, PositionsAreTheFixedFiftyThree) {
    const auto &p = SincServicesList::posicoes();
    ASSERT_EQ(p.size(), 53u);
    EXPECT_STREQ(p[0].nomeEntidade, "cidade");
    EXPECT_STREQ(p[14].interfaceName, "IProdutoSincService");
    EXPECT_EQ(SincServicesList::posicaoDe("produto"), 15);
    EXPECT_EQ(SincServicesList::posicaoDe("nota_fiscal"), 16);
    EXPECT_EQ(SincServicesList::posicaoDe("venda"), 39);
    EXPECT_EQ(SincServicesList::posicaoDe("vincular_venda_nota_fiscal"), 40);
    EXPECT_EQ(SincServicesList::posicaoDe("busca_preco_vinculacao"), 53);
    EXPECT_EQ(SincServicesList::posicaoDe("nao_existe"), 0);
    QStringList names;
    for (const auto &x : p) names << x.nomeEntidade;
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(SincServicesList, DispatchByEntityAndClearingInReverse) {
    QStringList limpezas;
    SincServicesList lista;
    QString operacao = "inicial";
    lista.setOperacaoListener([&](const QString &t) { operacao = t; });
    // Registered out of order: the list order is the positions'.
    auto venda = std::make_shared<FakeSinc>("venda", &limpezas);
    auto vincular = std::make_shared<FakeSinc>("vincular_venda_nota_fiscal", &limpezas);
    lista.registrar(40, vincular);
    lista.registrar(53, std::make_shared<FakeSinc>("busca_preco_vinculacao", &limpezas));
    lista.registrar(15, std::make_shared<FakeSinc>("produto", &limpezas));
    lista.registrar(39, venda);
    lista.registrar(1, std::make_shared<FakeSinc>("cidade", &limpezas));

    EXPECT_EQ(lista.getSincServiceFromNomeEntidade("venda"), venda);
    EXPECT_EQ(operacao, "Sincronizando venda");
    EXPECT_EQ(lista.getSincServiceFromNomeEntidade("vincular_venda_nota_fiscal"), vincular);
    EXPECT_EQ(operacao, "Sincronizando vincular_venda_nota_fiscal");
    EXPECT_EQ(lista.getSincServiceFromNomeEntidade("tabela_desconhecida"), nullptr);  // skipped, no error
    EXPECT_EQ(operacao, "");

    QStringList ordem;
    for (const auto &s : lista.emOrdem()) ordem << s->getNomeEntidade();
    EXPECT_EQ(ordem, QStringList({"cidade", "produto", "venda", "vincular_venda_nota_fiscal", "busca_preco_vinculacao"}));
    EXPECT_EQ(lista.entidadesSemServico().size(), 48);
    EXPECT_FALSE(lista.entidadesSemServico().contains("venda"));
    EXPECT_TRUE(lista.entidadesSemServico().contains("nota_fiscal"));
    lista.limparTodasTabelasApi();
    EXPECT_EQ(limpezas, QStringList({"busca_preco_vinculacao", "vincular_venda_nota_fiscal", "venda", "produto", "cidade"}));
}

TEST(SincServicesList, RegistrationRefusesTheWrongPlace) {
    QStringList l;
    SincServicesList lista;
    EXPECT_THROW(lista.registrar(16, std::make_shared<FakeSinc>("produto", &l)), std::logic_error);
    EXPECT_THROW(lista.registrar(0, std::make_shared<FakeSinc>("cidade", &l)), std::logic_error);
    EXPECT_THROW(lista.registrar(54, std::make_shared<FakeSinc>("cidade", &l)), std::logic_error);
    lista.registrar(15, std::make_shared<FakeSinc>("produto", &l));
    EXPECT_THROW(lista.registrar(15, std::make_shared<FakeSinc>("produto", &l)), std::logic_error);
    EXPECT_EQ(lista.emOrdem().size(), 1u);
}
