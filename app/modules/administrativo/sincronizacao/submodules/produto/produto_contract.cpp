/*
 * Translates a product and the rows nested in it between the local record and the JSON exchanged
 * with the cloud. Writing accepts an absent record and still emits the product's keys, while
 * reading is stricter: a missing required key or an unknown platform code fails the call.
 * Barcodes, stock adjustments, platform prices and complements go through their own contracts,
 * which receive the product's device id on writing. A product is read into a local record and
 * stored only at the end, so a failure midway leaves the contract's previous content in place.
 */
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"
#include "app/shared/exceptions/app_exception.h"

using namespace contrato;

namespace {
// Base form for rows that write "idDispositivo" themselves as their last key. The base must leave
// that key out, because assigning to a key that already exists would not move it to the end.
const FormaBase kDispositivoAoFim{UltimaAlteracao::naoEscrita, false};

// Gives null for a product of another type. A multi-flavour product without settings still gives
// an object, with its four keys null, so the two cases stay distinct on the wire.
Json multissabor(const ProdutoDto &p) {
    if (p.tipoProdutoComposicao != EnumTipoProdutoComposicao::multissabor) return nullptr;
    Json m = Json::object();
    const ProdMultissaborDto *r = p.multissabor ? &*p.multissabor : nullptr;
    m["limiteSabores"] = inteiro(r ? r->limiteSabores : std::nullopt);
    m["formaCalculoMultissabor"] = r ? Json(enumValor(r->formaCalculoMultissabor)) : Json(nullptr);
    m["idProduto"] = r ? texto(r->idProduto) : Json(nullptr);
    m["tipoProdutoComposicao"] = r ? Json(enumValor(EnumTipoProdutoComposicao::multissabor)) : Json(nullptr);
    return m;
}

// Call only once the product's type is known to be multi-flavour: a missing object is then an
// error, not an absent option. The type is set here and not read from the nested object, so it
// agrees with the product's.
ProdMultissaborDto lerMultissabor(const Leitor &produto) {
    const Json *v = produto.valor("multissabor");
    if (!v) falhar("multissabor", "objeto obrigatório num produto multissabor");
    Leitor l(*v);
    ProdMultissaborDto m;
    // The flavour limit is optional; when absent, the record keeps its default.
    if (auto n = l.inteiro("limiteSabores")) m.limiteSabores = int(*n);
    auto forma = enumGetByValue<EnumFormaCalculoMultissabor>(int(l.inteiroObrigatorio("formaCalculoMultissabor")));
    if (!forma) falhar("formaCalculoMultissabor", "código desconhecido");
    m.formaCalculoMultissabor = *forma;
    m.idProduto = l.textoObrigatorio("idProduto");
    m.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    return m;
}
}  // namespace

// Without a record the keys are still written: mostly null, but empty arrays for the lists and
// false for the digital menu and label scale flags.
ProdutoContract::Json ProdutoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdutoDto *p = registro();
    // These helpers take a pointer to a member, so the check for an absent record is made once and
    // not repeated for each number or flag.
    auto d = [&](double ProdutoDto::*campo) { return p ? decimal(p->*campo) : Json(nullptr); };
    auto b = [&](bool ProdutoDto::*campo) { return p ? Json(p->*campo) : Json(nullptr); };
    j["descricao"] = p ? texto(p->descricao) : Json(nullptr);
    j["idUnidade"] = texto(p ? p->prodUnidade.fields.id : std::nullopt);
    j["idGrupo"] = texto(p ? p->prodGrupo.fields.id : std::nullopt);
    j["idSubgrupo"] = texto(p ? p->prodSubgrupo.fields.id : std::nullopt);
    j["precoCusto"] = d(&ProdutoDto::precoCusto);
    j["outrosCustos"] = d(&ProdutoDto::outrosCustos);
    j["margem"] = d(&ProdutoDto::margem);
    j["precoVenda"] = d(&ProdutoDto::precoVenda);
    j["qtdEstoqueMinimo"] = d(&ProdutoDto::qtdEstoqueMinimo);
    j["cstIcms"] = p && p->sitTribIcms ? texto(p->sitTribIcms->codigo) : Json(nullptr);
    j["pRedBcEfetIcms"] = d(&ProdutoDto::pRedBcEfetIcms);
    j["pAliqEfetIcms"] = d(&ProdutoDto::pAliqEfetIcms);
    j["cstPisCofins"] = p && p->sitTribPisCofins ? texto(p->sitTribPisCofins->codigo) : Json(nullptr);
    j["ncm"] = texto(p ? p->ncm : std::nullopt);
    j["exTipi"] = texto(p ? p->exTipi : std::nullopt);
    j["cest"] = texto(p ? p->cest : std::nullopt);
    j["origemMercadoria"] = p && p->origemMercadoria ? Json(p->origemMercadoria->codigo) : Json(nullptr);
    j["codigo"] = inteiro(p ? p->codigoProduto : std::nullopt);
    // Each row is written with the product's device id, not one of its own.
    j["codigosBarras"] = p ? lista<CodigoBarrasContract>(p->codigosBarras, idDispositivo) : Json::array();
    j["ajustesEstoques"] = p ? lista<ProdAjusteEstoqueContract>(p->ajustesEstoques, idDispositivo) : Json::array();
    j["vendidoNoIFood"] = b(&ProdutoDto::vendidoNoIFood);
    j["idProdutoIFood"] = texto(p ? p->idProdutoIFood : std::nullopt);
    j["vendidoNoCatalogo"] = b(&ProdutoDto::vendidoNoCatalogo);
    j["descricaoDetalhada"] = texto(p ? p->descricaoDetalhada : std::nullopt);
    j["multissabor"] = p ? multissabor(*p) : Json(nullptr);
    j["tipoProdutoComposicao"] = p ? Json(enumValor(p->tipoProdutoComposicao)) : Json(nullptr);
    j["complementos"] = p ? lista<ComplementoContract>(p->complementos, idDispositivo) : Json::array();
    j["precosPlataforma"] = p ? lista<PrecoPlataformaContract>(p->precosPlataforma, idDispositivo) : Json::array();
    j["exibidoNoMenuDigital"] = p && p->exibidoNoMenuDigital;
    j["codigoProdutoBalancaEtiquetadora"] = inteiro(p ? p->codigoProdutoBalancaEtiquetadora : std::nullopt);
    j["codigoProdutoBalancaEtiquetadoraHabilitado"] = p && p->codigoProdutoBalancaEtiquetadoraHabilitado;
    j["idConfigPontoImpressao"] = p && p->pontoImpressao ? texto(p->pontoImpressao->fields.id) : Json(nullptr);
    j["producaoPropria"] = b(&ProdutoDto::producaoPropria);
    j["produtoFinanceiro"] = b(&ProdutoDto::produtoFinanceiro);
    j["ingredientes"] = texto(p ? p->ingredientes : std::nullopt);
    j["modoPreparo"] = texto(p ? p->modoPreparo : std::nullopt);
    return j;
}

