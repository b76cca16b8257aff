// Sales of every kind turned into signed NFC-e and NF-e documents.
#include "tests/pdv_nota_fiscal/venda_nota_fiscal_fixture.h"

namespace {

// Builds sales by hand, has the inherited lote() turn each one into a signed document, and reads
// the XML back through tag() and tags(), or compares the error when the build is refused. Company,
// configuration and products are fixture state, so a test may change them between two calls and
// build the same sale again with another outcome. An empty string from conferir() is the overall
// check of a document, and the expectations after it pin single fields. Amounts are compared as
// text, with two decimals.
class Montagem : public VendaNotaFiscalFixture {
public:
    void SetUp() override {
        VendaNotaFiscalFixture::SetUp();
        // Only this product gets a barcode, so its line shows a real cEAN while the one for lanche
        // shows SEM GTIN.
        produto({.id = QStringLiteral("refri"), .codigoBarras = QStringLiteral("7891000100103")});
        produto({.id = QStringLiteral("lanche"), .csosn = QStringLiteral("900"), .cst = QStringLiteral("99")});
    }
    // Hands back the error text of a build and drops the XML. A test that also needs the
    // exception's type or its flags calls lote() in a try block of its own.
    QString erro(const VendaDto &v, EnumModelo m = EnumModelo::NFCe, bool offline = false) {
        return errorOf([&] { lote(v, m, offline); });
    }
};

TEST_F(Montagem, TwoFormsWithChange) {
    // 2 x 4.50 + 21.00 = 30.00, the vNF below. The cash form holds 25 and 20, and the note carries
    // the 20, which covers the total together with the 10 on debit.
    VendaDto v = venda({item(QStringLiteral("refri"), 2, 4.5), item(QStringLiteral("lanche"), 1, 21)},
                       {forma(EnumFormaPagamento::dinheiro, 25, 20), forma(EnumFormaPagamento::cartaoDebito, 10, 10)});
    v.valorTroco = 5;
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tags(x, QStringLiteral("tPag")), QStringList({"01", "04"}));
    EXPECT_EQ(tags(x, QStringLiteral("vPag")), QStringList({"20.00", "10.00"}));
    EXPECT_EQ(tag(x, QStringLiteral("vTroco")), QStringLiteral("5.00"));
    // tpIntegra sits in the card group of the layout, so this value belongs to the debit payment
    // and not to the cash.
    EXPECT_EQ(tag(x, QStringLiteral("tpIntegra")), QStringLiteral("2"));
    EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("30.00"));
    EXPECT_EQ(tags(x, QStringLiteral("cEAN")), QStringList({"SEM GTIN", "7891000100103"}));  // sorted by description
    EXPECT_EQ(tags(x, QStringLiteral("CFOP")), QStringList({"5102", "5102"}));
    EXPECT_EQ(tag(x, QStringLiteral("tpEmis")), QStringLiteral("1"));
    // cNF is a field of fixed width, hence the zeros in front of 4321, while nNF goes out without
    // padding.
    EXPECT_EQ(tag(x, QStringLiteral("cNF")), QStringLiteral("00004321"));
    EXPECT_EQ(tag(x, QStringLiteral("nNF")), QStringLiteral("101"));
    EXPECT_TRUE(x.contains("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL."));
    EXPECT_TRUE(x.contains("<idCSRT>01</idCSRT>")) << "PR homologation";
}

TEST_F(Montagem, RemovedFormsNeverReachTheNote) {
    VendaDto v = venda({item(QStringLiteral("refri"), 2, 5)}, {forma(EnumFormaPagamento::pix, 10, 10)});
    VendaFormaPagamentoDto removida = forma(EnumFormaPagamento::cartaoCredito, 10, 10);
    // The deletion time alone marks the form as removed; it stays in the list with its amounts.
    removida.base.dataHoraDeletado = QDateTime::currentDateTime();
    // Placed in front so that a build taking simply the first form would pick the deleted one.
    // This moves pix to index 1, which the change to valor further down relies on.
    v.pagamento.formasPagamento.insert(v.pagamento.formasPagamento.begin(), removida);
    EXPECT_EQ(tags(lote(v), QStringLiteral("tPag")), QStringList({"20"}));
    // Also where the receivables rule takes every line.
    empresaCompleta(QStringLiteral("RS"), 4314902);
    // Goods of 10 plus receivables of 5 give 15. Only valor of the pix form is raised and its
    // other amount stays at 10, so the 15.00 in vPag shows that valor is what gets written here.
    v.valorTotalLiquidoRecebimentos = 5;
    v.valorTotal = 15;
    v.pagamento.formasPagamento[1].valor = 15;
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tags(x, QStringLiteral("tPag")), QStringList({"20"}));
    EXPECT_EQ(tags(x, QStringLiteral("vPag")), QStringList({"15.00"}));
}

