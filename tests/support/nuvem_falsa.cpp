/*
 * Plays the cloud base in memory on a local server, so that the program's own requests create,
 * change, read and log records as they would there. A request enters through the wrapper made by
 * com, which records it and may delay, hold, refuse or lose it, then despachar finds its route and
 * runs the action on the stored records. Tests reach the same records, change log and request list
 * through the public methods. One mutex guards all of it: public methods and despachar take it,
 * while the helpers that store, log and search expect it held.
 */
#include "tests/support/nuvem_falsa.h"

#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/json/json_depth.h"
#include "platform/os/installation_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace {

// com and despachar cut this many characters (seven) off the request path, so "/api/v1/vendas/7"
// is recorded and compared as "/vendas/7". The prefixes a test gives to forcar, travar, contar and
// the like therefore begin with the slash that follows the root.
const std::string kRaiz = "/api/v1";

std::string novoId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

// Empty parts are dropped, so "/vendas/7" and "vendas/7" both give "vendas" and "7"; routes can be
// written without a leading slash and still match request paths.
std::vector<std::string> partes(const std::string &path) {
    std::vector<std::string> out;
    for (const QString &p : QString::fromStdString(path).split('/', Qt::SkipEmptyParts)) out.push_back(p.toStdString());
    return out;
}

// Plain digits and nothing else: "" and "-1" are refused. The routes with "#" rely on this before
// they turn the segment into a number.
bool numero(const std::string &s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string agoraIso() { return QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString(); }

// A missing key, a null, a number and a body that is not an object all read as "", so callers test
// for empty instead of checking the type first.
std::string texto(const nlohmann::ordered_json &j, const char *key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

NuvemFalsa::NuvemFalsa() {
    // The routes go in before the server starts, since a request may come as soon as it listens,
    // and the address is read from it after the start.
    rotas();
    https.server->start();
    using os::InstallationSettings;
    InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", https.base() + "api/");
    InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'k'));
    ConnectivityUtils::setOnlineForTesting(true);
}

NuvemFalsa::~NuvemFalsa() {
    // A request held by travar waits with no time limit, so it is let go before the server is told
    // to stop.
    liberar();
    https.server->stop();
    // A request no route knew is a call the cloud does not offer, or a route
    // this fake lacks: either way the test that made it is told.
    if (!desconhecidos_.empty()) {
        std::string lista;
        for (const auto &d : desconhecidos_) lista += "\n  " + d;
        ADD_FAILURE() << "the fake cloud refused requests it does not know (404):" << lista;
    }
    // With no value these go back to being unset, so the next test does not call an address whose
    // server is gone.
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", std::nullopt);
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", std::nullopt);
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}

// Three Base64url parts without padding, joined by dots, as a JWT is laid out. The last part is a
// fixed text and not computed from the others: the token serves a program that reads the claims,
// such as the company id in "nameid".
std::string NuvemFalsa::jwt(const Json &payload) {
    auto b64 = [](const std::string &s) {
        return QByteArray::fromStdString(s).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    };
    return b64(R"({"alg":"HS256","typ":"JWT"})") + "." + b64(payload.dump()) + "." + b64("assinatura");
}

// Sets the name under which changes of this resource appear in the log; without one, nomeEntidade
// falls back on the resource's own name.
void NuvemFalsa::entidade(const std::string &recurso, const std::string &nome) {
    std::lock_guard lock(mutex_);
    entidades_[recurso] = nome;
}

// The answer is given before the route runs, so a forced request changes no record and adds
// nothing to the log. Entries are tried in the order they were added; with vezes 2 the first match
// leaves 1 and the second removes the entry. A vezes of zero or less still answers once.
void NuvemFalsa::forcar(const std::string &metodo, const std::string &prefixo, int status, int vezes, const Json &corpo) {
    std::lock_guard lock(mutex_);
    forcadas_.push_back({metodo, prefixo, status, vezes, corpo});
}

// Drops the forced and the lost answers together; delays and a hold set by travar stay as they
// are.
void NuvemFalsa::naoForcar() {
    std::lock_guard lock(mutex_);
    forcadas_.clear();
    perdidas_.clear();
}

// Unlike forcar, this acts after the route has run: the record is kept and logged, and the program
// sees a 504 in place of the real answer. It serves to test what a retry does with a change that
// was already made.
void NuvemFalsa::perderResposta(const std::string &metodo, const std::string &prefixo, int vezes) {
    std::lock_guard lock(mutex_);
    perdidas_.push_back({metodo, prefixo, 504, vezes, nullptr});
}

void NuvemFalsa::cortarResposta(const std::string &metodo, const std::string &prefixo, int vezes) {
    std::lock_guard lock(mutex_);
    // Status 0 marks the entry as a cut answer for com; 504 in the same list means a replaced one.
    perdidas_.push_back({metodo, prefixo, 0, vezes, nullptr});
}

// The status field of the entry carries the milliseconds here. An empty metodo fits any verb, and
// a vezes of zero or less keeps the delay until it is cleared. Calling with ms at zero or below
// clears every delay, whatever the other arguments say.
void NuvemFalsa::demorar(int ms, const std::string &metodo, const std::string &prefixo, int vezes) {
    std::lock_guard lock(mutex_);
    if (ms <= 0) {
        demoras_.clear();
        return;
    }
    demoras_.push_back({metodo, prefixo, ms, vezes, nullptr});
}

// Requests whose path starts with this prefix wait inside com until liberar; an empty prefix holds
// none. There is one prefix at a time, so a second call replaces the first.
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
    // Woken after the mutex is given back, so the held requests do not wake just to wait for it.
    // All are notified because the same condition also serves aguardarTravada.
    travaCv_.notify_all();
}

// True once a request stands held at this moment, false when none came within ms. A test calls it
// after travar to know that the program is really waiting for its answer before it goes on.
bool NuvemFalsa::aguardarTravada(int ms) {
    std::unique_lock lock(mutex_);
    return travaCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return travadas_ > 0; });
}

// An empty function turns the call off again, since com tests it before use. It runs on the thread
// that serves the request, with the text "POST /vendas" for instance.
void NuvemFalsa::aoChegar(std::function<void(const std::string &pedido)> f) {
    std::lock_guard lock(mutex_);
    aoChegar_ = std::move(f);
}

// Puts a record in place without a log entry, as if it had been there before; a test that wants
// the terminals to hear of it adds registrarMudanca. The mutex is taken here because guardar takes
// none.
void NuvemFalsa::gravar(const std::string &recurso, const Json &registro) {
    std::lock_guard lock(mutex_);
    guardar(recurso, registro);
}

