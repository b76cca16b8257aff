/*
 * Loads a product record into observable fields, applies the rules that tie those fields together
 * during an edit, and turns the result back into a record. The stock at load is kept beside the
 * typed stock, and their difference is the adjustment the edit implies. Cost, margin and sale
 * price depend on one another, so calcularPrecoVenda runs after a setter and moves the side that
 * was not edited. A new field has to be added to both fromDto and toDto, since clone() passes
 * through the two of them.
 */
#include "app/modules/produto/stores/produto_store.h"

#include "app/shared/extensions/number_extensions.h"
#include "platform/observable/observable.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<ProdutoStore> ProdutoStore::fromDto(const ProdutoDto &p) {
    auto s = std::make_unique<ProdutoStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(p.fields);
    s->descricao = p.descricao;
    s->prodUnidade = p.prodUnidade;
    s->prodSubgrupo = p.prodSubgrupo;
    s->prodGrupo = p.prodGrupo;
    s->precoCusto = p.precoCusto;
    s->outrosCustos = p.outrosCustos;
    s->margem = p.margem;
    s->producaoPropria = p.producaoPropria;
    s->produtoFinanceiro = p.produtoFinanceiro;
    s->precoVenda = p.precoVenda;
    s->qtdEstoque = p.qtdEstoque;
    // Baseline for valorAjusteEstoque(): it takes the same stock as the line above, so a freshly
    // loaded product shows an adjustment of 0.
    s->qtdEstoqueInicial = p.qtdEstoque;
    s->qtdEstoqueMinimo = p.qtdEstoqueMinimo;
    s->sitTribIcms = p.sitTribIcms;
    s->pRedBcEfetIcms = p.pRedBcEfetIcms;
    s->pAliqEfetIcms = p.pAliqEfetIcms;
    s->sitTribPisCofins = p.sitTribPisCofins;
    s->ncm = p.ncm;
    s->exTipi = p.exTipi;
    s->cest = p.cest;
    s->origemMercadoria = p.origemMercadoria;
    s->codigoProduto = p.codigoProduto;
    s->vendidoNoIFood = p.vendidoNoIFood;
    s->idProdutoIFood = p.idProdutoIFood;
    s->vendidoNoCatalogo = p.vendidoNoCatalogo;
    s->exibidoNoMenuDigital = p.exibidoNoMenuDigital;
    s->descricaoDetalhada = p.descricaoDetalhada;
    // The record has no flag of its own for this; the presence of the settings decides it.
    s->multissaborHabilitado = p.multissabor.has_value();
    s->multissabor = p.multissabor;
    s->tipoProdutoComposicao = p.tipoProdutoComposicao;
    // Computed by the record, not copied from a stored member. setProdUnidade recomputes it when
    // the unit changes.
    s->numeroCasasDecimaisEstoque = p.numeroCasasDecimaisEstoque();
    s->ingredientes = p.ingredientes;
    s->modoPreparo = p.modoPreparo;
    s->precosPlataformas = p.precosPlataforma;
    s->pontoImpressao = p.pontoImpressao;
    s->codigoProdutoBalancaEtiquetadora = p.codigoProdutoBalancaEtiquetadora;
    s->codigoProdutoBalancaEtiquetadoraHabilitado = p.codigoProdutoBalancaEtiquetadoraHabilitado;
    s->codigosBarras = p.codigosBarras;
    s->ajustesEstoques = p.ajustesEstoques;
    s->complementos = p.complementos;
    return s;
}

