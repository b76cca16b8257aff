#include "tests/support/nuvem_falsa.h"

#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/json/json_depth.h"
#include "platform/os/installation_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

const std::string kRaiz = "/api/v1";

std::string novoId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

std::vector<std::string> partes(const std::string &path) {
    std::vector<std::string> out;
    for (const QString &p : QString::fromStdString(path).split('/', Qt::SkipEmptyParts)) out.push_back(p.toStdString());
    return out;
}

bool numero(const std::string &s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string agoraIso() { return QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString(); }

std::string texto(const nlohmann::ordered_json &j, const char *key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

NuvemFalsa::NuvemFalsa() {
    rotas();
    https.server->start();
    using os::InstallationSettings;
    InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", https.base() + "api/");
    InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'k'));
    ConnectivityUtils::setOnlineForTesting(true);
}

NuvemFalsa::~NuvemFalsa() {
    liberar();
    https.server->stop();
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", std::nullopt);
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", std::nullopt);
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}

std::string NuvemFalsa::jwt(const Json &payload) {
    auto b64 = [](const std::string &s) {
        return QByteArray::fromStdString(s).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    };
    return b64(R"({"alg":"HS256","typ":"JWT"})") + "." + b64(payload.dump()) + "." + b64("assinatura");
}

void NuvemFalsa::entidade(const std::string &recurso, const std::string &nome) {
    std::lock_guard lock(mutex_);
    entidades_[recurso] = nome;
}

void NuvemFalsa::forcar(const std::string &metodo, const std::string &prefixo, int status, int vezes, const Json &corpo) {
    std::lock_guard lock(mutex_);
    forcadas_.push_back({metodo, prefixo, status, vezes, corpo});
}

void NuvemFalsa::naoForcar() {
    std::lock_guard lock(mutex_);
    forcadas_.clear();
}

void NuvemFalsa::perderResposta(const std::string &metodo, const std::string &prefixo, int vezes) {
    std::lock_guard lock(mutex_);
    perdidas_.push_back({metodo, prefixo, 504, vezes, nullptr});
}

void NuvemFalsa::cortarResposta(const std::string &metodo, const std::string &prefixo, int vezes) {
    std::lock_guard lock(mutex_);
    perdidas_.push_back({metodo, prefixo, 0, vezes, nullptr});
}

void NuvemFalsa::demorar(int ms, const std::string &metodo, const std::string &prefixo, int vezes) {
    std::lock_guard lock(mutex_);
    if (ms <= 0) {
        demoras_.clear();
        return;
    }
    demoras_.push_back({metodo, prefixo, ms, vezes, nullptr});
}

void NuvemFalsa::travar(const std::string &prefixo) {
    std::lock_guard lock(mutex_);
    travado_ = prefixo;
    liberado_ = false;
}

void NuvemFalsa::liberar() {
    {
        std::lock_guard lock(mutex_);
        liberado_ = true;
        travado_.clear();
    }
    travaCv_.notify_all();
}

bool NuvemFalsa::aguardarTravada(int ms) {
    std::unique_lock lock(mutex_);
    return travaCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return travadas_ > 0; });
}

void NuvemFalsa::aoChegar(std::function<void(const std::string &pedido)> f) {
    std::lock_guard lock(mutex_);
    aoChegar_ = std::move(f);
}

void NuvemFalsa::gravar(const std::string &recurso, const Json &registro) {
    std::lock_guard lock(mutex_);
    guardar(recurso, registro);
}