// Stores or replaces a whole record, the mutex being held by the caller. The id is entered in the
// order list just the first time, so a replaced record keeps its place in lists and pages. What is
// kept can differ from what was sent, so routes answer with the stored record and not with the
// body.
void NuvemFalsa::guardar(const std::string &recurso, const Json &registro) {
    const std::string id = texto(registro, "id");
    if (!recursos_[recurso].count(id)) ordem_[recurso].push_back(id);
    Json guardado = registro;
    // The cloud keeps the company logo sent as numbers and answers it in
    // Base64, and answers a payment terminal's "idPos" as "idPOS".
    if (guardado.is_object()) {
        if (auto logo = guardado.find("logoEmpresa"); logo != guardado.end() && logo->is_array()) {
            // Each number is one byte: [72, 105] becomes the bytes of "Hi" and is kept as "SGk=".
            // A logo that comes as text already is left alone by the test for an array.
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
    // Done on the stored record, by reference, so that the code given is part of what later reads
    // and the answer show.
    if (recurso == "produtos") codigoDaEtiquetadora(recursos_[recurso][id]);
    // A sale's service travels only inside it; the cloud keeps it as a
    // record of its own too (what a PATCH of "vendaAtendimento" changes).
    if (recurso == "vendas") {
        const Json &venda = recursos_[recurso][id];
        if (auto a = venda.find("vendaAtendimento"); a != venda.end() && a->is_object() && !texto(*a, "id").empty()) {
            Json atendimento = *a;
            // The link back to the sale is filled when the service came without one, because
            // atendimentoNaVenda looks first by this id when a patch has to be carried into the
            // sale.
            if (texto(atendimento, "idVenda").empty()) atendimento["idVenda"] = id;
            const std::string idAtendimento = texto(atendimento, "id");
            if (!recursos_["vendaAtendimento"].count(idAtendimento)) ordem_["vendaAtendimento"].push_back(idAtendimento);
            recursos_["vendaAtendimento"][idAtendimento] = std::move(atendimento);
        }
    }
}

// Carries a patched service back into the copy inside its sale, so that reading the sale shows the
// change. It is the opposite way of the step at the end of guardar, and both copies have to agree
// for the version check.
void NuvemFalsa::atendimentoNaVenda(const Json &atendimento) {
    const std::string id = texto(atendimento, "id");
    auto &vendas = recursos_["vendas"];
    auto dono = vendas.find(texto(atendimento, "idVenda"));
    // When idVenda is empty or names a sale not held here, the sale is looked for by the id of the
    // service inside it; if that fails too, nothing is changed.
    if (dono == vendas.end())
        dono = std::find_if(vendas.begin(), vendas.end(), [&](const auto &v) {
            return v.second.contains("vendaAtendimento") && texto(v.second["vendaAtendimento"], "id") == id;
        });
    if (dono == vendas.end() || !dono->second.contains("vendaAtendimento") || !dono->second["vendaAtendimento"].is_object()) return;
    // Only keys the sale's own copy already has are overwritten: a property the patch added to the
    // service record does not appear in the sale.
    for (auto kv = atendimento.begin(); kv != atendimento.end(); ++kv)
        if (dono->second["vendaAtendimento"].contains(kv.key())) dono->second["vendaAtendimento"][kv.key()] = kv.value();
}

// The next change logged takes this id and the following ones count up from it, so 500 gives 500,
// 501, 502. Terminals ask for what comes after an id they name, so a test can place new changes
// before or after that point.
void NuvemFalsa::proximoIdDoLog(qint64 id) {
    std::lock_guard lock(mutex_);
    proximoId_ = id;
}

// Removes the record without a trace in the log, unlike a deletion by date. The id must leave the
// order list as well: the lists index the records with it, and an id without a record would come
// back as a null entry.
void NuvemFalsa::apagar(const std::string &recurso, const std::string &id) {
    std::lock_guard lock(mutex_);
    recursos_[recurso].erase(id);
    auto &ids = ordem_[recurso];
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// Logs a change without touching a record, so a test can announce one that another terminal made,
// or one whose record is not there. Returns the id the entry got.
qint64 NuvemFalsa::registrarMudanca(const std::string &nome, const std::string &id, int operacao, const std::string &disp,
                                    const std::string &dataHora) {
    std::lock_guard lock(mutex_);
    return logar(nome, id, operacao, disp, dataHora);
}

// The one place where log entries are made, with the mutex held by the caller. In the routes
// operacao is 0 for a new record and 1 for an update. An empty dataHora becomes the present time,
// and an empty disp becomes null, meaning that no device is named.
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

// Companies are kept by cpfCnpj, so a second call with the same one replaces the first and gives a
// new id. The company starts active, with no e-mail and no device. The id returned is what
// cadastrarDispositivo expects.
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
    // A code above zero is used as given and does not move the company's counter; otherwise the
    // counter gives the code and goes up. With an unknown company the device is still kept, under
    // code 1.
    d["codigo"] = codigo > 0 ? codigo : (e ? e->proximoCodigo++ : 1);
    d["serial"] = serial;
    d["idEmpresa"] = idEmpresa;
    dispositivos_[d["id"].get<std::string>()] = d;
    return d["id"].get<std::string>();
}

std::vector<NuvemFalsa::Json> NuvemFalsa::registros(const std::string &recurso) {
    std::lock_guard lock(mutex_);
    std::vector<Json> out;
    // In the order the records were first stored, with those marked deleted by date among them.
    for (const auto &id : ordem_[recurso]) out.push_back(recursos_[recurso][id]);
    return out;
}

std::optional<NuvemFalsa::Json> NuvemFalsa::registro(const std::string &recurso, const std::string &id) {
    std::lock_guard lock(mutex_);
    auto r = recursos_.find(recurso);
    // Looked up with find, so that asking for a resource nobody used does not create an empty one.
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
    // Requests are not erased by esquecerPedidos, which just marks how many to skip: with 5
    // recorded and 3 forgotten, the last 2 are returned.
    return std::vector<std::string>(pedidos_.begin() + static_cast<long>(std::min(esquecidos_, pedidos_.size())), pedidos_.end());
}

void NuvemFalsa::esquecerPedidos() {
    std::lock_guard lock(mutex_);
    esquecidos_ = pedidos_.size();
}

// Counts since the last esquecerPedidos, by the start of the text: "/vendas" also counts
// "/vendas/7", and "/venda" would take "/vendaAtendimento" along. The mutex is left to pedidos,
// which takes it itself.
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

// The pointer leads into the stored company, so changes made through it last. It holds while the
// mutex is kept and the entry is not erased; null when no company has the id.
NuvemFalsa::Empresa *NuvemFalsa::empresaPorId(const std::string &id) {
    for (auto &[cpf, e] : empresas_)
        if (e.id == id) return &e;
    return nullptr;
}

// Null both for an unknown device and for one whose company is not held here, so the routes answer
// the two cases alike.
NuvemFalsa::Empresa *NuvemFalsa::empresaDoDispositivo(const std::string &idDispositivo) {
    auto d = dispositivos_.find(idDispositivo);
    if (d == dispositivos_.end()) return nullptr;
    return empresaPorId(texto(d->second, "idEmpresa"));
}

// A null corpo leaves the answer without content, as a 204 needs; an empty object or list is still
// sent as JSON.
void NuvemFalsa::responder(httplib::Response &res, int status, const Json &corpo) {
    res.status = status;
    if (!corpo.is_null()) res.set_content(corpo.dump(), "application/json");
}

// Wraps a route so that every request passes the same steps in this order: recorded, announced to
// aoChegar, delayed, held, answered by force, and otherwise run, after which its answer may be
// lost. metodo is kept as a pointer and must outlive the server, as the literals given in rotas
// do.
NuvemFalsa::Handler NuvemFalsa::com(Handler h, const char *metodo) {
    return [this, h = std::move(h), metodo](const httplib::Request &req, httplib::Response &res) {
        const std::string path = req.path.substr(std::min(req.path.size(), kRaiz.size()));
        {
            std::unique_lock lock(mutex_);
            // Recorded before anything can delay or refuse it, so a test sees a request that is
            // still held, and also one that was answered by force.
            pedidos_.push_back(std::string(metodo) + " " + path);
            if (aoChegar_) {
                // Outside the lock: it may hold this request while the others go on.
                const auto chegada = aoChegar_;
                lock.unlock();
                // A copy is called because the mutex is free by now, and a test may put another
                // function in place while this one runs.
                chegada(std::string(metodo) + " " + path);
                lock.lock();
            }
            for (auto it = demoras_.begin(); it != demoras_.end(); ++it) {
                if ((!it->metodo.empty() && it->metodo != metodo) || path.rfind(it->prefixo, 0) != 0) continue;
                // The wait is copied and the entry counted down before the mutex is let go: other
                // requests may change the list meanwhile, which makes the iterator useless
                // afterwards. That is also why the loop ends here, with at most one delay for a
                // request.
                const int ms = it->status;
                if (it->vezes > 0 && --it->vezes == 0) demoras_.erase(it);
                // Outside the lock: the other requests go on meanwhile.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                lock.lock();
                break;
            }
            if (!travado_.empty() && path.rfind(travado_, 0) == 0) {
                // Counted before the notice, since aguardarTravada waits for this number to rise
                // above zero.
                ++travadas_;
                travaCv_.notify_all();
                // Waiting gives the mutex back, so other requests and the test itself go on.
                // liberado_ stays true after liberar until the next travar, so a handler that
                // wakes late still finds it set.
                travaCv_.wait(lock, [this] { return liberado_; });
                --travadas_;
            }
            for (auto it = forcadas_.begin(); it != forcadas_.end(); ++it) {
                if (it->metodo != metodo || path.rfind(it->prefixo, 0) != 0) continue;
                // Status and body are copied first, since the entry may be erased in the next step
                // and the answer is written without the mutex.
                const int status = it->status;
                const Json corpo = it->corpo;
                if (--it->vezes <= 0) forcadas_.erase(it);
                lock.unlock();
                responder(res, status, corpo);
                // The route is not run and the lost answers below are not looked at, so a forced
                // request uses up no entry of perderResposta or cortarResposta.
                return;
            }
        }
        // Called with the mutex free, because despachar takes it itself.
        h(req, res);
        std::lock_guard lock(mutex_);
        for (auto it = perdidas_.begin(); it != perdidas_.end(); ++it) {
            // By now the change is made and logged; what follows affects just what the program
            // gets to see of it.
            if (it->metodo != metodo || path.rfind(it->prefixo, 0) != 0) continue;
            const int status = it->status;
            if (--it->vezes <= 0) perdidas_.erase(it);
            if (status == 0) {
                // A part of the answer, declared whole, then the connection goes.
                auto parte = std::make_shared<std::string>(res.body.substr(0, res.body.size() / 2));
                // More is declared than will come: of a body of 200 bytes, 100 are sent and 1200
                // announced, so the client is left waiting for the rest and can tell that the
                // answer is broken.
                const size_t declarado = res.body.size() + 1000;
                const std::string tipo = res.get_header_value("Content-Type");
                res.body.clear();
                res.set_content_provider(declarado, tipo.empty() ? "application/json" : tipo.c_str(),
                                         [parte](size_t, size_t, httplib::DataSink &sink) {
                                             // The server calls this after the handler has
                                             // returned, so the text lives in a shared pointer and
                                             // not on the stack. Returning false ends the answer
                                             // there and drops the connection.
                                             sink.write(parte->data(), parte->size());
                                             return false;
                                         });
                return;
            }
            // A fresh answer wipes the body and headers the route had set, so nothing of the real
            // result reaches the program along with the 504.
            res = httplib::Response();
            res.status = 504;
            return;
        }
    };
}

namespace {

// The resources the program keeps through the cloud's common contract
// (create, replace, patch, read one or all, page, count, whole-table load
// and removal); every other path is a route of its own below.
const std::set<std::string> kRecursos = {
    "AjusteEstoque", "BuscaPrecoConfig", "BuscaPrecoVinculacao", "Complementos", "ComplementosItens", "ComposicoesItens",
    "ConfiguracoesCatalogo", "ConfiguracoesIFood", "DispositivosCliente", "FechamentosCaixas", "LogAutenticacao",
    "NfeConfigs", "NotasFiscais", "NotasFiscaisInutilizacoes", "OrdemPagamentoConfig", "OrdemPagamentoConfigPos",
    "PermissoesOperadores", "PesagemAutomaticaConfig", "PesagemAutomaticaVinculacao", "PixConfig", "PontoImpressaoConfig",
    "VendaItensTransferencia", "autorizacaoObterXml", "balancoEstoque", "cidades", "clientes", "comandaConfig",
    "configBalancaEtiquetadora", "configContaDigital", "configMesasComandas", "configuracoesfiscais", "contaPagarReceber",
    "dadosempresas", "dfeconfig", "entrada", "financeiroconfigs", "fornecedores", "grupos", "instituicaoFinanceira",
    "mesaConfig", "notaFiscalCompra", "operadores", "prodFotos", "produtofornecedor", "produtos", "sangrias", "suprimentos",
    "taxaServico", "taxasdelivery", "unidades", "vendaAtendimento", "vendas"};

// Treats a key that is absent like one set to null. The open, deleted and finished checks depend
// on it, because a record may come with its dates left out.
bool nulo(const nlohmann::ordered_json &j, const char *key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null();
}

// Brings names to one form for comparison: " mesa a " and "Mesa A" both give "MESA A", and text
// made of blanks alone gives "". The upper case is made by QString, so accented letters are
// covered as well.
std::string chaveIdentificador(std::string s) {
    const auto primeiro = s.find_first_not_of(" \t\r\n");
    const auto ultimo = s.find_last_not_of(" \t\r\n");
    s = primeiro == std::string::npos ? std::string() : s.substr(primeiro, ultimo - primeiro + 1);
    return QString::fromStdString(s).toUpper().toStdString();
}

std::string agoraNuvem() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString(); }

}  // namespace

// Lets a test use the common contract on a resource that is not in the list above; it takes effect
// for requests that come after the call.
void NuvemFalsa::aceitarRecurso(const std::string &recurso) {
    std::lock_guard lock(mutex_);
    extras_.insert(recurso);
}

// Hands over the refused requests and empties the list, so a test that provokes a refusal on
// purpose takes them here and the destructor then has nothing to report.
std::vector<std::string> NuvemFalsa::tomarDesconhecidos() {
    std::lock_guard lock(mutex_);
    return std::exchange(desconhecidos_, {});
}

bool NuvemFalsa::recursoConhecido(const std::string &recurso) const { return kRecursos.count(recurso) || extras_.count(recurso); }

// Compares a path with a route, segment by segment. In a pattern "*" takes any value, "#" digits,
// and "{r}" a known resource; other text must be equal. With sonda the path is a probe from
// conhece and may hold "*" itself.
bool NuvemFalsa::casa(const Rota &r, const std::vector<std::string> &p, bool sonda) const {
    if (r.padrao.size() != p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        const std::string &d = r.padrao[i];
        // A probe's "*" is a value the program computes: only a value segment takes it.
        if (sonda && p[i] == "*") {
            if (d != "*" && d != "#") return false;
        } else if (d == "*") {
        } else if (d == "#") {
            if (!numero(p[i])) return false;
        } else if (d == "{r}") {
            if (!recursoConhecido(p[i])) return false;
        } else if (d != p[i]) {
            return false;
        }
    }
    return true;
}

// Tells whether some route would take the request without running it or recording it. caminho is
// given without the root, with "*" for a computed value. The mutex is needed because the accepted
// resources may grow during a test.
bool NuvemFalsa::conhece(const std::string &metodo, const std::string &caminho) {
    std::lock_guard lock(mutex_);
    const auto p = partes(caminho);
    return std::any_of(rotas_.begin(), rotas_.end(), [&](const Rota &r) { return r.metodo == metodo && casa(r, p, true); });
}

// Routes are kept in the order they are added, and despachar takes the first that fits, so a
// narrow pattern has to be added before a wide one that would also take its paths.
void NuvemFalsa::rota(const char *metodo, const std::string &padrao, Acao acao) {
    rotas_.push_back({metodo, partes(padrao), std::move(acao)});
}

void NuvemFalsa::despachar(const char *metodo, const httplib::Request &req, httplib::Response &res) {
    const std::string path = req.path.substr(std::min(req.path.size(), kRaiz.size()));
    // A request without a body is read as null, which texto and the type checks of the routes can
    // handle. The parsing happens before the mutex is taken, so a long body does not hold up the
    // others.
    Pedido pedido{partes(path), parseOutsideJson(req.body.empty() ? "null" : req.body)};
    // Held for the whole action, so a request that changes several records is seen by the others
    // either not at all or complete. An action must therefore use guardar and logar, and not
    // gravar or registrarMudanca, which would take the mutex again.
    std::lock_guard lock(mutex_);
    for (const Rota &r : rotas_)
        if (r.metodo == metodo && casa(r, pedido.p, false)) return r.acao(pedido, res);
    // What the cloud does not offer is refused, and told to the test.
    desconhecidos_.push_back(std::string(metodo) + " " + path);
    responder(res, 404, Json{{"message", "Rota desconhecida: " + std::string(metodo) + " " + path}});
}

void NuvemFalsa::rotas() {
    auto &s = *https.server;
    const std::string todos = kRaiz + "/(.*)";
    // One pattern per verb catches everything under the root; which route it is gets decided in
    // despachar, so that an unknown path is noted there instead of being refused by the server
    // unseen.
    s.Get(todos, com([this](const httplib::Request &req, httplib::Response &res) { despachar("GET", req, res); }, "GET"));
    s.Post(todos, com([this](const httplib::Request &req, httplib::Response &res) { despachar("POST", req, res); }, "POST"));
    s.Put(todos, com([this](const httplib::Request &req, httplib::Response &res) { despachar("PUT", req, res); }, "PUT"));
    s.Patch(todos, com([this](const httplib::Request &req, httplib::Response &res) { despachar("PATCH", req, res); }, "PATCH"));
    s.Delete(todos, com([this](const httplib::Request &req, httplib::Response &res) { despachar("DELETE", req, res); }, "DELETE"));
    rotasDaEmpresa();
    rotasDasVendas();
    rotasDoEstoque();
    // Last, because its "{r}" patterns are the widest and would otherwise come before routes added
    // for particular paths.
    rotasComuns();
}

// The company, its devices, the token and the change log.
void NuvemFalsa::rotasDaEmpresa() {
    rota("POST", "usuarios/autenticar", [this](Pedido &q, httplib::Response &res) {
        Json claims = Json::object();
        auto e = empresas_.find(texto(q.body, "cpfCnpj"));
        // An unknown company still gets a token, with empty claims and status 200; the program
        // learns of it from the content and not from the status.
        claims["nameid"] = e == empresas_.end() ? "" : e->second.id;
        claims["unique_name"] = e == empresas_.end() ? "" : e->second.idUsuario;
        responder(res, 200, Json{{"accessToken", jwt(claims)}});
    });
    rota("POST", "empresas", [this](Pedido &q, httplib::Response &res) {
        const Json &body = q.body;
        Empresa e;
        e.id = texto(body, "idEmpresa").empty() ? novoId() : texto(body, "idEmpresa");
        e.idUsuario = novoId();
        e.cpfCnpj = texto(body, "cpfCnpj");
        e.email = texto(body, "email");
        e.nome = texto(body, "nome");
        Json d = Json::object();
        d["id"] = novoId();
        // The counter moves before the company is stored below, so the copy kept already points to
        // the next code and a second device does not get the first one's.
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
    });
    rota("POST", "empresas/*/ativar", [this](Pedido &q, httplib::Response &res) {
        // Answered with 204 even when the id is unknown.
        if (Empresa *e = empresaPorId(q.p[1])) e->ativa = true;
        responder(res, 204);
    });
    rota("POST", "empresas/carga-inicial/*/concluir", [this](Pedido &q, httplib::Response &res) {
        Empresa *e = empresaPorId(q.p[2]);
        if (!e) return responder(res, 404);
        e->cargaInicial = true;
        // With the load done no device holds the task any more, so the next one that asks for it
        // can claim it.
        e->dispositivoInicial.clear();
        responder(res, 204);
    });
    rota("GET", "empresas/cpfCnpj/*", [this](Pedido &q, httplib::Response &res) { responder(res, empresas_.count(q.p[2]) ? 204 : 404); });
    rota("GET", "empresas/dispositivo-inicial/*", [this](Pedido &q, httplib::Response &res) {
        Empresa *e = empresaDoDispositivo(q.p[2]);
        if (!e) return responder(res, 404);
        // The first device that asks takes the task and gets 204, and gets it again if it repeats
        // the question. Another one gets 200 with the id of the holder, until the load is
        // concluded.
        if (e->dispositivoInicial.empty() || e->dispositivoInicial == q.p[2]) {
            e->dispositivoInicial = q.p[2];
            return responder(res, 204);
        }
        responder(res, 200, Json{{"id", e->dispositivoInicial}});
    });
    rota("GET", "empresas/*", [this](Pedido &q, httplib::Response &res) {
        Empresa *e = empresaPorId(q.p[1]);
        if (!e) return responder(res, 404);
        responder(res, 200, Json{{"id", e->id}, {"cargaInicial", e->cargaInicial}});
    });
    rota("POST", "Usuarios/alterar-senha", [this](Pedido &q, httplib::Response &res) {
        for (auto &[cpf, e] : empresas_) {
            // The company is found by e-mail, but one that has none, as cadastrarEmpresa leaves
            // it, is accepted for any address. The first that fits is used.
            if (e.email != texto(q.body, "email") && !e.email.empty()) continue;
            Empresa nova = e;
            nova.cpfCnpj = texto(q.body, "cpfCnpj");
            // The cpfCnpj is the key of the map, so changing it means taking the entry out and
            // putting it back under the new one. The loop has to end after that, because the
            // element it stood on is gone.
            empresas_.erase(cpf);
            empresas_[nova.cpfCnpj] = nova;
            break;
        }
        responder(res, 204);
    });
    rota("GET", "dispositivos/serial/*", [this](Pedido &q, httplib::Response &res) {
        for (const auto &[id, d] : dispositivos_)
            if (texto(d, "serial") == q.p[2]) return responder(res, 200, Json{{"id", d["id"]}, {"codigo", d["codigo"]}});
        // A serial nobody registered is no error here: 204 without content, where other lookups
        // answer 404.
        responder(res, 204);
    });
    rota("POST", "dispositivos", [this](Pedido &q, httplib::Response &res) {
        Empresa *e = empresaPorId(texto(q.body, "idEmpresa"));
        Json d = q.body.is_object() ? q.body : Json::object();
        // The cloud sets the id and the code, over whatever the body carried; the remaining fields
        // are kept as sent.
        d["id"] = novoId();
        d["codigo"] = e ? e->proximoCodigo++ : 1;
        dispositivos_[d["id"].get<std::string>()] = d;
        responder(res, 200, Json{{"id", d["id"]}, {"codigo", d["codigo"]}});
    });
    rota("PUT", "dispositivos", [this](Pedido &q, httplib::Response &res) {
        auto it = dispositivos_.find(texto(q.body, "id"));
        if (it == dispositivos_.end()) return responder(res, 404);
        // Merged field by field: what the body leaves out keeps its value, unlike the PUT of the
        // common resources, which replaces the record.
        for (auto kv = q.body.begin(); kv != q.body.end(); ++kv) it->second[kv.key()] = kv.value();
        responder(res, 204);
    });
    rota("GET", "sincronizacoes/ultimo", [this](Pedido &, httplib::Response &res) {
        if (log_.empty()) return responder(res, 204);
        responder(res, 200, Json{{"id", log_.back()["id"]}});
    });
    rota("GET", "sincronizacoes/#/filtrar", [this](Pedido &q, httplib::Response &res) {
        const qint64 desde = std::stoll(q.p[1]);
        Json out = Json::array();
        // Strictly after the id asked for: with 5, 6 and 7 in the log, "sincronizacoes/6/filtrar"
        // answers just 7, so a terminal can send the last id it has handled.
        for (const Json &c : log_)
            if (c["id"].get<qint64>() > desde) out.push_back(c);
        responder(res, 200, out);
    });
}

// Sales, their services and the boards' questions.
void NuvemFalsa::rotasDasVendas() {
    // The version check of a card before a change: 423 for a stale copy.
    rota("POST", "helpers/validar/versoes/mesa-venda-atendimento", [this](Pedido &q, httplib::Response &res) {
        responder(res, q.body.is_object() && copiaDesatualizada(q.body) ? 423 : 200, Json::object());
    });
    // The open sale of a table or a tab; none: no content.
    for (const char *qual : {"atendimento-da-mesa", "atendimento-da-comanda"})
        rota("GET", std::string("vendas/") + qual + "/*", [this](Pedido &q, httplib::Response &res) {
            // Which of the two questions it is gets read from the path, as both routes share this
            // action.
            const Json *aberta = vendaAberta(q.p[1] == "atendimento-da-mesa" ? "idMesa" : "idComanda", q.p[2]);
            aberta ? responder(res, 200, *aberta) : responder(res, 204);
        });
    rota("GET", "vendaAtendimento/exists/atendimento-aberto", [this](Pedido &, httplib::Response &res) {
        responder(res, 200, Json{{"exists", atendimentoAberto(false)}});
    });
    rota("GET", "vendaAtendimento/exists/atendimento-aberto-mesa-comanda", [this](Pedido &, httplib::Response &res) {
        responder(res, 200, Json{{"exists", atendimentoAberto(true)}});
    });
    rota("POST", "vendaAtendimento/disponivel/identificador", [this](Pedido &q, httplib::Response &res) {
        if (!q.body.is_object() || !q.body.contains("identificador") || !q.body["identificador"].is_string())
            return responder(res, 400, Json{{"message", "identificador esperado"}});
        responder(res, 200, Json{{"disponivel", identificadorLivre(texto(q.body, "identificador"))}});
    });
    rota("POST", "finalizarAtendimentos", [this](Pedido &q, httplib::Response &res) { finalizarAtendimentos(q.body, res); });
    rota("POST", "vendaTransferencia", [this](Pedido &q, httplib::Response &res) { transferirItens(q.body, res); });
    // A sale-invoice link sets "idNotaFiscal" of the sale it names and logs an
    // update of that sale; an unknown sale changes nothing.
    rota("POST", "vincularVendaNotaFiscal", [this](Pedido &q, httplib::Response &res) {
        auto &vendas = recursos_["vendas"];
        const auto it = q.body.is_object() ? vendas.find(texto(q.body, "idVenda")) : vendas.end();
        if (it == vendas.end()) return responder(res, 204);
        // A body without "idNotaFiscal" writes null, which removes a link the sale had.
        it->second["idNotaFiscal"] = q.body.value("idNotaFiscal", Json());
        logar(nomeEntidade("vendas"), it->first, 1, texto(q.body, "idDispositivo"));
        responder(res, 204);
    });
}

// Stock, suppliers, purchase invoices and the printing points' displays.
void NuvemFalsa::rotasDoEstoque() {
    rota("POST", "balancoEstoque/finalizar", [this](Pedido &q, httplib::Response &res) { finalizarBalanco(q.body, res); });
    rota("POST", "estoqueFinalizacaoEntrada", [this](Pedido &q, httplib::Response &res) { finalizarEntrada(q.body, res); });
    rota("POST", "produtofornecedor/vincular", [this](Pedido &q, httplib::Response &res) {
        if (!q.body.is_object() || !q.body.contains("produtoFornecedor") || !q.body["produtoFornecedor"].is_object())
            return responder(res, 400, Json{{"message", "produtoFornecedor esperado"}});
        Json link = novoRegistro(q.body["produtoFornecedor"]);
        // The product may be named beside the link instead of inside it; the one inside wins when
        // both are there.
        if (texto(link, "idProduto").empty()) link["idProduto"] = q.body.value("idProduto", Json());
        const Json link2 = gravarLogando("produtofornecedor", link);
        Json barras = q.body.value("codigoBarras", Json());
        // The barcode gets a key and a creation time and goes back in the answer, but it is not
        // stored as a record.
        if (barras.is_object()) barras = novoRegistro(barras);
        responder(res, 200, Json{{"codigoBarras", barras}, {"produtoFornecedor", link2}});
    });
    rota("POST", "produtofornecedor/desvincular", [this](Pedido &q, httplib::Response &res) {
        auto &links = recursos_["produtofornecedor"];
        const auto it = q.body.is_object() ? links.find(texto(q.body, "idProdutoFornecedor")) : links.end();
        if (it == links.end()) return responder(res, 404, Json{{"message", "Vínculo não encontrado."}});
        // A link removed twice keeps the time of its first removal, though the second request is
        // logged as well.
        if (nulo(it->second, "dataHoraDeletado")) it->second["dataHoraDeletado"] = agoraNuvem();
        logar(nomeEntidade("produtofornecedor"), it->first, 1, texto(q.body, "idDispositivo"));
        responder(res, 204);
    });
    rota("POST", "produtofornecedor/cadastrar", [this](Pedido &q, httplib::Response &res) {
        if (!q.body.is_object() || !q.body["produto"].is_object() || !q.body["produtoFornecedor"].is_object())
            return responder(res, 400, Json{{"message", "produto e produtoFornecedor esperados"}});
        // The product is stored first because the link may need the id that the cloud gives it
        // here.
        const Json produto = gravarLogando("produtos", novoRegistro(q.body["produto"]));
        Json link = novoRegistro(q.body["produtoFornecedor"]);
        if (texto(link, "idProduto").empty()) link["idProduto"] = produto["id"];
        responder(res, 200, Json{{"produto", produto}, {"produtoFornecedor", gravarLogando("produtofornecedor", link)}});
    });
    // The invoices a device found at the authority: the new ones are kept
    // (one the cloud has already is answered as it holds it), and so is the
    // device's cursor.
    rota("POST", "notaFiscalCompra/notasConsultadas", [this](Pedido &q, httplib::Response &res) {
        if (!q.body.is_object() || !q.body["notasFiscais"].is_array() || !q.body["dfeConfig"].is_object())
            return responder(res, 400, Json{{"message", "notasFiscais e dfeConfig esperados"}});
        Json notas = Json::array();
        for (const Json &n : q.body["notasFiscais"]) {
            if (!n.is_object()) return responder(res, 400, Json{{"message", "nota inválida"}});
            const std::string id = texto(n, "id");
            // A note the cloud holds is answered from the store and neither overwritten nor
            // logged, so two devices that find the same note do not undo each other's changes.
            notas.push_back(!id.empty() && recursos_["notaFiscalCompra"].count(id) ? recursos_["notaFiscalCompra"][id]
                                                                                  : gravarLogando("notaFiscalCompra", novoRegistro(n)));
        }
        const Json cursor = gravarLogando("dfeconfig", novoRegistro(q.body["dfeConfig"]));
        responder(res, 200, Json{{"dfeConfig", cursor}, {"notasFiscais", notas}});
    });
    rota("PUT", "PontoImpressaoConfig/desvincular-monitor-kds/*", [this](Pedido &q, httplib::Response &res) {
        auto &pontos = recursos_["PontoImpressaoConfig"];
        const auto it = pontos.find(q.p[2]);
        if (it == pontos.end()) return responder(res, 404);
        it->second["monitorKdsHabilitado"] = false;
        it->second["monitorKdsIdVinculacao"] = nullptr;
        logar(nomeEntidade("PontoImpressaoConfig"), it->first, 1, texto(it->second, "idDispositivo"));
        responder(res, 204);
    });
}

// The common contract of every resource of kRecursos (and those a test accepts).
void NuvemFalsa::rotasComuns() {
    // Receivables that belong to no sale.
    rota("GET", "contaPagarReceber/count-sem-venda", [this](Pedido &, httplib::Response &res) {
        size_t n = 0;
        for (const auto &id : ordem_["contaPagarReceber"]) {
            const Json &r = recursos_["contaPagarReceber"][id];
            if (!r.contains("idVenda") || r["idVenda"].is_null() || r["idVenda"] == "") ++n;
        }
        responder(res, 200, Json{{"value", n}});
    });
    rota("POST", "{r}", [this](Pedido &q, httplib::Response &res) {
        // A create of a key it holds already is refused, as the cloud does
        // (the answer to the first one may have been lost on the way).
        if (const std::string id = texto(q.body, "id"); !id.empty() && recursos_[q.p[0]].count(id))
            return responder(res, 409, Json{{"title", "Registro já cadastrado."}});
        // A new record gets its key and creation time from the cloud.
        Json body = q.body;
        if (body.is_object()) {
            if (texto(body, "id").empty()) body["id"] = novoId();
            // Filled when the key was sent as null; a body without the key is stored without it.
            if (auto c = body.find("dataHoraCriado"); c != body.end() && c->is_null()) *c = agoraNuvem();
        }
        guardar(q.p[0], body);
        logar(nomeEntidade(q.p[0]), texto(body, "id"), 0, texto(body, "idDispositivo"));
        // Read back from the store, because guardar may have renamed fields or given a code that
        // the body does not have.
        responder(res, 200, recursos_[q.p[0]][texto(body, "id")]);
    });
    rota("PUT", "{r}", [this](Pedido &q, httplib::Response &res) {
        // Replaces the record as a whole, so fields missing from the body are lost. An id the
        // cloud does not have is created by this too, yet the log calls it an update.
        guardar(q.p[0], q.body);
        logar(nomeEntidade(q.p[0]), texto(q.body, "id"), 1, texto(q.body, "idDispositivo"));
        responder(res, 200, recursos_[q.p[0]][texto(q.body, "id")]);
    });
    // A few properties of many records ("<index>/<Property>" of the id at that
    // index), matched as the cloud matches them, regardless of case; the
    // answer is each changed record.
    rota("PATCH", "{r}", [this](Pedido &q, httplib::Response &res) { patch(q.p[0], q.body, res); });
    rota("GET", "{r}", [this](Pedido &q, httplib::Response &res) {
        Json out = Json::array();
        for (const auto &id : ordem_[q.p[0]]) out.push_back(recursos_[q.p[0]][id]);
        responder(res, 200, out);
    });
    rota("GET", "{r}/count", [this](Pedido &q, httplib::Response &res) { responder(res, 200, Json{{"value", ordem_[q.p[0]].size()}}); });
    rota("GET", "{r}/#/offset/#/limit", [this](Pedido &q, httplib::Response &res) {
        const auto &ids = ordem_[q.p[0]];
        // Each number stands before its word: "vendas/10/offset/5/limit" skips ten and answers the
        // records at positions 10 to 14. An offset past the end gives an empty list.
        const size_t offset = std::stoul(q.p[1]), limit = std::stoul(q.p[3]);
        Json out = Json::array();
        for (size_t i = offset; i < ids.size() && i < offset + limit; ++i) out.push_back(recursos_[q.p[0]][ids[i]]);
        responder(res, 200, out);
    });
    rota("GET", "{r}/*", [this](Pedido &q, httplib::Response &res) {
        auto &registros = recursos_[q.p[0]];
        auto it = registros.find(q.p[1]);
        if (it == registros.end()) return responder(res, 404);
        responder(res, 200, it->second);
    });
    rota("POST", "{r}/carga-inicial", [this](Pedido &q, httplib::Response &res) {
        if (!q.body.is_array()) return responder(res, 400, Json{{"message", "lista esperada"}});
        // Existing ids are overwritten without the 409 of a single create, and nothing is logged,
        // so the whole-table load does not come back to the terminals as changes.
        for (const Json &r : q.body) guardar(q.p[0], r);
        responder(res, 204);
    });
    rota("DELETE", "{r}/remover/todos", [this](Pedido &q, httplib::Response &res) {
        // Records and order list are emptied together, as apagar does for one; no log entry tells
        // of it.
        recursos_[q.p[0]].clear();
        ordem_[q.p[0]].clear();
        // The services go with their sales.
        if (q.p[0] == "vendas") {
            recursos_["vendaAtendimento"].clear();
            ordem_["vendaAtendimento"].clear();
        }
        responder(res, 204);
    });
}

// Works through the operations one at a time and skips those that cannot apply: a path without an
// index, an index beyond "Ids", or an id not held here. The others still take effect. A body
// without the two expected parts answers 200 with an empty list.
void NuvemFalsa::patch(const std::string &recurso, const Json &body, httplib::Response &res) {
    Json out = Json::array();
    if (!body.is_object() || !body.contains("Ids") || !body.contains("JsonPatchDocument")) return responder(res, 200, out);
    auto &registros = recursos_[recurso];
    std::vector<std::string> alterados;
    for (const Json &op : body["JsonPatchDocument"]) {
        const std::string caminho = op.value("path", std::string());
        const auto barra = caminho.find('/');
        // "2/Status" means property "Status" of the third id. A path that begins with a slash has
        // an empty index and is skipped.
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
            // A property the record does not have yet is added with its first letter lowered, so
            // "Status" is kept as "status", like the names already there.
            chave = prop;
            if (!chave.empty()) chave[0] = char(std::tolower(static_cast<unsigned char>(chave[0])));
        }
        it->second[chave] = op.value("value", Json());
        // A record changed by several operations is noted once, so it gets one log entry and
        // appears once in the answer.
        if (std::find(alterados.begin(), alterados.end(), id) == alterados.end()) alterados.push_back(id);
    }
    // Each changed record is logged as an update under the device it now
    // names (the patching one, where the patch sets it): the other terminals
    // pull it; the patching one has it from the answer.
    for (const auto &id : alterados) {
        // The fields were written straight into the stored record, without guardar, so the copy
        // inside the sale and the label code are brought up to date here, before the record is
        // logged and answered.
        if (recurso == "vendaAtendimento") atendimentoNaVenda(registros[id]);
        if (recurso == "produtos") codigoDaEtiquetadora(registros[id]);
        logar(nomeEntidade(recurso), id, 1, texto(registros[id], "idDispositivo"));
        out.push_back(registros[id]);
    }
    responder(res, 200, out);
}

