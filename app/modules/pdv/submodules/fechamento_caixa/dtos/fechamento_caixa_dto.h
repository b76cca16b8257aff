#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/dispositivo_sinc_trigger.h"
#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_forma_pagamento_dto.h"
#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_operacao_item.h"
#include "app/modules/pdv/submodules/fechamento_caixa/factories/fechamento_caixa_operacao_factory.h"

#include <vector>

// One till of one device: open while dataFechamento is empty.
struct FechamentoCaixaDto : IBaseDto, DispositivoSincTrigger<FechamentoCaixaDto> {
    BaseDtoFields fields;
    // Every stored till has one; empty only in the placeholder the till
    // screen shows for a device that never had a till.
    std::optional<QDateTime> dataAbertura;
    std::optional<QDateTime> dataFechamento;
    std::vector<FechamentoCaixaFormaPagamentoDto> fechamentoCaixaFormaPagamentos;
    QString idDispositivo;
    // Never stored: filled by the till service from the operation sources.
    std::vector<FechamentoCaixaOperacaoItem> operacoes;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // New base fields, opened now, no totals and no operations.
    static FechamentoCaixaDto novo(const QString &idDispositivo) {
        FechamentoCaixaDto caixa;
        caixa.fields.id = generateUuidV1();
        caixa.dataAbertura = QDateTime::currentDateTime();
        caixa.idDispositivo = idDispositivo;
        return caixa;
    }

    bool isAberto() const { return !dataFechamento.has_value(); }

    double valorTotal() const {
        double total = 0;
        for (const auto &f : fechamentoCaixaFormaPagamentos) total += f.valor;
        return total;
    }

    std::vector<FechamentoCaixaOperacaoItem> operacoesCartaoCreditoSomadas() const {
        return FechamentoCaixaOperacaoFactory::operacoesCartaoCreditoSomadas(operacoes);
    }
    std::vector<FechamentoCaixaOperacaoItem> operacoesEmDinheiroSomadas() const {
        return FechamentoCaixaOperacaoFactory::operacoesEmDinheiroSomadas(operacoes);
    }
};
