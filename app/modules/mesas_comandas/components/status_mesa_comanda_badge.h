#pragma once

#include "app/modules/mesas_comandas/enums/enum_status_mesa_comanda.h"

#include <QLabel>

// The status name in small white type on a badge of the status colour.
class StatusMesaComandaBadge : public QLabel {
    Q_OBJECT
public:
    explicit StatusMesaComandaBadge(EnumStatusMesaComanda status, QWidget *parent = nullptr);
    void setStatus(EnumStatusMesaComanda status);
    EnumStatusMesaComanda status() const { return status_; }

private:
    EnumStatusMesaComanda status_;
};
