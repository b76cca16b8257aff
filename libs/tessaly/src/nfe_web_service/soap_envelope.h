#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace tessaly::soap {

// The WSDL namespace of a service: the NF-e namespace, "/wsdl/" and its name.
QString wsdlNamespace(const QString &service);

// Form A: soap12:Envelope / soap12:Body / nfeDadosMsg xmlns=<WSDL of service> / message.
QByteArray envelope(const xmlNode *message, const QString &service);
// Form B (batch-receipt query): soap12:Body / ns1:nfeDadosMsg.
QByteArray envelopeRetAutorizacao(const xmlNode *message);
// Form C (distribution): soap12:Body / nfeDistDFeInteresse / nfeDadosMsg.
QByteArray envelopeDistribuicao(const xmlNode *message);

}  // namespace tessaly::soap
