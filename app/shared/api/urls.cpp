#include "app/shared/api/urls.h"

#include "app/shared/utils/logger.h"
#include "platform/os/installation_settings.h"


namespace urls {

QString requiredSetting(const char *key, const QString &what) {
    auto value = os::InstallationSettings::value(QString::fromLatin1(key));
    if (!value || value->trimmed().isEmpty())
        throw ServicoNaoConfiguradoException(QStringLiteral("%1 não configurado nesta instalação.").arg(what));
    return value->trimmed();
}

bool naoConfiguradoRegistrado(std::exception_ptr error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ServicoNaoConfiguradoException &e) {
        Logger::saveLogFile(e, std::nullopt);
        return true;
    } catch (...) {
        return false;
    }
}

QString baseCentralizadaApiUrl() {
    return requiredSetting("BASE_CENTRALIZADA_API_URL", QStringLiteral("Endereço da base de dados na nuvem"));
}
QString queltoApiUrl() { return requiredSetting("QUELTO_API_URL", QStringLiteral("Endereço do serviço de contas")); }
QString ordemPagamentoUrl() {
    return requiredSetting("ORDEM_PAGAMENTO_URL", QStringLiteral("Endereço do serviço de ordens de pagamento"));
}
QString websocketPagamentoUrl() {
    return requiredSetting("WEBSOCKET_PAGAMENTO_URL", QStringLiteral("Endereço da central de pagamentos"));
}
QString catalogoOnlineApiUrl() {
    return requiredSetting("CATALOGO_ONLINE_API_URL", QStringLiteral("Endereço do catálogo online"));
}
QString contaDigitalUrl() { return requiredSetting("CONTA_DIGITAL_URL", QStringLiteral("Endereço da conta digital")); }
QString vinculacaoApiUrl() {
    return requiredSetting("VINCULACAO_API_URL", QStringLiteral("Endereço do serviço de vinculação de aplicativos"));
}
QString consultaCepApiUrl() {
    return requiredSetting("CONSULTA_CEP_API_URL", QStringLiteral("Endereço da consulta de CEP"));
}
QString produtoApiUrl() { return requiredSetting("PRODUTO_API_URL", QStringLiteral("Endereço da consulta de produtos")); }

QString baseCentralizadaKey() {
    return requiredSetting("BASE_CENTRALIZADA_API_KEY", QStringLiteral("Chave da base de dados na nuvem"));
}
QString queltoClientSecret() {
    return requiredSetting("QUELTO_API_SECRET", QStringLiteral("Segredo do serviço de contas"));
}
QString catalogoOnlineKey() {
    return requiredSetting("CATALOGO_ONLINE_API_KEY", QStringLiteral("Chave do catálogo online"));
}
QString vinculacaoKey() {
    return requiredSetting("VINCULACAO_API_KEY", QStringLiteral("Chave do serviço de vinculação de aplicativos"));
}
QString consultaCepKey() { return requiredSetting("CONSULTA_CEP_API_KEY", QStringLiteral("Chave da consulta de CEP")); }
QString produtoToken() { return requiredSetting("PRODUTO_API_TOKEN", QStringLiteral("Token da consulta de produtos")); }

}  // namespace urls
