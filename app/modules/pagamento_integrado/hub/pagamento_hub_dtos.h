#pragma once

#include "app/modules/pagamento_integrado/dtos/cliente_hub_dto.h"
#include "app/modules/pagamento_integrado/dtos/i_dispositivo_pos_vinculado.h"
#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_pos_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

#include <QDateTime>

// The records the payment hub carries, encrypted, in either direction. Absent
// values are written as JSON null; reading a record whose required key is
// missing or of another type throws AppException.

enum class EnumStatusAplicativoHub { desconhecido, disponivel, ocupado };

template <> struct EnumInfo<EnumStatusAplicativoHub> {
    static constexpr const char *nomeEnum = "EnumStatusAplicativoHub";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"desconhecido", 0, "Desconhecido"},
        {"disponivel", 1, "Disponível"},
        {"ocupado", 2, "Ocupado"},
    }};
};

// A charge request.
struct PagamentoHubDto {
    QString serialPOS;
    QString serialCliente;
    QString origemConexaoId;
    double valor = 0;
    int tipo = 0;  // stored value of the sale's payment kind
    QString codigoExterno;  // id of the payment form charged
    std::optional<EnumTipoParcelamentoPos> tipoParcelamento;
    int numeroParcelas = 1;
    std::optional<PDVHubDto> pdv;
    nlohmann::ordered_json toJson() const;
};

// A transaction made by a POS app.
struct TransacaoHubDto {
    std::optional<QString> serialPOS;
    std::optional<QString> serialCliente;
    std::optional<QString> origemConexaoId;
    double valor = 0;
    QString id;
    QString codigoAutorizacao;
    std::optional<QString> codigoTransacao;
    QString nsu;
    std::optional<EnumTipoParcelamentoPos> tipoParcelamento;
    int parcelas = 0;
    QString nomeAdquirente;
    int bandeiraCartao = 0;
    QString codigoExterno;
    QString cnpjInstituicaoFinanceira;
    std::optional<QDateTime> dataHoraCancelada;
    QDateTime dataHoraCriado;
    std::optional<EnumFormaPagamentoPos> tipo;
    std::optional<PDVHubDto> pdv;
    std::optional<QString> serialDispositivo;

    nlohmann::ordered_json toJson() const;
    static TransacaoHubDto fromJson(const nlohmann::ordered_json &j);
    // The stored transaction of the charged payment form. An acquirer that
    // names no known model is kept as not integrated: the customer has paid.
    VendaFormaPagamentoTransacaoDto toDto(const PagamentoIntegradoPOSDto &pos) const;
};

// A POS app, as the hub reports it when linked.
struct POSHubDto : IDispositivoPOSVinculado {
    QString nome;
    EnumStatusAplicativoHub status = EnumStatusAplicativoHub::desconhecido;
    QString serial;
    bool possuiPix = false;

    QString nomeDispositivo() const override { return nome; }
    QString serialDispositivo() const override { return serial; }
    bool dispositivoInativo() const override { return false; }
    nlohmann::ordered_json toJson() const;
    static POSHubDto fromJson(const nlohmann::ordered_json &j);
};

struct StatusPagamentoHubDto {
    QString mensagem;
    static StatusPagamentoHubDto fromJson(const nlohmann::ordered_json &j);
};

struct PagamentoAvisoHubDto {
    QString mensagem;
    QString titulo;
    QString codigo;
    static PagamentoAvisoHubDto fromJson(const nlohmann::ordered_json &j);
};

struct PagamentoErroHubDto {
    QString mensagem;
    static PagamentoErroHubDto fromJson(const nlohmann::ordered_json &j);
};

struct VinculacaoHubDto {
    ClienteHubDto cliente;
    QString codigoVinculacao;
    nlohmann::ordered_json toJson() const {
        return {{"cliente", cliente.toJson()}, {"codigoVinculacao", codigoVinculacao.toStdString()}};
    }
};