TEST_F(Montagem, DeliveryWithoutFormsTakesTheChangeForOnlyForCashCoveringTheBill) {
    struct Caso {
        EnumDeliveryFormaPagamentoEntrega forma;
        double troco;
        const char *tPag;
        const char *vPag;
        const char *vTroco;  // empty: absent
    } casos[] = {
        {EnumDeliveryFormaPagamentoEntrega::dinheiro, 50, "01", "50.00", "7.70"},
        {EnumDeliveryFormaPagamentoEntrega::dinheiro, 0, "01", "42.30", ""},
        {EnumDeliveryFormaPagamentoEntrega::dinheiro, 40, "01", "42.30", ""},
        {EnumDeliveryFormaPagamentoEntrega::cartao, 50, "03", "42.30", ""},
        {EnumDeliveryFormaPagamentoEntrega::pix, 50, "20", "42.30", ""},
    };
    for (const Caso &c : casos) {
        VendaDto v = venda({item(QStringLiteral("lanche"), 1, 42.30)});
        v.tipoVenda = EnumTipoVenda::delivery;
        VendaDelivery d;
        // Pickup lets these sales go without a customer or an address.
        d.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
        VendaDeliveryPagamento p;
        p.formaPagamentoEntrega = c.forma;
        p.troco = c.troco;
        d.pagamento = p;
        v.delivery = d;
        const QByteArray x = lote(v);
        SCOPED_TRACE(c.vPag);
        EXPECT_EQ(conferir(x), QString());
        EXPECT_EQ(tag(x, QStringLiteral("tPag")), QString::fromLatin1(c.tPag));
        EXPECT_EQ(tag(x, QStringLiteral("vPag")), QString::fromLatin1(c.vPag));
        EXPECT_EQ(tag(x, QStringLiteral("vTroco")), QString::fromLatin1(c.vTroco));
    }
}

TEST_F(Montagem, DeliveryToTheCustomersAddress) {
    VendaDto v = venda({item(QStringLiteral("lanche"), 1, 30)});
    v.tipoVenda = EnumTipoVenda::delivery;
    VendaDelivery d;
    d.tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
    v.delivery = d;
    VendaClienteDto c;
    c.nomeCliente = QStringLiteral("Maria");
    c.cpfCliente = QStringLiteral("123.456.789-09");
    // Copied from the issuer for its remaining fields and then given another street, so finding
    // that street under enderDest proves that the customer's address was used.
    EnderecoDto e = empresa->empresa->endereco;
    e.logradouro = QStringLiteral("Rua das Flores");
    c.endereco = e;
    v.cliente = c;
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    // In the layout, 4 stands for an NFC-e with home delivery, and a modFrete of 3 for transport
    // by the sender's own means. That is why the carrier checked below bears the issuer's CNPJ.
    EXPECT_EQ(tag(x, QStringLiteral("indPres")), QStringLiteral("4"));
    EXPECT_EQ(tag(x, QStringLiteral("modFrete")), QStringLiteral("3"));
    EXPECT_TRUE(x.contains("<enderDest><xLgr>Rua das Flores</xLgr>"));
    EXPECT_TRUE(x.contains("<transporta><CNPJ>12345678000195</CNPJ>"));
}

