// The line layouts of the register records: each field at its width, in order.
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_a2_total_diario_de_meios_de_pagamento_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_e2_relacao_mercadorias_em_estoque_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_j1_nfce_emitida_pelo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_j2_detalhes_da_nfce_emitidas_em_contingencia_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_p2_relacao_mercadorias_servicos_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s2_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s3_itens_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_u1_identificacao_estabelecimento_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z3_identificacao_do_aplicativo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z4_totalizacao_saidas_ao_cpf_cnpj_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z9_totalizacao_arquivo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/helpers/paf_nfce_arquivo_helper.h"
#include "app/shared/extensions/string_extensions.h"

#include <cmath>

namespace {
// Turns an absent value into an invalid QVariant, so numero can tell it from a text that is
// present but empty.
QVariant opcional(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
// A text of blanks counts as absent. With a width of 7, nullopt and "  " both give "0000000",
// while a real code is returned as it stands, untrimmed.
QString ouZeros(const std::optional<QString> &v, int tamanho) {
    return v && !v->trimmed().isEmpty() ? *v : QString(tamanho, QLatin1Char('0'));
}
// An absent date becomes a null QDateTime, so the date and time fields are still requested and the
// line keeps its sequence of fields.
QDateTime dataOuVazia(const std::optional<QDateTime> &d) { return d.value_or(QDateTime()); }

// The product fields the price list and the stock list share, in their order.
template <class Registro>
LinhaPAFNFCe &produto(LinhaPAFNFCe &&linha, const Registro &r) {
    // The result refers to the temporary line passed in, which lives until the end of the caller's
    // full expression. Callers must chain on to fim in that same statement and never store the
    // reference.
    return linha.numero("CNPJ do estabelecimento", r.cnpjEstabelecimento, 14)
        .texto(r.codigoProduto, 14)
        .texto(ouZeros(r.cest, 7), 7)
        .texto(ouZeros(r.ncm, 8), 8)
        .texto(r.descricao, 50)
        .texto(r.unidade, 6);
}
}  // namespace

// The type comes from the field, not from a constant, which is how the Z1 and Z2 records reuse
// this layout under their own type. Both registrations go through extractNumbers, so punctuation
// typed in them does not use up the 14 positions.
QString RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo)
        .numero("CPF/CNPJ", cpfCnpj, 14)
        .texto(ext::extractNumbers(inscricaoEstadual), 14)
        .texto(ext::extractNumbers(inscricaoMunicipal), 14)
        .texto(razaoSocial, 50)
        .fim();
}

// Name and version fill 50 and 10 positions; the other two fields of the record are not part of
// the layout.
QString RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo).texto(nomeAplicativo, 50).texto(versao, 10).fim();
}

// The buyer and document fields are requested even when absent, so lines with and without them
// have the same sequence. The kind of document goes in as text one character wide, so its code
// must be a single digit.
QString RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo)
        .data(data)
        .texto(enumDescricao(formaPagamento), 25)
        .texto(QString::number(codigoTipoDocumento(tipoDocumento)), 1)
        .numero("valor", valor, 12, 2)
        .numero("CPF/CNPJ do cliente", opcional(cpfCnpjCliente), 14)
        .numero("número do documento", opcional(numeroDocumento), 10)
        .fim();
}

QString RegistroP2RelacaoMercadoriasServicosPAFNFCeDto::montarLinhaArquivo() const {
    // The rate as the partial totaliser of an offline item writes it: whole percent, four digits.
    const qlonglong aliquota = static_cast<qlonglong>(std::trunc(aliquotaIcms));
    // The shared product fields come first, then the three one-letter codes, the rate and the
    // price. The rate is passed as an integer already truncated, so numero gets no fraction to
    // round: 17.9 arrives as 17, not 18.
    return produto(LinhaPAFNFCe(tipo), *this)
        .texto(codigoIndicador(indicadorArredondamentoTruncamento), 1)
        .texto(codigoIndicador(indicadorProducaoPropriaTerceiro), 1)
        .texto(codigoSituacaoTributaria(situacaoTributaria), 1)
        .numero("alíquota de ICMS", aliquota, 4)
        .numero("valor unitário", valorUnitario, 14, 2)
        .fim();
}

// The sign and the size travel apart: a stock of -2.5 is written as 2.5 with three decimals, and
// the letter before it comes from mensuracaoEstoque. The quantity's own sign is never consulted,
// so the two must agree when the record is filled.
QString RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto::montarLinhaArquivo() const {
    return produto(LinhaPAFNFCe(tipo), *this)
        .texto(codigoMensuracaoEstoque(mensuracaoEstoque), 1)
        .numero("quantidade em estoque", std::abs(quantidadeEstoque), 9, 3)
        .data(dataPrimeira)
        .data(dataSegunda)
        .fim();
}

