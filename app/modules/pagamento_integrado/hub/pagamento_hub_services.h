#pragma once

#include "app/modules/pagamento_integrado/hub/pagamento_hub.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_pagamento_dto.h"
#include "app/shared/components/dialogs/loading_dialog.h"

#include <QFuture>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

// How long the operations on a POS app wait; tests scale them down.
struct TemposOperacaoHub {
    std::chrono::milliseconds janela{10000};      // re-armed by every status message
    std::chrono::milliseconds abortar{18000};     // after the user cancels a charge
    std::chrono::milliseconds vinculacao{10000};  // a link, from its start
};

using AvisoCallback = std::function<void(const QString &mensagem, const QString &titulo)>;

// Charges one payment form on a POS app; owns its hub until the end.
class PagamentoHubCobrancaService : public QObject {
    Q_OBJECT
public:
    PagamentoHubCobrancaService(PagamentoHubDto pagamento, PagamentoIntegradoPOSDto pos, std::shared_ptr<PagamentoHub> hub,
                                TemposOperacaoHub tempos = {});
    QFuture<TransacaoHubDto> cobrar(std::shared_ptr<LoadingDialogController> loading, AvisoCallback aviso);

private:
    PagamentoHubDto pagamento_;
    PagamentoIntegradoPOSDto pos_;
    std::shared_ptr<PagamentoHub> hub_;
    TemposOperacaoHub tempos_;
};

// Refunds (excludes) a transaction made earlier.
class PagamentoHubCancelamentoTransacaoService : public QObject {
    Q_OBJECT
public:
    explicit PagamentoHubCancelamentoTransacaoService(std::shared_ptr<PagamentoHub> hub, TemposOperacaoHub tempos = {});
    // The transaction as the POS app reports it. Throws AppException before
    // sending anything when the form has no transaction with model and brand,
    // or its kind is none a POS takes.
    QFuture<TransacaoHubDto> cancelarTransacao(const PagamentoIntegradoPOSDto &pos, const VendaFormaPagamentoDto &forma);
    static TransacaoHubDto transacaoParaExclusao(const VendaFormaPagamentoDto &forma);

private:
    std::shared_ptr<PagamentoHub> hub_;
    TemposOperacaoHub tempos_;
};

// Links a new POS app by the code shown on it.
class PagamentoHubConexaoPOSService : public QObject {
    Q_OBJECT
public:
    explicit PagamentoHubConexaoPOSService(std::shared_ptr<PagamentoHub> hub, TemposOperacaoHub tempos = {});
    QFuture<POSHubDto> vincularPOS(const QString &codigoVinculacao);

private:
    std::shared_ptr<PagamentoHub> hub_;
    TemposOperacaoHub tempos_;
};

// The counter's entry point for a charge on a linked POS app.
struct PdvPagamentoIntegradoTransacao {
    struct Escolhas {
        // The POS chooser (none: cancelled by the user).
        std::function<std::optional<PagamentoIntegradoPOSDto>(const std::vector<PagamentoIntegradoPOSDto> &)> pos;
        // The instalment dialog for a credit charge: (count, kind), none when closed.
        std::function<std::optional<std::pair<int, EnumTipoParcelamentoPos>>()> parcelamento;
        // Makes the hub of the charge.
        std::function<std::shared_ptr<PagamentoHub>()> novoHub;
    };
    // Throws OperationCanceledException when the user chose nothing. The
    // answer is accepted only for this counter and for the charged form.
    static QFuture<std::pair<PagamentoIntegradoPOSDto, TransacaoHubDto>>
    cobrar(AvisoCallback aviso, const VendaFormaPagamentoDto &forma, std::shared_ptr<LoadingDialogController> loading,
           const std::vector<PagamentoIntegradoPOSDto> &aplicativos, const Escolhas &escolhas, TemposOperacaoHub tempos = {});
};
