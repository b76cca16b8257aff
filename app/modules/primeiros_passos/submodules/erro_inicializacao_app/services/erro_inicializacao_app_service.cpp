/*
 * Reads a few values from the local database and gets an e-mailed verification code from the
 * account service, under a resend limit. The service object does the SQL and the HTTP calls. The
 * controller holds the state in between: load() copies the company, the pending count and the
 * resend record into memory, and enviarEmail() checks and advances that record and writes it back.
 * Database failures turn into defaults, while a refused or unusable HTTP answer reaches the caller
 * as an AppException.
 */
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/services/erro_inicializacao_app_service.h"

#include "app/shared/api/urls.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/json/json_depth.h"
#include "platform/os/installation_settings.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace {

// The status is written before the check for 400 and above, so it is set even when this throws.
// Callers see only lower codes and still test for 200 themselves.
nlohmann::json postar(const QString &url, const std::optional<std::string> &body, const kordan::HeaderList &headers,
                      long *status) {
    kordan::HttpRequest r;
    r.method = "POST";
    r.url = url.toStdString();
    r.body = body;
    r.headers = headers;
    r.headers.push_back({"Content-Type", "application/json"});
    r.timeoutMs = 30000;
    const auto resposta = kordan::HttpClient::perform(r);
    *status = resposta.status;
    if (resposta.status >= 400)
        throw AppException(QStringLiteral("O serviço de conta recusou o pedido (%1).").arg(resposta.status));
    auto json = parseOutsideJson<nlohmann::json>(resposta.body);
    // A body that does not parse becomes an empty object, so callers find the field they want
    // absent instead of handling a parse error.
    return json.is_discarded() ? nlohmann::json::object() : json;
}

}  // namespace

int ErroInicializacaoAppService::getDadosSincronizacao() const {
    try {
        const auto rows = SQFLiteHelper::getDbSimple()->query(QStringLiteral("SELECT COUNT(*) as count FROM sincronizacao;"));
        return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("count")).toInt();
    } catch (const std::exception &) {
        // Zero therefore means either an empty table or one that could not be read.
        return 0;
    }
}

ErroInicializacaoAppService::CpfCnpjEmail ErroInicializacaoAppService::getCpfCnpjEmail() const {
    try {
        const auto rows = SQFLiteHelper::getDbSimple()->query(
            QStringLiteral("SELECT cpf_cnpj, email FROM dados_empresa WHERE data_hora_deletado IS NULL;"));
        if (rows.isEmpty()) return {};
        // Keeps SQL NULL apart from an empty text: NULL gives no value, an empty text stays a
        // value.
        auto texto = [&](const char *c) -> std::optional<QString> {
            const QVariant v = rows.first().value(QString::fromLatin1(c));
            if (v.isNull()) return std::nullopt;
            return v.toString();
        };
        return {texto("cpf_cnpj"), texto("email")};
    } catch (const std::exception &) {
        return {};
    }
}

ErroInicializacaoAppService::InfoReenvio ErroInicializacaoAppService::getInfoReenvioEmailRestauracaoBackup() const {
    try {
        const auto rows = SQFLiteHelper::getDbSimple()->query(QStringLiteral(
            "SELECT data_hora_ultimo_reenvio_email_restaurar_backup, qtd_reenvio_email_restaurar_backup FROM app_config "
            "WHERE data_hora_deletado IS NULL;"));
        if (rows.isEmpty()) return {};
        InfoReenvio info;
        info.qtdReenvio = rows.first().value(QStringLiteral("qtd_reenvio_email_restaurar_backup")).toInt();
        const QString quando = rows.first().value(QStringLiteral("data_hora_ultimo_reenvio_email_restaurar_backup")).toString();
        // Without a stored date the field stays unset, which the resend limit takes as no recent
        // e-mail.
        if (!quando.isEmpty()) info.dataHoraUltimoReenvio = QDateTime::fromString(quando, Qt::ISODateWithMs);
        return info;
    } catch (const std::exception &) {
        return {};
    }
}

// An absent date is bound as NULL. A failed write is swallowed, so the e-mail flow goes on with
// the count held in the controller's memory.
void ErroInicializacaoAppService::updateInfoReenvioEmailRestauracaoBackup(const std::optional<QDateTime> &quando, int qtd) {
    try {
        SQFLiteHelper::getDbSimple()->execute(
            QStringLiteral("UPDATE app_config SET qtd_reenvio_email_restaurar_backup = ?, "
                           "data_hora_ultimo_reenvio_email_restaurar_backup = ?"),
            {qtd, quando ? QVariant(dateTimeToIso(*quando)) : QVariant()});
    } catch (const std::exception &) {
    }
}

