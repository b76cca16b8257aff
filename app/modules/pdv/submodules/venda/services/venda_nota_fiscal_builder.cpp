/*
 * Turns a sale into a complete NFC-e or NF-e document with its signer attached. montarNFe drives
 * the build: it first settles the settings, state rules and note total in a Contexto, then passes
 * that to the helpers for recipient, items and payments, and sums the totals from the finished
 * lines. The Contexto lives for one call and also caches products and tax rows, so the builder
 * itself keeps nothing between notes. The order matters, since the helpers read fields that step 1
 * fills. Data that cannot make a valid note ends the build with an exception whose message is in
 * Portuguese.
 */
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_builder.h"

#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_cfop_dto.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/product_codes.h"
#include "app/shared/utils/uf.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"

#include <QRandomGenerator>

#include <map>

using namespace tessaly;

namespace {

// Outside production this text replaces the description of the note's first line, and the next one
// the recipient's name.
const QString kHomologacaoItem = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
const QString kHomologacaoDest = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// Drops punctuation so that masked and plain documents compare equal: "12.345-6" gives "123456". A
// missing text gives an empty one, so callers test for emptiness before they treat two results as
// the same document.
QString digitos(const std::optional<QString> &texto) {
    QString r;
    if (!texto) return r;
    for (const QChar ch : *texto)
        if (ch.isDigit()) r += ch;
    return r;
}

bool vazio(const std::optional<QString> &t) { return !t || t->trimmed().isEmpty(); }

// Blank text becomes an unset field, which leaves the optional element out; other text is passed
// on untrimmed.
Texto naoVazio(const std::optional<QString> &t) { return vazio(t) ? Texto{} : Texto(*t); }

// The document model holds amounts as text; an unset or unreadable one counts as 0 in the totals.
double lerValor(const Texto &t) { return t ? t->toDouble() : 0; }

// Takes the first row of the table with this type, so the order of the rows decides if a type
// appears twice.
QString codigoCfop(EnumTipoCfop tipo) {
    for (const auto &c : ConfiguracaoFiscalCfopDto::tabela())
        if (c.tipo == tipo) return QString::number(c.codigo);
    throw AppException(QString::fromUtf8("Nenhuma configuração de CFOP encontrada para o tipo ") +
                       EnumTipoCfopHelper::getDescription(tipo) + QStringLiteral("."));
}

// Searches the table by code instead of type, so the service-fee line fails with a message if the
// table has no 5102 row.
QString codigoCfop5102() {
    for (const auto &c : ConfiguracaoFiscalCfopDto::tabela())
        if (c.codigo == 5102) return QString::number(c.codigo);
    throw AppException(QString::fromUtf8("Nenhuma configuração de CFOP encontrada para o código 5102."));
}

// Used when the sale has no payment lines yet: the form the customer chose for the delivery, or
// cash when any link of that chain is missing.
EnumFormaPagamento formaDoDelivery(const VendaDto &venda) {
    if (!venda.delivery || !venda.delivery->pagamento || !venda.delivery->pagamento->formaPagamentoEntrega)
        return EnumFormaPagamento::dinheiro;
    return toEnumFormaPagamento(*venda.delivery->pagamento->formaPagamentoEntrega);
}

// Complement, CEP and phone are optional here and stay unset when absent. The CEP loses its
// hyphen: "12345-678" becomes "12345678".
EnderInput endereco(const std::optional<EnderecoDto> &e, const std::optional<QString> &fone) {
    // Required parts go in as empty texts when missing, so that the document
    // model names the field instead of writing an address without it.
    EnderInput in;
    in.xLgr = in.nro = in.xBairro = in.cMun = in.xMun = in.UF = QString();
    if (e) {
        in.xLgr = e->logradouro.value_or(QString());
        in.nro = e->numero.value_or(QString());
        in.xCpl = naoVazio(e->complemento);
        in.xBairro = e->bairro.value_or(QString());
        if (e->cidade) {
            if (e->cidade->codigoCidade) in.cMun = QString::number(*e->cidade->codigoCidade);
            in.xMun = e->cidade->descricao.value_or(QString());
            in.UF = e->cidade->siglaEstado.value_or(QString());
        }
        if (e->cep) in.CEP = QString(*e->cep).remove(QLatin1Char('-'));
    }
    in.fone = naoVazio(fone);
    return in;
}

}  // namespace

// What step 1 settles for the rest of the build.
struct VendaNotaFiscalBuilder::Contexto {
    EnumModelo modelo = EnumModelo::NFCe;
    bool offline = false;        // issued now in offline contingency
    bool contingencia = false;   // offline, or the settings' emission type is contingency
    // Tax regime code as text. It comes from the application's settings and stays empty when those
    // are absent; "4" (MEI) relaxes the NCM rule and fixes the CFOP of the NFC-e lines.
    QString crt;
    NfeConfigDto config;
    DadosEmpresaDto empresa;
    QString uf;
    // Shop-wide tax situations, the fallback for products without their own.
    std::optional<ConfiguracaoFiscalDto> padrao;
    std::optional<::NFeWebServiceConfigurationDto> webService;
    // True for a negotiation in RS that also received money on earlier debts. It adds a line for
    // that money, changes the note total and makes payments count in full.
    bool regraRecebimentos = false;
    // Note total; it must be set before the recipient is built, because amounts above 10,000
    // demand a complete customer.
    double vNF = 0;
    // The one CFOP shared by the product and fee lines of an NF-e; NFC-e lines choose theirs one
    // by one.
    QString cfopNfe;
    ::EnumAmbiente ambiente = ::EnumAmbiente::homologacao;
    bool temDestinatario = false;
    QString documentoCliente;  // digits of the recipient customer's document
    // A sale can outlive its product, so a product deleted after the sale must still be found
    // here.
    std::map<QString, ProdutoDto> produtos;  // the sale's products, deleted ones included
    // A miss is stored too, as nullopt, so an NCM without a row is not queried again for the next
    // line.
    std::map<QString, std::optional<NcmConfigDto>> tributos;  // tax-burden rows by NCM and exception
};

