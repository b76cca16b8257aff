#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/config_mesas_comandas/config_mesas_comandas_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/repositories/sincronizacao_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "app/modules/administrativo/operadores/repositories/operador_repository_local.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_nuvem.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"

#include <chrono>
#include <functional>

// The sale repository in the shape the generic sync service uses.
class VendaSincRepositorio {
public:
    explicit VendaSincRepositorio(std::shared_ptr<VendaRepositoryLocal> vendas = VendaRepositoryLocal::criar())
        : vendas_(std::move(vendas)) {}
    QString getTableName() const { return vendas_->getTableName(); }
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false) const {
        return vendas_->getById(id, deleted);
    }
    bool dataExists(const std::optional<QString> &id) const;
    // A sale from the cloud is stored with the transfer records its lines
    // carry (a line moved before the shop's first upload travels only there).
    QString save(VendaDto &venda, bool isSincronizacao = false);
    void update(VendaDto &venda);
    // A sale read from the cloud, stored over the one here (or as new) only
    // when it is not older: neither the sale's version nor its service's is
    // below the stored one. An older copy leaves the row alone and `venda`
    // becomes the stored sale. Answers whether it was stored.
    bool gravarDaNuvem(VendaDto &venda);
    void deleteAll() { vendas_->deleteAll(); }
    void saveInBatch(std::vector<VendaDto> &vendas, Batch &batch);
    int getNumberOfRows(bool deleted) const;
    std::vector<VendaDto> getAll(const QueryOptions<VendaDto> &o) const;
    VendaRepositoryLocal &vendas() const { return *vendas_; }

private:
    std::shared_ptr<VendaRepositoryLocal> vendas_;
};

// IVendaSincService and the generic service both have a getById, an
// antesDeSalvar and an updatePatch of their own kinds: the sale's answers go
// through differently named steps here so that each keeps its own.
class VendaSincServiceNuvem : public IVendaSincService {
public:
    std::optional<VendaDto> getById(const QString &id) final { return buscarVenda(id); }
    VendaDto antesDeSalvar(VendaDto venda) final {
        prepararVenda(venda);
        return venda;
    }
    std::vector<VendaDto> updatePatch(const JsonPatchDocument &documento) final { return patchVendas(documento); }
    void gravarDaNuvem(VendaDto &venda) final { guardarVendaDaNuvem(venda); }
    void avisarGravadaDaNuvem(const VendaDto &venda) final { avisarVendaGravada(venda); }

protected:
    virtual std::optional<VendaDto> buscarVenda(const QString &id) = 0;
    virtual void prepararVenda(VendaDto &venda) = 0;
    virtual std::vector<VendaDto> patchVendas(const JsonPatchDocument &documento) = 0;
    virtual void guardarVendaDaNuvem(VendaDto &venda) = 0;
    virtual void avisarVendaGravada(const VendaDto &venda) = 0;
};

// Sales: pushed from the queue with their version raised, pulled with every
// record they point at fetched first, opened on other terminals' boards
// through RegistrosSalvosNuvem::vendas(); the whole upload sends only the open
// table sales and the unfinished deliveries. Pages of 20. Every sale goes up
// under its own device: one changed on another terminal stays its device's.
class VendaSincService : public BaseSincService<VendaDto, VendaContract, VendaSincRepositorio>, public VendaSincServiceNuvem {
public:
    // A register a pulled sale may point at: its sync service and whether a
    // row is here already.
    struct Referencia {
        std::shared_ptr<ISincService> sinc;
        std::function<bool(const QString &)> existe;
    };
    struct Referencias {
        Referencia cliente, produto, pontoImpressao, complemento, notaFiscal;
        std::shared_ptr<ISincService> operador;
        std::shared_ptr<OperadorRepositoryLocal> operadores = std::make_shared<OperadorRepositoryLocal>();
        std::shared_ptr<ISincronizacaoRepositoryLocal> fila = std::make_shared<SincronizacaoRepositoryLocal>();
        std::shared_ptr<ContaPagarReceberRepositoryLocal> contas = std::make_shared<ContaPagarReceberRepositoryLocal>();
    };
    template <class S>
    static Referencia referencia(std::shared_ptr<S> s) {
        return {s, [s](const QString &id) { return s->repository().dataExists(id); }};
    }
    // Without references, each register's own sync service over its table.
    explicit VendaSincService(std::shared_ptr<VendaSincRepositorio> repository = std::make_shared<VendaSincRepositorio>(),
                              std::optional<Referencias> referencias = std::nullopt);

    static constexpr const char *kNaFila = "Venda ainda está na fila de sincronização para ser enviada para o Cloud.";

