#pragma once

#include "app/modules/pdv/components/impressao_comprovantes/impressao_comprovantes_dialog.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/plugins/share/share_plugin.h"

#include <functional>
#include <memory>
#include <optional>

class AppController;
class IComprovanteService;
class IConfigComprovantesService;
class IContaPagarReceberService;
class IDadosEmpresaService;
class INotaFiscalService;
class IVendaRepositoryLocal;
class IVendaService;
class IVendaSincService;
class QWidget;
class VendaStore;

// The cloud check of a delivery sale before it changes, and the receipts
// printed again or shared from the board.
class IDeliveryService {
public:
    virtual ~IDeliveryService() = default;
    // Refuses (throws) when another device finished, paid or deleted the sale;
    // a stale order takes over the cloud copy first.
    virtual void validarVendasComCloud(VendaStore *venda) = 0;
    // validarVendasComCloud in two steps, so that the cloud is asked off the
    // screen's thread: the newer cloud copy (any thread; none when current),
    // then that copy taken over and the refusal raised (the screen's thread).
    virtual std::optional<VendaDto> copiaMaisNovaDaNuvem(const std::optional<VendaDto> &venda) {
        if (validarVersoesVendasCloud(venda)) return std::nullopt;
        return buscarVersoesAtualizadasCloud(venda);
    }
    static void aplicarCopiaDaNuvem(VendaStore *venda, const std::optional<VendaDto> &copia);
    // True when the copy is current (always without cloud sync).
    virtual bool validarVersoesVendasCloud(const std::optional<VendaDto> &venda) = 0;
    // The cloud copy, stored here, or the record given.
    virtual std::optional<VendaDto> buscarVersoesAtualizadasCloud(const std::optional<VendaDto> &venda) = 0;
    virtual void imprimirComprovantes(QWidget *ctx, const VendaDto &venda) = 0;
    virtual std::optional<SharePluginResponse> compartilharComprovantes(const VendaDto &venda) = 0;
};

class DeliveryService : public IDeliveryService {
public:
    struct Dependencias {
        std::shared_ptr<IComprovanteService> comprovantes;
        std::shared_ptr<IContaPagarReceberService> contasPagarReceber;
        std::shared_ptr<IVendaService> vendas;
        std::shared_ptr<INotaFiscalService> notasFiscais;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        std::shared_ptr<IConfigComprovantesService> configComprovantes;
        std::shared_ptr<IVendaSincService> vendaSinc;
        std::shared_ptr<IVendaRepositoryLocal> vendaRepository;
        std::shared_ptr<AppController> app;
        std::function<bool()> cloudAtivada;
        // The progress dialog around the gathering (default: the loading dialog).
        std::function<void(QWidget *, const QString &, const std::function<void()> &)> carregando;
        // The counter's reprint dialog (default: the real one).
        std::function<void(QWidget *, ImpressaoComprovantesDialog::Dependencias)> abrirImpressao;
    };
    explicit DeliveryService(Dependencias d);

    void validarVendasComCloud(VendaStore *venda) override;
    bool validarVersoesVendasCloud(const std::optional<VendaDto> &venda) override;
    std::optional<VendaDto> buscarVersoesAtualizadasCloud(const std::optional<VendaDto> &venda) override;
    void imprimirComprovantes(QWidget *ctx, const VendaDto &venda) override;
    std::optional<SharePluginResponse> compartilharComprovantes(const VendaDto &venda) override;

private:
    Dependencias d_;
};
