#include "libs/sondril/src/coleta_dados.h"

#include "app/shared/exceptions/servico_nao_configurado_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/kordan/src/http/http_client.h"
#include "libs/sondril/src/linux_device.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"

#include <QSysInfo>
#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace sondril {

namespace {

std::mutex g_flagMutex;
std::optional<bool> g_flagOverride;

QThreadPool &pool() {
    static QThreadPool *p = [] {
        auto *pool = new QThreadPool();
        pool->setMaxThreadCount(2);
        return pool;
    }();
    return *p;
}

QString setting(const char *key, const char *what) {
    auto value = os::InstallationSettings::value(QString::fromLatin1(key));
    if (!value || value->trimmed().isEmpty())
        throw ServicoNaoConfiguradoException(QStringLiteral("%1 não configurado nesta instalação.").arg(QString::fromUtf8(what)));
    return value->trimmed();
}

}  // namespace

bool TestFlag::isSet() {
    {
        std::lock_guard lock(g_flagMutex);
        if (g_flagOverride) return *g_flagOverride;
    }
    return qEnvironmentVariable("ZANTREL_TEST") == QStringLiteral("1");
}

void TestFlag::overrideForTesting(std::optional<bool> set) {
    std::lock_guard lock(g_flagMutex);
    g_flagOverride = set;
}

nlohmann::ordered_json DeviceInfoUtils::getAll() {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["versaoProduto"] = os::appVersion().toStdString();
    map["serialDispositivo"] = LinuxDevice::serial().toStdString();
    map["modeloDispositivo"] = LinuxDevice::manufacturer().toStdString();
    map["sistemaOperacional"] = "Linux";
    map["versaoSistemaOperacional"] = QSysInfo::prettyProductName().toStdString();
    return map;
}

bool Api::post(const nlohmann::ordered_json &record, const QString &path) {
    if (TestFlag::isSet()) return false;
    QString base = setting("ANALYTICS_API_URL", "Endereço do serviço de estatísticas");
    QString key = setting("ANALYTICS_API_KEY", "Chave do serviço de estatísticas");
    nlohmann::ordered_json body = DeviceInfoUtils::getAll();
    for (auto it = record.begin(); it != record.end(); ++it) body[it.key()] = it.value();

    kordan::HttpRequest request;
    request.method = "POST";
    request.url = (base + path).toStdString();
    request.headers = {{"accept", "*"}, {"Chave", key.toStdString()}, {"Content-Type", "application/json"}};
    request.body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    kordan::HttpResponse response = kordan::HttpClient::perform(request);
    return response.status >= 200 && response.status <= 299;
}

void Api::postInBackground(nlohmann::ordered_json record, QString path) {
    if (TestFlag::isSet()) return;
    pool().start([record = std::move(record), path = std::move(path)] {
        try {
            post(record, path);
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, captureStackTrace(), true);
        } catch (...) {
            Logger::saveLogFile(QStringLiteral("Falha desconhecida ao enviar estatística."), std::nullopt, true);
        }
    });
}

void Api::waitForPendingForTesting() { pool().waitForDone(); }

void ColetaDados::event(const DadosEvento &evento) { Api::postInBackground(evento.toMap(), QStringLiteral("Main/Inserir")); }

void ColetaDados::realizouLogin(const nlohmann::ordered_json &detalhe, const QString &idCliente) {
    DadosEvento evento;
    evento.evento = QStringLiteral("Login");
    evento.idCliente = idCliente;
    evento.detalhe = detalhe;
    event(evento);
}

void ColetaErros::event(const DadosErro &erro) { Api::postInBackground(erro.toMap(), QStringLiteral("Main/Erro")); }

bool ColetaErros::sendNow(const DadosErro &erro) { return Api::post(erro.toMap(), QStringLiteral("Main/Erro")); }

}  // namespace sondril