// Gives a product its code for the labelling scale when the product asks for one by its flag and
// has none yet. The record must be in the store or about to be kept by reference, since the code
// is written into it directly.
void NuvemFalsa::codigoDaEtiquetadora(Json &produto) {
    const auto ligado = produto.find("codigoProdutoBalancaEtiquetadoraHabilitado");
    if (ligado == produto.end() || !ligado->is_boolean() || !ligado->get<bool>()) return;
    if (const auto c = produto.find("codigoProdutoBalancaEtiquetadora"); c != produto.end() && c->is_number_integer()) return;
    // Deleted products keep theirs: no code is given twice.
    std::set<long long> usados;
    for (const auto &[id, p] : recursos_["produtos"])
        if (auto c = p.find("codigoProdutoBalancaEtiquetadora"); c != p.end() && c->is_number_integer()) usados.insert(c->get<long long>());
    // One above the highest in use: 1, 2 and 5 give 6. The set is sorted, so its last element is
    // the highest.
    long long codigo = usados.empty() ? 1 : *usados.rbegin() + 1;
    if (codigo > 999999) {
        // When the highest is already 999999 the lowest free number is taken: 1, 2 and 999999 give
        // 3. With none free the product stays without a code.
        codigo = 1;
        while (codigo <= 999999 && usados.count(codigo)) ++codigo;
        if (codigo > 999999) return;
    }
    produto["codigoProdutoBalancaEtiquetadora"] = codigo;
}