// The draw and the XML authorisations are called without a null test later, so they get defaults
// here; tests can inject a fixed draw.
VendaNotaFiscalBuilder::VendaNotaFiscalBuilder(VendaNotaFiscalDependencias d) : d_(std::move(d)) {
    // The bound is exclusive, so the largest draw is 99999998 and eight digits are enough.
    if (!d_.sorteioCnf) d_.sorteioCnf = [] { return static_cast<int>(QRandomGenerator::global()->bounded(99999999)); };
    if (!d_.autorizacoesXml) d_.autorizacoesXml = std::make_shared<AutorizacaoObterXmlServiceVazio>();
}

// Maps the shop's payment form to the tPag code of the NF-e layout. Code 99 needs a description
// beside it, which montarPagamentos adds as xPag.
QString VendaNotaFiscalBuilder::tPagFromFormaPagamento(EnumFormaPagamento forma, bool integrado) {
    switch (forma) {
    case EnumFormaPagamento::dinheiro:
        return QStringLiteral("01");
    case EnumFormaPagamento::cartaoCredito:
        return QStringLiteral("03");
    case EnumFormaPagamento::cartaoDebito:
        return QStringLiteral("04");
    case EnumFormaPagamento::crediario:
        return QStringLiteral("05");
    case EnumFormaPagamento::valeAlimentacao:
        return QStringLiteral("10");
    case EnumFormaPagamento::valeRefeicao:
        return QStringLiteral("11");
    case EnumFormaPagamento::pix:
        // An integrated Pix goes out as dynamic (17), one without an active transaction as static
        // (20).
        return integrado ? QStringLiteral("17") : QStringLiteral("20");
    case EnumFormaPagamento::outros:
        return QStringLiteral("99");
    }
    // Reached by a form with no case above; the switch has no default, so the compiler can warn
    // about a new enum value.
    throw AppException(QString::fromUtf8("Forma de pagamento não permitida na emissão da NFC-e"));
}

// For callers outside a note build: the same calculation, with no cache.
std::optional<double> VendaNotaFiscalBuilder::calcularValorTotaisTributos(const QString &ncm, const QString &excecao,
                                                                          const std::optional<OrigemMercadoriaDto> &origem,
                                                                          double base) const {
    return calcularValorTotaisTributos(ncm, excecao, origem, base, nullptr);
}

// Approximate tax burden of one line. No value is returned when the NCM is blank, the origin is
// unknown, or the repository or table row is missing; the caller decides whether that means an
// unset field or 0.
std::optional<double> VendaNotaFiscalBuilder::calcularValorTotaisTributos(const QString &ncm, const QString &excecao,
                                                                          const std::optional<OrigemMercadoriaDto> &origem, double base,
                                                                          Contexto *c) const {
    if (ncm.trimmed().isEmpty() || !origem || !d_.ncm) return std::nullopt;
    // Lines of one NCM share the table row: read it once per note.
    std::optional<NcmConfigDto> row;
    // The separator keeps pairs apart that would otherwise join into the same text, such as "12"
    // with "3" and "1" with "23".
    const QString chave = ncm + QLatin1Char('|') + excecao;
    if (c && c->tributos.count(chave)) {
        // Presence is tested with count, not by the value, because a cached nullopt is a valid
        // answer.
        row = c->tributos[chave];
    } else {
        row = d_.ncm->getByNcm(ncm, excecao);
        if (c) c->tributos[chave] = row;
    }
    if (!row) return std::nullopt;
    // The origin only changes the federal part. With 13.45 federal, 18 state and 0 municipal the
    // rate is 31.45%, so a base of 20.00 gives 6.29.
    const double federal = origem->isNacional() ? row->valorTributosNacionalFederal : row->valorTributosImportadosFederal;
    const double aliquota = federal + row->valorTributosEstadual + row->valorTributosMunicipal;
    return toRound(aliquota / 100 * base, 2);
}

// Builds a line for money that is not a sale of goods, with fixed tax data in place of a
// product's. Both the financial products and the received-debts line go through here.
Det VendaNotaFiscalBuilder::montarProdutoFinanceiro(int numero, const QString &cProd, const QString &xProd, double qtd,
                                                    double valorUnitario, double valorProduto, const ValoresFinanceiro &v) {
    ProdInput p;
    p.cProd = cProd;
    p.xProd = xProd;
    p.NCM = QStringLiteral("00000000");
    p.CFOP = QStringLiteral("5949");
    p.cBenef = QStringLiteral("RS052999");
    p.uCom = p.uTrib = QStringLiteral("UN");
    p.qCom = p.qTrib = qtd;
    p.vUnCom = p.vUnTrib = valorUnitario;
    p.vProd = valorProduto;
    // Zero amounts are left unset so that the optional elements do not appear in the line.
    if (v.vDesc > 0) p.vDesc = v.vDesc;
    if (v.vFrete > 0) p.vFrete = v.vFrete;
    if (v.vOutros > 0) p.vOutro = v.vOutros;
    Imposto imp;
    // An explicit 0 keeps this line out of the note's tax burden.
    imp.vTotTrib = 0.0;
    imp.ICMS = Icms(std::make_shared<IcmsSn900>(QStringLiteral("0"), QStringLiteral("900")));
    imp.PIS = Pis(std::make_shared<PisOutr>(QStringLiteral("99")));
    imp.COFINS = Cofins(std::make_shared<CofinsOutr>(QStringLiteral("99")));
    return Det(Prod(p), imp, QString::number(numero));
}

