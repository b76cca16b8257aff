#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

#include <QWidget>

// One instalment as a row: document (with "Vencido" when overdue), due date
// and, when asked, issue date, and the amount due now.
class RecebimentoPagamentoWidget : public QWidget {
    Q_OBJECT
public:
    RecebimentoPagamentoWidget(std::shared_ptr<RecebimentoPagamentoStore> store, bool exibirDataEmissao,
                               QWidget *parent = nullptr);
};
