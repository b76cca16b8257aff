/*
 * Supplies the open-tables parts of the shared list controller. The base's load calls nomeRegistro
 * and then ler, and its imprimir passes the loaded list to imprimirLista.
 */
#pragma once

#include "app/modules/administrativo/paf/controllers/lista_impressao_paf_nfce_controller.h"

// The open tables and tabs of the fiscal menu.
class MesasAbertasPAFNFCeController : public ListaImpressaoPAFNFCeController<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> {
public:
    using ListaImpressaoPAFNFCeController::ListaImpressaoPAFNFCeController;
    // Another name for the inherited list, not a copy: a load shows through both, and so does an
    // observer's view.
    QProperty<std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto>> &mesasAbertas = lista;
    QString toString() const;

protected:
    QString nomeRegistro() const override { return QStringLiteral("Mesas abertas"); }
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> ler(IRegistroPAFNFCeService &s) const override {
        return s.getRegistroS2MesaContaDeClienteAbertas();
    }
    void imprimirLista(IComprovanteService &c, const std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> &l,
                       bool logo) const override {
        c.imprimirMesasAbertasPAFNFCe(l, logo);
    }
};
