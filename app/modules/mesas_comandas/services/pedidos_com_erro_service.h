#pragma once

#include <QStringList>

// The count of digital-menu orders whose import failed and that are not
// deleted; the delivery orders' own service answers it.
class IIntegracoesPedidoErrorService {
public:
    virtual ~IIntegracoesPedidoErrorService() = default;
    virtual int getQtdPedidosComErro(const QStringList &integradores) = 0;
};

// Until the delivery orders' failures are stored: none.
class IntegracoesPedidoErrorServiceAusente : public IIntegracoesPedidoErrorService {
public:
    int getQtdPedidosComErro(const QStringList &) override { return 0; }
};
