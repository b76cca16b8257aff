#pragma once

#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

// One line offered by the move dialog: the origin line and how much of it moves.
struct ItemTransferencia {
    QString idVendaOriginal;
    QString idVendaItem;
    std::optional<QDateTime> dataHoraAberturaVendaOriginal;
    double qtd = 0;  // 0: stays
};

// The table or tab the lines go to, with its open sale when it has one.
struct DestinoTransferencia {
    std::optional<QString> idVendaAberta;
    QString idMesa;
    int numero = 0;
    bool bloqueada = false;
};

// Moves lines between table and tab sales: both sales and one transfer row
// per moved line are written in one transaction, after the cloud when sync
// is on. Stock on hand is the same after a move as before it.
//
// A move sent to the cloud and not stored here (its answer lost, the cloud's
// failure, or the local write failed) is kept until the next move: the cloud
// may hold it, so a retry first reads the cloud's destination and, when the
// move is there, stores the cloud's two sales here instead of moving again.
class VendaTransferenciaService {
public:
    struct Dependencias {
        Dependencias(std::shared_ptr<IVendaRepositoryLocal> r, std::shared_ptr<IVendaService> v,
                     std::shared_ptr<IVendaItemTransferenciaGravacao> t, std::shared_ptr<IVendaSincService> s = nullptr)
            : repository(std::move(r)), vendaService(std::move(v)), transferencias(std::move(t)) {
            if (s) sinc = std::move(s);
        }
        std::shared_ptr<IVendaRepositoryLocal> repository;
        std::shared_ptr<IVendaService> vendaService;
        std::shared_ptr<IVendaItemTransferenciaGravacao> transferencias;
        std::shared_ptr<IVendaSincService> sinc = std::make_shared<VendaSincServiceAusente>();
        // The service-fee definitions a new table sale starts with.
        std::shared_ptr<ITaxaServicoRepositoryLocal> taxas;
        std::function<QString()> idDispositivo = [] { return BaseDtoFields::currentDeviceId().value_or(QString()); };
        std::function<int()> codigoDispositivo = [] { return 1; };
    };
    explicit VendaTransferenciaService(Dependencias d) : d_(std::move(d)) {}

    void transferirItens(std::vector<ItemTransferencia> itens, const DestinoTransferencia &destino);

private:
    // A new table sale, as a service opened on the board starts.
    VendaPtr novaVendaMesa(const DestinoTransferencia &destino) const;
    void salvarTransferencia(VendaDto origem, VendaDto destino, std::vector<VendaItemTransferenciaDto> registros,
                             bool removida, const QString &pedido);
    void gravarLocal(VendaDto &origem, VendaDto &destino, std::vector<VendaItemTransferenciaDto> &registros, bool removida);
    // Stores the unconfirmed move as the cloud holds it, if it holds it;
    // true when it did.
    bool resolverNaoConfirmada();

    // A move posted and not stored here, and what it asked for.
    struct NaoConfirmada {
        QString pedido;
        QString idOrigem, idDestino;
        std::vector<VendaItemTransferenciaDto> registros;
    };
    Dependencias d_;
    std::optional<NaoConfirmada> naoConfirmada_;
};
