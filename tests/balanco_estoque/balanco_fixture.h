#pragma once

// A fresh database per test with the product seed rows, and stock counts
// built the way the entry screen builds them.
#include "app/modules/estoque/submodules/balanco_estoque/services/balanco_estoque_service.h"
#include "tests/estoque/estoque_fixture.h"

class BalancoFixture : public EstoqueFixture {
public:
    void SetUp() override {
        EstoqueFixture::SetUp();
        usarNuvem(std::make_shared<BalancoEstoqueSincServiceAusente>());
    }
    void TearDown() override {
        service_.reset();
        EstoqueFixture::TearDown();
    }

    // A fresh database for the next case of a table.
    void reiniciar() {
        TearDown();
        SetUp();
    }

    void usarNuvem(std::shared_ptr<IBalancoEstoqueSincService> sinc) {
        service_ = std::make_shared<BalancoEstoqueService>(
            balancos_, std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nullptr),
            std::make_shared<ProdAjusteEstoqueRepositoryLocal>(), std::move(sinc));
    }

    // A stored product with this stock on hand (through the ledger).
    ProdutoDto comEstoque(const QString &descricao, double estoque, const QStringList &barras = {}) {
        ProdutoDto p = salvar(descricao, barras);
        if (estoque != 0) {
            auto a = ajuste(p, estoque);
            ajustes_.save(a);
        }
        p.qtdEstoque = estoque;
        return p;
    }

    static BalancoEstoqueItemDto item(const ProdutoDto &p, double contado) {
        BalancoEstoqueItemDto i;
        i.fields.id = generateUuidV1();
        i.produto = p;
        i.estoqueAnterior = p.qtdEstoque;
        i.qtdEstoque = contado;
        return i;
    }

    static BalancoEstoqueDto balanco(std::vector<BalancoEstoqueItemDto> itens,
                                     EnumStatusBalancoEstoque status = EnumStatusBalancoEstoque::pendente,
                                     std::vector<GrupoBalancoEstoqueDto> grupos = {}) {
        BalancoEstoqueDto b;
        b.status = status;
        b.itens = std::move(itens);
        b.grupos = std::move(grupos);
        return b;
    }

    // Where the ledger stands now.
    qlonglong marca() { return scalar("SELECT COALESCE(MAX(rowid), 0) FROM prod_ajuste_estoque").toLongLong(); }

    // The ledger rows written after `desde`, in writing order: product and quantity.
    std::vector<std::pair<QString, double>> ajustesGravados(qlonglong desde) {
        std::vector<std::pair<QString, double>> out;
        for (const auto &r : db_->query(QStringLiteral(
                 "SELECT p.descricao, a.qtd_ajuste FROM prod_ajuste_estoque a JOIN produto p USING (id_produto) "
                 "WHERE a.rowid > ? ORDER BY a.rowid"), {desde}))
            out.push_back({r.value(QStringLiteral("descricao")).toString(), r.value(QStringLiteral("qtd_ajuste")).toDouble()});
        return out;
    }

    std::shared_ptr<BalancoEstoqueRepositoryLocal> balancos_ = std::make_shared<BalancoEstoqueRepositoryLocal>();
    std::shared_ptr<BalancoEstoqueService> service_;
};
