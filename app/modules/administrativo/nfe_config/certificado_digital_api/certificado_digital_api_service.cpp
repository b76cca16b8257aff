#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"

#include "app/shared/api/quelto_api.h"
#include "app/shared/exceptions/app_exception.h"

namespace {

using Json = nlohmann::ordered_json;

bool vazio(const Json &j) { return j.is_null() || (j.is_object() && j.empty()) || (j.is_array() && j.empty()); }

QString texto(const Json &j, const char *key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

std::optional<QDateTime> data(const Json &j, const char *key) {
    const QString t = texto(j, key);
    if (t.isEmpty()) return std::nullopt;
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) return std::nullopt;
    return d;
}

Json corpo(const DadosEmpresaDto &empresa) { return Json{{"cnpj", empresa.cpfCnpj.value_or(QString()).toStdString()}}; }

const Json &objeto(const Json &j) {
    if (!j.is_object()) throw AppException(QStringLiteral("Resposta inválida do serviço de certificados."));
    return j;
}

}  // namespace

CertificadoDigitalApiService::CertificadoDigitalApiService(Post post) : post_(std::move(post)) {
    if (!post_) post_ = [](const QString &path, const Json &body) { return QueltoApi::post(path, body); };
}

std::optional<CertificadoDigitalApiLatestContract> CertificadoDigitalApiService::latest(const DadosEmpresaDto &empresa) {
    const Json reply = post_(QStringLiteral("certificado_digital/latest"), corpo(empresa));
    if (vazio(reply)) return std::nullopt;
    const Json &o = objeto(reply);
    CertificadoDigitalApiLatestContract c;
    bool ok = false;
    c.id = texto(o, "id").toInt(&ok);
    if (!ok) throw AppException(QStringLiteral("Resposta inválida do serviço de certificados."));
    c.dataHora = data(o, "data_hora");
    c.uuid = texto(o, "uuid");
    return c;
}

std::optional<CertificadoDigitalApiContract> CertificadoDigitalApiService::get(const DadosEmpresaDto &empresa, int id) {
    const Json reply = post_(QStringLiteral("certificado_digital/") + QString::number(id), corpo(empresa));
    if (vazio(reply)) return std::nullopt;
    const Json &o = objeto(reply);
    CertificadoDigitalApiContract c;
    c.nome = texto(o, "nome");
    c.vencimento = data(o, "vencimento");
    c.senha = texto(o, "senha");
    bool ok = false;
    const int idCsc = texto(o, "id_csc").toInt(&ok);
    if (ok) c.idCsc = idCsc;
    const QString csc = texto(o, "csc");
    if (!csc.isEmpty()) c.csc = csc;
    c.uuid = texto(o, "uuid");
    // A bad file is named, never quoted: the answer carries the password.
    const auto arquivo = QByteArray::fromBase64Encoding(texto(o, "certificado_digital").toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
    if (!arquivo) throw AppException(QStringLiteral("Resposta inválida do serviço de certificados: certificado_digital."));
    c.certificadoDigital = *arquivo;
    return c;
}
