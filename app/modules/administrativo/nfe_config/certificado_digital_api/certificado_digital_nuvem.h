#pragma once

#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"
#include "app/modules/administrativo/nfe_config/dtos/certificado_digital_dto.h"
#include "libs/ostrel/src/certificate.h"

#include <functional>

// A certificate fetched from the account service may replace the configured
// one only once it opens with the password that came with it: an unopened one
// would count as configured and every fiscal exchange would then fail.
struct CertificadoDigitalNuvem {
    using Abrir = std::function<ostrel::Certificate(const QByteArray &arquivo, const QString &senha)>;

    // The record to store; throws, storing nothing, when the file does not open.
    static CertificadoDigitalDto abrir(const CertificadoDigitalApiContract &novo, const Abrir &abrirCertificado);
};