// Completes a record the way the cloud does for new ones: an id if it is empty and a creation time
// if it is missing or null, keeping those that were sent. It stores nothing, and a value that is
// not an object comes back unchanged.
NuvemFalsa::Json NuvemFalsa::novoRegistro(Json registro) const {
    if (!registro.is_object()) return registro;
    if (texto(registro, "id").empty()) registro["id"] = novoId();
    if (nulo(registro, "dataHoraCriado")) registro["dataHoraCriado"] = agoraNuvem();
    return registro;
}

NuvemFalsa::Json NuvemFalsa::gravarLogando(const std::string &recurso, const Json &registro, const std::string &nomeLog) {
    const std::string id = texto(registro, "id");
    // Must be asked before guardar, after which the id is there in any case; it decides whether
    // the log says 0 for new or 1 for updated.
    const bool novo = !recursos_[recurso].count(id);
    guardar(recurso, registro);
    logar(nomeLog.empty() ? nomeEntidade(recurso) : nomeLog, id, novo ? 0 : 1, texto(registro, "idDispositivo"));
    return recursos_[recurso][id];
}

// A sale counts as open when it carries a service and is neither deleted nor finished. With
// soMesaOuComanda the service must also name a table or a tab, so one known just by its identifier
// does not count.
bool NuvemFalsa::atendimentoAberto(bool soMesaOuComanda) {
    for (const auto &id : ordem_["vendas"]) {
        const Json &v = recursos_["vendas"][id];
        const auto a = v.find("vendaAtendimento");
        if (a == v.end() || !a->is_object() || !nulo(v, "dataHoraDeletado") || !nulo(v, "dataHoraFinalizada")) continue;
        if (!soMesaOuComanda || !nulo(*a, "idMesa") || !nulo(*a, "idComanda")) return true;
    }
    return false;
}