TEST_F(Montagem, ServiceFeeLinesCarryTheBurdenOfWhatWasCharged) {
    // This rate reaches the fee's line but not the dish, which has another NCM with no burden
    // registered here and writes no vTotTrib. The first vTotTrib found is therefore the fee's.
    ncm(QStringLiteral("00000000"), 10, 0, 0);
    VendaDto v = venda({item(QStringLiteral("lanche"), 1, 35)}, {forma(EnumFormaPagamento::dinheiro, 38.5, 38.5)});
    VendaTaxaServicoDto taxa;
    taxa.nome = QString::fromUtf8("Taxa de serviço");
    taxa.tipo = EnumTipoTaxaServico::percentual;
    taxa.valor = 10;  // the setting: 10 %
    taxa.valorTotal = 3.5;
    taxa.selecionada = true;
    // The same fee left unselected. If it were counted, vProd would show a second 3.50 and a total
    // of 42.00.
    VendaTaxaServicoDto naoSelecionada = taxa;
    naoSelecionada.selecionada = false;
    v.taxasServico = {taxa, naoSelecionada};
    v.valorTotalLiquido = v.valorTotal = 38.5;
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    // nItem is an attribute of det, and tags() looks for elements, so nothing is found.
    EXPECT_EQ(tags(x, QStringLiteral("nItem")).size(), 0);
    EXPECT_EQ(tags(x, QStringLiteral("xProd")).last(), QString::fromUtf8("Taxa de servico"));
    // The last value is the vProd of the totals group: the fee counts as goods there, 35.00 + 3.50
    // = 38.50.
    EXPECT_EQ(tags(x, QStringLiteral("vProd")), QStringList({"35.00", "3.50", "38.50"}));
    EXPECT_EQ(tags(x, QStringLiteral("vTotTrib")).first(), QStringLiteral("0.35")) << "10 % of 3.50, not of the setting 10";
    EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("38.50"));
}

TEST_F(Montagem, ReceivablesInRioGrandeDoSul) {
    empresaCompleta(QStringLiteral("RS"), 4314902);
    // Goods of 10 plus receivables of 20 give 30. The form holds 30 and 10, and here vPag takes
    // the first amount, unlike TwoFormsWithChange, where the second is written. The receivables
    // become a line of their own after the goods.
    VendaDto v = venda({item(QStringLiteral("refri"), 1, 10)}, {forma(EnumFormaPagamento::pix, 30, 10)});
    v.valorTotalLiquidoRecebimentos = 20;
    v.valorTotal = 30;
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tags(x, QStringLiteral("cProd")).last(), QStringLiteral("CFOP5949"));
    EXPECT_EQ(tags(x, QStringLiteral("xProd")).last(), QStringLiteral("Pagamento de crediario"));
    EXPECT_EQ(tags(x, QStringLiteral("CFOP")).last(), QStringLiteral("5949"));
    EXPECT_EQ(tag(x, QStringLiteral("cBenef")), QStringLiteral("RS052999"));
    EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("30.00"));
    EXPECT_EQ(tag(x, QStringLiteral("vPag")), QStringLiteral("30.00"));
    EXPECT_TRUE(x.contains("<obsCont xCampo=\"tPix\"><xTexto>1</xTexto></obsCont>"));
    EXPECT_FALSE(x.contains("<idCSRT>")) << "only PR asks for a CSRT";
}

