#pragma once

#include "app/shared/helpers/pos_types.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// The JSON records of a payment order on the payment-order service. Every key
// is written, null when its value is absent.

struct OrdemPagamentoSubItemDto {
    std::optional<int> id;
    std::optional<int> idItem;
    QString nome;
    double valor = 0;
    nlohmann::ordered_json toJson() const;
    static OrdemPagamentoSubItemDto fromJson(const nlohmann::ordered_json &j);
};

struct OrdemPagamentoItemDto {
    std::optional<int> id;
    std::optional<int> idOrdemPagamento;
    QString nome;
    double quantidade = 0;
    int numeroCasasDecimais = 0;
    double valorUnitario = 0;
    std::vector<OrdemPagamentoSubItemDto> subitens;
    double desconto = 0;
    double acrescimo = 0;
    bool cancelado = false;
    std::optional<QString> observacoes;
    nlohmann::ordered_json toJson() const;
    static OrdemPagamentoItemDto fromJson(const nlohmann::ordered_json &j);
};

struct OrdemPagamentoTaxaDto {
    std::optional<int> id;
    std::optional<int> idOrdemPagamento;
    QString nome;
    double valor = 0;
    nlohmann::ordered_json toJson() const;
    static OrdemPagamentoTaxaDto fromJson(const nlohmann::ordered_json &j);
};

// The card or Pix transaction of a payment made on the POS.
struct OrdemPamentoTransacaoDto {
    std::optional<int> id;
    std::optional<int> idPagamento;
    QString idTransacaoPOS;
    QString codigoAutorizacao;
    std::optional<QString> codigoTransacao;
    double valor = 0;
    QString nsu;
    std::optional<EnumTipoParcelamentoPos> tipoParcelamento;
    int parcelas = 0;
    QString cnpjInstituicaoFinanceira;
    QString nomeAdquirente;
    int bandeiraCartao = 0;
    std::optional<QString> serialDispositivo;
    nlohmann::ordered_json toJson() const;
    static OrdemPamentoTransacaoDto fromJson(const nlohmann::ordered_json &j);
};

struct OrdemPagamentoPagamentoDto {
    std::optional<int> id;
    std::optional<int> idOrdemPagamento;
    std::optional<OrdemPamentoTransacaoDto> transacao;
    QString formaPagamento;  // description of the sale's payment kind
    double valor = 0;
    QDateTime dataHoraPagamento;
    std::optional<QDateTime> dataHoraCancelamento;
    nlohmann::ordered_json toJson() const;
    static OrdemPagamentoPagamentoDto fromJson(const nlohmann::ordered_json &j);
};

struct OrdemPagamentoDto {
    std::optional<int> id;
    int idPOS = 0;
    QDateTime dataHoraCriada;
    std::optional<QDateTime> dataHoraFinalizada;
    QString titulo;
    QString subtitulo;
    std::optional<QString> nomeCliente;
    std::optional<QString> cpfCnpjCliente;
    std::optional<QString> enderecoCliente;
    std::optional<QString> telefoneCliente;
    QString observacoes;
    std::vector<OrdemPagamentoItemDto> itens;
    double desconto = 0;
    double acrescimo = 0;
    double total = 0;
    std::vector<OrdemPagamentoPagamentoDto> pagamentos;
    std::vector<OrdemPagamentoTaxaDto> taxas;
    // Serial of the POS app holding the order (read from "pos"; never written).
    std::optional<QString> serial;

    nlohmann::ordered_json toJson() const;
    // Throws AppException when a required key is missing or of another type.
    static OrdemPagamentoDto fromJson(const nlohmann::ordered_json &j);
};
