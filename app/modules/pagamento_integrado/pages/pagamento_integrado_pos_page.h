#pragma once

#include "app/modules/pagamento_integrado/controllers/pagamento_integrado_pos_controller.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub.h"

#include <QWidget>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

// "Pagamento Integrado": this device's name and the POS apps linked to it.
class PagamentoIntegradoPOSPage : public QWidget {
    Q_OBJECT
public:
    // `novoHub` makes the hub of each link.
    PagamentoIntegradoPOSPage(std::shared_ptr<PagamentoIntegradoPOSController> controller,
                              std::function<std::shared_ptr<PagamentoHub>()> novoHub, QWidget *parent = nullptr);

    void vincularPOS();
    void remover(const PagamentoIntegradoPOSDto &pos);
    void editarNome();

private:
    void refresh();
    std::shared_ptr<PagamentoIntegradoPOSController> controller_;
    std::function<std::shared_ptr<PagamentoHub>()> novoHub_;
    QStackedLayout *stack_;
    QLineEdit *nome_;
    QVBoxLayout *lista_;
    QPropertyNotifier n1_, n2_, n3_;
};