void NuvemFalsa::guardar(const std::string &recurso, const Json &registro) {
    const std::string id = texto(registro, "id");
    if (!recursos_[recurso].count(id)) ordem_[recurso].push_back(id);
    Json guardado = registro;
    // The cloud keeps the company logo sent as numbers and answers it in
    // Base64, and answers a payment terminal's "idPos" as "idPOS".
    if (guardado.is_object()) {
        if (auto logo = guardado.find("logoEmpresa"); logo != guardado.end() && logo->is_array()) {
            QByteArray bytes;
            for (const Json &b : *logo) bytes.append(char(b.get<int>()));
            *logo = bytes.toBase64().toStdString();
        }
        if (auto pos = guardado.find("idPos"); pos != guardado.end()) {
            guardado["idPOS"] = *pos;
            guardado.erase("idPos");
        }
        // The weighing link goes up with "IdVinculacao"; the cloud answers "idVinculacao".
        if (auto v = guardado.find("IdVinculacao"); recurso == "PesagemAutomaticaVinculacao" && v != guardado.end()) {
            guardado["idVinculacao"] = *v;
            guardado.erase("IdVinculacao");
        }
    }
    recursos_[recurso][id] = std::move(guardado);
    // A sale's service travels only inside it; the cloud keeps it as a
    // record of its own too (what a PATCH of "vendaAtendimento" changes).
    if (recurso == "vendas") {
        const Json &venda = recursos_[recurso][id];
        if (auto a = venda.find("vendaAtendimento"); a != venda.end() && a->is_object() && !texto(*a, "id").empty()) {
            Json atendimento = *a;
            if (texto(atendimento, "idVenda").empty()) atendimento["idVenda"] = id;
            const std::string idAtendimento = texto(atendimento, "id");
            if (!recursos_["vendaAtendimento"].count(idAtendimento)) ordem_["vendaAtendimento"].push_back(idAtendimento);
            recursos_["vendaAtendimento"][idAtendimento] = std::move(atendimento);
        }
    }
}

void NuvemFalsa::atendimentoNaVenda(const Json &atendimento) {
    const std::string id = texto(atendimento, "id");
    auto &vendas = recursos_["vendas"];
    auto dono = vendas.find(texto(atendimento, "idVenda"));
    if (dono == vendas.end())
        dono = std::find_if(vendas.begin(), vendas.end(), [&](const auto &v) {
            return v.second.contains("vendaAtendimento") && texto(v.second["vendaAtendimento"], "id") == id;
        });
    if (dono == vendas.end() || !dono->second.contains("vendaAtendimento") || !dono->second["vendaAtendimento"].is_object()) return;
    for (auto kv = atendimento.begin(); kv != atendimento.end(); ++kv)
        if (dono->second["vendaAtendimento"].contains(kv.key())) dono->second["vendaAtendimento"][kv.key()] = kv.value();
}

void NuvemFalsa::proximoIdDoLog(qint64 id) {
    std::lock_guard lock(mutex_);
    proximoId_ = id;
}

