#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

enum class EnumDeliveryPedidoStatus {
    aguardandoConfirmacao, aberto, emPreparo, prontoParaRetirar, prontoParaEntregar, saiuParaEntrega, finalizado
};

template <> struct EnumInfo<EnumDeliveryPedidoStatus> {
    static constexpr const char *nomeEnum = "EnumDeliveryPedidoStatus";
    static constexpr std::array<EnumEntrada, 7> entradas{{
        {"aguardandoConfirmacao", 0, "Aguardando confirmação"}, {"aberto", 1, "Aberto"},
        {"emPreparo", 2, "Em preparo"}, {"prontoParaRetirar", 3, "Pronto para retirar"},
        {"prontoParaEntregar", 4, "Pronto para entregar"}, {"saiuParaEntrega", 5, "Saiu para entrega"},
        {"finalizado", 6, "Finalizado"},
    }};
};

enum class EnumDeliveryTipoEntrega { retiradaNoLocal, entregaNoEndereco, consumirNoLocal };

template <> struct EnumInfo<EnumDeliveryTipoEntrega> {
    static constexpr const char *nomeEnum = "EnumDeliveryTipoEntrega";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"retiradaNoLocal", 0, "Retirada no local"}, {"entregaNoEndereco", 1, "Entrega no endereço"},
        {"consumirNoLocal", 2, "Consumir no local"},
    }};
};

enum class EnumDeliveryMomentoCobranca { cobrancaAntecipada, cobrancaNaEntrega };

template <> struct EnumInfo<EnumDeliveryMomentoCobranca> {
    static constexpr const char *nomeEnum = "EnumDeliveryMomentoCobranca";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"cobrancaAntecipada", 0, "Cobrança antecipada"}, {"cobrancaNaEntrega", 1, "Cobrança na entrega"},
    }};
};

enum class EnumDeliveryFormaPagamentoEntrega { cartao, dinheiro, pix };

template <> struct EnumInfo<EnumDeliveryFormaPagamentoEntrega> {
    static constexpr const char *nomeEnum = "EnumDeliveryFormaPagamentoEntrega";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"cartao", 0, "Cartão"}, {"dinheiro", 1, "Dinheiro"}, {"pix", 2, "Pix"},
    }};
};
