#pragma once

// Steps every exchange of the note services with the tax authority shares.
#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/exceptions/connection_exception.h"
#include "app/shared/utils/uf.h"

inline QString kConfiguracoesNaoCadastradas() {
    return QString::fromUtf8("As configurações da nota fiscal não foram cadastradas.");
}
inline QString kEmpresaNaoCadastrada() { return QString::fromUtf8("Os dados da empresa não foram cadastrados."); }
inline QString kComunicacaoInstavel() {
    return QString::fromUtf8("Não foi possível realizar uma comunicação estável com o servidor da SEFAZ.");
}

// The settings' environment. A stored value that is neither production nor
// homologation is refused rather than guessed: a guess could send test notes
// to production.
inline EnumAmbiente ambienteDe(const NfeConfigDto &config) {
    if (!config.ambiente) throw AppException(QString::fromUtf8("Ambiente da nota fiscal não configurado."));
    return *config.ambiente;
}

// The address row of the company's state; a missing row is a plain failure
// (never a rejection), so a transmission treats it as a failed exchange.
inline NFeWebServiceConfigurationDto enderecosDe(const INFeWebServiceConfigurationService &service, EnumAmbiente ambiente,
                                                 EnumModelo modelo) {
    auto row = service.getWebServiceNFe(ambiente, modelo);
    if (!row)
        throw AppException(QString::fromUtf8("Endereço do serviço da SEFAZ não encontrado para a UF da empresa, o modelo ") +
                           modeloDescricao(modelo) + QString::fromUtf8(" e o ambiente ") + enumDescricao(ambiente) +
                           QStringLiteral("."));
    return std::move(*row);
}

inline ostrel::Certificate abrirCertificadoDe(const INotaFiscalAmbiente &ambiente, const NfeConfigDto &config) {
    const auto &c = config.certificadoDigital;
    if (!c || !c->certificadoDigitalArquivo || c->certificadoDigitalArquivo->isEmpty())
        throw AppException(QString::fromUtf8("Certificado Digital não encontrado"));
    return ambiente.abrirCertificado(*c->certificadoDigitalArquivo, c->senha.value_or(QString()));
}

// The authority's date-time (with its UTC offset) as the same instant.
inline std::optional<QDateTime> dataHoraSefaz(const std::optional<QString> &texto) {
    if (!texto) return std::nullopt;
    const QDateTime d = QDateTime::fromString(*texto, Qt::ISODate);
    if (!d.isValid()) return std::nullopt;
    return d.toUTC();
}

// nProt as a number: absent gives 0, unreadable gives none.
inline std::optional<qlonglong> protocoloDe(const std::optional<QString> &nProt) {
    if (!nProt) return 0;
    bool ok = false;
    const qlonglong v = nProt->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// A return written out again as a document of its own (namespace declared).
inline QByteArray reescrever(const tessaly::XmlObjectBuilder &retorno) {
    const tessaly::xml::Node node = retorno.build();
    tessaly::xml::declareNFeNamespace(node.get());
    return tessaly::xml::toBytes(node.get());
}