void ErroInicializacaoAppService::gerarToken() {
    long status = 0;
    const nlohmann::json body{{"secret", urls::queltoClientSecret().toStdString()}};
    const auto resposta = postar(urls::queltoApiUrl() + QStringLiteral("v1/token/generate"), body.dump(), {}, &status);
    // Reached by answers below 400 other than 200, such as 204, since postar has already thrown
    // for the rest.
    if (status != 200) throw AppException(QStringLiteral("Não foi possível completar a requisição."));
    if (!resposta.is_object() || !resposta.contains("token") || !resposta["token"].is_string())
        throw AppException(QStringLiteral("Token inválido"));
    token_ = QString::fromStdString(resposta["token"].get<std::string>());
}

std::optional<QString> ErroInicializacaoAppService::enviarEmail(const QString &cpfCnpj, const QString &assunto) {
    // The token is requested on the first send and kept in token_ for later sends by this object.
    if (!token_) gerarToken();
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("cnpj"), cpfCnpj);
    q.addQueryItem(QStringLiteral("assunto"), assunto);
    q.addQueryItem(QStringLiteral("appName"), QStringLiteral("Zantrel"));
    long status = 0;
    const auto resposta = postar(urls::queltoApiUrl() + QStringLiteral("v1/email/confirmar_email?") +
                                     q.toString(QUrl::FullyEncoded),
                                 std::nullopt, {{"token", token_->toStdString()}}, &status);
    if (status != 200) throw AppException(QStringLiteral("Erro ao enviar e-mail"));
    // An answer without a code is not an error here; the controller decides what its absence
    // means.
    if (!resposta.is_object() || !resposta.contains("data") || !resposta["data"].is_object() ||
        !resposta["data"].contains("code"))
        return std::nullopt;
    const auto &code = resposta["data"]["code"];
    if (code.is_null()) return std::nullopt;
    // A text code is taken as it is, because dump() would put quotes around it; a number such as
    // 1234 becomes "1234".
    return QString::fromStdString(code.is_string() ? code.get<std::string>() : code.dump());
}

ErroInicializacaoAppController::ErroInicializacaoAppController(std::shared_ptr<ErroInicializacaoAppService> service,
                                                               std::function<QDateTime()> agora)
    : service_(std::move(service)), agora_(std::move(agora)) {
    // An empty clock function falls back to the system time, so agora_ can be called without a
    // check.
    if (!agora_) agora_ = [] { return QDateTime::currentDateTime(); };
}

// Has to run before enviarEmail: until then empresa has no CPF/CNPJ, which that method refuses,
// and the resend count is zero.
void ErroInicializacaoAppController::load() {
    reenvio_ = service_->getInfoReenvioEmailRestauracaoBackup();
    empresa = service_->getCpfCnpjEmail();
    qtdPendentes = service_->getDadosSincronizacao();
}

QString ErroInicializacaoAppController::enviarEmail(const QString &assunto) {
    if (reenvio_.qtdReenvio >= 3) {
        const QString isento = os::InstallationSettings::value(QString::fromLatin1(kCnpjIsentoSetting)).value_or(QString());
        // The test for an empty setting keeps an unset exemption from matching a company whose
        // number is an empty text.
        const bool ehIsento = !isento.isEmpty() && empresa.cpfCnpj == isento;
        // With three sends counted, 3599 seconds since the last one still refuses and 3600 lets it
        // through; no stored date also lets it through.
        const bool dentroDaHora =
            reenvio_.dataHoraUltimoReenvio && reenvio_.dataHoraUltimoReenvio->secsTo(agora_()) < 60 * 60;
        if (!ehIsento && dentroDaHora)
            throw AppException(QStringLiteral("Você ultrapassou o limite permitido de reenvio de e-mails. Aguarde 60 minuto(s)."));
        // The count restarts before the send, so a successful one brings it to 1. If the send
        // throws, the saved zero remains.
        reenvio_.qtdReenvio = 0;
        if (ehIsento) reenvio_.dataHoraUltimoReenvio = agora_();
        service_->updateInfoReenvioEmailRestauracaoBackup(reenvio_.dataHoraUltimoReenvio, 0);
    }
    if (!empresa.cpfCnpj) throw AppException(QStringLiteral("CPF/CNPJ não encontrado."));
    // A throw here skips the lines below, so a failed request does not use up one of the three
    // sends.
    codigo = service_->enviarEmail(*empresa.cpfCnpj, assunto);
    reenvio_.qtdReenvio += 1;
    reenvio_.dataHoraUltimoReenvio = agora_();
    // Saved before the code is checked, so an accepted request that returned no code still counts
    // towards the limit.
    service_->updateInfoReenvioEmailRestauracaoBackup(reenvio_.dataHoraUltimoReenvio, reenvio_.qtdReenvio);
    if (!codigo) throw AppException(QStringLiteral("Não foi possível gerar o código de verificação."));
    return *codigo;
}
