#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_dtos.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_encryter_aes.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_config_service.h"
#include "platform/hub/hub_connection.h"

#include <QFuture>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class AppController;

// What a hub object needs of the global application state.
class IPagamentoHubContexto {
public:
    virtual ~IPagamentoHubContexto() = default;
    virtual std::optional<QString> cpfCnpjEmpresa() const = 0;
    virtual BaseCentralizadaDto baseCentralizada() const = 0;
    virtual std::optional<ClienteHubDto> clienteHub() const = 0;
    // Builds the hub identity when there is none.
    virtual void carregarClienteWebsocket() = 0;
    virtual void atualizarConexaoIdCliente(const QString &conexaoId) = 0;
};

// Over the application's global state.
class PagamentoHubContextoApp : public IPagamentoHubContexto {
public:
    explicit PagamentoHubContextoApp(std::shared_ptr<AppController> app) : app_(std::move(app)) {}
    std::optional<QString> cpfCnpjEmpresa() const override;
    BaseCentralizadaDto baseCentralizada() const override;
    std::optional<ClienteHubDto> clienteHub() const override;
    void carregarClienteWebsocket() override;
    void atualizarConexaoIdCliente(const QString &conexaoId) override;

private:
    std::shared_ptr<AppController> app_;
};

// The connection settings of the hub; `padrao` reads the installation's.
struct PagamentoHubOpcoes {
    QString url;    // base address followed by "/pagamento"
    QString chave;  // access value, sent in the "chave" header
    std::shared_ptr<PagamentoHubEncryterAes> encrypter;
    QString caBundleFile;
    std::chrono::milliseconds httpTimeout{3000};
    std::vector<std::chrono::milliseconds> reconnectDelays{std::chrono::seconds(0), std::chrono::seconds(2),
                                                           std::chrono::seconds(10), std::chrono::seconds(30)};
    static PagamentoHubOpcoes padrao();
};

// One connection to the payment hub, for exactly one operation (a charge, an
// abort, a refund or a link). Events arrive as signals on the UI thread.
class PagamentoHub : public QObject {
    Q_OBJECT
public:
    // Creates the device settings when there are none. Throws AppException
    // when the company's CPF/CNPJ or the device serial is missing.
    static std::shared_ptr<PagamentoHub> novo(std::shared_ptr<IPagamentoHubContexto> contexto,
                                              std::shared_ptr<IPagamentoIntegradoConfigService> config,
                                              PagamentoHubOpcoes opcoes = PagamentoHubOpcoes::padrao());
    ~PagamentoHub() override;

    const QString &groupId() const { return groupId_; }
    // The serial of this counter's hub identity, when it is built.
    std::optional<QString> serialCliente() const;
    hub::HubConnection::State state() const { return connection_->state(); }

    // Fills the record (client serial, POS serial, group id, point of sale) before sending it.
    QFuture<void> solicitarPagamento(const QString &serialPos, PagamentoHubDto &pagamento);
    QFuture<void> abortarPagamento(const QString &serialPos, PagamentoHubDto pagamento);
    QFuture<void> solicitarExclusaoPagamento(const QString &serialPos, TransacaoHubDto transacao);
    QFuture<void> vincularPOS(const QString &codigoVinculacao);
    void dispose();

signals:
    void onPagamentoEfetuado(const TransacaoHubDto &transacao);
    void onPagamentoExcluido(const TransacaoHubDto &transacao);
    void onError(const PagamentoErroHubDto &erro);
    void onAviso(const PagamentoAvisoHubDto &aviso);
    void onAplicativoVinculado(const POSHubDto &pos);
    void onStatusPagamento(const StatusPagamentoHubDto &status);
    void onDesconectado();

private:
    PagamentoHub(std::shared_ptr<IPagamentoHubContexto> contexto, std::shared_ptr<IPagamentoIntegradoConfigService> config,
                 PagamentoHubOpcoes opcoes, QString groupId);
    // Starts the connection and records this object's group id in the identity.
    void start(std::function<void(std::exception_ptr)> done);
    QFuture<void> invoke(const QString &metodo, const nlohmann::ordered_json &registro, bool iniciarAntes);
    template <class R>
    void registrar(const char *evento, void (PagamentoHub::*sinal)(const R &));
    void preencher(PagamentoHubDto &p, const QString &serialPos, bool comPdv) const;

    std::shared_ptr<IPagamentoHubContexto> contexto_;
    std::shared_ptr<IPagamentoIntegradoConfigService> config_;
    PagamentoHubOpcoes opcoes_;
    QString groupId_;
    hub::HubConnection *connection_;
    bool disposed_ = false;
};