// Builds one product line. The description comes from the caller, since only the caller knows
// whether this is the note's first line. Its checks throw, so one bad product stops the whole
// note.
Det VendaNotaFiscalBuilder::montarItemProduto(const VendaItemDto &item, int numero, const QString &xProd, Contexto &c) const {
    const QString idProduto = item.idProduto.value_or(QString());
    const auto achado = c.produtos.find(idProduto);
    // An item without a product id also ends here: carregarProdutos skips it, and the empty id
    // matches nothing.
    if (achado == c.produtos.end())
        throw AppException(QStringLiteral("Nenhum produto encontrado com o id ") + idProduto + QStringLiteral("."));
    const ProdutoDto *produto = &achado->second;

    const double outros = toRound(item.valorTotalComplementos.value_or(0), 2);
    // The item's own discount and its share of the sale's discount are added before rounding:
    // 1.004 and 1.004 give 2.01, whereas rounding each first would give 2.00.
    const double desconto = toRound(item.descontoReais + item.descontoReaisOperacao.value_or(0), 2);
    const double frete = item.taxaEntregaReaisOperacao.value_or(0);

    // Must come before the tax checks below: a financial product needs no NCM, CSOSN or CST of its
    // own. Under CRT 4 it is handled as an ordinary product.
    if (produto->produtoFinanceiro && c.crt != u"4") {
        return montarProdutoFinanceiro(numero, QStringLiteral("CFOP5949_") + QString::number(produto->codigoProduto.value_or(0)),
                                       xProd, item.qtd, item.valorUnitario, item.valorTotalBruto,
                                       {desconto, toRound(frete, 2), outros});
    }

    // The product's own situation wins, then the shop's default. With neither, the code stays
    // empty and is refused further down.
    std::optional<SituacaoTributariaIcmsDto> icms = produto->sitTribIcms;
    if (!icms && c.padrao) icms = c.padrao->sitTribIcms;
    std::optional<SituacaoTributariaPisCofinsDto> pisCofins = produto->sitTribPisCofins;
    if (!pisCofins && c.padrao) pisCofins = c.padrao->sitTribPisCofins;
    const QString csosn = icms ? icms->codigo : QString();
    const QString cst = pisCofins ? pisCofins->codigo : QString();

    // Offline, a missing NCM does not stop the sale: it goes in as an empty text. Under CRT 4 it
    // is replaced by zeros.
    if (vazio(produto->ncm) && !c.offline && c.crt != u"4") throw ProdutoSemNcmException(produto->descricao, idProduto);
    // The CEST is demanded for CSOSN 500 alone, where the tax was already collected by
    // substitution.
    if (vazio(produto->cest) && csosn == u"500" && !c.offline) throw ProdutoSemCestException(produto->descricao, idProduto);

    QString cfop;
    if (c.modelo == EnumModelo::NFe) {
        cfop = c.cfopNfe;
    } else {
        // The first match wins: CRT 4, then own production, then substitution. A product made by
        // the shop that is also under substitution therefore gets the own-production CFOP.
        EnumTipoCfop tipo = EnumTipoCfop::VendaCompraNormal;
        if (c.crt == u"4") tipo = EnumTipoCfop::VendaCompraNormal;
        else if (produto->producaoPropria) tipo = EnumTipoCfop::VendaCompraProducaoPropriaNormal;
        else if (icms && icms->substituicaoTributaria) tipo = EnumTipoCfop::VendaCompraSubstituicao;
        cfop = codigoCfop(tipo);
    }

    // Only the first barcode that passes the GTIN check is sent; internal codes are skipped, and
    // with no valid one the field stays unset.
    Texto gtin;
    for (const auto &cb : produto->codigosBarras)
        if (GTINUtils::isValid(cb.codigoBarra)) {
            gtin = cb.codigoBarra;
            break;
        }

    const std::optional<double> tributos = calcularValorTotaisTributos(
        produto->ncm.value_or(QString()), produto->exTipi.value_or(QString()), produto->origemMercadoria, item.valorTotalOperacao, &c);

    ProdInput p;
    p.cProd = QString::number(produto->codigoProduto.value_or(0));
    p.cEAN = p.cEANTrib = gtin;
    p.xProd = xProd;
    // The burden above was calculated from the product's real NCM, so the zeros put here do not
    // bring one in.
    p.NCM = vazio(produto->ncm) && c.crt == u"4" ? QStringLiteral("00000000") : produto->ncm.value_or(QString());
    p.CEST = naoVazio(produto->cest);
    p.EXTIPI = naoVazio(produto->exTipi);
    p.CFOP = cfop;
    p.uCom = p.uTrib = item.unidade;
    p.qCom = p.qTrib = item.qtd;
    p.vUnCom = p.vUnTrib = item.valorUnitario;
    // The gross value: discount, freight and extras travel in their own fields below, and taking
    // them off here would count them twice.
    p.vProd = item.valorTotalBruto;
    if (frete > 0) p.vFrete = frete;
    if (desconto > 0) p.vDesc = desconto;
    if (outros > 0) p.vOutro = outros;

    // Without a registered origin the line is sent as 0, national goods.
    const QString orig = QString::number(produto->origemMercadoria ? produto->origemMercadoria->codigo : 0);
    Imposto imp;
    imp.vTotTrib = tributos;
    if (csosn == u"102" || csosn == u"103" || csosn == u"300" || csosn == u"400") {
        // These four codes share one ICMS group with no amounts; only the code differs.
        imp.ICMS = Icms(std::make_shared<IcmsSn102>(orig, csosn));
    } else if (csosn == u"500") {
        // The effective base ignores the discount: it is the price the customer would pay before it.
        const double base = item.valorTotalBruto + frete + outros;
        // Example: 100 gross, 10 freight and 5 extras make a base of 115. A 10% reduction leaves
        // 103.50, and at 18% the effective ICMS is 18.63.
        const double pRed = produto->pRedBcEfetIcms;
        const double pAliq = produto->pAliqEfetIcms;
        const double vBc = base - base * pRed / 100;
        imp.ICMS = Icms(std::make_shared<IcmsSn500>(orig, csosn, pRed, vBc, pAliq, vBc * pAliq / 100));
    } else if (csosn == u"900") {
        imp.ICMS = Icms(std::make_shared<IcmsSn900>(orig, csosn));
    } else {
        // Codes without a branch above, such as 101 or 201, stop the note rather than go out in a
        // wrong group.
        throw AppException(QString::fromUtf8("CSOSN inválida: ") + (csosn.isEmpty() ? QString::fromUtf8("não informada") : csosn) +
                           QStringLiteral("."));
    }
    // PIS and COFINS are both driven by the same CST, so each branch must set the two together.
    if (cst == u"01" || cst == u"02") {
        imp.PIS = Pis(std::make_shared<PisAliq>(cst));
        imp.COFINS = Cofins(std::make_shared<CofinsAliq>(cst));
    } else if (cst == u"03") {
        imp.PIS = Pis(std::make_shared<PisQtde>(cst));
        imp.COFINS = Cofins(std::make_shared<CofinsQtde>(cst));
    } else if (cst.size() == 2 && cst >= u"04" && cst <= u"09") {
        // The size test makes the text comparison sound: without it "050" would also fall between
        // "04" and "09".
        imp.PIS = Pis(std::make_shared<PisNt>(cst));
        imp.COFINS = Cofins(std::make_shared<CofinsNt>(cst));
    } else if (cst == u"99") {
        imp.PIS = Pis(std::make_shared<PisOutr>(cst));
        imp.COFINS = Cofins(std::make_shared<CofinsOutr>(cst));
    } else {
        throw AppException(QString::fromUtf8("CST PIS inválido: ") + cst + QStringLiteral("."));
    }

    // Lists the complements under the line. The price is per unit of the item, so 2.50 on a
    // quantity of 3 shows 7.50; a free complement is listed without an amount.
    Texto infAdProd;
    if (!item.vendaItemComplementoItems.empty()) {
        QStringList partes;
        for (const auto &comp : item.vendaItemComplementoItems) {
            QString t = QStringLiteral("+ ") + comp.descricao;
            if (comp.preco > 0) t += QStringLiteral(" (") + money(comp.preco * item.qtd) + QStringLiteral(")");
            partes << t;
        }
        infAdProd = partes.join(QStringLiteral(" | "));
    }
    return Det(Prod(p), imp, QString::number(numero), infAdProd);
}

