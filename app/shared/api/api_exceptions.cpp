#include "app/shared/api/api_exceptions.h"

namespace {
QString shownText(const std::optional<QString> &message, const std::optional<int> &code) {
    if (message && !message->isEmpty()) return *message;
    if (code) return QStringLiteral("Erro na comunicação com o servidor (código %1).").arg(*code);
    return QStringLiteral("Erro na comunicação com o servidor.");
}
}  // namespace

ApiException::ApiException(std::optional<QString> message, std::optional<int> code)
    : AppException(shownText(message, code)), apiMessage_(std::move(message)), code_(code) {}

ApiException::ApiException(QString shown, std::optional<QString> message, std::optional<int> code)
    : AppException(std::move(shown)), apiMessage_(std::move(message)), code_(code) {}

std::optional<nlohmann::ordered_json> ApiException::toJson() const {
    auto json = parseOutsideJson(apiMessage_.value_or(QString()).toStdString());
    if (json.is_discarded()) return std::nullopt;
    if (!json.is_object()) throw AppException(QStringLiteral("A mensagem de erro do servidor não é um objeto JSON."));
    return json;
}

ConflictException::ConflictException(QString title, QString detail)
    : ApiException(detail.isEmpty() ? title : title + QStringLiteral("\n") + detail, title, 409),
      title_(std::move(title)), detail_(std::move(detail)) {}
