/*
 * Supplies in-memory versions of the two interfaces the hub client reads its identity from. The
 * constructors fill in a complete shop and device; tests then blank a public field to provoke a
 * refusal, or read back what the client reported.
 */
#pragma once

// The shop and the device as the payment hub sees them in tests: the counter
// "Balcão" of company 12345678000195, and the key pair of the hub's messages.

#include "app/modules/pagamento_integrado/hub/pagamento_hub.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_config_service.h"

#include <optional>
#include <vector>

// Used as raw characters, not as hex: 32 bytes of AES-256 key and 16 bytes of IV. The fake hub and
// the client must be given the same pair, or neither can read the other.
inline const QByteArray kChaveHub = "0123456789abcdef0123456789abcdef";
inline const QByteArray kIvHub = "abcdef9876543210";

struct ContextoHubFalso : IPagamentoHubContexto {
    std::optional<QString> cpfCnpj = QStringLiteral("12345678000195");
    std::optional<ClienteHubDto> cliente;
    std::vector<QString> conexoes;
    ContextoHubFalso() {
        ClienteHubDto c;
        c.serial = QStringLiteral("serial-balcao");
        c.nome = QStringLiteral("Balcão");
        c.pdv.versao = QStringLiteral("1.0.0");
        cliente = c;
    }
    std::optional<QString> cpfCnpjEmpresa() const override { return cpfCnpj; }
    BaseCentralizadaDto baseCentralizada() const override { return {}; }
    std::optional<ClienteHubDto> clienteHub() const override { return cliente; }
    void carregarClienteWebsocket() override {}
    // Keeps the full history of ids, including the empty one reported on disposal, while `cliente`
    // holds just the latest.
    void atualizarConexaoIdCliente(const QString &id) override {
        conexoes.push_back(id);
        if (cliente) cliente->conexaoId = id;
    }
};

struct ConfigHubFalsa : IPagamentoIntegradoConfigService {
    std::optional<PagamentoIntegradoConfigDto> row;
    ConfigHubFalsa() {
        PagamentoIntegradoConfigDto d;
        d.nomeDispositivo = QStringLiteral("Balcão");
        d.serialDispositivo = QStringLiteral("serial-balcao");
        row = d;
    }
    std::optional<PagamentoIntegradoConfigDto> getFirst() const override { return row; }
    PagamentoIntegradoConfigDto saveOrUpdate(PagamentoIntegradoConfigDto r) override { return *(row = r); }
    // Any row put here must have its device name filled in, as the constructor's row does.
    QString getNomeDispositivo(const BaseCentralizadaDto &) const override { return row ? *row->nomeDispositivo : QString(); }
};