// Fills the product cache that montarItemProduto reads, so it must run before the first line is
// built.
void VendaNotaFiscalBuilder::carregarProdutos(const std::vector<VendaItemDto> &itens, Contexto &c) const {
    // One read for all the lines: a query per line would cost more than the rest of the note.
    QStringList ids;
    // Repeated products are asked for once, and cancelled lines are ignored, so a product missing
    // from the base cannot block the note through a line that is not on it.
    for (const auto &i : itens)
        if (!i.cancelado && i.idProduto && !ids.contains(*i.idProduto)) ids << *i.idProduto;
    // A sale made up of fees or received debts has no ids, and the IN list would be empty.
    if (ids.isEmpty()) return;
    QueryOptions<ProdutoDto> o;
    o.deleted = true;
    QStringList marcas;
    for (const QString &id : ids) {
        marcas << QStringLiteral("?");
        // One placeholder per id, in the same order as the arguments, so ids never become part of
        // the SQL text.
        o.whereArgs << id;
    }
    o.where = QStringLiteral("produto.id_produto IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    for (ProdutoDto &p : d_.produtos->getFull(o)) {
        // The id is copied out first because the product is moved into the map right after.
        const QString id = p.fields.id.value_or(QString());
        c.produtos.emplace(id, std::move(p));
    }
}

// Builds the lines in a fixed order: products, received debts, then service fees. Each number is
// the count of lines so far plus one.
std::vector<Det> VendaNotaFiscalBuilder::montarItens(const VendaDto &venda, Contexto &c) const {
    std::vector<Det> det;
    const bool homologacao = c.ambiente == ::EnumAmbiente::homologacao;
    // Reads the list through a reference at each call, so the test text lands on whichever line
    // comes first, be it a product, the received debts or a fee. It must be called before that
    // line is added.
    auto descricao = [&](const QString &propria) { return homologacao && det.empty() ? kHomologacaoItem : propria; };

    const std::vector<VendaItemDto> itens = venda.itensAgrupados();
    carregarProdutos(itens, c);
    for (const VendaItemDto &item : itens) {
        // Cancelled lines leave no gap in the numbering: with the second of three cancelled, the
        // others are numbered 1 and 2.
        if (item.cancelado) continue;
        det.push_back(montarItemProduto(item, int(det.size()) + 1, descricao(item.descricao.value_or(QString())), c));
    }
    if (c.regraRecebimentos) {
        // One unit priced at the whole net amount received, so quantity times unit price matches
        // the line's value.
        const double v = venda.valorTotalLiquidoRecebimentos;
        det.push_back(montarProdutoFinanceiro(int(det.size()) + 1, QStringLiteral("CFOP5949"),
                                              descricao(QString::fromUtf8("Pagamento de crediário")), 1, v, v));
    }
    for (const VendaTaxaServicoDto &taxa : venda.taxasServico) {
        // Only fees still selected and not deleted are charged.
        if ((taxa.base && taxa.base->dataHoraDeletado) || !taxa.selecionada) continue;
        const int numero = int(det.size()) + 1;
        ProdInput p;
        // A fee has no product code, so its line number serves as one.
        p.cProd = QString::number(numero);
        p.xProd = descricao(taxa.nome);
        p.NCM = QStringLiteral("00000000");
        p.CFOP = c.modelo == EnumModelo::NFe ? c.cfopNfe : codigoCfop5102();
        p.uCom = p.uTrib = QStringLiteral("UN");
        p.qCom = p.qTrib = 1;
        p.vUnCom = p.vUnTrib = p.vProd = taxa.valorTotal;
        Imposto imp;
        // The burden is on what the customer pays for the fee, not on its setting.
        imp.vTotTrib = calcularValorTotaisTributos(QStringLiteral("00000000"), QString(), OrigemMercadoriaDto::getByCodigo(0),
                                                   taxa.valorTotal, &c)
                           .value_or(0.0);
        imp.ICMS = Icms(std::make_shared<IcmsSn102>(QStringLiteral("0"), QStringLiteral("102")));
        imp.PIS = Pis(std::make_shared<PisOutr>(QStringLiteral("99")));
        imp.COFINS = Cofins(std::make_shared<CofinsOutr>(QStringLiteral("99")));
        det.emplace_back(Prod(p), imp, QString::number(numero));
    }
    return det;
}

