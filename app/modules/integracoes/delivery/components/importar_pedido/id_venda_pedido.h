#pragma once

#include <QString>
#include <QUuid>

// The sale id of an order from outside, derived from the order's own id (a
// name-based UUID): an import repeated after a stop between the cloud copy
// and the local row writes the same record again instead of a second sale.
inline QString idVendaDoPedido(const char *origem, const QString &idPedido) {
    static const QUuid kEspaco(QStringLiteral("{3b5e2c71-8f0a-4d6e-9c1b-7a2f45d0e8c3}"));
    return QUuid::createUuidV5(kEspaco, QString::fromLatin1(origem) + QLatin1Char(':') + idPedido)
        .toString(QUuid::WithoutBraces);
}
