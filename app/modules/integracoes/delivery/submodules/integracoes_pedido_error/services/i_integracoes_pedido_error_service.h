#pragma once

#include <QStringList>

// The count of failed imports the boards show, by origin member names
// ("iFood", "catalogoOnline", "menuDigital"); every origin for an empty list.
class IIntegracoesPedidoErrorService {
public:
    virtual ~IIntegracoesPedidoErrorService() = default;
    virtual int getQtdPedidosComErro(const QStringList &integradores) = 0;
};
