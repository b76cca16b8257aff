#pragma once

#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

class QLabel;
class QToolButton;

// The "Ordem de Pagamento" card of the payment page: the order's state, a
// new fetch ("Tentar novamente") and its deletion ("Excluir").
class OrdemPagamentoLoadWidget : public QWidget {
    Q_OBJECT
public:
    OrdemPagamentoLoadWidget(std::shared_ptr<OrdemPagamentoLoadController> controller, VendaPtr venda,
                             std::function<void()> aoAlterar, QWidget *parent = nullptr);
    void atualizar();

private:
    std::shared_ptr<OrdemPagamentoLoadController> c_;
    VendaPtr venda_;
    std::function<void()> aoAlterar_;
    QLabel *subtitulo_ = nullptr;
    QLabel *estado_ = nullptr;
    QToolButton *tentar_ = nullptr;
    QToolButton *excluir_ = nullptr;
};
