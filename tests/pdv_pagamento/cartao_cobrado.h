/*
 * Gives tests a debit payment that already carries its card transaction, together with a list of
 * linked apps that the test controls. The transaction's app id is chosen by the caller and can be
 * empty, so it may match an entry of `apps` or none.
 */
#pragma once

// A sale's card already charged by a linked app, and the apps linked here.
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/pdv_controller.h"

#include <optional>
#include <vector>

// Saving and deleting leave `apps` unchanged; a test edits the vector directly.
struct AplicativosFalsos : IPagamentoIntegradoPOSService {
    std::vector<PagamentoIntegradoPOSDto> apps;
    std::vector<PagamentoIntegradoPOSDto> getAll() const override { return apps; }
    PagamentoIntegradoPOSDto saveOrUpdate(PagamentoIntegradoPOSDto r) override { return r; }
    void deleteRecord(PagamentoIntegradoPOSDto) override {}
};

// A debit card of `valor`, charged by the app `idApp`.
inline FormaPagamentoPtr cartaoCobrado(PdvController &c, double valor, const std::optional<QString> &idApp) {
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::cartaoDebito, valor);
    // Takes the form just added from the end of the list, so the controller must already hold a
    // sale with a payment.
    auto forma = c.venda.value()->pagamento.value()->formasPagamentos().last();
    forma->setBandeiraCartao(EnumBandeiraCartao::mastercard);
    auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
    t->base = BaseStoreFields();
    t->modeloPos = EnumModeloPOS::stone;
    t->codigoAutorizacao = QStringLiteral("AUT-9");
    t->idTransacao = QStringLiteral("tx-9");
    t->nsuTransacao = QStringLiteral("NSU7");
    t->idConfigPagamentoIntegradoPos = idApp;
    forma->transacao = t;
    return forma;
}