void NuvemFalsa::apagar(const std::string &recurso, const std::string &id) {
    std::lock_guard lock(mutex_);
    recursos_[recurso].erase(id);
    auto &ids = ordem_[recurso];
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

qint64 NuvemFalsa::registrarMudanca(const std::string &nome, const std::string &id, int operacao, const std::string &disp,
                                    const std::string &dataHora) {
    std::lock_guard lock(mutex_);
    return logar(nome, id, operacao, disp, dataHora);
}

qint64 NuvemFalsa::logar(const std::string &nome, const std::string &id, int operacao, const std::string &disp,
                         const std::string &dataHora) {
    const qint64 n = proximoId_++;
    Json c = Json::object();
    c["id"] = n;
    c["dataHora"] = dataHora.empty() ? agoraIso() : dataHora;
    c["nomeEntidade"] = nome;
    c["idEntidade"] = id;
    c["idDispositivo"] = disp.empty() ? Json(nullptr) : Json(disp);
    c["operacao"] = operacao;
    log_.push_back(c);
    return n;
}

std::string NuvemFalsa::cadastrarEmpresa(const std::string &cpfCnpj, bool cargaInicial) {
    std::lock_guard lock(mutex_);
    Empresa e;
    e.id = novoId();
    e.idUsuario = novoId();
    e.cpfCnpj = cpfCnpj;
    e.cargaInicial = cargaInicial;
    e.ativa = true;
    empresas_[cpfCnpj] = e;
    return e.id;
}

std::string NuvemFalsa::cadastrarDispositivo(const std::string &idEmpresa, const std::string &serial, int codigo) {
    std::lock_guard lock(mutex_);
    Empresa *e = empresaPorId(idEmpresa);
    Json d = Json::object();
    d["id"] = novoId();
    d["codigo"] = codigo > 0 ? codigo : (e ? e->proximoCodigo++ : 1);
    d["serial"] = serial;
    d["idEmpresa"] = idEmpresa;
    dispositivos_[d["id"].get<std::string>()] = d;
    return d["id"].get<std::string>();
}

std::vector<NuvemFalsa::Json> NuvemFalsa::registros(const std::string &recurso) {
    std::lock_guard lock(mutex_);
    std::vector<Json> out;
    for (const auto &id : ordem_[recurso]) out.push_back(recursos_[recurso][id]);
    return out;
}

std::optional<NuvemFalsa::Json> NuvemFalsa::registro(const std::string &recurso, const std::string &id) {
    std::lock_guard lock(mutex_);
    auto r = recursos_.find(recurso);
    if (r == recursos_.end() || !r->second.count(id)) return std::nullopt;
    return r->second[id];
}

std::vector<NuvemFalsa::Json> NuvemFalsa::mudancas() {
    std::lock_guard lock(mutex_);
    return log_;
}

std::optional<NuvemFalsa::Empresa> NuvemFalsa::empresa(const std::string &cpfCnpj) {
    std::lock_guard lock(mutex_);
    auto it = empresas_.find(cpfCnpj);
    if (it == empresas_.end()) return std::nullopt;
    return it->second;
}

NuvemFalsa::Json NuvemFalsa::dispositivo(const std::string &id) {
    std::lock_guard lock(mutex_);
    auto it = dispositivos_.find(id);
    return it == dispositivos_.end() ? Json(nullptr) : it->second;
}

std::vector<std::string> NuvemFalsa::pedidos() {
    std::lock_guard lock(mutex_);
    return std::vector<std::string>(pedidos_.begin() + static_cast<long>(std::min(esquecidos_, pedidos_.size())), pedidos_.end());
}

void NuvemFalsa::esquecerPedidos() {
    std::lock_guard lock(mutex_);
    esquecidos_ = pedidos_.size();
}

size_t NuvemFalsa::contar(const std::string &metodo, const std::string &prefixo) {
    size_t n = 0;
    for (const auto &p : pedidos())
        if (p.rfind(metodo + " " + prefixo, 0) == 0) ++n;
    return n;
}

std::string NuvemFalsa::nomeEntidade(const std::string &recurso) {
    auto it = entidades_.find(recurso);
    return it == entidades_.end() ? recurso : it->second;
}

NuvemFalsa::Empresa *NuvemFalsa::empresaPorId(const std::string &id) {
    for (auto &[cpf, e] : empresas_)
        if (e.id == id) return &e;
    return nullptr;
}

NuvemFalsa::Empresa *NuvemFalsa::empresaDoDispositivo(const std::string &idDispositivo) {
    auto d = dispositivos_.find(idDispositivo);
    if (d == dispositivos_.end()) return nullptr;
    return empresaPorId(texto(d->second, "idEmpresa"));
}

void NuvemFalsa::responder(httplib::Response &res, int status, const Json &corpo) {
    res.status = status;
    if (!corpo.is_null()) res.set_content(corpo.dump(), "application/json");
}

NuvemFalsa::Handler NuvemFalsa::com(Handler h, const char *metodo) {
    return [this, h = std::move(h), metodo](const httplib::Request &req, httplib::Response &res) {
        const std::string path = req.path.substr(std::min(req.path.size(), kRaiz.size()));
        {
            std::unique_lock lock(mutex_);
            pedidos_.push_back(std::string(metodo) + " " + path);
            if (aoChegar_) {
                // Outside the lock: it may hold this request while the others go on.
                const auto chegada = aoChegar_;
                lock.unlock();
                chegada(std::string(metodo) + " " + path);
                lock.lock();
            }
            for (auto it = demoras_.begin(); it != demoras_.end(); ++it) {
                if ((!it->metodo.empty() && it->metodo != metodo) || path.rfind(it->prefixo, 0) != 0) continue;
                const int ms = it->status;
                if (it->vezes > 0 && --it->vezes == 0) demoras_.erase(it);
                // Outside the lock: the other requests go on meanwhile.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                lock.lock();
                break;
            }
            if (!travado_.empty() && path.rfind(travado_, 0) == 0) {
                ++travadas_;
                travaCv_.notify_all();
                travaCv_.wait(lock, [this] { return liberado_; });
                --travadas_;
            }
            for (auto it = forcadas_.begin(); it != forcadas_.end(); ++it) {
                if (it->metodo != metodo || path.rfind(it->prefixo, 0) != 0) continue;
                const int status = it->status;
                const Json corpo = it->corpo;
                if (--it->vezes <= 0) forcadas_.erase(it);
                lock.unlock();
                responder(res, status, corpo);
                return;
            }
        }
        h(req, res);
        std::lock_guard lock(mutex_);
        for (auto it = perdidas_.begin(); it != perdidas_.end(); ++it) {
            if (it->metodo != metodo || path.rfind(it->prefixo, 0) != 0) continue;
            const int status = it->status;
            if (--it->vezes <= 0) perdidas_.erase(it);
            if (status == 0) {
                // A part of the answer, declared whole, then the connection goes.
                auto parte = std::make_shared<std::string>(res.body.substr(0, res.body.size() / 2));
                const size_t declarado = res.body.size() + 1000;
                const std::string tipo = res.get_header_value("Content-Type");
                res.body.clear();
                res.set_content_provider(declarado, tipo.empty() ? "application/json" : tipo.c_str(),
                                         [parte](size_t, size_t, httplib::DataSink &sink) {
                                             sink.write(parte->data(), parte->size());
                                             return false;
                                         });
                return;
            }
            res = httplib::Response();
            res.status = 504;
            return;
        }
    };
}

void NuvemFalsa::rotaVinculoVendaNota() {
    https.server->Post(kRaiz + "/vincularVendaNotaFiscal", com([this](const httplib::Request &req, httplib::Response &res) {
        const Json body = parseOutsideJson(req.body.empty() ? "null" : req.body);
        std::lock_guard lock(mutex_);
        auto &vendas = recursos_["vendas"];
        const auto it = body.is_object() ? vendas.find(texto(body, "idVenda")) : vendas.end();
        if (it == vendas.end()) return responder(res, 204);
        it->second["idNotaFiscal"] = body.value("idNotaFiscal", Json());
        logar(nomeEntidade("vendas"), it->first, 1, texto(body, "idDispositivo"));
        responder(res, 204);
    }, "POST"));
}

void NuvemFalsa::rotas() {
    auto &s = *https.server;
    const std::string todos = kRaiz + "/(.*)";
    // Before the catch-all routes: the first route that matches answers.
    rotaVendaTransferencia();
    rotaVinculoVendaNota();

    s.Post(todos, com([this](const httplib::Request &req, httplib::Response &res) {
        const auto p = partes(req.path.substr(kRaiz.size()));
        Json body = parseOutsideJson(req.body.empty() ? "null" : req.body);
        std::lock_guard lock(mutex_);
        // The version check of a card before a change: 423 for a stale copy.
        if (p.size() == 4 && p[0] == "helpers" && p[1] == "validar" && p[2] == "versoes")
            return responder(res, body.is_object() && copiaDesatualizada(body) ? 423 : 200, Json::object());
        if (p.size() == 2 && p[0] == "usuarios" && p[1] == "autenticar") {
            Json claims = Json::object();
            auto e = empresas_.find(texto(body, "cpfCnpj"));
            claims["nameid"] = e == empresas_.end() ? "" : e->second.id;
            claims["unique_name"] = e == empresas_.end() ? "" : e->second.idUsuario;
            responder(res, 200, Json{{"accessToken", jwt(claims)}});
            return;
        }
        if (p.size() == 1 && p[0] == "empresas") {
            Empresa e;
            e.id = texto(body, "idEmpresa").empty() ? novoId() : texto(body, "idEmpresa");
            e.idUsuario = novoId();
            e.cpfCnpj = texto(body, "cpfCnpj");
            e.email = texto(body, "email");
            e.nome = texto(body, "nome");
            Json d = Json::object();
            d["id"] = novoId();
            d["codigo"] = e.proximoCodigo++;
            d["serial"] = texto(body, "dispositivoSerial");
            d["idEmpresa"] = e.id;
            d["nome"] = texto(body, "dispositivoNome");
            dispositivos_[d["id"].get<std::string>()] = d;
            empresas_[e.cpfCnpj] = e;
            Json claims{{"nameid", e.id}, {"unique_name", e.idUsuario}};
            responder(res, 200,
                      Json{{"dispositivo", {{"id", d["id"]}, {"codigo", d["codigo"]}}},
                           {"usuario", {{"id", e.idUsuario}}},
                           {"empresa", {{"id", e.id}}},
                           {"auth", {{"accessToken", jwt(claims)}}}});
            return;
        }
        if (p.size() == 3 && p[0] == "empresas" && p[2] == "ativar") {
            if (Empresa *e = empresaPorId(p[1])) e->ativa = true;
            responder(res, 204);
            return;
        }
        if (p.size() == 4 && p[0] == "empresas" && p[1] == "carga-inicial" && p[3] == "concluir") {
            Empresa *e = empresaPorId(p[2]);
            if (!e) return responder(res, 404);
            e->cargaInicial = true;
            e->dispositivoInicial.clear();
            responder(res, 204);
            return;
        }
        if (p.size() == 1 && p[0] == "dispositivos") {
            Empresa *e = empresaPorId(texto(body, "idEmpresa"));
            Json d = body;
            d["id"] = novoId();
            d["codigo"] = e ? e->proximoCodigo++ : 1;
            dispositivos_[d["id"].get<std::string>()] = d;
            responder(res, 200, Json{{"id", d["id"]}, {"codigo", d["codigo"]}});
            return;
        }
        if (p.size() == 2 && p[0] == "Usuarios" && p[1] == "alterar-senha") {
            for (auto &[cpf, e] : empresas_) {
                if (e.email != texto(body, "email") && !e.email.empty()) continue;
                Empresa nova = e;
                nova.cpfCnpj = texto(body, "cpfCnpj");
                empresas_.erase(cpf);
                empresas_[nova.cpfCnpj] = nova;
                break;
            }
            responder(res, 204);
            return;
        }
        if (p.size() == 2 && p[0] == "balancoEstoque" && p[1] == "finalizar") return finalizarBalanco(body, res);
        if (p.size() == 2 && p[1] == "carga-inicial") {
            if (!body.is_array()) return responder(res, 400, Json{{"message", "lista esperada"}});
            for (const Json &r : body) guardar(p[0], r);
            responder(res, 204);
            return;
        }
        if (p.size() == 1) {
            // A create of a key it holds already is refused, as the cloud does
            // (the answer to the first one may have been lost on the way).
            if (const std::string id = texto(body, "id"); !id.empty() && recursos_[p[0]].count(id))
                return responder(res, 409, Json{{"title", "Registro já cadastrado."}});
            // A new record gets its key and creation time from the cloud.
            if (body.is_object()) {
                if (texto(body, "id").empty()) body["id"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
                if (auto c = body.find("dataHoraCriado"); c != body.end() && c->is_null())
                    *c = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
            }
            guardar(p[0], body);
            logar(nomeEntidade(p[0]), texto(body, "id"), 0, texto(body, "idDispositivo"));
            responder(res, 200, recursos_[p[0]][texto(body, "id")]);
            return;
        }
        responder(res, 404);
    }, "POST"));

    s.Put(todos, com([this](const httplib::Request &req, httplib::Response &res) {
        const auto p = partes(req.path.substr(kRaiz.size()));
        Json body = parseOutsideJson(req.body.empty() ? "null" : req.body);
        std::lock_guard lock(mutex_);
        if (p.size() == 1 && p[0] == "dispositivos") {
            auto it = dispositivos_.find(texto(body, "id"));
            if (it == dispositivos_.end()) return responder(res, 404);
            for (auto kv = body.begin(); kv != body.end(); ++kv) it->second[kv.key()] = kv.value();
            responder(res, 204);
            return;
        }
        if (p.size() == 1) {
            guardar(p[0], body);
            logar(nomeEntidade(p[0]), texto(body, "id"), 1, texto(body, "idDispositivo"));
            responder(res, 200, recursos_[p[0]][texto(body, "id")]);
            return;
        }
        responder(res, 404);
    }, "PUT"));

    // A few properties of many records ("<index>/<Property>" of the id at that index), matched as the
    // cloud matches them, regardless of case; the answer is each changed record.
    s.Patch(todos, com([this](const httplib::Request &req, httplib::Response &res) {
        const auto p = partes(req.path.substr(kRaiz.size()));
        const Json body = parseOutsideJson(req.body.empty() ? "null" : req.body);
        std::lock_guard lock(mutex_);
        Json out = Json::array();
        if (p.size() != 1 || !body.is_object() || !body.contains("Ids") || !body.contains("JsonPatchDocument"))
            return responder(res, 200, out);
        auto &registros = recursos_[p[0]];
        std::vector<std::string> alterados;
        for (const Json &op : body["JsonPatchDocument"]) {
            const std::string caminho = op.value("path", std::string());
            const auto barra = caminho.find('/');
            if (barra == std::string::npos || !numero(caminho.substr(0, barra))) continue;
            const size_t indice = std::stoul(caminho.substr(0, barra));
            if (indice >= body["Ids"].size()) continue;
            const std::string id = body["Ids"][indice].get<std::string>();
            auto it = registros.find(id);
            if (it == registros.end()) continue;
            std::string prop = caminho.substr(barra + 1);
            auto minusculo = [](std::string t) {
                for (char &c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
                return t;
            };
            std::string chave;
            for (auto c = it->second.begin(); c != it->second.end(); ++c)
                if (minusculo(c.key()) == minusculo(prop)) chave = c.key();
            if (chave.empty()) {
                chave = prop;
                if (!chave.empty()) chave[0] = char(std::tolower(static_cast<unsigned char>(chave[0])));
            }
            it->second[chave] = op.value("value", Json());
            if (std::find(alterados.begin(), alterados.end(), id) == alterados.end()) alterados.push_back(id);
        }
        // Each changed record is logged as an update under the device it now
        // names (the patching one, where the patch sets it): the other
        // terminals pull it; the patching one has it from the answer.
        for (const auto &id : alterados) {
            if (p[0] == "vendaAtendimento") atendimentoNaVenda(registros[id]);
            logar(nomeEntidade(p[0]), id, 1, texto(registros[id], "idDispositivo"));
            out.push_back(registros[id]);
        }
        responder(res, 200, out);
    }, "PATCH"));

    s.Delete(todos, com([this](const httplib::Request &req, httplib::Response &res) {
        const auto p = partes(req.path.substr(kRaiz.size()));
        std::lock_guard lock(mutex_);
        if (p.size() == 3 && p[1] == "remover" && p[2] == "todos") {
            recursos_[p[0]].clear();
            ordem_[p[0]].clear();
            // The services go with their sales.
            if (p[0] == "vendas") {
                recursos_["vendaAtendimento"].clear();
                ordem_["vendaAtendimento"].clear();
            }
            responder(res, 204);
            return;
        }
        responder(res, 404);
    }, "DELETE"));

    s.Get(todos, com([this](const httplib::Request &req, httplib::Response &res) {
        const auto p = partes(req.path.substr(kRaiz.size()));
        std::lock_guard lock(mutex_);
        if (p.empty()) return responder(res, 404);
        if (p[0] == "sincronizacoes" && p.size() == 2 && p[1] == "ultimo") {
            if (log_.empty()) return responder(res, 204);
            return responder(res, 200, Json{{"id", log_.back()["id"]}});
        }
        if (p[0] == "sincronizacoes" && p.size() == 3 && p[2] == "filtrar" && numero(p[1])) {
            const qint64 desde = std::stoll(p[1]);
            Json out = Json::array();
            for (const Json &c : log_)
                if (c["id"].get<qint64>() > desde) out.push_back(c);
            return responder(res, 200, out);
        }
        if (p[0] == "empresas" && p.size() == 3 && p[1] == "cpfCnpj") {
            return responder(res, empresas_.count(p[2]) ? 204 : 404);
        }
        if (p[0] == "empresas" && p.size() == 3 && p[1] == "dispositivo-inicial") {
            Empresa *e = empresaDoDispositivo(p[2]);
            if (!e) return responder(res, 404);
            if (e->dispositivoInicial.empty() || e->dispositivoInicial == p[2]) {
                e->dispositivoInicial = p[2];
                return responder(res, 204);
            }
            return responder(res, 200, Json{{"id", e->dispositivoInicial}});
        }
        if (p[0] == "empresas" && p.size() == 2) {
            Empresa *e = empresaPorId(p[1]);
            if (!e) return responder(res, 404);
            return responder(res, 200, Json{{"id", e->id}, {"cargaInicial", e->cargaInicial}});
        }
        // The open sale of a table or a tab; none: no content.
        if (p[0] == "vendas" && p.size() == 3 && (p[1] == "atendimento-da-mesa" || p[1] == "atendimento-da-comanda")) {
            const Json *aberta = vendaAberta(p[1] == "atendimento-da-mesa" ? "idMesa" : "idComanda", p[2]);
            return aberta ? responder(res, 200, *aberta) : responder(res, 204);
        }
        if (p[0] == "dispositivos" && p.size() == 3 && p[1] == "serial") {
            for (const auto &[id, d] : dispositivos_)
                if (texto(d, "serial") == p[2]) return responder(res, 200, Json{{"id", d["id"]}, {"codigo", d["codigo"]}});
            return responder(res, 204);
        }
        auto &ids = ordem_[p[0]];
        auto &registros = recursos_[p[0]];
        if (p.size() == 1) {
            Json out = Json::array();
            for (const auto &id : ids) out.push_back(registros[id]);
            return responder(res, 200, out);
        }
        if (p.size() == 2 && p[1] == "count") return responder(res, 200, Json{{"value", ids.size()}});
        // Receivables that belong to no sale.
        if (p.size() == 2 && p[1] == "count-sem-venda") {
            size_t n = 0;
            for (const auto &id : ids) {
                const Json &r = registros[id];
                if (!r.contains("idVenda") || r["idVenda"].is_null() || r["idVenda"] == "") ++n;
            }
            return responder(res, 200, Json{{"value", n}});
        }
        if (p.size() == 5 && p[2] == "offset" && p[4] == "limit" && numero(p[1]) && numero(p[3])) {
            const size_t offset = std::stoul(p[1]), limit = std::stoul(p[3]);
            Json out = Json::array();
            for (size_t i = offset; i < ids.size() && i < offset + limit; ++i) out.push_back(registros[ids[i]]);
            return responder(res, 200, out);
        }
        if (p.size() == 2) {
            auto it = registros.find(p[1]);
            if (it == registros.end()) return responder(res, 404);
            return responder(res, 200, it->second);
        }
        responder(res, 404);
    }, "GET"));
}

void NuvemFalsa::finalizarBalanco(Json balanco, httplib::Response &res) {
    if (!balanco.is_object() || !balanco.contains("itens") || !balanco["itens"].is_array())
        return responder(res, 400, Json{{"message", "balanço inválido"}});
    const std::string agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    const std::string dispositivo = texto(balanco, "idDispositivo");
    if (texto(balanco, "id").empty()) balanco["id"] = novoId();
    if (!balanco.contains("dataHoraCriado") || balanco["dataHoraCriado"].is_null()) balanco["dataHoraCriado"] = agora;
    balanco["status"] = 1;
    // Counted per product, in order of first appearance, against the stock
    // the terminal saw when counting.
    std::vector<std::string> ordem;
    std::map<std::string, std::pair<double, double>> contado;  // product -> counted, stock before
    for (Json &item : balanco["itens"]) {
        if (!item.is_object()) return responder(res, 400, Json{{"message", "item inválido"}});
        item["idBalancoEstoque"] = balanco["id"];
        if (!item.contains("dataHoraCriado") || item["dataHoraCriado"].is_null()) item["dataHoraCriado"] = agora;
        const std::string produto = texto(item, "idProduto");
        if ((item.contains("dataHoraDeletado") && !item["dataHoraDeletado"].is_null()) || produto.empty()) continue;
        if (!item["qtdEstoque"].is_number() || !item["estoqueAnterior"].is_number())
            return responder(res, 400, Json{{"message", "quantidade inválida"}});
        if (!contado.count(produto)) {
            ordem.push_back(produto);
            contado[produto] = {0.0, item["estoqueAnterior"].get<double>()};
        }
        contado[produto].first += item["qtdEstoque"].get<double>();
    }
    guardar("balancoEstoque", balanco);
    logar(entidades_.count("balancoEstoque") ? nomeEntidade("balancoEstoque") : "balanco_estoque", texto(balanco, "id"), 0,
          dispositivo);
    Json ajustes = Json::array();
    for (const std::string &produto : ordem) {
        // Four places: the most a stock quantity has.
        const double qtd = std::round((contado[produto].first - contado[produto].second) * 10000.0) / 10000.0;
        if (qtd == 0.0) continue;
        Json a = Json::object();
        a["id"] = novoId();
        a["dataHoraCriado"] = agora;
        a["dataHoraDeletado"] = nullptr;
        a["idDispositivo"] = dispositivo.empty() ? Json(nullptr) : Json(dispositivo);
        a["idProduto"] = produto;
        a["qtdAjuste"] = qtd;
        a["idEntrada"] = nullptr;
        guardar("AjusteEstoque", a);
        logar(entidades_.count("AjusteEstoque") ? nomeEntidade("AjusteEstoque") : "prod_ajuste_estoque", texto(a, "id"), 0,
              dispositivo);
        ajustes.push_back(a);
    }
    responder(res, 200, Json{{"balancoEstoque", balanco}, {"ajustesEstoque", ajustes}});
}

const NuvemFalsa::Json *NuvemFalsa::vendaAberta(const char *chave, const std::string &id, const std::string &exceto) {
    if (id.empty()) return nullptr;
    for (const auto &idVenda : ordem_["vendas"]) {
        const Json &v = recursos_["vendas"][idVenda];
        if (idVenda == exceto || !v.is_object()) continue;
        const auto a = v.find("vendaAtendimento");
        if (a == v.end() || !a->is_object() || texto(*a, chave) != id) continue;
        const bool aberta = (!v.contains("dataHoraDeletado") || v["dataHoraDeletado"].is_null()) &&
                            (!v.contains("dataHoraFinalizada") || v["dataHoraFinalizada"].is_null()) &&
                            (!a->contains("dataHoraDeletado") || (*a)["dataHoraDeletado"].is_null());
        if (aberta) return &v;
    }
    return nullptr;
}

bool NuvemFalsa::copiaDesatualizada(const Json &pedido) {
    // A version sent that is not the one kept here.
    const auto outra = [&](const Json *guardado, const char *versao) {
        if (!guardado || !guardado->is_object() || !pedido.contains(versao) || !pedido[versao].is_number()) return false;
        const auto v = guardado->find("versao");
        return v != guardado->end() && v->is_number() && v->get<long long>() != pedido[versao].get<long long>();
    };
    const auto registro = [&](const std::string &recurso, const char *chave) -> const Json * {
        const std::string id = texto(pedido, chave);
        auto &r = recursos_[recurso];
        const auto it = id.empty() ? r.end() : r.find(id);
        return it == r.end() ? nullptr : &it->second;
    };
    const Json *venda = registro("vendas", "idVenda");
    if (outra(venda, "versaoVenda")) return true;
    // The service as the cloud keeps it (its own record, in step with the one
    // inside its sale).
    if (outra(registro("vendaAtendimento", "idVendaAtendimento"), "versaoVendaAtendimento")) return true;
    if (outra(registro("mesaConfig", "idMesa"), "versaoMesa")) return true;
    // A table or tab the copy takes as free, or as holding another sale,
    // while another sale is open on it here.
    const std::string idVenda = texto(pedido, "idVenda");
    return vendaAberta("idMesa", texto(pedido, "idMesa"), idVenda) || vendaAberta("idComanda", texto(pedido, "idComanda"), idVenda);
}

// Items moved between two sales: both sales are kept as sent (a new one gets
// its creation time), each moved line's transfer record is kept under its own
// resource, and the two stored sales are answered.
void NuvemFalsa::rotaVendaTransferencia() {
    https.server->Post(kRaiz + "/vendaTransferencia", com([this](const httplib::Request &req, httplib::Response &res) {
        const Json body = parseOutsideJson(req.body.empty() ? "null" : req.body);
        const char *chaves[] = {"vendaOrigem", "vendaDestino"};
        for (const char *k : chaves)
            if (!body.is_object() || !body.contains(k) || !body[k].is_object() || texto(body[k], "id").empty())
                return responder(res, 400, Json{{"message", "vendaOrigem e vendaDestino esperadas"}});
        std::lock_guard lock(mutex_);
        Json out = Json::object();
        for (const char *k : chaves) {
            Json venda = body[k];
            const std::string id = texto(venda, "id");
            const bool nova = !recursos_["vendas"].count(id);
            if (auto c = venda.find("dataHoraCriado"); c != venda.end() && c->is_null()) *c = agoraIso();
            guardar("vendas", venda);
            logar(nomeEntidade("vendas"), id, nova ? 0 : 1, texto(venda, "idDispositivo"));
            if (auto itens = venda.find("vendaItens"); itens != venda.end() && itens->is_array())
                for (const Json &item : *itens) {
                    auto t = item.find("vendaItemTransferencia");
                    if (t == item.end() || !t->is_object() || recursos_["VendaItensTransferencia"].count(texto(*t, "id"))) continue;
                    guardar("VendaItensTransferencia", *t);
                    logar(nomeEntidade("VendaItensTransferencia"), texto(*t, "id"), 0, texto(*t, "idDispositivo"));
                }
            out[k] = recursos_["vendas"][id];
        }
        responder(res, 200, out);
    }, "POST"));
}