bool NuvemFalsa::identificadorLivre(const std::string &identificador) {
    const std::string chave = chaveIdentificador(identificador);
    // Taken by an open service of that name, or by a table (tab) number
    // while the shop serves by tables (tabs).
    for (const auto &id : ordem_["vendas"]) {
        const Json &v = recursos_["vendas"][id];
        const auto a = v.find("vendaAtendimento");
        if (a == v.end() || !a->is_object() || !nulo(v, "dataHoraDeletado") || !nulo(v, "dataHoraFinalizada") ||
            !nulo(*a, "dataHoraDeletado"))
            continue;
        if (chaveIdentificador(texto(*a, "identificador")) == chave) return false;
    }
    // Text that is no number cannot clash with a table or tab. More than nine digits are not
    // compared either, which also keeps the conversion below within range.
    if (!numero(identificador) || identificador.size() > 9) return true;
    const long long n = std::stoll(identificador);
    const auto &config = ordem_["configMesasComandas"];
    // The first settings record stored decides: 0 compares with the table numbers, 1 with the tab
    // numbers, and anything else, or no settings, with neither.
    const Json tipo = config.empty() ? Json() : recursos_["configMesasComandas"][config.front()].value("tipoAtendimento", Json());
    const char *recurso = tipo == 0 ? "mesaConfig" : tipo == 1 ? "comandaConfig" : nullptr;
    if (!recurso) return true;
    // Compared as numbers, so "012" is taken when there is a table 12. Numbers of deleted tables
    // are free again.
    for (const auto &[id, r] : recursos_[recurso])
        if (nulo(r, "dataHoraDeletado") && r.value("numero", Json()) == n) return false;
    return true;
}

