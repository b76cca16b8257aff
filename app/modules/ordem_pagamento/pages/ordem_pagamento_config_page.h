/*
 * Declares the settings page, which shares ownership of its controller and redraws itself from the
 * controller's properties.
 */
#pragma once

#include "app/modules/ordem_pagamento/controllers/ordem_pagamento_config_controller.h"

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

// "Ordem de Pagamento": the POS apps the company linked for payment orders.
class OrdemPagamentoConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit OrdemPagamentoConfigPage(std::shared_ptr<OrdemPagamentoConfigController> controller, QWidget *parent = nullptr);
    void vincularPOS();
    void remover(const OrdemPagamentoConfigPosDto &pos);

private:
    void refresh();
    std::shared_ptr<OrdemPagamentoConfigController> controller_;
    // Index 0 is the loading view, index 1 the content.
    QStackedLayout *stack_;
    // Holds just the POS rows or the empty notice; refresh() clears it each time.
    QVBoxLayout *lista_;
    // A QPropertyNotifier stops observing when it is destroyed, so these have to be members: as
    // locals they would end with the constructor and the page would no longer update.
    QPropertyNotifier n1_, n2_;
};
