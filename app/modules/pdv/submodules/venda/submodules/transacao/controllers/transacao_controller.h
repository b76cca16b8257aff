#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"
#include "app/shared/helpers/ipos.h"

#include <QProperty>

#include <memory>

// A payment on the device's own terminal.
class TransacaoController {
public:
    explicit TransacaoController(std::shared_ptr<IPOS> pos) : pos_(std::move(pos)) {}

    QProperty<QString> status{QStringLiteral("Aguarde...")};
    QProperty<bool> deeplink{true};

    // Charges the form on the terminal; without a terminal nothing is set.
    // Throws AppException for a kind no terminal takes.
    void iniciarPagamento(VendaFormaPagamentoStore &forma);
    void abortarPagamento();
    bool podeAbortarPagamento();
    QString toString() const;

private:
    std::shared_ptr<IPOS> pos_;
};
