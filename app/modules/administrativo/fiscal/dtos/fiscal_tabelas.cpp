/*
 * Keeps the fixed tax code tables and the lookups over them. Each table is a static local vector,
 * built on the first call and handed out by const reference afterwards. A situation code can be
 * resolved in two ways: getByCodigo throws when the code is not listed, while the one-argument
 * constructors accept it and leave the description empty. The CFOP table is searched by code or by
 * kind of operation, and the kind's description serves the error message.
 */
#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_cfop_dto.h"
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_icms_dto.h"
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_pis_cofins_dto.h"
#include "app/shared/exceptions/app_exception.h"

#include <algorithm>

// Starts with the bare code and takes over the whole entry if the list has it. "500" becomes the
// entry with its description and substituicaoTributaria true; "101" is not listed, so it keeps the
// code, an empty description and false.
SituacaoTributariaIcmsDto::SituacaoTributariaIcmsDto(const QString &c) : codigo(c) {
    for (const auto &s : situacoes())
        if (s.codigo == c) *this = s;
}

// An unlisted code is kept with an empty description, as for ICMS. The comparison is exact, so "1"
// does not match "01".
SituacaoTributariaPisCofinsDto::SituacaoTributariaPisCofinsDto(const QString &c) : codigo(c) {
    for (const auto &s : situacoes())
        if (s.codigo == c) *this = s;
}

const std::vector<SituacaoTributariaIcmsDto> &SituacaoTributariaIcmsDto::situacoes() {
    // The entries must be built with the three-argument constructor. The one-argument one calls
    // situacoes itself and would re-enter this initialisation before it has finished, which C++
    // leaves undefined.
    static const std::vector<SituacaoTributariaIcmsDto> lista = {
        {QStringLiteral("102"), QString::fromUtf8("Tributada pelo Simples Nacional sem permissão de crédito"), false},
        {QStringLiteral("103"), QString::fromUtf8("Isenção do ICMS no Simples Nacional para faixa de receita bruta"), false},
        {QStringLiteral("300"), QStringLiteral("Imune"), false},
        {QStringLiteral("400"), QString::fromUtf8("Não tributada pelo Simples Nacional"), false},
        {QStringLiteral("500"),
         QString::fromUtf8("ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação"), true},
        {QStringLiteral("900"), QStringLiteral("Outros"), false},
    };
    return lista;
}

// An empty optional matches nothing and so ends in the same exception as an unknown code. The
// result is a copy.
SituacaoTributariaIcmsDto SituacaoTributariaIcmsDto::getByCodigo(const std::optional<QString> &codigo) {
    for (const auto &s : situacoes())
        if (codigo && s.codigo == *codigo) return s;
    throw AppException(QString::fromUtf8("Situação tributária de ICMS não encontrada"));
}

const std::vector<SituacaoTributariaPisCofinsDto> &SituacaoTributariaPisCofinsDto::situacoes() {
    // As with the ICMS list, no entry may come from the one-argument constructor, which reads this
    // list.
    static const std::vector<SituacaoTributariaPisCofinsDto> lista = {
        {QStringLiteral("01"), QString::fromUtf8("Operação Tributável (base de cálculo = valor da operação alíquota normal "
                                                 "(cumulativo/não cumulativo))")},
        {QStringLiteral("02"), QString::fromUtf8("Operação Tributável (base de cálculo = valor da operação (alíquota diferenciada))")},
        {QStringLiteral("03"), QString::fromUtf8("Operação Tributável (base de cálculo = quantidade vendida x alíquota por "
                                                 "unidade de produto)")},
        {QStringLiteral("04"), QString::fromUtf8("Operação Tributável (tributação monofásica (alíquota zero))")},
        {QStringLiteral("05"), QString::fromUtf8("Operação Tributável (Substituição Tributária)")},
        {QStringLiteral("06"), QString::fromUtf8("Operação Tributável (alíquota zero)")},
        {QStringLiteral("07"), QString::fromUtf8("Operação Isenta da Contribuição")},
        {QStringLiteral("08"), QString::fromUtf8("Operação Sem Incidência da Contribuição")},
        {QStringLiteral("09"), QString::fromUtf8("Operação com Suspensão da Contribuição")},
        {QStringLiteral("99"), QString::fromUtf8("Outras Operações")},
    };
    return lista;
}

SituacaoTributariaPisCofinsDto SituacaoTributariaPisCofinsDto::getByCodigo(const std::optional<QString> &codigo) {
    for (const auto &s : situacoes())
        if (codigo && s.codigo == *codigo) return s;
    throw AppException(QString::fromUtf8("Situação tributária não encontrada"));
}

QString EnumTipoCfopHelper::getDescription(EnumTipoCfop tipo) {
    switch (tipo) {
    case EnumTipoCfop::VendaCompraNormal: return QStringLiteral("Venda/Compra normal");
    case EnumTipoCfop::VendaCompraSubstituicao: return QString::fromUtf8("Venda/Compra substituição");
    case EnumTipoCfop::VendaCompraRecebidaConsignacao: return QString::fromUtf8("Venda/Compra recebida em consignação");
    case EnumTipoCfop::VendaCompraProducaoPropriaNormal: return QString::fromUtf8("Venda/Compra produção própria normal");
    case EnumTipoCfop::VendaCompraProducaoPropriaSubstituicao:
        return QString::fromUtf8("Venda/Compra produção própria substituição");
    case EnumTipoCfop::VendaCompraCombustivel: return QString::fromUtf8("Venda/Compra combustível");
    // Covers the two ForaDoEstabelecimento kinds and VendaCompraCombustivelOutraUF.
    default: return {};
    }
}

const std::vector<ConfiguracaoFiscalCfopDto> &ConfiguracaoFiscalCfopDto::tabela() {
    // Codes and kinds each appear once, so both lookups have at most one match and the row order
    // does not matter to them. VendaCompraProducaoPropriaSubstituicao has no row, so getByTipo
    // throws for it.
    static const std::vector<ConfiguracaoFiscalCfopDto> t = {
        {5101, EnumTipoCfop::VendaCompraProducaoPropriaNormal},
        {5102, EnumTipoCfop::VendaCompraNormal},
        {5103, EnumTipoCfop::VendaCompraProducaoPropriaNormalForaDoEstabelecimento},
        {5104, EnumTipoCfop::VendaCompraNormalForaDoEstabelecimento},
        {5115, EnumTipoCfop::VendaCompraRecebidaConsignacao},
        {5405, EnumTipoCfop::VendaCompraSubstituicao},
        {5656, EnumTipoCfop::VendaCompraCombustivel},
        {5667, EnumTipoCfop::VendaCompraCombustivelOutraUF},
    };
    return t;
}

ConfiguracaoFiscalCfopDto ConfiguracaoFiscalCfopDto::getByTipo(EnumTipoCfop tipo) {
    for (const auto &c : tabela())
        if (c.tipo == tipo) return c;
    throw AppException(QString::fromUtf8("Nenhuma configuração de CFOP encontrada para o tipo ") +
                       EnumTipoCfopHelper::getDescription(tipo) + QStringLiteral("."));
}

ConfiguracaoFiscalCfopDto ConfiguracaoFiscalCfopDto::getByCodigo(int codigo) {
    for (const auto &c : tabela())
        if (c.codigo == codigo) return c;
    throw AppException(QString::fromUtf8("Nenhuma configuração de CFOP encontrada para o código ") + QString::number(codigo) +
                       QStringLiteral("."));
}
