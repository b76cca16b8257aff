#pragma once

#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/repositories/venda_ordem_pagamento_repository_local.h"
#include "app/shared/plugins/share/share_plugin.h"

struct DadosEmpresaDto;
class IComprovanteService;
class IConfigComprovantesService;

// A change the cloud took over a sale another device had deleted (an order
// cancelled meanwhile): not done. `venda` is the cloud's copy, stored here.
class VendaExcluidaNaNuvemException : public AppException {
public:
    explicit VendaExcluidaNaNuvemException(VendaDto venda)
        : AppException(QStringLiteral("A venda foi excluída por outro dispositivo.")), venda_(std::move(venda)) {}
    const VendaDto &venda() const { return venda_; }

private:
    VendaDto venda_;
};

class IVendaService {
public:
    virtual ~IVendaService() = default;
    virtual VendaDto saveOrUpdate(VendaDto venda, std::vector<VendaDto> vendasFinalizadas = {}) = 0;
    virtual VendaDto saveOrUpdateInTransaction(VendaDto venda, Transaction &txn) = 0;
    // As saveOrUpdate, with rows of other tables (`junto`) written in the
    // sale's own local transaction: both stay, or neither.
    virtual VendaDto saveOrUpdateJunto(VendaDto, const std::function<void(Transaction &)> &) { indisponivel(); }
    virtual void validarVenda(const VendaDto &venda) = 0;
    virtual void cancelar(VendaDto venda) = 0;
    virtual void deleteVenda(VendaDto &venda, Transaction *txn = nullptr) = 0;
    virtual std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    // The stored sale without its lines and compositions.
    virtual std::optional<VendaDto> getByIdSemItens(const std::optional<QString> &id) const {
        auto v = getById(id);
        if (v) {
            v->itens.clear();
            v->composicoes.clear();
        }
        return v;
    }
    virtual VendaDto updateStatusPedidoDelivery(VendaDto venda) = 0;

    // Lists, order look-ups, payment orders and documents; not every
    // implementation offers them.
    virtual std::vector<VendaSimpleDto> getVendasSimple(const FiltroVendasSimple &) const { indisponivel(); }
    virtual std::vector<VendaDto> getVendasById(const QStringList &) const { indisponivel(); }
    virtual std::vector<VendaDto> getVendasPorCliente(const QString &) const { indisponivel(); }
    // The counter's badge: 0 where there is no history to count.
    virtual int getQtdVendasPorCliente(const QString &) const { return 0; }
    virtual void cancelarPedidoCatalogoOnline(const VendaDto &) { indisponivel(); }
    virtual void atualizarVendaOrdemPagamento(const VendaOrdemPagamentoDto &) { indisponivel(); }
    virtual std::optional<SharePluginResponse> compartilharVendaNaoFiscal(const DadosEmpresaDto &,
                                                                          const std::vector<ContaPagarReceberDto> &,
                                                                          const VendaDto &) {
        indisponivel();
    }
    virtual std::optional<SharePluginResponse> compartilharNFCeOuRecebimento(const VendaDto &, const DadosEmpresaDto &,
                                                                             const std::vector<ContaPagarReceberDto> &) {
        indisponivel();
    }
    virtual void reimprimirVenda(const VendaDto &) { indisponivel(); }
    // The delivery board's orders (see VendaRepositoryLocal::getVendasDelivery).
    virtual std::vector<VendaDto> getVendasDelivery(const QDateTime &) const { indisponivel(); }
    virtual std::optional<VendaDto> getByIdIFood(const QString &) const { indisponivel(); }

protected:
    [[noreturn]] static void indisponivel() {
        throw AppException(QStringLiteral("Operação de vendas não disponível."));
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
        std::shared_ptr<IVendaOrdemPagamentoRepositoryLocal> ordensPagamento =
            std::make_shared<VendaOrdemPagamentoRepositoryLocal>();
        // May be empty: an online-catalogue order cannot then be cancelled.
        std::shared_ptr<IPedidoCatalogoOnlineMenuDigitalService> pedidosCatalogoOnline;
        // Documents: printing the DANFE again, and the share dialog (the application's by default).
        std::shared_ptr<IComprovanteService> comprovantes;
        std::shared_ptr<IConfigComprovantesService> configComprovantes;
        SharePlugin *compartilhamento = nullptr;
    };
    explicit VendaService(Dependencias d) : d_(std::move(d)) {}