// Starts from novo(), so keys that are absent and have no explicit fallback here keep that
// record's defaults.
void ProdutoContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdutoDto p = ProdutoDto::novo();
    p.fields = l.base();
    p.descricao = l.textoObrigatorio("descricao");
    p.prodUnidade.fields.id = l.texto("idUnidade");
    p.prodSubgrupo.fields.id = l.texto("idSubgrupo");
    p.prodGrupo.fields.id = l.texto("idGrupo");
    // The wire has the group and subgroup ids side by side. The subgroup's link to its group is
    // rebuilt from them, so this must follow the reading of idGrupo.
    p.prodSubgrupo.idProdGrupo = p.prodGrupo.fields.id;
    p.precoCusto = l.decimalOu("precoCusto", 0);
    p.outrosCustos = l.decimalOu("outrosCustos", 0);
    p.margem = l.decimalOu("margem", 0);
    p.producaoPropria = l.booleanoObrigatorio("producaoPropria");
    p.produtoFinanceiro = l.booleanoObrigatorio("produtoFinanceiro");
    p.precoVenda = l.decimalOu("precoVenda", 0);
    p.qtdEstoqueMinimo = l.decimalOu("qtdEstoqueMinimo", 0);
    p.codigosBarras = l.lista<CodigoBarrasContract>("codigosBarras");
    p.ajustesEstoques = l.lista<ProdAjusteEstoqueContract>("ajustesEstoques");
    // Only the code travels; the full tax situation comes from the lookup by code. The same goes
    // for cstPisCofins below.
    if (auto c = l.texto("cstIcms")) p.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(*c);
    p.pRedBcEfetIcms = l.decimalOu("pRedBcEfetIcms", 0);
    p.pAliqEfetIcms = l.decimalOu("pAliqEfetIcms", 0);
    if (auto c = l.texto("cstPisCofins")) p.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(*c);
    p.ncm = l.texto("ncm");
    p.exTipi = l.texto("exTipi");
    p.cest = l.texto("cest");
    if (auto o = l.inteiro("origemMercadoria")) {
        // The range is tested before narrowing to int. A code such as 4294967297 would otherwise
        // usually wrap to 1 and could match a real origin.
        if (*o < INT32_MIN || *o > INT32_MAX)
            throw AppException(QStringLiteral("Nenhuma origem da mercadoria encontrada com o código %1.").arg(*o));
        p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(int(*o));
    }
    p.codigoProduto = l.inteiro("codigo");
    p.vendidoNoIFood = l.booleanoOu("vendidoNoIFood", false);
    p.idProdutoIFood = l.texto("idProdutoIFood");
    p.vendidoNoCatalogo = l.booleanoOu("vendidoNoCatalogo", false);
    p.descricaoDetalhada = l.texto("descricaoDetalhada");
    std::optional<int> tipo;
    // An out-of-range number leaves tipo empty instead of being cut down to some other type's
    // code. Together with value_or below, an unrecognised type becomes a normal product and does
    // not fail the read.
    if (auto t = l.inteiro("tipoProdutoComposicao"); t && *t >= INT32_MIN && *t <= INT32_MAX) tipo = int(*t);
    p.tipoProdutoComposicao = enumGetByValue<EnumTipoProdutoComposicao>(tipo).value_or(EnumTipoProdutoComposicao::normal);
    // Depends on the type settled just above; for other types a "multissabor" object in the JSON
    // is ignored.
    if (p.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) p.multissabor = lerMultissabor(l);
    p.precosPlataforma = l.lista<PrecoPlataformaContract>("precosPlataforma");
    p.exibidoNoMenuDigital = l.booleanoOu("exibidoNoMenuDigital", false);
    if (auto c = l.inteiro("codigoProdutoBalancaEtiquetadora")) {
        // Unlike the product type, a scale code that does not fit an int fails the read, since
        // there is no sensible fallback for it.
        if (*c < INT32_MIN || *c > INT32_MAX) falhar("codigoProdutoBalancaEtiquetadora", "inteiro fora do intervalo");
        p.codigoProdutoBalancaEtiquetadora = int(*c);
    }
    p.codigoProdutoBalancaEtiquetadoraHabilitado = l.booleanoOu("codigoProdutoBalancaEtiquetadoraHabilitado", false);
    if (auto id = l.texto("idConfigPontoImpressao")) {
        // Only the id travels; the sync hook fetches the whole point when missing here.
        PontoImpressaoConfigDto ponto;
        // Apart from the id, the values set here are fillers, not the printing point's real
        // settings. toJson sends back only the id.
        ponto.fields.id = id;
        ponto.descricao = QString();
        ponto.servidor = QString();
        ponto.porta = QString();
        ponto.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressora::bobina80MM;
        ponto.numeroColunas = 48;
        p.pontoImpressao = ponto;
    }
    p.ingredientes = l.texto("ingredientes");
    p.modoPreparo = l.texto("modoPreparo");
    // Each complement starts with the product's device id; its own key replaces it.
    const QString dispositivo = l.idDispositivo();
    for (const Json &e : l.elementos("complementos")) {
        ComplementoContract c(std::nullopt, dispositivo);
        c.fromJson(e);
        // An element that leaves its contract without a record is skipped.
        if (c.dto) p.complementos.push_back(std::move(*c.dto));
    }
    // The JSON brings no balance, so this zero means "not received", not "out of stock".
    p.qtdEstoque = 0;
    dto = p;
    idDispositivo = dispositivo;
}

