#pragma once

#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"

class IVendaService {
public:
    virtual ~IVendaService() = default;
    virtual VendaDto saveOrUpdate(VendaDto venda, std::vector<VendaDto> vendasFinalizadas = {}) = 0;
    virtual VendaDto saveOrUpdateInTransaction(VendaDto venda, Transaction &txn) = 0;
    virtual void validarVenda(const VendaDto &venda) = 0;
    virtual void cancelar(VendaDto venda) = 0;
    virtual void deleteVenda(VendaDto &venda, Transaction *txn = nullptr) = 0;
    virtual std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    virtual VendaDto updateStatusPedidoDelivery(VendaDto venda) = 0;
    // How many stored sales the customer has (the counter's badge); 0 when unknown.
    virtual int getQtdVendasPorCliente(const QString &idCliente) const {
        (void)idCliente;
        return 0;
    }
};

// The service of sales: numbering and versions before a save, the
// receivables written with the sale, the closing of several table or tab
// services into one sale, validation, cancellation and deletion.
//
// Table, tab and delivery sales go to the cloud first while sync is on (the
// hooks below), then to one local transaction; counter sales reach the cloud
// through the change queue only. No network call runs inside a transaction.
class VendaService : public IVendaService {
public:
    struct Dependencias {
        Dependencias(std::shared_ptr<IVendaRepositoryLocal> r, std::shared_ptr<ContaPagarReceberService> c,
                     std::shared_ptr<INotaFiscalService> n = nullptr, std::shared_ptr<IVendaSincService> s = nullptr,
                     std::shared_ptr<IVendaItemTransferenciaGravacao> t = nullptr)
            : repository(std::move(r)), contasPagarReceber(std::move(c)), notaFiscal(std::move(n)), transferencias(std::move(t)) {
            if (s) sinc = std::move(s);
        }
        std::shared_ptr<IVendaRepositoryLocal> repository;
        std::shared_ptr<ContaPagarReceberService> contasPagarReceber;
        std::shared_ptr<INotaFiscalService> notaFiscal;  // may be empty: no note to cancel
        std::shared_ptr<IVendaSincService> sinc = std::make_shared<VendaSincServiceAusente>();
        std::shared_ptr<IVendaItemTransferenciaGravacao> transferencias;
        std::function<QString()> idDispositivo = [] { return BaseDtoFields::currentDeviceId().value_or(QString()); };
    };
    explicit VendaService(Dependencias d) : d_(std::move(d)) {}

    VendaDto saveOrUpdate(VendaDto venda, std::vector<VendaDto> vendasFinalizadas = {}) override;
    VendaDto saveOrUpdateInTransaction(VendaDto venda, Transaction &txn) override;
    void validarVenda(const VendaDto &venda) override;
    void cancelar(VendaDto venda) override;
    void deleteVenda(VendaDto &venda, Transaction *txn = nullptr) override;
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return d_.repository->getById(id, deleted);
    }
    VendaDto updateStatusPedidoDelivery(VendaDto venda) override;
    int getQtdVendasPorCliente(const QString &idCliente) const override {
        return d_.repository->getQtdVendasPorCliente(idCliente);
    }

protected:
    // Cloud hooks: table, tab and delivery sales only; counter sales come back unchanged.
    virtual VendaDto onPostBaseCentralizada(VendaDto venda);
    virtual VendaDto onPutBaseCentralizada(VendaDto venda);
    virtual VendaDto onDeleteBaseCentralizada(VendaDto venda);

private:
    VendaDto finalizarAtendimentos(VendaDto venda, std::vector<VendaDto> vendasFinalizadas);
    VendaDto gravarLocal(VendaDto venda, Transaction &txn);
    VendaDto respostaNuvem(const VendaDto &enviada, VendaDto resposta) const;
    bool syncOn() const { return BaseDtoFields::cloudSyncActive(); }
    static bool online(const VendaDto &v) { return v.isAtendimento() || v.isDelivery(); }
    static void exigirConexao();
    // What the delete triggers would refuse, checked before the note is cancelled.
    void verificarExclusao(const VendaDto &venda) const;

    Dependencias d_;
};
