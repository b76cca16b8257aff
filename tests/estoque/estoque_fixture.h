/*
 * Prepares database-backed stock tests: it fixes the device id, saves suppliers on request and
 * builds entries in memory, for the test to save through entradas_. The device id query is
 * process-wide, so SetUp installs it after the product fixture is ready and TearDown clears it
 * before that fixture goes.
 */
#pragma once

// A fresh database per test with the product seed rows, plus suppliers and
// entries built the way the screens build them.
#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/produto/produto_fixture.h"

class EstoqueFixture : public ProdutoFixture {
public:
    void SetUp() override {
        ProdutoFixture::SetUp();
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("dispositivo-1")); });
    }
    void TearDown() override {
        BaseDtoFields::setDeviceIdQuery({});
        ProdutoFixture::TearDown();
    }

    // With salvo false the supplier exists only in memory, with no row behind it.
    FornecedorDto fornecedor(const QString &nome, const QString &cpfCnpj, bool salvo = true) {
        FornecedorDto f(BaseDtoFields{}, nome + QStringLiteral(" Ltda"), nome, cpfCnpj);
        if (salvo) FornecedorRepositoryLocal().save(f);
        return f;
    }

    static EntradaItemDto item(const ProdutoDto &p, double quantidade, double custo) {
        EntradaItemDto i;
        i.produto = p;
        i.quantidade = quantidade;
        i.precoCusto = custo;
        // The total is stored rounded to two decimals: 3 at 1.111 gives 3.333, kept as 3.33.
        i.precoCustoTotal = ext::toRound(quantidade * custo, 2);
        return i;
    }

    static EntradaDto entrada(const std::optional<FornecedorDto> &f, std::vector<EntradaItemDto> itens,
                              const QDateTime &quando = QDateTime::currentDateTime()) {
        EntradaDto e;
        e.dataHora = quando;
        e.fornecedor = f;
        e.tipoEntrada = EnumTipoEntrada::manual;
        e.itens = std::move(itens);
        return e;
    }

    // The default "1" is true for each row, so it counts the whole table. Both texts go into the
    // SQL unescaped, so pass fixed literals.
    int linhas(const char *tabela, const char *where = "1") {
        return scalar((QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(tabela) + QStringLiteral(" WHERE ") +
                       QString::fromUtf8(where)).toUtf8().constData())
            .toInt();
    }

    EntradaRepositoryLocal entradas_;
};