CodigoBarrasContract::Json CodigoBarrasContract::toJson() const {
    Json j = base(campos(), idDispositivo, kDispositivoAoFim);
    const ProdCodBarrasDto *r = registro();
    j["codigoBarra"] = r ? texto(r->codigoBarra) : Json(nullptr);
    j["idProduto"] = texto(r ? r->idProduto : std::nullopt);
    // The namespace is spelled out because the inherited member idDispositivo hides the function
    // of the same name.
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    return j;
}

// A missing barcode text becomes an empty string and does not fail the read; the product id may
// also be absent.
void CodigoBarrasContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdCodBarrasDto r;
    r.fields = l.base();
    r.codigoBarra = l.texto("codigoBarra").value_or(QString());
    r.idProduto = l.texto("idProduto");
    dto = r;
    idDispositivo = l.idDispositivo();
}

PrecoPlataformaContract::Json PrecoPlataformaContract::toJson() const {
    Json j = base(campos(), idDispositivo, kDispositivoAoFim);
    const ProdPrecoPlataformaDto *r = registro();
    j["precoVenda"] = r ? decimal(r->precoVenda) : Json(nullptr);
    j["plataformaVenda"] = r ? Json(enumValor(r->plataformaVenda)) : Json(nullptr);
    j["idProduto"] = texto(r ? r->idProduto : std::nullopt);
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    return j;
}

// Price and platform are both required, since a price row means nothing without either; idProduto
// may be absent.
void PrecoPlataformaContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdPrecoPlataformaDto r;
    r.fields = l.base();
    r.precoVenda = l.decimalObrigatorio("precoVenda");
    const qlonglong codigo = l.inteiroObrigatorio("plataformaVenda");
    // Checked as a 64-bit value first, so 4294967297 is refused and not narrowed to 1. An unknown
    // platform fails the read, unlike an unknown product type, which falls back to normal.
    auto plataforma = codigo >= INT32_MIN && codigo <= INT32_MAX ? enumGetByValue<EnumPlataformaVenda>(int(codigo)) : std::nullopt;
    if (!plataforma) falhar("plataformaVenda", "código desconhecido");
    r.plataformaVenda = *plataforma;
    r.idProduto = l.texto("idProduto");
    dto = r;
    idDispositivo = l.idDispositivo();
}