// One opening time feeds both the date and the time field, and when it is absent both receive the
// same null value.
QString RegistroS2MesaContaDeClienteAbertasPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo)
        .numero("CNPJ do estabelecimento", cnpjEstabelecimento, 14)
        .data(dataOuVazia(dataHoraCriado))
        .hora(dataOuVazia(dataHoraCriado))
        .texto(identificador, 13)
        .numero("valor total", valorTotal, 13, 2)
        .numero("código da venda", codigoVenda, 9)
        .fim();
}

// The opening date and time come from one value, as in S2, and the identifier has the same 13
// positions there, so the two kinds of line can be matched. Quantity has 6 positions here against
// 7 in J2, so the item layouts are not interchangeable.
QString RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto::montarLinhaArquivo() const {
    // Quantity and price carry the decimals the same line declares.
    return LinhaPAFNFCe(tipo)
        .numero("CNPJ do estabelecimento", cnpjEstabelecimento, 14)
        .data(dataHoraAbertura)
        .hora(dataHoraAbertura)
        .texto(identificador, 13)
        .texto(codigoProduto, 14)
        .texto(descricaoProduto, 100)
        .numero("quantidade", quantidade, 6, casasDecimaisQuantidade)
        .texto(unidade, 3)
        .numero("valor unitário", valorUnitario, 8, casasDecimaisValorUnitario)
        .numero("casas decimais da quantidade", casasDecimaisQuantidade, 1)
        .numero("casas decimais do valor unitário", casasDecimaisValorUnitario, 1)
        .fim();
}

// Discount and addition are each followed at once by their indicator, so an amount and its code
// must be moved together. The access key takes 44 positions, the full length of an NFC-e key.
QString RegistroJ1NFCeEmitidaPeloPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo)
        .numero("CNPJ do estabelecimento", cnpjEstabelecimento, 14)
        .data(dataEmissao)
        .numero("subtotal", subtotal, 14, 2)
        .numero("desconto", desconto, 13, 2)
        .texto(codigoIndicador(indicadorDesconto), 1)
        .numero("acréscimo", acrescimo, 13, 2)
        .texto(codigoIndicador(indicadorAcrescimo), 1)
        .numero("valor total líquido", valorTotalLiquido, 14, 2)
        .texto(tipoEmissao, 1)
        .numero("chave de acesso", chaveAcesso, 44)
        .numero("número da nota", numero, 10)
        .numero("série", serie, 3)
        .numero("CPF/CNPJ do adquirente", opcional(cpfCnpjAdquirente), 14)
        .fim();
}

// Quantity and unit price use the decimals the record declares, while discount, addition and total
// are fixed at two. The declared counts are written after the amounts, so whoever reads the line
// needs them to place the decimal point. Number, series and key have the same widths as in J1.
QString RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo)
        .numero("CNPJ do estabelecimento", cnpjEstabelecimento, 14)
        .data(dataEmissao)
        .numero("número do item", numeroItem, 3)
        .texto(codigoProduto, 14)
        .texto(descricao, 100)
        .numero("quantidade", quantidade, 7, casasDecimaisQuantidade)
        .texto(unidade, 3)
        .numero("valor unitário", valorUnitario, 8, casasDecimaisValorUnitario)
        .numero("desconto", desconto, 8, 2)
        .numero("acréscimo", acrescimo, 8, 2)
        .numero("valor total líquido", valorTotalLiquido, 14, 2)
        .texto(totalizadorParcial, 7)
        .numero("casas decimais da quantidade", casasDecimaisQuantidade, 1)
        .numero("casas decimais do valor unitário", casasDecimaisValorUnitario, 1)
        .numero("número da nota", numero, 10)
        .numero("série", serie, 3)
        .numero("chave de acesso", chaveAcesso, 44)
        .fim();
}

// The first and last exit give dates without a time, while the moment of generation fills a date
// and a time field from one value. The buyer's document is reduced to its digits and written as
// text.
QString RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo)
        .texto(ext::extractNumbers(cpfCnpj), 14)
        .numero("total mensal", totalMensal, 14)
        .numero("total de vendas", totalVendas, 14)
        .numero("total de outras saídas", totalOutrasSaidas, 14)
        .data(dataPrimeiraSaida)
        .data(dataUltimaSaida)
        .data(dataHoraGeracao)
        .hora(dataHoraGeracao)
        .fim();
}

// The count has six positions, enough for 999999 Z4 lines. The developer's CNPJ and state
// registration pass through extractNumbers, as the registrations do in the U1 layout, so formatted
// input is accepted here too.
QString RegistroZ9TotalizacaoArquivoPAFNFCeDto::montarLinhaArquivo() const {
    return LinhaPAFNFCe(tipo)
        .texto(ext::extractNumbers(cnpj), 14)
        .texto(ext::extractNumbers(inscricaoEstadual), 14)
        .numero("quantidade de registros Z4", quantidadeRegistrosZ4, 6)
        .fim();
}