ProdutoDto ProdutoStore::toDto() const {
    ProdutoDto p;
    p.fields = base.toBaseDtoFields();
    p.descricao = descricao.value();
    p.prodUnidade = prodUnidade.value();
    p.prodSubgrupo = prodSubgrupo.value();
    p.prodGrupo = prodGrupo.value();
    p.precoCusto = precoCusto.value();
    p.outrosCustos = outrosCustos.value();
    p.margem = margem.value();
    p.producaoPropria = producaoPropria.value();
    p.produtoFinanceiro = produtoFinanceiro.value();
    p.precoVenda = precoVenda.value();
    p.qtdEstoque = qtdEstoque.value();
    p.qtdEstoqueMinimo = qtdEstoqueMinimo.value();
    p.codigosBarras = codigosBarras.value();
    p.ajustesEstoques = ajustesEstoques.value();
    p.sitTribIcms = sitTribIcms.value();
    // The store allows an empty rate while the field is being edited; in the record, empty becomes
    // 0.
    p.pRedBcEfetIcms = pRedBcEfetIcms.value().value_or(0);
    p.pAliqEfetIcms = pAliqEfetIcms.value().value_or(0);
    p.sitTribPisCofins = sitTribPisCofins.value();
    p.ncm = ncm.value();
    p.exTipi = exTipi.value();
    p.cest = cest.value();
    p.origemMercadoria = origemMercadoria.value();
    p.codigoProduto = codigoProduto.value();
    p.vendidoNoIFood = vendidoNoIFood.value();
    p.idProdutoIFood = idProdutoIFood.value();
    p.vendidoNoCatalogo = vendidoNoCatalogo.value();
    p.descricaoDetalhada = descricaoDetalhada.value();
    p.multissabor = multissabor.value();
    p.tipoProdutoComposicao = tipoProdutoComposicao.value();
    p.precosPlataforma = precosPlataformas.value();
    p.exibidoNoMenuDigital = exibidoNoMenuDigital.value();
    p.codigoProdutoBalancaEtiquetadora = codigoProdutoBalancaEtiquetadora.value();
    p.codigoProdutoBalancaEtiquetadoraHabilitado = codigoProdutoBalancaEtiquetadoraHabilitado.value();
    p.pontoImpressao = pontoImpressao.value();
    p.ingredientes = ingredientes.value();
    p.modoPreparo = modoPreparo.value();
    // A plain vector, not a property, hence no value().
    p.complementos = complementos;
    return p;
}

// Copies by way of a record, then restores what that trip loses or derives anew.
std::unique_ptr<ProdutoStore> ProdutoStore::clone() const {
    auto s = fromDto(toDto());
    s->base = base;
    // fromDto has just taken the current stock as the baseline. With 10 loaded and 12 typed, the
    // copy would report an adjustment of 0 instead of 2 without this line.
    s->qtdEstoqueInicial = qtdEstoqueInicial.value();
    // fromDto derived these two from the record; copying them keeps the values the edit had
    // reached, such as decimals raised by setProdUnidade.
    s->multissaborHabilitado = multissaborHabilitado.value();
    s->numeroCasasDecimaisEstoque = numeroCasasDecimaisEstoque.value();
    return s;
}

bool ProdutoStore::compare(const ProdutoStore &o) const {
    if (&o == this) return true;
    // Reduces a tax situation to its code, so two entries with the same code count as equal
    // whatever their other members hold, and two absent ones are equal too.
    const auto codigo = [](const auto &v) { return v ? std::optional<QString>(v->codigo) : std::nullopt; };
    // Unit, group and subgroup are compared by id alone: a renamed unit still matches, and two
    // records that both lack an id count as the same.
    return descricao.value() == o.descricao.value() && prodUnidade.value().fields.id == o.prodUnidade.value().fields.id &&
           prodGrupo.value().fields.id == o.prodGrupo.value().fields.id &&
           prodSubgrupo.value().fields.id == o.prodSubgrupo.value().fields.id &&
           codigo(sitTribIcms.value()) == codigo(o.sitTribIcms.value()) && pRedBcEfetIcms.value() == o.pRedBcEfetIcms.value() &&
           pAliqEfetIcms.value() == o.pAliqEfetIcms.value() &&
           codigo(sitTribPisCofins.value()) == codigo(o.sitTribPisCofins.value()) && ncm.value() == o.ncm.value() &&
           exTipi.value() == o.exTipi.value() && cest.value() == o.cest.value() &&
           origemMercadoria.value() == o.origemMercadoria.value() && codigoProduto.value() == o.codigoProduto.value();
}

// Rounds both sides and then the difference, because subtracting doubles leaves residue: with 2
// decimals, 1.1 - 1.0 gives 0.10000000000000009 before the last rounding and 0.1 after it.
// Lowering the stock from 8 to 5 gives -3.
double ProdutoStore::valorAjusteEstoque() const {
    const int n = numeroCasasDecimaisEstoque.value();
    return ext::toRound(ext::toRound(qtdEstoque.value(), n) - ext::toRound(qtdEstoqueInicial.value(), n), n);
}

double ProdutoStore::precoVendaPlataforma(EnumPlataformaVenda plataforma) const {
    // The first live row for the platform wins, so the order matters if there are several. A
    // deleted row is passed over, and without a live one the product's own price applies.
    for (const auto &p : precosPlataformas.value())
        if (p.plataformaVenda == plataforma && !p.fields.dataHoraDeletado) return p.precoVenda;
    return precoVenda.value();
}

