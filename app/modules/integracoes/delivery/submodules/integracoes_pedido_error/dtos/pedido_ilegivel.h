#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/i_integracoes_pedido.h"

// An order that arrived but does not read: kept as it was received, so that
// it is listed and counted with the other failed orders and nothing is lost.
// Stored as {"PedidoIlegivel": "<the text received>"}.
struct PedidoIlegivel : IIntegracoesPedido {
    static constexpr const char *kChave = "PedidoIlegivel";

    QString idPedido;
    std::string texto;

    PedidoIlegivel(QString id, std::string recebido) : idPedido(std::move(id)), texto(std::move(recebido)) {}

    QString codigoDisplay() const override { return idPedido; }
    QString descricao() const override { return QStringLiteral("Pedido ilegível"); }
    QString dataHoraCriadoTexto() const override { return {}; }
    int qtdItens() const override { return 0; }
    nlohmann::ordered_json toJson() const override { return {{kChave, texto}}; }

    // The stored form of a row, when it is one of these.
    static std::shared_ptr<const PedidoIlegivel> ler(const QString &idPedido, const nlohmann::ordered_json &json) {
        if (!json.is_object() || json.size() != 1) return nullptr;
        const auto it = json.find(kChave);
        if (it == json.end() || !it->is_string()) return nullptr;
        return std::make_shared<PedidoIlegivel>(idPedido, it->get<std::string>());
    }
};
