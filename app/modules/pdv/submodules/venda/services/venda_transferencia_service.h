#pragma once

#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/transferencias_nao_confirmadas.h"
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

// The services of a move changed since the screen read them (another
// terminal's change, or an earlier move confirmed late): they are stored here
// as the cloud holds them, and the move is to be chosen again over them.
class TransferenciaDesatualizadaException : public AppException {
public:
    using AppException::AppException;
};

// Moves lines between table and tab sales: both sales and one transfer row
// per moved line are written in one transaction, after the cloud when sync
// is on. Stock on hand is the same after a move as before it.
//
// A move sent to the cloud is kept in the shop's file until it is stored
// here. When the cloud's answer is lost, the move is settled at once against
// the cloud's copies of both sales (TransferenciasNaoConfirmadas); when the
// cloud cannot be asked then, the next move, save or closing of either
// service settles it first.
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
    explicit VendaTransferenciaService(Dependencias d);

    // Checks both services with the cloud before the move reads them (the
    // screen's stale copy refreshed and refused); answers the destination as
    // it stands.
    using ConferirComNuvem = std::function<DestinoTransferencia(const DestinoTransferencia &)>;
    void transferirItens(std::vector<ItemTransferencia> itens, const DestinoTransferencia &destino,
                         const ConferirComNuvem &conferir = {});

private:
    // A new table sale, as a service opened on the board starts.
    VendaPtr novaVendaMesa(const DestinoTransferencia &destino) const;
    // The sale open on the destination now (the screen's may be stale).
    std::optional<VendaDto> vendaDoDestino(const DestinoTransferencia &destino) const;
    void salvarTransferencia(VendaDto origem, VendaDto destino, std::vector<VendaItemTransferenciaDto> registros,
                             bool removida, VendaTransferenciaPendenteDto pendente);
    // After a failed post that the cloud may have stored: returns when it did
    // (both sales are then stored here as it holds them), else throws
    // `seNaoGravada`, or a message of its own when the cloud cannot be asked.
    // `respondida`: the cloud answered the post (a failure of its own), so it
    // is done with it; without an answer it may still be writing it.
    void conferirAposFalha(const VendaTransferenciaPendenteDto &pendente, const QString &falha, const QString &seNaoGravada,
                           bool respondida);
    void gravarLocal(VendaDto &origem, VendaDto &destino, std::vector<VendaItemTransferenciaDto> &registros, bool removida,
                     const std::optional<VendaTransferenciaPendenteDto> &pendente);

    Dependencias d_;
    TransferenciasNaoConfirmadas pendentes_;
};
