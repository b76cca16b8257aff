#pragma once

// The NFC-e settings record and the tax authority's addresses of the test
// shop (state PR), shared by the note services' tests and the runs that drive
// the whole program.
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/shared/database/database.h"
#include "tests/ostrel/test_certificates.h"

namespace loja_emissora {

// The state's (PR) web-service addresses at the authority under `base`.
inline void apontarSefaz(Database &db, const QString &base) {
    db.execute(QStringLiteral("UPDATE nfe_web_service SET endereco_nfe_autorizacao = ?, endereco_nfe_ret_autorizacao = ?, "
                              "endereco_nfe_consulta = ?, endereco_nfe_recepcao_evento = ?, endereco_nfe_inutilizacao = ? "
                              "WHERE uf = 'PR'"),
               {base + "/NFeAutorizacao4", base + "/NFeRetAutorizacao4", base + "/NFeConsultaProtocolo4",
                base + "/NFeRecepcaoEvento4", base + "/NFeInutilizacao4"});
}

// The NFC-e settings: on, series 1 from note 101, in `ambiente`, with the
// certificate file `arquivo` under the test password.
inline NfeConfigDto nfce(EnumAmbiente ambiente, const QByteArray &arquivo) {
    NfeConfigDto c;
    CertificadoDigitalDto cert;
    cert.senha = QString::fromLatin1(TestCertificates::kPassword);
    cert.vencimento = QDateTime::currentDateTime().addYears(1);
    cert.certificadoDigitalArquivo = arquivo;
    c.certificadoDigital = cert;
    c.idCsc = 1;
    c.csc = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
    c.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    c.justificativaContingenciaNfce = QString();
    c.motivoCancelamentoNfce = QStringLiteral("Venda cancelada a pedido do cliente");
    c.serieNfce = c.serieNfe = 1;
    c.ultimoNumeroNfce = 100;
    c.ultimoNumeroNfe = 50;
    c.ambiente = ambiente;
    c.isNfcHabilitada = true;
    return c;
}

}  // namespace loja_emissora
