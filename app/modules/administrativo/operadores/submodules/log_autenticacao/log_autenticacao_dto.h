#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>

// The kind of restricted action an administrator authorised; the code is stored.
enum class EnumTipoAutenticacao {
    descontoItem,
    descontoVenda,
    cancelamentoItem,
    cancelamentoVenda,
    cancelamentoOperacaoVenda,
    cancelamentoOperacaoSangria,
    cancelamentoOperacaoSuprimento,
    abrirGaveta,
    cancelamentoTaxaObrigatoria,
    cancelamentoFormaPagamento,
    reimpressaoTicket,
    transferenciaDeItensNoAtendimento,
    limiteConsumo,
    cadastrarItemComplemento,
    proximaAutenticacao
};

template <> struct EnumInfo<EnumTipoAutenticacao> {
    static constexpr const char *nomeEnum = "EnumTipoAutenticacao";
    static constexpr std::array<EnumEntrada, 15> entradas{{
        {"descontoItem", 0, "Permissão de desconto no item."},
        {"descontoVenda", 1, "Permissão de desconto na venda."},
        {"cancelamentoItem", 2, "Permissão de cancelamento de item."},
        {"cancelamentoVenda", 3, "Permissão de cancelamento de venda."},
        {"cancelamentoOperacaoVenda", 4, "Permissão de cancelamento de operação de venda."},
        {"cancelamentoOperacaoSangria", 5, "Permissão de cancelamento de operação de sangria."},
        {"cancelamentoOperacaoSuprimento", 6, "Permissão de cancelamento de operação de suprimento."},
        {"abrirGaveta", 7, "Permissão para abrir a gaveta de dinheiro."},
        {"cancelamentoTaxaObrigatoria", 8, "Permissão para remover taxa obrigatória."},
        {"cancelamentoFormaPagamento", 9, "Permissão para remover forma de pagamento."},
        {"reimpressaoTicket", 10, "Permissão para reimprimir o ticket de atendimento."},
        {"transferenciaDeItensNoAtendimento", 11, "Permissão para transferir produtos entre mesas."},
        {"limiteConsumo", 12, "Permissão para alterar o limite de consumo do atendimento."},
        {"cadastrarItemComplemento", 13, "Permissão para cadastrar item de complemento."},
        {"proximaAutenticacao", 14, ""},
    }};
};

// Raises ErroEnumException (and logs it) for a code no kind has.
EnumTipoAutenticacao tipoAutenticacaoGetByValue(int codigo);

// One request for an administrator's authorisation.
struct LogAutenticacaoDto : IBaseDto, ISincTriggerDto {
    BaseDtoFields fields;
    std::optional<QString> detalhes;
    QString idOperadorLogado;
    EnumTipoAutenticacao tipoAutenticacao = EnumTipoAutenticacao::descontoItem;
    bool autorizada = false;
    std::optional<QString> idDispositivoLog;
    std::optional<QString> idOperadorAutorizador;

    LogAutenticacaoDto() { fields.id = generateUuidV1(); }
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    std::optional<QString> idDispositivo() const override { return idDispositivoLog; }
    bool operator==(const LogAutenticacaoDto &) const = default;
};

// One line of the listing.
struct RegistroAutenticacaoDto {
    BaseDtoFields base;
    OperadorDto operadorLogado;
    std::optional<OperadorDto> operadorAutorizador;
    QString nomeDispositivo;
    bool autorizada = false;
    std::optional<QString> detalhes;
    EnumTipoAutenticacao tipoAutenticacao = EnumTipoAutenticacao::descontoItem;
};
