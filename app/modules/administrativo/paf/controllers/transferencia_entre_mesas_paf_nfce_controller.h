/*
 * Binds the generic print-list controller to table transfers by overriding its steps: the heading
 * name, the read from the service, and the print call. The inherited constructors are used
 * unchanged.
 */
#pragma once

#include "app/modules/administrativo/paf/controllers/lista_impressao_paf_nfce_controller.h"

// The items moved between tables and tabs still open, by the one that received them.
class TransferenciaEntreMesasPAFNFCeController : public ListaImpressaoPAFNFCeController<RegistroTransferenciasEntreMesasPAFNFCeDto> {
public:
    using ListaImpressaoPAFNFCeController::ListaImpressaoPAFNFCeController;
    // A second name for the inherited lista, not a copy: a write through either is seen through
    // both.
    QProperty<std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto>> &transferenciaEntreMesas = lista;
    QString toString() const;

protected:
    QString nomeRegistro() const override { return QStringLiteral("Transferências entre mesas"); }
    std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> ler(IRegistroPAFNFCeService &s) const override {
        return s.getRegistroTransferenciasEntreMesas();
    }
    void imprimirLista(IComprovanteService &c, const std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> &l,
                       bool logo) const override {
        c.imprimirTransferenciasEntreMesasPAFNFCe(l, logo);
    }
};