// Decides who the note is addressed to. The checks on the customer run first and apply even when
// another document was typed for the note. No usable document gives no recipient, unless the total
// requires one.
std::optional<Dest> VendaNotaFiscalBuilder::montarDestinatario(const VendaDto &venda, const Contexto &c) const {
    const std::optional<VendaClienteDto> &cliente = venda.cliente;
    // The CPF is preferred when the customer has both documents.
    const QString documento = !cliente ? QString() : !vazio(cliente->cpfCliente) ? *cliente->cpfCliente : cliente->cnpjCliente.value_or(QString());

    const bool incompleto = !cliente || documento.trimmed().isEmpty() || !cliente->endereco || cliente->endereco->incompleto();
    // Exactly 10,000.00 still passes; from 10,000.01 on, a document and a complete address are
    // required.
    if (incompleto && c.vNF > 10000)
        throw ClienteIncompletoNotaFiscalAcima10kException(
            venda, QString::fromUtf8("Cliente incompleto para vendas acima de R$ 10.000,00.\nPor favor verifique o nome, CPF/CNPJ "
                                     "e o endereço do cliente selecionado."));
    // Compared by digits, so a difference in mask does not hide that the shop would be selling to
    // itself.
    if (!documento.trimmed().isEmpty() && digitos(documento) == digitos(c.empresa.cpfCnpj))
        throw DestinatarioMesmoDoEmitenteNotaFiscalException(
            venda, QString::fromUtf8("Destinatário da nota fiscal não pode ser o mesmo do emitente.\nPor favor selecione outro cliente"));

    // The document typed for the note takes the customer's place on an NFC-e, and goes alone,
    // without name or address.
    if (c.modelo == EnumModelo::NFCe && !vazio(venda.cpfCnpjNotaFiscal)) {
        const QString d = digitos(venda.cpfCnpjNotaFiscal);
        // Fourteen digits mean a CNPJ; any other length is sent as a CPF.
        const bool cnpj = d.size() == 14;
        return Dest(cnpj ? Texto(d) : Texto{}, cnpj ? Texto{} : Texto(d), QStringLiteral("9"), DestInput{});
    }
    // Past this point the customer exists, because without one the document is empty; the
    // dereferences below depend on it.
    if (documento.trimmed().isEmpty()) return std::nullopt;
    try {
        const bool nfe = c.modelo == EnumModelo::NFe;
        DestInput in;
        in.xNome = c.ambiente == ::EnumAmbiente::producao ? cliente->nomeCliente : kHomologacaoDest;
        if (nfe) in.IE = naoVazio(cliente->inscricaoEstadualCliente);
        in.email = naoVazio(cliente->emailCliente);
        // The address is sent only where it is needed: on an NF-e, for a delivery to an address,
        // or above 10,000.
        if (nfe || venda.isEntregaEndereco() || c.vNF > 10000) in.enderDest = EnderDest(endereco(cliente->endereco, cliente->foneCliente));
        // 1 marks a contributor with a state registration, 9 a non-contributor; an NFC-e uses 9
        // here.
        const QString indIEDest = nfe && !vazio(cliente->inscricaoEstadualCliente) ? QStringLiteral("1") : QStringLiteral("9");
        return Dest(naoVazio(cliente->cnpjCliente), naoVazio(cliente->cpfCliente), indIEDest, in);
    } catch (const CampoObrigatorioException &e) {
        // Rewrapped with the sale attached, so the caller can tell which customer has the missing
        // field.
        throw ClienteCampoObrigatorioNotaFiscalException(venda, e.message());
    }
}

// Builds the payment group. Without payment lines it writes a single one from the delivery's
// chosen form; otherwise one per payment that counts for this note.
Pag VendaNotaFiscalBuilder::montarPagamentos(const VendaDto &venda, const Contexto &c) const {
    std::vector<DetPag> linhas;
    // CE is treated apart in several places below: static Pix, the Pix card group, the terminal id
    // and the receiver's CNPJ.
    const bool ce = c.uf == u"CE";
    const auto &formas = venda.pagamento.formasPagamento;
    if (formas.empty()) {
        const EnumFormaPagamento forma = formaDoDelivery(venda);
        const QString tPag = tPagFromFormaPagamento(forma, false);
        const Texto xPag = tPag == u"99" ? Texto(enumDescricao(forma)) : Texto{};
        const double troco = venda.delivery && venda.delivery->pagamento ? venda.delivery->pagamento->troco : 0;
        // The change-for amount only means something for cash covering the bill; a
        // value typed before a switch to card or Pix is ignored.
        const bool comTroco = forma == EnumFormaPagamento::dinheiro && troco > 0 && toRound(troco, 2) >= toRound(venda.valorTotal, 2);
        std::optional<Card> card;
        if (forma == EnumFormaPagamento::cartaoCredito) card = Card(QStringLiteral("2"));
        // With change, the payment is the amount handed over: a bill of 37.50 with change for 50
        // is written as 50.00 paid and 12.50 of change.
        linhas.emplace_back(tPag, comTroco ? troco : venda.valorTotal, QStringLiteral("0"), xPag, card);
        std::optional<double> vTroco;
        if (comTroco) vTroco = toRound(troco - venda.valorTotal, 2);
        return Pag(std::move(linhas), vTroco);
    }
    for (const VendaFormaPagamentoDto &f : formas) {
        // A removed line never reaches the note, whatever the rule for receivables.
        if (f.deletado()) continue;
        // A payment that covers only earlier debts has no part in the sale and is left out, unless
        // the note itself includes those debts.
        if (!(f.valorVenda > 0 || c.regraRecebimentos)) continue;
        const bool integrado = f.transacaoAtiva();
        QString tPag = tPagFromFormaPagamento(f.formaPagamento, integrado);
        Texto xPag = tPag == u"99" ? Texto(enumDescricao(f.formaPagamento)) : Texto{};
        if (tPag == u"20" && ce) {
            // Only static Pix arrives here, since an integrated one is already 17. It goes out as
            // "others" with a description.
            tPag = QStringLiteral("99");
            xPag = QString::fromUtf8("PIX estático");
        }
        // 1 marks a payment on term, 0 one made at sight.
        const QString indPag = isFlutuante(f.formaPagamento) ? QStringLiteral("1") : QStringLiteral("0");
        // When the note includes received debts the whole payment counts, otherwise only the part
        // that paid for this sale.
        const double vPag = c.regraRecebimentos ? f.valor : f.valorVenda;
        std::optional<Card> card;
        // Cards carry this group whether integrated or not; Pix carries it only when integrated,
        // and not in CE.
        if (isCartao(f.formaPagamento) || (!ce && f.formaPagamento == EnumFormaPagamento::pix && integrado)) {
            CardInput ci;
            if (isCartao(f.formaPagamento) && f.bandeiraCartao)
                ci.tBand = QStringLiteral("%1").arg(enumValor(*f.bandeiraCartao), 2, 10, QLatin1Char('0'));
            if (f.transacao) {
                // The NSU stands in when the transaction has no authorisation code.
                ci.cAut = !vazio(f.transacao->codigoAutorizacao) ? f.transacao->codigoAutorizacao : f.transacao->nsuTransacao;
                if (!ce) ci.idTermPag = naoVazio(f.transacao->serialDispositivo);
            }
            if (!vazio(f.cnpjInstituicaoFinanceira)) ci.CNPJ = digitos(f.cnpjInstituicaoFinanceira);
            // Only sent when the issuer's document is a CNPJ; a CPF has 11 digits and is left out.
            if (digitos(c.empresa.cpfCnpj).size() == 14 && !ce) ci.CNPJReceb = c.empresa.cpfCnpj;
            // 1 means the payment is integrated with the sales system, 2 that it is not.
            card = Card(integrado ? QStringLiteral("1") : QStringLiteral("2"), ci);
        }
        linhas.emplace_back(tPag, vPag, indPag, xPag, card);
    }
    std::optional<double> vTroco;
    if (venda.valorTroco > 0) vTroco = venda.valorTroco;
    return Pag(std::move(linhas), vTroco);
}