    VendaDto saveOrUpdate(VendaDto venda, std::vector<VendaDto> vendasFinalizadas = {}) override;
    VendaDto saveOrUpdateInTransaction(VendaDto venda, Transaction &txn) override;
    VendaDto saveOrUpdateJunto(VendaDto venda, const std::function<void(Transaction &)> &junto) override;
    void validarVenda(const VendaDto &venda) override;
    void cancelar(VendaDto venda) override;
    void deleteVenda(VendaDto &venda, Transaction *txn = nullptr) override;
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return d_.repository->getById(id, deleted);
    }
    std::optional<VendaDto> getByIdSemItens(const std::optional<QString> &id) const override;
    VendaDto updateStatusPedidoDelivery(VendaDto venda) override;

    std::vector<VendaSimpleDto> getVendasSimple(const FiltroVendasSimple &f) const override {
        return d_.repository->getVendasSimple({}, f);
    }
    std::vector<VendaDto> getVendasById(const QStringList &ids) const override { return d_.repository->getVendasById(ids); }
    std::vector<VendaDto> getVendasPorCliente(const QString &idCliente) const override {
        return d_.repository->getVendasPorCliente(idCliente);
    }
    int getQtdVendasPorCliente(const QString &idCliente) const override {
        return d_.repository->getQtdVendasPorCliente(idCliente);
    }
    void cancelarPedidoCatalogoOnline(const VendaDto &venda) override;
    std::vector<VendaDto> getVendasDelivery(const QDateTime &agora) const override {
        return d_.repository->getVendasDelivery(agora);
    }
    std::optional<VendaDto> getByIdIFood(const QString &idIFood) const override {
        return d_.repository->getByIdIFood(idIFood);
    }
    void atualizarVendaOrdemPagamento(const VendaOrdemPagamentoDto &ordem) override;

    // ---- documents ----
    std::optional<SharePluginResponse> compartilharVendaNaoFiscal(const DadosEmpresaDto &empresa,
                                                                  const std::vector<ContaPagarReceberDto> &parcelas,
                                                                  const VendaDto &venda) override;
    // The note's DANFE and XML (and those of the newest NF-e referencing it) first.
    std::optional<SharePluginResponse> compartilharNFCeOuRecebimento(const VendaDto &venda, const DadosEmpresaDto &empresa,
                                                                     const std::vector<ContaPagarReceberDto> &parcelas) override;
    void reimprimirVenda(const VendaDto &venda) override;
    // "dd-MM-yyyy HH-mm-ss" of the sale's creation, or of now for a sale never stored.
    static QString carimboArquivo(const VendaDto &venda);

protected:
    // Cloud hooks: table, tab and delivery sales only; counter sales come back unchanged.
    virtual VendaDto onPostBaseCentralizada(VendaDto venda);
    virtual VendaDto onPutBaseCentralizada(VendaDto venda);
    virtual VendaDto onDeleteBaseCentralizada(VendaDto venda);

private:
    QList<QFileInfo> _generateFiles(const VendaDto &venda, const DadosEmpresaDto &empresa,
                                   const std::vector<ContaPagarReceberDto> &parcelas, QList<QFileInfo> arquivos) const;
    std::optional<SharePluginResponse> _shareFiles(const QList<QFileInfo> &arquivos, const VendaDto &venda) const;
    VendaDto finalizarAtendimentos(VendaDto venda, std::vector<VendaDto> vendasFinalizadas);
    VendaDto gravarLocal(VendaDto venda, Transaction &txn);
    VendaDto salvar(VendaDto venda, std::vector<VendaDto> vendasFinalizadas, const std::function<void(Transaction &)> &junto);
    VendaDto respostaNuvem(const VendaDto &enviada, VendaDto resposta) const;
    bool syncOn() const { return BaseDtoFields::cloudSyncActive(); }
    static bool online(const VendaDto &v) { return v.isAtendimento() || v.isDelivery(); }
    static void exigirConexao();
    // What the delete triggers would refuse, checked before the note is cancelled.
    void verificarExclusao(const VendaDto &venda) const;

    Dependencias d_;
};
