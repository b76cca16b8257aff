#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

// The product while a screen edits it: its fields as observable values, the
// linked cost, margin and sale-price calculation and the stock adjustment of
// the edit. Unit, group, subgroup and the child lists travel as records.
// Touched on the UI thread only.
class ProdutoStore {
public:
    ProdutoStore() = default;
    ProdutoStore(const ProdutoStore &) = delete;
    ProdutoStore &operator=(const ProdutoStore &) = delete;

    static std::unique_ptr<ProdutoStore> fromDto(const ProdutoDto &produto);
    static std::unique_ptr<ProdutoStore> novo() { return fromDto(ProdutoDto::novo()); }
    ProdutoDto toDto() const;
    std::unique_ptr<ProdutoStore> clone() const;
    // Same identifying and fiscal data (prices, stock and flags are not compared).
    bool compare(const ProdutoStore &outro) const;

    // Computed values.
    double outrosCustosReais() const { return precoCusto.value() * (outrosCustos.value() / 100); }
    double custoTotal() const { return precoCusto.value() * (1 + outrosCustos.value() / 100); }
    // Typed stock minus the stock at load, at the stock's decimals.
    double valorAjusteEstoque() const;
    double precoVendaPlataforma(EnumPlataformaVenda plataforma) const;
    double precoVendaIFood() const { return precoVendaPlataforma(EnumPlataformaVenda::iFood); }
    double precoVendaCatalogoOnline() const { return precoVendaPlataforma(EnumPlataformaVenda::catalogoOnline); }
    double precoVendaMenuDigital() const { return precoVendaPlataforma(EnumPlataformaVenda::menuDigital); }

    // Actions. After editing a price field the screen calls its setter and
    // then calcularPrecoVenda with that field: a margin moves the sale price,
    // any other field moves the margin. Nothing is rounded.
    void calcularPrecoVenda(EnumOrigemCalculoPrecoVenda origem);
    void setProdUnidade(const ProdUnidadeDto &unidade);
    // Only CSOSN 500 keeps the effective ICMS values.
    void setSitTribIcms(const std::optional<SituacaoTributariaIcmsDto> &situacao);
    void setMultissaborHabilitado(bool habilitado);
    void clearProdGrupo();
    void clearProdSubgrupo() { prodSubgrupo = ProdSubgrupoDto(); }

    QString toString() const;

    BaseStoreFields base;
    QProperty<QString> descricao;
    QProperty<ProdUnidadeDto> prodUnidade;
    QProperty<ProdSubgrupoDto> prodSubgrupo;
    QProperty<ProdGrupoDto> prodGrupo;
    QProperty<double> precoCusto{0};
    QProperty<double> outrosCustos{0};
    QProperty<double> margem{0};
    QProperty<bool> producaoPropria{false};
    QProperty<bool> produtoFinanceiro{false};
    QProperty<double> precoVenda{0};
    QProperty<double> qtdEstoque{0};
    QProperty<double> qtdEstoqueInicial{0};
    QProperty<double> qtdEstoqueMinimo{0};
    QProperty<std::optional<SituacaoTributariaIcmsDto>> sitTribIcms;
    QProperty<std::optional<double>> pRedBcEfetIcms{0.0};
    QProperty<std::optional<double>> pAliqEfetIcms{0.0};
    QProperty<std::optional<SituacaoTributariaPisCofinsDto>> sitTribPisCofins;
    QProperty<std::optional<QString>> ncm;
    QProperty<std::optional<QString>> exTipi;
    QProperty<std::optional<QString>> cest;
    QProperty<std::optional<OrigemMercadoriaDto>> origemMercadoria;
    QProperty<std::optional<qlonglong>> codigoProduto;
    QProperty<bool> vendidoNoIFood{false};
    QProperty<std::optional<QString>> idProdutoIFood;
    QProperty<bool> vendidoNoCatalogo{false};
    QProperty<bool> exibidoNoMenuDigital{false};
    QProperty<std::optional<QString>> descricaoDetalhada;
    QProperty<bool> multissaborHabilitado{false};
    QProperty<std::optional<ProdMultissaborDto>> multissabor;
    QProperty<EnumTipoProdutoComposicao> tipoProdutoComposicao{EnumTipoProdutoComposicao::normal};
    QProperty<int> numeroCasasDecimaisEstoque{0};
    QProperty<std::optional<QString>> ingredientes;
    QProperty<std::optional<QString>> modoPreparo;
    QProperty<std::vector<ProdPrecoPlataformaDto>> precosPlataformas;
    QProperty<std::optional<PontoImpressaoConfigDto>> pontoImpressao;
    QProperty<std::optional<int>> codigoProdutoBalancaEtiquetadora;
    QProperty<bool> codigoProdutoBalancaEtiquetadoraHabilitado{false};
    QProperty<std::vector<ProdCodBarrasDto>> codigosBarras;
    QProperty<std::vector<ProdAjusteEstoqueDto>> ajustesEstoques;
    std::vector<ProdComplementoDto> complementos;
};
