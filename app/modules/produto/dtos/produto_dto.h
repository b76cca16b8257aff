#pragma once

#include "app/modules/produto/dtos/origem_mercadoria_dto.h"
#include "app/modules/produto/dtos/prod_ajuste_estoque_dto.h"
#include "app/modules/produto/dtos/prod_cod_barras_dto.h"
#include "app/modules/produto/dtos/prod_complemento_dto.h"
#include "app/modules/produto/dtos/prod_composicao_dto.h"
#include "app/modules/produto/dtos/prod_grupo_dto.h"
#include "app/modules/produto/dtos/prod_preco_plataforma_dto.h"
#include "app/modules/produto/dtos/prod_unidade_dto.h"
#include "app/modules/produto/dtos/produto_referencias_dto.h"

// The product as a plain record: the one form in which it crosses layers.
// Stock on hand (qtdEstoque) is read from the table but never written by the
// product's own saves: only the ledger and sale-item triggers move it.
struct ProdutoDto : IBaseDto {
    BaseDtoFields fields;
    QString descricao;
    ProdUnidadeDto prodUnidade;
    ProdGrupoDto prodGrupo;
    ProdSubgrupoDto prodSubgrupo;
    double precoCusto = 0;
    double outrosCustos = 0;  // percent of the cost price
    double margem = 0;        // percent over the total cost
    double precoVenda = 0;
    double qtdEstoque = 0;
    double qtdEstoqueMinimo = 0;
    std::vector<ProdCodBarrasDto> codigosBarras;
    bool producaoPropria = false;
    bool produtoFinanceiro = false;
    std::vector<ProdAjusteEstoqueDto> ajustesEstoques;
    std::optional<SituacaoTributariaIcmsDto> sitTribIcms;
    double pRedBcEfetIcms = 0;
    double pAliqEfetIcms = 0;
    std::optional<SituacaoTributariaPisCofinsDto> sitTribPisCofins;
    std::optional<QString> ncm;
    std::optional<QString> exTipi;
    std::optional<QString> cest;
    std::optional<OrigemMercadoriaDto> origemMercadoria;
    std::vector<ProdComplementoDto> complementos;
    std::optional<qlonglong> codigoProduto;
    bool vendidoNoIFood = false;
    std::optional<QString> idProdutoIFood;
    bool vendidoNoCatalogo = false;
    bool exibidoNoMenuDigital = false;
    std::optional<QString> descricaoDetalhada;
    std::optional<ProdMultissaborDto> multissabor;
    EnumTipoProdutoComposicao tipoProdutoComposicao = EnumTipoProdutoComposicao::normal;
    std::vector<ProdPrecoPlataformaDto> precosPlataforma;
    std::optional<PontoImpressaoConfigDto> pontoImpressao;
    std::optional<int> codigoProdutoBalancaEtiquetadora;
    bool codigoProdutoBalancaEtiquetadoraHabilitado = false;
    std::optional<QString> ingredientes;
    std::optional<QString> modoPreparo;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // A blank product for the registration form.
    static ProdutoDto novo() { return ProdutoDto(); }
    ProdutoDto clone() const { return *this; }

    // Decimals in which the stock is shown: the larger of the stock's own and
    // the unit's, at most 4.
    int calcularNumeroCasasDecimaisEstoque(double value) const;
    int numeroCasasDecimaisEstoque() const { return calcularNumeroCasasDecimaisEstoque(qtdEstoque); }
    // The stock on hand with the unit, as every screen shows it ("12,500 KG").
    QString estoqueDisplay() const;

    // Price on a platform: the first entry of that platform, else precoVenda.
    double precoPlataforma(EnumPlataformaVenda plataforma) const;
    double precoIFood() const { return precoPlataforma(EnumPlataformaVenda::iFood); }
    double precoCatalogoOnline() const { return precoPlataforma(EnumPlataformaVenda::catalogoOnline); }
    double precoMenuDigital() const { return precoPlataforma(EnumPlataformaVenda::menuDigital); }
};
