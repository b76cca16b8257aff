#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"

#include <QWidget>

// The operations of one payment kind of a till, oldest first, with printing
// and sharing of the check.
class ConferenciaFechamentoCaixaPage : public QWidget {
    Q_OBJECT
public:
    ConferenciaFechamentoCaixaPage(std::shared_ptr<ConferenciaFechamentoCaixaController> controller,
                                   FechamentoCaixaStorePtr fechamentoCaixa, EnumFormaPagamento formaPagamento,
                                   const QString &nomeDispositivo, QWidget *parent = nullptr);
    ConferenciaFechamentoCaixaController &controller() const { return *controller_; }

private:
    std::shared_ptr<ConferenciaFechamentoCaixaController> controller_;
};
