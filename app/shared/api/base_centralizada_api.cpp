#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/api/pausa_limite_nuvem.h"

#include "app/shared/api/remote_context.h"
#include "app/shared/api/token_renewal.h"
#include "app/shared/api/urls.h"
#include "app/shared/utils/encrypt.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <mutex>

using Json = Api::Json;

namespace {

std::mutex g_mutex;
QString g_token;

// A single record's call waits far less than the bulk transfers (getAll,
// postAll of the initial loads): a dead link must not hold a save for minutes.
constexpr int kTempoLimiteRegistro = 30000;  // ms, per phase

thread_local const LimiteDeTempoNuvem *t_limite = nullptr;
// The time the innermost limit of this thread stood still (PausaLimiteNuvem).
thread_local const LimiteDeTempoNuvem *t_pausadoDe = nullptr;
thread_local std::chrono::steady_clock::duration t_pausado{};
std::atomic<int> g_totalTesteMs{0};
std::atomic<int> g_porChamadaTesteMs{0};

// The time a call may wait: a record's, or less within a limit of its thread.
int tempoLimite(int padrao) {
    const auto limite = LimiteDeTempoNuvem::limiteMs();
    return limite ? std::min(padrao, *limite) : padrao;
}

template <class Call>
Json renewing(int tentativas, Call call) {
    const auto limite = LimiteDeTempoNuvem::limiteMs();
    QElapsedTimer relogio;
    relogio.start();
    try {
        return callWithRenewal<UnauthorizedException>(tentativas, call, [] { BaseCentralizadaApi::gerarToken(); });
    } catch (const TempoEsgotadoNuvemException &) {
        throw;
    } catch (const ApiException &e) {
        // Within a limit, a call that got no answer in its time says so
        // plainly; the transport's words stay for the log.
        if (limite && !e.code() && relogio.elapsed() >= *limite) {
            TempoEsgotadoNuvemException t((*limite + 999) / 1000);
            t.setDetalhe(e.message() + (e.detalhe().isEmpty() ? QString() : QStringLiteral(" ") + e.detalhe()));
            throw t;
        }
        throw;
    }
}

}  // namespace

TempoEsgotadoNuvemException::TempoEsgotadoNuvemException(int segundos, bool enviada)
    : ApiException(QStringLiteral("A nuvem não respondeu em %1 segundos. Verifique a conexão com a internet e tente novamente.")
                       .arg(segundos)),
      enviada_(enviada) {}

LimiteDeTempoNuvem::LimiteDeTempoNuvem(std::chrono::milliseconds total, std::chrono::milliseconds porChamada)
    : anterior_(t_limite) {
    if (const int t = g_totalTesteMs.load()) total = std::chrono::milliseconds(t);
    if (const int p = g_porChamadaTesteMs.load()) porChamada = std::chrono::milliseconds(p);
    totalMs_ = int(total.count());
    porChamadaMs_ = int(porChamada.count());
    // A limit made inside another is its own until it ends (the check that
    // follows a call that timed out gets its time).
    fim_ = std::chrono::steady_clock::now() + total;
    t_limite = this;
}

LimiteDeTempoNuvem::~LimiteDeTempoNuvem() {
    if (t_pausadoDe == this) t_pausadoDe = nullptr;
    t_limite = anterior_;
}

PausaLimiteNuvem::PausaLimiteNuvem() : limite_(t_limite), inicio_(std::chrono::steady_clock::now()) {}

PausaLimiteNuvem::~PausaLimiteNuvem() {
    if (!limite_ || limite_ != t_limite) return;
    if (t_pausadoDe != limite_) {
        t_pausadoDe = limite_;
        t_pausado = {};
    }
    t_pausado += std::chrono::steady_clock::now() - inicio_;
}

std::optional<int> LimiteDeTempoNuvem::limiteMs() {
    if (!t_limite) return std::nullopt;
    const auto fim = t_limite->fim_ + (t_pausadoDe == t_limite ? t_pausado : std::chrono::steady_clock::duration{});
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now()).count();
    if (resta <= 0) throw TempoEsgotadoNuvemException((t_limite->totalMs_ + 999) / 1000, false);
    return int(std::min<long long>(t_limite->porChamadaMs_, resta));
}

void LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds total, std::chrono::milliseconds porChamada) {
    g_totalTesteMs = int(total.count());
    g_porChamadaTesteMs = int(porChamada.count());
}

Api BaseCentralizadaApi::api() {
    Api api;
    api.baseUrl = urls::baseCentralizadaApiUrl();
    api.version = 1;
    api.keyName = QStringLiteral("Chave");
    api.keyValue = urls::baseCentralizadaKey();
    std::lock_guard lock(g_mutex);
    if (!g_token.isEmpty()) api.bearerToken = g_token;
    return api;
}

QString BaseCentralizadaApi::baseUrl() {
    QString base = urls::baseCentralizadaApiUrl();
    if (!base.endsWith('/')) base += '/';
    return base + QStringLiteral("v1");
}

void BaseCentralizadaApi::setBearerToken(const QString &token) {
    std::lock_guard lock(g_mutex);
    g_token = token;
}

Json BaseCentralizadaApi::get(const QString &path, int t) {
    return renewing(t, [&] {
        Api::GetOptions o;
        o.timeout = tempoLimite(kTempoLimiteRegistro);
        return api().get(path, o);
    });
}
Json BaseCentralizadaApi::getAll(const QString &path, int t) {
    return renewing(t, [&] { return api().getAll(path, tempoLimite(Api::kDefaultTimeout)); });
}
Json BaseCentralizadaApi::post(const QString &path, std::optional<Json> data, int t) {
    return renewing(t, [&] {
        Api::PostOptions o;
        o.timeout = tempoLimite(kTempoLimiteRegistro);
        return api().post(path, data, o);
    });
}
Json BaseCentralizadaApi::postAll(const QString &path, const Json &list, int t) {
    return renewing(t, [&] { return api().postAll(path, list, tempoLimite(Api::kDefaultTimeout)); });
}
Json BaseCentralizadaApi::put(const QString &path, const Json &data, int t) {
    return renewing(t, [&] { return api().put(path, data, tempoLimite(kTempoLimiteRegistro)); });
}
Json BaseCentralizadaApi::patch(const QString &path, const JsonPatchDocument &document, int t) {
    return renewing(t, [&] { return api().patch(path, document.toJson(), tempoLimite(kTempoLimiteRegistro)); });
}
Json BaseCentralizadaApi::delete_(const QString &path, int t) {
    return renewing(t, [&] {
        Api::DeleteOptions o;
        o.timeout = tempoLimite(kTempoLimiteRegistro);
        return api().delete_(path, std::nullopt, o);
    });
}

QString BaseCentralizadaApi::gerarToken(std::optional<QString> idDispositivo) {
    DadosEmpresaRemoto empresa = RemoteContext::requireDadosEmpresa();
    // The cloud password is derived from the company's CPF/CNPJ, never stored.
    QString senha = Encrypt::encrypt(empresa.cpfCnpj);
    QString dispositivo = idDispositivo.value_or(QString());
    if (!idDispositivo) {
        auto &context = RemoteContext::instance();
        if (context.idDispositivo) dispositivo = context.idDispositivo();
    }
    Json body = Json::object();
    body["cpfCnpj"] = empresa.cpfCnpj.toStdString();
    body["senha"] = senha.toStdString();
    body["dispositivo"] = dispositivo.toStdString();
    // The authentication itself is never renewed: a 401 here ends the flow. A
    // server that echoes the request must not carry the password into an error.
    Api autenticacao = api();
    autenticacao.secrets << senha;
    Api::PostOptions o;
    o.timeout = tempoLimite(kTempoLimiteRegistro);
    Json reply = autenticacao.post(QStringLiteral("usuarios/autenticar"), body, o);
    auto it = reply.find("accessToken");
    if (it == reply.end() || !it->is_string()) throw AppException(QStringLiteral("Token inválido."));
    QString token = QString::fromStdString(it->get<std::string>());
    setBearerToken(token);
    return token;
}