// Several services closed into one sale: the sales named to go are kept
// deleted (they and their services, stamped now when sent without a time),
// the new sale is kept (a creation time given when it has none) with its
// lines' transfer records, and each is logged for the other terminals.
void NuvemFalsa::finalizarAtendimentos(const Json &body, httplib::Response &res) {
    const bool venda = body.is_object() && body.contains("venda") && body["venda"].is_object() && !texto(body["venda"], "id").empty();
    if (!venda || !body.contains("vendasADeletar") || !body["vendasADeletar"].is_array() || body["vendasADeletar"].empty())
        return responder(res, 400, Json{{"message", "venda e vendasADeletar esperadas"}});
    // The whole list is checked before the first sale is written, so a refused request leaves the
    // records as they were.
    for (const Json &v : body["vendasADeletar"])
        if (!v.is_object() || texto(v, "id").empty()) return responder(res, 400, Json{{"message", "venda a deletar sem id"}});
    const std::string agora = agoraNuvem();
    for (Json v : body["vendasADeletar"]) {
        if (nulo(v, "dataHoraDeletado")) v["dataHoraDeletado"] = agora;
        if (auto a = v.find("vendaAtendimento"); a != v.end() && a->is_object() && nulo(*a, "dataHoraDeletado"))
            (*a)["dataHoraDeletado"] = agora;
        // Storing the sale also refreshes the separate record of its service, so the deletion time
        // set above reaches both.
        gravarLogando("vendas", v);
    }
    Json nova = body["venda"];
    if (nulo(nova, "dataHoraCriado")) nova["dataHoraCriado"] = agora;
    const Json guardada = gravarLogando("vendas", nova);
    transferenciasDaVenda(guardada);
    responder(res, 200, Json{{"venda", guardada}});
}