// A reused identification keeps the number, series and code of a note already issued. The optional
// customer replaces the sale's for the recipient only. Nothing is sent from here: the result is
// the document ready for its signer.
NFe VendaNotaFiscalBuilder::montarNFe(const VendaDto &venda, EnumModelo modelo, bool emitirNotaOffline,
                                      const std::optional<VendaClienteDto> &cliente, const std::optional<Ide> &ideReutilizado,
                                      const std::optional<NotaFiscalDto> &notaFiscalReferenciada) const {
    Contexto c;
    c.modelo = modelo;
    c.offline = emitirNotaOffline;

    // 1. Settings and preconditions, in order.
    const std::optional<NfeConfigDto> daAplicacao = d_.contexto ? d_.contexto->nfeConfigDto() : std::nullopt;
    // Taken from the application's settings alone; the repository's settings read below do not
    // fill it.
    if (daAplicacao) c.crt = QString::number(enumValor(daAplicacao->codigoRegimeTributario));
    std::optional<NfeConfigDto> config = daAplicacao;
    if (!config && d_.nfeConfig) config = d_.nfeConfig->getFirst();
    if (!config) throw AppException(QString::fromUtf8("As configurações da nota fiscal não foram cadastradas."));
    c.config = *config;
    // With no environment set the note is a test one, so a real note requires an explicit choice.
    c.ambiente = c.config.ambiente.value_or(::EnumAmbiente::homologacao);
    // Wider than the offline flag: settings in contingency also count, but only the offline flag
    // relaxes the product checks.
    c.contingencia = emitirNotaOffline || c.config.tipoEmissaoNfce == EnumTipoEmissaoNfce::contingencia;

    const std::optional<DadosEmpresaDto> empresa = d_.empresa ? d_.empresa->getFirst() : std::nullopt;
    if (!empresa) throw ExcDadosEmpresaInvalido(QString::fromUtf8("Os dados da empresa não foram cadastrados."));
    // An incomplete address must stop here, because the city is dereferenced just below.
    if (empresa->endereco.incompleto())
        throw ExcDadosEmpresaInvalido(QString::fromUtf8("O endereço não foi preenchido nos dados da empresa."));
    c.empresa = *empresa;
    // A reference into the context's own copy, so it stays valid for the whole build.
    const CidadeDto &cidade = *c.empresa.endereco.cidade;
    c.uf = cidade.siglaEstado.value_or(QString()).toUpper();
    // Also stops a rebuild asked for as offline, not just a new note.
    if (c.uf == u"CE" && c.contingencia)
        throw AppException(QString::fromUtf8("Emissão de NFC-e em contingência offline não permitida para a UF do emitente."));

    c.padrao = d_.configuracaoFiscal ? d_.configuracaoFiscal->getFirst() : std::nullopt;
    if (d_.webServices) c.webService = d_.webServices->getWebServiceNFe(c.ambiente, modelo);
    // Padded to the eight digits of the field: a draw of 1234 becomes "00001234".
    const QString cNF = QStringLiteral("%1").arg(d_.sorteioCnf(), 8, 10, QLatin1Char('0'));
    const int serie = (modelo == EnumModelo::NFe ? c.config.serieNfe : c.config.serieNfce).value_or(0);
    // Without the notes repository the settings' last number is used: 41 gives 42, and no number
    // at all gives 1.
    const int numero = d_.notaFiscal
                           ? d_.notaFiscal->proximoNumero(c.config, modelo, serie)
                           : (modelo == EnumModelo::NFe ? c.config.ultimoNumeroNfe : c.config.ultimoNumeroNfce).value_or(0) + 1;
    const QString versao = d_.contexto ? d_.contexto->versaoApp() : QString();
    const std::optional<ostrel::Certificate> certificado = d_.contexto ? d_.contexto->certificadoDigital() : std::nullopt;
    // The signer at the end needs the certificate, so its absence is reported before the document
    // is assembled.
    if (!certificado) throw AppException(QString::fromUtf8("Não foi possível buscar informações do certificado digital."));
    const QDateTime emissao = QDateTime::currentDateTime();
    const std::optional<QString> merchantId = venda.isIFood() && d_.contexto ? d_.contexto->merchantIdIFood() : std::nullopt;
    const bool intermediador = !vazio(merchantId);
    c.regraRecebimentos = c.uf == u"RS" && venda.valorTotalLiquidoRecebimentos > 0 && venda.tipoVenda == EnumTipoVenda::negociacao;
    // A note needs something to list: received debts, an uncancelled item or a fee.
    if (!c.regraRecebimentos && venda.itensNaoCancelados().empty() && venda.taxasServico.empty())
        throw AppException(QStringLiteral("A ") + enumDescricao(EnumTipoVenda::negociacao).toLower() +
                           QString::fromUtf8(" não possui itens vendidos."));
    // The received debts are part of the note under the RS rule, so the full total is used instead
    // of the net one.
    c.vNF = c.regraRecebimentos ? venda.valorTotal : venda.valorTotalLiquido;
    static const QStringList ufs5949 = {QStringLiteral("AP"), QStringLiteral("DF"), QStringLiteral("MG"), QStringLiteral("MT")};
    // CFOP of an NF-e that records a sale already covered by an NFC-e; the listed states take the
    // generic 5949.
    c.cfopNfe = ufs5949.contains(c.uf) ? QStringLiteral("5949") : QStringLiteral("5929");

    // 2. Identification.
    std::optional<Ide> ide = ideReutilizado;
    // A given identification is used untouched; the number and code obtained above then go unused.
    if (!ide) {
        const auto uf = UF::getBySigla(c.uf);
        IdeInput in;
        in.cUF = uf ? QString::number(uf->codigo()) : QString();
        in.cNF = cNF;
        in.natOp = modelo == EnumModelo::NFCe ? QStringLiteral("Venda")
                                              : QString::fromUtf8("Lançamento efetuado em decorrência de emissão de NFC-e");
        in.mod = modeloTexto(modelo);
        in.serie = QString::number(serie);
        in.nNF = QString::number(numero);
        in.dhEmi = emissao;
        in.cMunFG = cidade.codigoCidade ? QString::number(*cidade.codigoCidade) : QString();
        // Print layout: 1 is the portrait DANFE, 4 the NFC-e receipt.
        in.tpImp = modelo == EnumModelo::NFe ? QStringLiteral("1") : QStringLiteral("4");
        // 9 is offline contingency of the NFC-e; otherwise the settings decide, and an empty
        // setting means normal.
        in.tpEmis = emitirNotaOffline ? QStringLiteral("9")
                                      : QString::number(enumValor(c.config.tipoEmissaoNfce.value_or(EnumTipoEmissaoNfce::normal)));
        in.tpAmb = QString::number(enumValor(c.ambiente));
        // Delivery to an address is 4 on an NFC-e but 9 on an NF-e, since 4 belongs to the NFC-e
        // alone; anything else counts as a sale in person.
        in.indPres = venda.isEntregaEndereco() ? (modelo == EnumModelo::NFCe ? QStringLiteral("4") : QStringLiteral("9"))
                                               : QStringLiteral("1");
        in.indIntermed = intermediador ? QStringLiteral("1") : QStringLiteral("0");
        in.verProc = versao;
        if (notaFiscalReferenciada)
            in.nfRef = std::vector<NFref>{NFref(std::make_shared<RefNfe>(notaFiscalReferenciada->chaveAcesso))};
        // Offline the contingency starts now; when it was set in the settings, the moment recorded
        // there is used.
        if (emitirNotaOffline) in.dhCont = QDateTime::currentDateTime();
        else if (c.config.tipoEmissaoNfce == EnumTipoEmissaoNfce::contingencia) in.dhCont = c.config.dataHoraEntradaEmContingencia;
        if (c.contingencia) in.xJust = c.config.justificativaContingenciaNfce;
        ide = Ide(in);
    }

    // 3. Issuer.
    std::optional<Emit> emitente;
    // Any field the document model refuses here belongs to the company's registration, so it is
    // reported as invalid company data.
    try {
        EmitInput in;
        in.CNPJ = c.empresa.cpfCnpj;
        in.CRT = c.crt.isEmpty() ? Texto{} : Texto(c.crt);
        in.IE = c.empresa.inscricaoEstadual;
        in.xFant = c.empresa.nome;
        in.xNome = c.empresa.razaoSocial;
        in.enderEmit = EnderEmit(endereco(c.empresa.endereco, c.empresa.fone));
        emitente = Emit(in);
    } catch (const std::exception &e) {
        throw ExcDadosEmpresaInvalido(exceptionText(e));
    }

    // 4. Recipient.
    VendaDto comCliente = venda;
    // Works on a copy: items, payments and delivery data keep coming from the sale as it was
    // given.
    if (cliente) comCliente.cliente = cliente;
    const std::optional<Dest> dest = montarDestinatario(comCliente, c);
    // Same preference as in the recipient, CPF first; kept for the XML authorisations below.
    if (comCliente.cliente)
        c.documentoCliente = digitos(!vazio(comCliente.cliente->cpfCliente) ? comCliente.cliente->cpfCliente : comCliente.cliente->cnpjCliente);

    // 5. Items, payments, totals and the rest.
    std::vector<Det> det = montarItens(venda, c);
    Pag pag = montarPagamentos(venda, c);

    // Summed from the finished lines rather than from the sale, so that the totals match what the
    // lines say.
    double vProd = 0, vFrete = 0, vDesc = 0, vOutro = 0, vTotTrib = 0;
    for (const Det &linha : det) {
        vProd += lerValor(linha.prod->vProd);
        vFrete += lerValor(linha.prod->vFrete);
        vDesc += lerValor(linha.prod->vDesc);
        vOutro += lerValor(linha.prod->vOutro);
        // Each line's burden enters already in cents, the precision it is shown with.
        if (linha.imposto && linha.imposto->vTotTrib) vTotTrib += toRound(*linha.imposto->vTotTrib, 2);
    }

    std::optional<Transp> transp;
    if (venda.isEntregaEndereco()) {
        const EnderecoDto &e = c.empresa.endereco;
        TransportaInput t;
        t.CNPJ = c.empresa.cpfCnpj;
        t.xNome = c.empresa.razaoSocial;
        t.IE = c.empresa.inscricaoEstadual;
        t.xEnder = e.logradouro.value_or(QString()) + QStringLiteral(", ") + e.numero.value_or(QString()) + QStringLiteral(", ") +
                   e.complemento.value_or(QString());
        t.xMun = cidade.descricao;
        t.UF = cidade.siglaEstado;
        // 3 means the issuer carries the goods itself, hence its own data as carrier; 9 below
        // means no transport.
        transp = Transp(QStringLiteral("3"), Transporta(t));
    } else {
        transp = Transp(QStringLiteral("9"));
    }

    QStringList infCpl;
    if (modelo == EnumModelo::NFCe) {
        infCpl << QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL.")
               << QString::fromUtf8("NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI.");
        // Without a recipient the delivery address would not appear anywhere on the note, so it is
        // written here.
        if (!dest && venda.isDelivery() && venda.delivery && venda.delivery->tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco &&
            venda.cliente && venda.cliente->endereco)
            infCpl << QStringLiteral("# ") + venda.cliente->endereco->enderecoCompleto().toUpper() + QStringLiteral(".");
    } else {
        if (notaFiscalReferenciada)
            infCpl << QString::fromUtf8("Nota fiscal ref. N° ") + QString::number(notaFiscalReferenciada->numero) +
                          QString::fromUtf8(" série ") + QString::number(notaFiscalReferenciada->serie) + QStringLiteral(" emitida em ") +
                          notaFiscalReferenciada->dataHoraEmissao.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(".");
        // The second test also keeps the division below from having a zero divisor.
        if (vTotTrib > 0 && venda.valorTotalLiquido > 0) {
            // A burden of 12 on a net total of 48 gives 25, and the next line turns a whole number
            // into "25.0".
            QString pct = QString::number(ext::evenRound(vTotTrib * 100 / venda.valorTotalLiquido), 'g', 15);
            if (!pct.contains(QLatin1Char('.'))) pct += QStringLiteral(".0");
            infCpl << QStringLiteral("Valor Aproximado dos Tributos ") + money(vTotTrib) + QStringLiteral(" (") + pct + QStringLiteral("%).");
        }
    }
    if (!vazio(c.config.informacoesAdicionais)) infCpl << *c.config.informacoesAdicionais;

    std::vector<ObsCont> obs;
    // RS notes describe each Pix payment: 0 followed by its transaction id when integrated, 1 when
    // not.
    if (c.uf == u"RS" && !venda.pagamento.formasPagamento.empty()) {
        for (const auto &f : venda.pagamento.formasPagamento) {
            if (f.deletado() || f.formaPagamento != EnumFormaPagamento::pix) continue;
            if (f.transacaoAtiva() && !vazio(f.transacao->nsuTransacao)) {
                obs.emplace_back(QStringLiteral("tPix"), QStringLiteral("0"));
                obs.emplace_back(QStringLiteral("idPix"), *f.transacao->nsuTransacao);
            } else {
                obs.emplace_back(QStringLiteral("tPix"), QStringLiteral("1"));
            }
        }
        // The layout accepts at most ten of these entries. Six integrated payments would make
        // twelve, and the last pair is dropped.
        if (obs.size() > 10) obs.erase(obs.begin() + 10, obs.end());
    }

    std::vector<AutXML> autXML;
    const QString docNota = digitos(venda.cpfCnpjNotaFiscal);
    for (const AutorizacaoObterXmlDto &a : d_.autorizacoesXml->getAll()) {
        const QString d = digitos(a.cpfCnpj.value_or(QString()));
        // Blank entries are skipped, and so is whoever the note is already addressed to, by typed
        // document or as customer.
        if (d.isEmpty() || (!docNota.isEmpty() && d == docNota) || (!c.documentoCliente.isEmpty() && d == c.documentoCliente)) continue;
        // Eleven digits go in as a CPF, any other length as a CNPJ.
        if (d.size() == 11) autXML.emplace_back(Texto{}, d);
        else autXML.emplace_back(d, Texto{});
    }

    InfNFeInput in;
    in.ide = std::move(ide);
    in.emit_ = std::move(emitente);
    in.dest = dest;
    in.autXML = std::move(autXML);
    in.det = std::move(det);
    // The sums are rounded again because adding doubles can leave tiny residues.
    in.total = Total(ICMSTot(toRound(vDesc, 2), toRound(vFrete, 2), c.vNF, toRound(vOutro, 2), toRound(vProd, 2), toRound(vTotTrib, 2)));
    in.transp = std::move(transp);
    in.pag = std::move(pag);
    if (intermediador) in.infIntermed = InfIntermed(*merchantId);
    in.infAdic = InfAdic(infCpl.join(QStringLiteral(" ")), std::move(obs));
    InfNFe inf(std::move(in));
    // Two enums share this name, the application's and the library's; the global one is converted
    // by hand, and the qualifiers keep them apart.
    const tessaly::EnumAmbiente ambiente =
        c.ambiente == ::EnumAmbiente::producao ? tessaly::EnumAmbiente::producao : tessaly::EnumAmbiente::homologacao;
    // Needs the access key, so it can only be filled after the note's body is built.
    inf.infRespTec = infRespTecPara(c.uf, ambiente, inf.chaveAcesso());

    std::optional<InfNFeSupl> supl;
    // The QR code block exists on the NFC-e alone. Missing addresses or CSC go in as empty texts.
    if (modelo == EnumModelo::NFCe)
        supl = InfNFeSupl(c.webService ? c.webService->enderecoQrcode.value_or(QString()) : QString(),
                          c.webService ? c.webService->enderecoDanfe.value_or(QString()) : QString(),
                          QString::number(c.config.idCsc.value_or(0)), c.config.csc.value_or(QString()));
    // Without an environment the note is returned with a null signer.
    std::shared_ptr<const NFeSigner> signer = d_.ambiente ? d_.ambiente->assinador(*certificado, QStringLiteral("infNFe")) : nullptr;
    // The body is moved away here, so nothing may read it after this line.
    return NFe(std::move(inf), std::move(supl), std::move(signer));
}
