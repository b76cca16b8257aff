#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_nuvem.h"

#include "app/shared/exceptions/app_exception.h"

CertificadoDigitalDto CertificadoDigitalNuvem::abrir(const CertificadoDigitalApiContract &novo, const Abrir &abrirCertificado) {
    try {
        (void)(abrirCertificado ? abrirCertificado(novo.certificadoDigital, novo.senha)
                                : ostrel::Certificate::load(novo.certificadoDigital, novo.senha));
    } catch (const std::exception &e) {
        throw AppException(QStringLiteral("O certificado digital da nuvem não pôde ser aberto: ") + exceptionText(e));
    }
    CertificadoDigitalDto c;
    c.senha = novo.senha;
    c.vencimento = novo.vencimento;
    c.sujeito = novo.nome;
    c.certificadoDigitalArquivo = novo.certificadoDigital;
    return c;
}