TEST_F(Montagem, FinancialProductLine) {
    // A financial product passes without an NCM because its line gets 00000000. For an ordinary
    // product under the same regime a missing NCM stops the build, as the end of MeiIssuer shows.
    produto({.id = QStringLiteral("recarga"), .ncm = std::nullopt, .financeiro = true});
    VendaDto v = venda({item(QStringLiteral("recarga"), 1, 20), item(QStringLiteral("refri"), 1, 5)},
                       {forma(EnumFormaPagamento::dinheiro, 25, 25)});
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    // The document model writes the underscore as "-", as it does with every character the authority refuses.
    EXPECT_EQ(tags(x, QStringLiteral("cProd")).first(), QStringLiteral("CFOP5949-3"));
    // "Produto recarga" sorts before "Produto refri", so the financial line leads each of these
    // lists.
    EXPECT_EQ(tags(x, QStringLiteral("CFOP")), QStringList({"5949", "5102"}));
    EXPECT_EQ(tags(x, QStringLiteral("NCM")).first(), QStringLiteral("00000000"));
    // Homologation: the first line of the note, a financial one here, takes the fixed text.
    EXPECT_EQ(tags(x, QStringLiteral("xProd")),
              QStringList({"NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "Produto refri"}));
}

TEST_F(Montagem, Csosn500EffectiveValuesAndTheCestCheck) {
    produto({.id = QStringLiteral("cerveja"), .cest = QStringLiteral("0300700"), .csosn = QStringLiteral("500"), .pRedBcEfet = 20,
             .pAliqEfet = 18});
    produto({.id = QStringLiteral("semcest"), .csosn = QStringLiteral("500")});
    VendaDto v = venda({item(QStringLiteral("cerveja"), 1, 100)}, {forma(EnumFormaPagamento::dinheiro, 100, 100)});
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    // The base of 100.00 is cut by pRedBcEfet, 20 %, to 80.00, and pAliqEfet, 18 % of that, gives
    // 14.40.
    EXPECT_EQ(tag(x, QStringLiteral("vBCEfet")), QStringLiteral("80.00"));
    EXPECT_EQ(tag(x, QStringLiteral("vICMSEfet")), QStringLiteral("14.40"));
    EXPECT_EQ(tag(x, QStringLiteral("CFOP")), QStringLiteral("5405"));

    const VendaDto semCest = venda({item(QStringLiteral("semcest"), 1, 10)}, {forma(EnumFormaPagamento::dinheiro, 10, 10)});
    EXPECT_EQ(erro(semCest), QString::fromUtf8("CEST não informado para o produto \"Produto semcest\""));
    // A contingency note has to state its reason in the XML, so the configuration gets one before
    // the offline build.
    mudarConfig([](NfeConfigDto &cfg) { cfg.justificativaContingenciaNfce = QString::fromUtf8("Sem comunicação com a SEFAZ"); });
    EXPECT_EQ(conferir(lote(semCest, EnumModelo::NFCe, true)), QString()) << "offline skips the check";
}

TEST_F(Montagem, HomologationAndProductionTexts) {
    VendaDto v = venda({item(QStringLiteral("refri"), 1, 5), item(QStringLiteral("lanche"), 1, 5)},
                       {forma(EnumFormaPagamento::dinheiro, 10, 10)});
    VendaClienteDto c;
    c.nomeCliente = QStringLiteral("Maria");
    c.cpfCliente = QStringLiteral("123.456.789-09");
    v.cliente = c;
    QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tag(x, QStringLiteral("tpAmb")), QStringLiteral("2"));
    // The issuer's xNome comes earlier in the document, so the last one is the recipient's.
    EXPECT_EQ(tags(x, QStringLiteral("xNome")).last(), QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(tags(x, QStringLiteral("xProd")),
              QStringList({"NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "Produto refri"}));
    // The same sale is built again with only the environment changed: the fixed texts give way to
    // the real names, and the CSRT id changes from 01 to 02.
    mudarConfig([](NfeConfigDto &cfg) { cfg.ambiente = EnumAmbiente::producao; });
    x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tag(x, QStringLiteral("tpAmb")), QStringLiteral("1"));
    EXPECT_EQ(tags(x, QStringLiteral("xNome")).last(), QStringLiteral("Maria"));
    EXPECT_EQ(tags(x, QStringLiteral("xProd")), QStringList({"Produto lanche", "Produto refri"}));
    EXPECT_TRUE(x.contains("<idCSRT>02</idCSRT>"));
}

TEST_F(Montagem, MeiIssuer) {
    produto({.id = QStringLiteral("semncm"), .ncm = std::nullopt, .producaoPropria = true});
    produto({.id = QStringLiteral("financeiro"), .financeiro = true});
    mudarConfig([](NfeConfigDto &cfg) { cfg.codigoRegimeTributario = EnumTipoCrtNotaFiscal::MEI; });
    VendaDto v = venda({item(QStringLiteral("semncm"), 1, 5), item(QStringLiteral("financeiro"), 1, 5)},
                       {forma(EnumFormaPagamento::dinheiro, 10, 10)});
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tag(x, QStringLiteral("CRT")), QStringLiteral("4"));
    // Lines are sorted by description, so financeiro comes first with an ordinary NCM. The
    // 00000000 belongs to semncm: with a MEI issuer a missing NCM is filled in and not refused.
    EXPECT_EQ(tags(x, QStringLiteral("NCM")), QStringList({"22021000", "00000000"}));
    EXPECT_EQ(tags(x, QStringLiteral("CFOP")), QStringList({"5102", "5102"})) << "no financial line, no own-production CFOP";
    // Only the regime changes, and the sale that was just accepted now fails on its missing NCM.
    mudarConfig([](NfeConfigDto &cfg) { cfg.codigoRegimeTributario = EnumTipoCrtNotaFiscal::simplesNacional; });
    EXPECT_EQ(erro(v), QString::fromUtf8("NCM não informado para o produto \"Produto semncm\""));
}

TEST_F(Montagem, ItemValuesTaxesAndAddOns) {
    // The two rates add up to 22.2 %, and 22.2 % of 2 x 25.00 is 11.10. The discount is not taken
    // off first: on 49.01 the result would be 10.88.
    ncm(QStringLiteral("22021000"), 4.2, 18, 0);
    VendaItemDto i = item(QStringLiteral("refri"), 2, 25);
    // Both amounts fall between cents: 0.006 rounds up to 0.01 and 1.004 down to 1.00. The total
    // is then 50.00 + 0.01 - 1.00 = 49.01.
    i.valorTotalComplementos = 0.006;
    i.descontoReais = 1.004;
    VendaItemComplementoItemDto bacon;
    bacon.descricao = QStringLiteral("Bacon");
    // This is the price for one unit, so two units sold make the 6,00 of the text. It does not
    // feed vOutro, which comes from valorTotalComplementos.
    bacon.preco = 3;
    i.vendaItemComplementoItems = {bacon};
    VendaDto v = venda({i}, {forma(EnumFormaPagamento::dinheiro, 49, 49)});
    v.valorTotalLiquido = v.valorTotal = 49.01;
    const QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tag(x, QStringLiteral("vOutro")), QStringLiteral("0.01"));
    EXPECT_EQ(tag(x, QStringLiteral("vDesc")), QStringLiteral("1.00"));
    EXPECT_EQ(tag(x, QStringLiteral("vTotTrib")), QStringLiteral("11.10"));
    // "+ Bacon (R$ 6,00)" as the document model normalises it.
    EXPECT_EQ(tag(x, QStringLiteral("infAdProd")), QString::fromUtf8("+ Bacon -R--6-00-"));
}

TEST_F(Montagem, BuildingErrorsReachTheCallerAsTheyAre) {
    produto({.id = QStringLiteral("sn101"), .csosn = QStringLiteral("101")});
    produto({.id = QStringLiteral("cst50"), .cst = QStringLiteral("50")});
    // One line of 5 paid in cash, so that between these sales nothing but the product id differs
    // and each error can be traced to the product.
    const auto com = [&](const QString &id) { return venda({item(id, 1, 5)}, {forma(EnumFormaPagamento::dinheiro, 5, 5)}); };
    EXPECT_EQ(erro(com(QStringLiteral("sn101"))), QString::fromUtf8("CSOSN inválida: 101."));
    EXPECT_EQ(erro(com(QStringLiteral("cst50"))), QString::fromUtf8("CST PIS inválido: 50."));
    EXPECT_EQ(erro(com(QStringLiteral("nenhum"))), QStringLiteral("Nenhum produto encontrado com o id nenhum."));
    VendaDto vazia = venda({});
    EXPECT_EQ(erro(vazia), QString::fromUtf8("A negociação não possui itens vendidos."));

    contexto->comCertificado = false;
    EXPECT_EQ(erro(com(QStringLiteral("refri"))), QString::fromUtf8("Não foi possível buscar informações do certificado digital."));
    // Restored so that the cases below fail for their own reason and not for the certificate.
    contexto->comCertificado = true;
    empresaCompleta(QStringLiteral("CE"), 2304400);
    EXPECT_EQ(erro(com(QStringLiteral("refri")), EnumModelo::NFCe, true),
              QString::fromUtf8("Emissão de NFC-e em contingência offline não permitida para a UF do emitente."));
    // The next build is an online one, so the ban on offline issue in CE does not apply and the
    // missing street is what stops it.
    empresa->empresa->endereco.logradouro.reset();
    // Caught by type because erro() would give the text alone. ADD_FAILURE makes the test fail if
    // nothing is thrown.
    try {
        lote(com(QStringLiteral("refri")));
        ADD_FAILURE();
    } catch (const ExcDadosEmpresaInvalido &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("O endereço não foi preenchido nos dados da empresa."));
    }
}

TEST_F(Montagem, Recipient) {
    VendaDto v = venda({item(QStringLiteral("refri"), 1, 10)}, {forma(EnumFormaPagamento::dinheiro, 10, 10)});
    // The document typed at the counter: 14 digits are a CNPJ, else a CPF.
    v.cpfCnpjNotaFiscal = QStringLiteral("11.222.333/0001-81");
    QByteArray x = lote(v);
    EXPECT_EQ(conferir(x), QString());
    EXPECT_EQ(tag(x, QStringLiteral("CNPJ")).size(), 14);
    EXPECT_TRUE(x.contains("<dest><CNPJ>11222333000181</CNPJ><indIEDest>9</indIEDest></dest>"));
    v.cpfCnpjNotaFiscal = QStringLiteral("123.456.789-09");
    EXPECT_TRUE(lote(v).contains("<dest><CPF>12345678909</CPF><indIEDest>9</indIEDest></dest>"));

    // Cleared so that the recipient has to come from the customer record.
    v.cpfCnpjNotaFiscal.reset();
    VendaClienteDto c;
    c.nomeCliente = QStringLiteral("Mercado Teste");
    c.cnpjCliente = QStringLiteral("12.345.678/0001-95");  // the issuer's own
    v.cliente = c;
    try {
        lote(v);
        ADD_FAILURE();
    } catch (const DestinatarioMesmoDoEmitenteNotaFiscalException &e) {
        // The flags tell the caller what to offer next: editing this customer is ruled out, while
        // searching for another one is allowed.
        EXPECT_FALSE(e.permiteEditarCliente);
        EXPECT_TRUE(e.permiteBuscarCliente);
    }
    v.cliente->cnpjCliente = QStringLiteral("98.765.432/0001-98");
    // The item still costs 10 and only the totals are raised, so the limit goes by the totals of
    // the sale. One cent above 10000.00, a customer with just a name and a CNPJ is no longer
    // enough.
    v.valorTotalLiquido = v.valorTotal = 10000;
    EXPECT_NO_THROW(lote(v)) << "exactly 10000.00 passes";
    v.valorTotalLiquido = v.valorTotal = 10000.01;
    try {
        lote(v);
        ADD_FAILURE();
    } catch (const ClienteIncompletoNotaFiscalAcima10kException &e) {
        EXPECT_TRUE(e.permiteEditarCliente);
        EXPECT_FALSE(e.permiteBuscarCliente);
    }
    // An NF-e always writes the address; a blank street is a required field.
    v.valorTotalLiquido = v.valorTotal = 10;
    EnderecoDto e;
    e.numero = QStringLiteral("1");
    e.bairro = QStringLiteral("Centro");
    e.cep = QStringLiteral("80000-000");
    // A copy of the issuer's city, so the customer's address does not share the object with the
    // company.
    e.cidade = std::make_shared<CidadeDto>(*empresa->empresa->endereco.cidade);
    v.cliente->endereco = e;
    try {
        lote(v, EnumModelo::NFe);
        ADD_FAILURE();
    } catch (const ClienteCampoObrigatorioNotaFiscalException &ex) {
        EXPECT_TRUE(ex.message().startsWith(QString::fromUtf8("Campo obrigatório não informado.\nCampo: "))) << ex.message().toStdString();
        EXPECT_TRUE(ex.permiteEditarCliente && ex.permiteBuscarCliente);
    }
    // The street was the one field lacking, so the same sale can now be built as an NF-e.
    v.cliente->endereco->logradouro = QStringLiteral("Rua A");
    AutorizacaoObterXmlDto cnpj, cpf;
    // The recipient's CNPJ in digits only, while the customer holds it with punctuation. Leaving
    // it out of autXML therefore needs a comparison that ignores the punctuation.
    cnpj.cpfCnpj = QStringLiteral("98765432000198");
    cpf.cpfCnpj = QStringLiteral("111.444.777-35");
    autorizacoes->lista = {cnpj, cpf};
    x = lote(v, EnumModelo::NFe);
    EXPECT_EQ(conferir(x), QString());
    // The same product goes out as 5102 on an NFC-e, so the CFOP depends on the document model
    // too.
    EXPECT_EQ(tag(x, QStringLiteral("CFOP")), QStringLiteral("5929"));
    EXPECT_TRUE(x.contains("<autXML><CPF>11144477735</CPF></autXML>")) << "the recipient itself is left out";
    EXPECT_EQ(x.count("<autXML>"), 1);
}

}  // namespace