// Each line's transfer record of a sale kept, once, under its own resource.
void NuvemFalsa::transferenciasDaVenda(const Json &venda) {
    auto itens = venda.find("vendaItens");
    if (itens == venda.end() || !itens->is_array()) return;
    for (const Json &item : *itens) {
        auto t = item.find("vendaItemTransferencia");
        // An id held already is passed over without an update, so a sale sent a second time adds
        // no second log entry for its transfers.
        if (t == item.end() || !t->is_object() || recursos_["VendaItensTransferencia"].count(texto(*t, "id"))) continue;
        guardar("VendaItensTransferencia", *t);
        logar(nomeEntidade("VendaItensTransferencia"), texto(*t, "id"), 0, texto(*t, "idDispositivo"));
    }
}

// A stock entry finished: its earlier version (idEntradaOld) is kept
// deleted, the supplier kept when the cloud does not have it, the entry and
// each stock adjustment kept with a key and creation time, the reviewed
// prices put on the products the cloud holds; answered as kept.
void NuvemFalsa::finalizarEntrada(const Json &body, httplib::Response &res) {
    if (!body.is_object() || !body.contains("entrada") || !body["entrada"].is_object())
        return responder(res, 400, Json{{"message", "entrada esperada"}});
    const std::string dispositivo = texto(body, "idDispositivo");
    const std::string agora = agoraNuvem();
    if (const std::string antiga = texto(body, "idEntradaOld"); !antiga.empty() && recursos_["entrada"].count(antiga)) {
        Json velha = recursos_["entrada"][antiga];
        if (nulo(velha, "dataHoraDeletado")) velha["dataHoraDeletado"] = agora;
        gravarLogando("entrada", velha);
    }
    Json fornecedor = body.value("fornecedor", Json());
    if (fornecedor.is_object()) {
        const std::string id = texto(fornecedor, "id");
        // A supplier the cloud knows is answered as it holds it, and the version sent is ignored.
        // If none is sent, the answer carries null.
        fornecedor = !id.empty() && recursos_["fornecedores"].count(id) ? recursos_["fornecedores"][id]
                                                                        : gravarLogando("fornecedores", novoRegistro(fornecedor));
    }
    const Json entrada = gravarLogando("entrada", novoRegistro(body["entrada"]));
    if (auto custos = body.find("produtosGerenciaCusto"); custos != body.end() && custos->is_array())
        for (const Json &c : *custos) {
            auto p = recursos_["produtos"].find(texto(c, "idProduto"));
            if (p == recursos_["produtos"].end()) continue;
            // Just the values present in the item are written, and the rest of the product stays.
            // The change is made in place, so the log entry below is added by hand.
            for (const char *k : {"precoCusto", "precoVenda", "margem"})
                if (c.contains(k)) p->second[k] = c[k];
            logar(nomeEntidade("produtos"), p->first, 1, dispositivo);
        }
    Json ajustes = Json::array();
    if (auto lista = body.find("ajustesEstoque"); lista != body.end() && lista->is_array())
        for (const Json &a : *lista) {
            if (!a.is_object()) return responder(res, 400, Json{{"message", "ajuste inválido"}});
            ajustes.push_back(gravarLogando("AjusteEstoque", novoRegistro(a),
                                            entidades_.count("AjusteEstoque") ? nomeEntidade("AjusteEstoque") : "prod_ajuste_estoque"));
        }
    responder(res, 200, Json{{"entrada", entrada}, {"fornecedor", fornecedor}, {"ajustesEstoque", ajustes}});
}

