/*
 * Describes the delivery side of a sale as nested optional parts, so that an unset part can be
 * told from one with default values. Comparison is defaulted throughout, so a field added later
 * takes part in equality by itself. The scheduling text is built by one function, which the iFood
 * part calls with its own window.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_delivery.h"
#include "app/modules/pdv/submodules/venda/venda_dependencias.h"

struct VendaDeliveryPagamento {
    std::optional<EnumDeliveryMomentoCobranca> momentoCobranca;
    std::optional<EnumDeliveryFormaPagamentoEntrega> formaPagamentoEntrega;
    double troco = 0;  // cash the customer will hand over, for the courier's change
    std::optional<QString> bandeiraCartao;
    bool operator==(const VendaDeliveryPagamento &) const = default;
};

struct VendaDeliveryTaxaEntrega {
    QString nome;
    double valor = 0;
    bool operator==(const VendaDeliveryTaxaEntrega &) const = default;
};

struct VendaDeliveryIFood {
    // VendaDto::isIFood tests this for content, so an iFood part with an empty id does not make
    // the sale an iFood one.
    QString id;
    QString codigo;
    std::optional<QString> motivoCancelamento;
    std::optional<bool> consumidorSolicitouCancelamento;
    std::optional<bool> canceladoPeloIFood;
    // Unset and false read the same in agendamentoTexto: both give the text for no schedule.
    std::optional<bool> agendado;
    std::optional<QDateTime> dataHoraInicioAgendamento;
    std::optional<QDateTime> dataHoraFinalAgendamento;

    // Short form of the text, made by passing completo as false.
    QString agendamentoDisplay() const;
    bool operator==(const VendaDeliveryIFood &) const = default;
};

struct VendaDelivery {
    std::optional<EnumDeliveryTipoEntrega> tipoEntrega;
    std::optional<VendaDeliveryPagamento> pagamento;
    std::optional<EnumDeliveryPedidoStatus> status;
    std::optional<QDateTime> statusDataHora;
    std::optional<VendaDeliveryTaxaEntrega> taxaEntrega;
    std::optional<VendaDeliveryIFood> iFood;
    std::optional<QString> idCatalogoOnline;
    std::optional<QString> codigoCatalogoOnline;
    bool operator==(const VendaDelivery &) const = default;
};

// Scheduling texts shared by the record and the iFood store.
QString agendamentoTexto(std::optional<bool> agendado, const std::optional<QDateTime> &inicio,
                         const std::optional<QDateTime> &fim, bool completo);
