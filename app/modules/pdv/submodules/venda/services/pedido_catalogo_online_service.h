#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "app/shared/exceptions/app_exception.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct ImportarPedidoCatalogoDto;
struct PedidoCatalogoRecebido;
struct IntegracoesPedidoErrorDto;
class ProdutoService;
class IConfiguracaoCatalogoService;
class IVendaAtendimentoService;
class IVendaSincService;
class VendaRepositoryLocal;
class IMesaConfigRepositoryLocal;
class IComandaConfigRepositoryLocal;
class IConfigMesasComandasService;
class IComprovanteService;
class IConfigComprovantesService;
class IntegracoesPedidoErrorRepositoryLocal;
class IClienteService;
class ICidadeRepositoryLocal;
class VendaItemStore;
enum class EnumIntegrador;

// Orders that came from the online catalogue or the digital menu, as seen by
// the sale: cancelling one at its origin, and importing the new ones.
class IPedidoCatalogoOnlineMenuDigitalService {
public:
    virtual ~IPedidoCatalogoOnlineMenuDigitalService() = default;
    // Nothing for a sale without an online-catalogue order id; failures pass on.
    virtual void cancelarPedido(const VendaDto &venda) = 0;
    // The import; every implementation that only cancels refuses it.
    virtual std::vector<VendaDto> obterNovosPedidos() { throw indisponivel(); }
    virtual std::optional<VendaDto> convertePedidoParaDelivery(const ImportarPedidoCatalogoDto &, bool = false) {
        throw indisponivel();
    }
    virtual std::optional<VendaDto> convertePedidoParaMesasComandas(const ImportarPedidoCatalogoDto &, bool = false) {
        throw indisponivel();
    }

protected:
    static AppException indisponivel() {
        return AppException(QStringLiteral("Importação de pedidos do Catálogo Online indisponível."));
    }
};

// One instance for the run (bound at the root), which the counter also uses.
//
// The import: the new orders after the stored cursor are fetched from the
// catalogue service; each becomes a delivery sale (online catalogue) or
// joins the service of its table or tab (digital menu), written to the cloud
// base first and then stored as the cloud answered it. An order that fails is
// kept as a failed import and the cursor moves past it, one that does not
// even read too (kept with the text received); a reply that is no list, a
// service the cloud reports locked and a cursor that cannot be saved end the
// cycle. A delivery sale's id derives from the order's id, so an import
// repeated after a stop writes the same cloud record. Blocking (network, database): run it off the UI thread.
class PedidoCatalogoOnlineMenuDigitalService : public IPedidoCatalogoOnlineMenuDigitalService {
public:
    struct Dispositivo {
        QString id;
        int codigo = 1;
    };
    struct Dependencias {
        std::shared_ptr<ProdutoService> produtos;
        std::shared_ptr<IConfiguracaoCatalogoService> configuracaoCatalogo;
        std::shared_ptr<IVendaAtendimentoService> vendaAtendimento;
        // The refusing stand-in until the cloud sync of sales is installed.
        std::shared_ptr<IVendaSincService> vendaSinc;
        std::shared_ptr<VendaRepositoryLocal> vendas;
        std::shared_ptr<IMesaConfigRepositoryLocal> mesas;
        std::shared_ptr<IComandaConfigRepositoryLocal> comandas;
        std::shared_ptr<IConfigMesasComandasService> configMesasComandas;
        std::shared_ptr<IComprovanteService> comprovantes;
        std::shared_ptr<IConfigComprovantesService> configComprovantes;
        std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> pedidosComErro;
        std::shared_ptr<IClienteService> clientes;
        std::shared_ptr<ICidadeRepositoryLocal> cidades;
        // The digital-account token of the settings, none when there is none.
        std::function<std::optional<QString>()> tokenContaDigital;
        // This device in the cloud base.
        std::function<Dispositivo()> dispositivo;
        // Plays the new-order sound for the catalogue (once or in a loop).
        std::function<void(bool continuo)> avisoSonoro;
    };

    // Cancelling only (the counter's own use when nothing else is bound).
    explicit PedidoCatalogoOnlineMenuDigitalService(std::function<std::optional<QString>()> tokenContaDigital);
    explicit PedidoCatalogoOnlineMenuDigitalService(Dependencias d);
    ~PedidoCatalogoOnlineMenuDigitalService() override;

    void cancelarPedido(const VendaDto &venda) override;
    std::vector<VendaDto> obterNovosPedidos() override;
    // With `tentarNovamente` a failure reaches the caller and nothing is
    // recorded; without it the failure is logged and kept as a failed import.
    std::optional<VendaDto> convertePedidoParaDelivery(const ImportarPedidoCatalogoDto &pedido,
                                                       bool tentarNovamente = false) override;
    std::optional<VendaDto> convertePedidoParaMesasComandas(const ImportarPedidoCatalogoDto &pedido,
                                                            bool tentarNovamente = false) override;

    // The sale of an order (reads customers, cities and products, writes nothing).
    VendaDto _transform(const ImportarPedidoCatalogoDto &pedido, EnumTipoVenda tipoVenda) const;
    // Refuses a converted order with no items or whose total is not the order's own.
    static void conferir(const VendaDto &venda, const ImportarPedidoCatalogoDto &pedido);

private:
    void _atualizarUltimoIdPedidoImportado(qint64 id);
    void registrar(IntegracoesPedidoErrorDto registro);
    void registrarFalha(const ImportarPedidoCatalogoDto &pedido, EnumIntegrador integrador, std::exception_ptr erro);
    void registrarIlegivel(const PedidoCatalogoRecebido &recebido);
    void prepararParaGravar(VendaDto &venda) const;
    Dispositivo dispositivo() const;

    Dependencias d_;
};
