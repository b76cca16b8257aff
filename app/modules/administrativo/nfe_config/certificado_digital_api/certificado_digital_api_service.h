#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// The newest certificate the account service keeps for the company.
struct CertificadoDigitalApiLatestContract {
    int id = 0;
    std::optional<QDateTime> dataHora;
    QString uuid;
};

// One certificate as the account service keeps it.
struct CertificadoDigitalApiContract {
    QString nome;
    std::optional<QDateTime> vencimento;
    QString senha;
    std::optional<int> idCsc;
    std::optional<QString> csc;
    QString uuid;
    QByteArray certificadoDigital;  // the PKCS#12 file
};

class ICertificadoDigitalApiService {
public:
    virtual ~ICertificadoDigitalApiService() = default;
    // Blocking (network); none when the service keeps no certificate.
    virtual std::optional<CertificadoDigitalApiLatestContract> latest(const DadosEmpresaDto &empresa) = 0;
    virtual std::optional<CertificadoDigitalApiContract> get(const DadosEmpresaDto &empresa, int id) = 0;
};

// Posts {"cnpj"} to "certificado_digital/latest" and "certificado_digital/<id>"
// of the account service (QueltoApi).
class CertificadoDigitalApiService : public ICertificadoDigitalApiService {
public:
    using Json = nlohmann::ordered_json;
    using Post = std::function<Json(const QString &path, const Json &body)>;
    explicit CertificadoDigitalApiService(Post post = {});

    std::optional<CertificadoDigitalApiLatestContract> latest(const DadosEmpresaDto &empresa) override;
    std::optional<CertificadoDigitalApiContract> get(const DadosEmpresaDto &empresa, int id) override;

private:
    Post post_;
};