    QString endPoint() const override { return QStringLiteral("vendas"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("vendas"); }
    int dadosPorRequisicao() const override { return 20; }
    // The sale under its own device (this one's when it has none), with the
    // service number it holds here: a terminal that writes another's sale
    // neither makes it its own nor takes its number away.
    VendaContract createContract(std::optional<VendaDto> venda = std::nullopt) const override;

    VendaDto post(const VendaDto &venda) override { return BaseSincService::post(venda); }
    VendaDto put(const VendaDto &venda) override { return BaseSincService::put(venda); }
    void postFinalizarAtendimentos(const FinalizarAtendimentos &finalizacao) override;
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &origem, const VendaDto &destino,
                                                                      const QString &idDispositivo) override;

    void antesDeSalvar(VendaDto &venda) override;
    void onSincToCloud(VendaDto &venda) override;
    void depoisDeSalvar(const VendaDto &venda) override;
    void enviarCargaInicial(LoadingDialogController &controller) override;
    void buscarCargaInicial(LoadingDialogController &controller) override;
    // A pulled or fetched sale replaces the stored one only when it is not
    // older (an older copy fetched first may come to be stored last).
    void guardarDaNuvem(VendaDto &venda, const QString &operacao) override;
    // After a repair that could not count the sales of this device it lost
    // (VendaRepositoryLocal::numerarDepoisDe), the cloud's copy may hold
    // numbers this file no longer shows: every sale the cloud holds is read
    // (1 + count / 200 requests, whatever order it lists them in, within
    // kLimiteConferencia), and the next sale is numbered after the highest of
    // this device's there. Asked until it answers, whatever was sold
    // meanwhile: the sales numbered here before it did that carry a number
    // the cloud holds for another sale are listed to the shop (once the
    // shop has read it, nothing is asked again). `parar` is asked before each
    // page. Throws when the cloud cannot answer (offline).
    void conferirNumeracao(const std::function<bool()> &parar);
    static constexpr std::chrono::seconds kLimiteConferencia{60};
    // Before a pass sends anything, and before a sale is numbered here (both
    // with the same stop and time limit).
    void antesDoEnvio(const std::function<bool()> &parado) override { conferirNumeracao(parado); }
    void antesDeNumerar() override;

    // The open sale of a table or a tab in the cloud; none when it has none.
    std::optional<VendaDto> getByIdMesa(const QString &idMesa);
    std::optional<VendaDto> getByIdComanda(const QString &idComanda);

    // The sales the engine stores, to one listener at a time.
    int listenSaved(StreamRegistrosSalvos<VendaDto>::Ouvinte ouvinte);
    void disposeListenSaved();

protected:
    std::optional<VendaDto> buscarVenda(const QString &id) override;
    void prepararVenda(VendaDto &venda) override { antesDeSalvar(venda); }
    std::vector<VendaDto> patchVendas(const JsonPatchDocument &documento) override;
    // As a pulled change of the sale stores it, and as it then tells the screens.
    void guardarVendaDaNuvem(VendaDto &venda) override { guardarDaNuvem(venda, QStringLiteral("update")); }
    void avisarVendaGravada(const VendaDto &venda) override { depoisDeSalvar(venda); }

private:
    void buscarDadosDosItens(const std::optional<QString> &idPontoImpressao, const std::optional<QString> &idProduto,
                             const QString &idDispositivo);
    OperadorDto tratarOperador(std::vector<OperadorDto> &operadores, const QString &id);
    std::optional<VendaDto> atendimentoDe(const QString &caminho);
    // createContract's wire record; `semDispositivo` names a sale that has no device.
    static VendaContract contratoDe(VendaDto venda, const QString &semDispositivo);
    static void buscar(const Referencia &r, const char *entidade, const std::optional<QString> &id, const QString &idDispositivo);

    Referencias referencias_;
};

// The tables board's reads of the cloud: sales by table or tab through the
// sale sync service, tables through the table settings' one (single sales and
// their preparation come from the sale sync service itself).
class MesaComandaNuvem : public IMesaComandaNuvem {
public:
    MesaComandaNuvem(std::shared_ptr<VendaSincService> vendas, std::shared_ptr<MesaConfigSincService> mesas)
        : vendas_(std::move(vendas)), mesas_(std::move(mesas)) {}
    std::optional<VendaDto> getVendaByIdMesa(const QString &idMesa) override { return vendas_->getByIdMesa(idMesa); }
    std::optional<VendaDto> getVendaByIdComanda(const QString &idComanda) override { return vendas_->getByIdComanda(idComanda); }
    std::optional<MesaConfigDto> getMesaById(const QString &idMesa) override;

private:
    std::shared_ptr<VendaSincService> vendas_;
    std::shared_ptr<MesaConfigSincService> mesas_;
};
