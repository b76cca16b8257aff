#pragma once

// A sale service over a map of live sales: `cancelar` removes the sale unless
// the note's cancellation "brings back no protocol"; counts per customer.

#include "app/modules/pdv/submodules/venda/services/venda_service.h"

#include <QStringList>

#include <map>

class VendasFalsas : public IVendaService {
public:
    std::map<QString, VendaDto> vivas;
    std::map<QString, int> porCliente;
    bool semProtocolo = false;
    int cancelamentos = 0;
    mutable QStringList perguntas;
    VendaDto saveOrUpdate(VendaDto v, std::vector<VendaDto>) override { return v; }
    VendaDto saveOrUpdateInTransaction(VendaDto v, Transaction &) override { return v; }
    void validarVenda(const VendaDto &) override {}
    void cancelar(VendaDto v) override {
        ++cancelamentos;
        if (semProtocolo) return;  // returns quietly, nothing deleted
        vivas.erase(v.base.id.value_or(QString()));
    }
    void deleteVenda(VendaDto &, Transaction *) override {}
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool) const override {
        auto it = vivas.find(id.value_or(QString()));
        if (it == vivas.end()) return std::nullopt;
        return it->second;
    }
    VendaDto updateStatusPedidoDelivery(VendaDto v) override { return v; }
    int getQtdVendasPorCliente(const QString &id) const override {
        perguntas << id;
        auto it = porCliente.find(id);
        return it == porCliente.end() ? 0 : it->second;
    }
};
