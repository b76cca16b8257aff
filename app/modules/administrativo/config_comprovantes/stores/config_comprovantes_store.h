#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <vector>

// The receipt settings being edited on the settings page.
class ConfigComprovantesStore {
public:
    explicit ConfigComprovantesStore(BaseStoreFields base = BaseStoreFields()) : base(std::move(base)) {}
    ConfigComprovantesStore(const ConfigComprovantesStore &) = delete;
    ConfigComprovantesStore &operator=(const ConfigComprovantesStore &) = delete;

    BaseStoreFields base;
    QProperty<bool> habilitadoCancelamento;
    QProperty<bool> habilitadoCarnePagamento;
    QProperty<bool> habilitadoFechamentoCaixa;
    QProperty<bool> habilitadoNFCe;
    QProperty<bool> habilitadoNumeroAtendimento;
    QProperty<bool> habilitadoPix;
    QProperty<bool> habilitadoRecebimento;
    QProperty<bool> habilitadoSangria;
    QProperty<bool> habilitadoSuprimento;
    QProperty<bool> habilitadoTicket;
    QProperty<bool> habilitadoTransacaoPOS;
    QProperty<bool> habilitadoVenda;
    QProperty<bool> habilitadoPedidoAtendimento;
    QProperty<bool> habilitadoLogoEmpresa;
    // Not observable: only the counter's dialog edits it.
    std::optional<int> proximoNumeroAtendimento;

    void setHabilitadoCancelamento(bool v) { habilitadoCancelamento = v; }
    void setHabilitadoCarnePagamento(bool v) { habilitadoCarnePagamento = v; }
    void setHabilitadoFechamentoCaixa(bool v) { habilitadoFechamentoCaixa = v; }
    void setHabilitadoNFCe(bool v) { habilitadoNFCe = v; }
    void setHabilitadoNumeroAtendimento(bool v) { habilitadoNumeroAtendimento = v; }
    void setHabilitadoPix(bool v) { habilitadoPix = v; }
    void setHabilitadoRecebimento(bool v) { habilitadoRecebimento = v; }
    void setHabilitadoSangria(bool v) { habilitadoSangria = v; }
    void setHabilitadoSuprimento(bool v) { habilitadoSuprimento = v; }
    void setHabilitadoTicket(bool v) { habilitadoTicket = v; }
    void setHabilitadoTransacaoPOS(bool v) { habilitadoTransacaoPOS = v; }
    void setHabilitadoVenda(bool v) { habilitadoVenda = v; }
    void setHabilitadoPedidoAtendimento(bool v) { habilitadoPedidoAtendimento = v; }
    void setHabilitadoImpressaoLogo(bool v) { habilitadoLogoEmpresa = v; }

    ConfigComprovantesDto toDto() const;
    QString toString() const;

    // Each flag of the store with its record member, in record order.
    struct Flag {
        const char *nome;
        QProperty<bool> ConfigComprovantesStore::*store;
        bool ConfigComprovantesDto::*dto;
    };
    static const std::vector<Flag> &flags();
};