// Closes a stock count: counted quantities are summed per product and the difference from the
// earlier stock becomes an adjustment record. The products themselves are not changed here.
// balanco is taken by value because keys, times and status are filled in before it is kept.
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
        // A deleted line, or one without a product, still gets its key to the count and its time
        // above, but is left out of the sums.
        if ((item.contains("dataHoraDeletado") && !item["dataHoraDeletado"].is_null()) || produto.empty()) continue;
        if (!item["qtdEstoque"].is_number() || !item["estoqueAnterior"].is_number())
            return responder(res, 400, Json{{"message", "quantidade inválida"}});
        if (!contado.count(produto)) {
            ordem.push_back(produto);
            // The stock before is taken from the first line of the product. Lines of 3 and 4 with
            // an earlier stock of 10 make 7 counted and an adjustment of -3, not one for each
            // line.
            contado[produto] = {0.0, item["estoqueAnterior"].get<double>()};
        }
        contado[produto].first += item["qtdEstoque"].get<double>();
    }
    // After the loop, so the lines are stored with what it filled in, and so a refusal inside it
    // leaves nothing kept.
    guardar("balancoEstoque", balanco);
    logar(entidades_.count("balancoEstoque") ? nomeEntidade("balancoEstoque") : "balanco_estoque", texto(balanco, "id"), 0,
          dispositivo);
    Json ajustes = Json::array();
    for (const std::string &produto : ordem) {
        // Four places: the most a stock quantity has.
        const double qtd = std::round((contado[produto].first - contado[produto].second) * 10000.0) / 10000.0;
        // The rounding makes this test reliable: 0.1 and 0.2 counted against 0.3 leave a tiny
        // remainder in doubles, which becomes zero and gives no adjustment.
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

// Finds the open sale whose service names this table or tab under chave, passing over the sale
// exceto. The pointer leads into the store and holds while the mutex is kept and that sale is not
// replaced.
const NuvemFalsa::Json *NuvemFalsa::vendaAberta(const char *chave, const std::string &id, const std::string &exceto) {
    // Without this, an empty id would match a service that has no table, because texto reads a
    // missing key as "" too.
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

// Tells whether a terminal's copy is behind what is kept here: first by the versions of sale,
// service and table, then by who occupies the table or tab. A record the cloud does not have, or a
// version that was not sent, does not make the copy stale.
bool NuvemFalsa::copiaDesatualizada(const Json &pedido) {
    // A version sent that is not the one kept here.
    const auto outra = [&](const Json *guardado, const char *versao) {
        if (!guardado || !guardado->is_object() || !pedido.contains(versao) || !pedido[versao].is_number()) return false;
        const auto v = guardado->find("versao");
        // Any difference counts, not just an older number: with 4 kept, both 3 and 5 are stale.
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
    // The terminal's own sale is passed over, so a table held by that very sale is no conflict.
    // With an empty idVenda any open sale there is one.
    return vendaAberta("idMesa", texto(pedido, "idMesa"), idVenda) || vendaAberta("idComanda", texto(pedido, "idComanda"), idVenda);
}

// Items moved between two sales: both sales are kept as sent (a new one gets
// its creation time), each moved line's transfer record is kept under its own
// resource, and the two stored sales are answered.
void NuvemFalsa::transferirItens(const Json &body, httplib::Response &res) {
    const char *chaves[] = {"vendaOrigem", "vendaDestino"};
    // Both sales are checked before either is kept, so a request with one half missing does not
    // move items out of a sale without putting them into the other.
    for (const char *k : chaves)
        if (!body.is_object() || !body.contains(k) || !body[k].is_object() || texto(body[k], "id").empty())
            return responder(res, 400, Json{{"message", "vendaOrigem e vendaDestino esperadas"}});
    Json out = Json::object();
    for (const char *k : chaves) {
        Json venda = body[k];
        if (auto c = venda.find("dataHoraCriado"); c != venda.end() && c->is_null()) *c = agoraIso();
        // What is answered is the stored form, under the same key the sale was sent with.
        out[k] = gravarLogando("vendas", venda);
        transferenciasDaVenda(venda);
    }
    responder(res, 200, out);
}