void ProdutoStore::calcularPrecoVenda(EnumOrigemCalculoPrecoVenda origem) {
    observable::Action batch;
    if (origem == EnumOrigemCalculoPrecoVenda::Margem) {
        // The margin is applied on the cost with its extras: precoCusto 10 and outrosCustos 20
        // make 12, and a margin of 50 gives a price of 18.
        const double custo = custoTotal();
        precoVenda = custo + (custo * margem.value()) / 100;
        return;
    }
    // Inverse of the branch above: price 18 over cost 12 gives 150 - 100 = 50. A cost of 0 would
    // divide by zero, so the margin is then set to 0; a price below the cost gives a negative
    // margin.
    if (precoCusto.value() > 0)
        margem = (precoVenda.value() * 100) / custoTotal() - 100;
    else
        margem = 0;
}

void ProdutoStore::setProdUnidade(const ProdUnidadeDto &unidade) {
    observable::Action batch;
    prodUnidade = unidade;
    // Takes the larger of the two, so that a stock already typed with 3 decimals keeps them under
    // a unit that allows 0. The result is also the precision valorAjusteEstoque() rounds to.
    numeroCasasDecimaisEstoque = std::max(ext::getQtdDecimals(qtdEstoque.value()), unidade.numeroCasasDecimais.value_or(0));
}

void ProdutoStore::setSitTribIcms(const std::optional<SituacaoTributariaIcmsDto> &situacao) {
    observable::Action batch;
    sitTribIcms = situacao;
    // No situation counts as any other code and clears both rates. With 500 they are left as they
    // stand; nothing is filled in here.
    if (!situacao || situacao->codigo != QLatin1String("500")) {
        pRedBcEfetIcms = 0.0;
        pAliqEfetIcms = 0.0;
    }
}

void ProdutoStore::setMultissaborHabilitado(bool habilitado) {
    observable::Action batch;
    multissaborHabilitado = habilitado;
    if (habilitado) {
        tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        // Always a fresh record: calling this with true again discards the composition and limit
        // chosen so far.
        ProdMultissaborDto m;
        // Empty for a product that has no id yet.
        m.idProduto = base.id.value_or(QString());
        multissabor = m;
    } else {
        tipoProdutoComposicao = EnumTipoProdutoComposicao::normal;
        multissabor = std::nullopt;
    }
    // A multi-flavour product keeps no stock nor prices of its own.
    qtdEstoque = 0;
    // The resets run in both directions, also when the option is turned off. qtdEstoqueInicial is
    // left alone, so a product loaded with 8 in stock then reports an adjustment of -8.
    qtdEstoqueMinimo = 0;
    precoCusto = 0;
    outrosCustos = 0;
    margem = 0;
    precoVenda = 0;
}

void ProdutoStore::clearProdGrupo() {
    observable::Action batch;
    prodGrupo = ProdGrupoDto();
    // A subgroup belongs to its group, so it cannot outlive the choice of group. Clearing it
    // inside the same action keeps the two changes together.
    clearProdSubgrupo();
}

// Shows the computed cost, adjustment and iFood price next to their inputs, so a wrong result can
// be traced from one line of text.
QString ProdutoStore::toString() const {
    return observable::Describe(QStringLiteral("ProdutoStore"))
        .field(QStringLiteral("descricao"), descricao.value())
        .field(QStringLiteral("prodUnidade"), prodUnidade.value().descricao)
        .field(QStringLiteral("prodSubgrupo"), prodSubgrupo.value().descricao)
        .field(QStringLiteral("prodGrupo"), prodGrupo.value().descricao)
        .field(QStringLiteral("precoCusto"), precoCusto.value())
        .field(QStringLiteral("outrosCustos"), outrosCustos.value())
        .field(QStringLiteral("margem"), margem.value())
        .field(QStringLiteral("precoVenda"), precoVenda.value())
        .field(QStringLiteral("qtdEstoque"), qtdEstoque.value())
        .field(QStringLiteral("qtdEstoqueInicial"), qtdEstoqueInicial.value())
        .field(QStringLiteral("qtdEstoqueMinimo"), qtdEstoqueMinimo.value())
        .field(QStringLiteral("ncm"), ncm.value())
        .field(QStringLiteral("cest"), cest.value())
        .field(QStringLiteral("codigoProduto"), codigoProduto.value())
        .field(QStringLiteral("vendidoNoIFood"), vendidoNoIFood.value())
        .field(QStringLiteral("tipoProdutoComposicao"), QString::fromStdString(enumTexto(tipoProdutoComposicao.value())))
        .field(QStringLiteral("numeroCasasDecimaisEstoque"), numeroCasasDecimaisEstoque.value())
        .field(QStringLiteral("custoTotal"), custoTotal())
        .field(QStringLiteral("valorAjusteEstoque"), valorAjusteEstoque())
        .field(QStringLiteral("precoVendaIFood"), precoVendaIFood())
        .text();
}
