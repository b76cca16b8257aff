#pragma once

// A stateful central cloud base on a local HTTPS server (FakeHttps): every
// resource keeps its records by "id", writes go to the change log, and the
// company, device and initial-load requests keep their own state. It installs
// itself as the cloud base of the installation (address and key settings)
// and counts the terminal as online.
//
//   NuvemFalsa nuvem;
//   nuvem.entidade("clientes", "cliente");         // resource -> entity of the change log
//   nuvem.forcar("GET", "/sincronizacoes/0/filtrar", 204);   // the next answer there
//   nuvem.travar("/sincronizacoes/");             // requests there wait for liberar()
//
// It answers only the routes the cloud offers the program: the common
// contract of each of the program's resources (POST, PUT and PATCH of the
// resource, GET of all, of one by id, of a page, of the count, POST
// <r>/carga-inicial, DELETE <r>/remover/todos) and the routes of their own
// below. Any other request is answered 404 and kept: the test that made it
// fails at the end, naming it (tomarDesconhecidos() takes them as expected).
// A test whose own sync services use other resources names them first with
// aceitarRecurso().
//
// A sale-invoice link (POST "vincularVendaNotaFiscal") sets "idNotaFiscal" of
// the sale record named by "idVenda" and logs an update of that sale (entity
// of "vendas") for the other devices; an unknown sale is answered 204 and
// nothing changes.
//
// A weighing link ("PesagemAutomaticaVinculacao") sent with "IdVinculacao" is
// kept and answered with "idVinculacao", as the cloud answers it.
//
// A POST of a record whose "id" the resource holds already is answered 409
// and changes nothing, as the cloud answers a create sent twice.
//
// A sale's table or tab service ("vendaAtendimento" inside the sale, the only
// way a terminal sends it) is kept as a record of its own too, under
// "vendaAtendimento": GET vendaAtendimento/<id> answers it, and a PATCH of it
// changes it there and inside its sale alike. Every PATCH logs an update of
// each record it changed, under the device the record then names.
//
// Services closed into one sale (POST finalizarAtendimentos): the sales of
// "vendasADeletar" are kept deleted with their services (stamped now when
// sent without a deletion time), "venda" is kept (a creation time given when
// it has none) with its lines' transfer records; each sale is logged, so
// every terminal pulls the change. The boards' questions are answered from
// the sales kept: GET vendaAtendimento/exists/atendimento-aberto (any open
// service) and .../atendimento-aberto-mesa-comanda (an open one of a table
// or tab), POST vendaAtendimento/disponivel/identificador (free unless an
// open service has that name, case and blanks aside, or, while the shop
// serves by tables or tabs, a live table or tab has that number).
//
// The boards' version check (POST helpers/validar/versoes/mesa-venda-
// atendimento) answers 423 for a stale copy: a sale ("vendas"), its service
// ("vendaAtendimento") or a
// table ("mesaConfig") kept here in another version than the one sent, or a
// table or tab sent whose open sale here is another than the sale sent (none
// sent: the copy takes it as free). GET vendas/atendimento-da-mesa/<id> and
// vendas/atendimento-da-comanda/<id> answer that open sale, or 204.
//
// A product written (POST, PUT or PATCH) with "codigoProdutoBalanca-
// EtiquetadoraHabilitado" on and no "codigoProdutoBalancaEtiquetadora" is
// given the label scale's next code, as the cloud gives it: one above the
// largest any product holds (deleted ones included), or, past 999999, the
// smallest free one; none when all are taken.
//
// Paths given to its helpers are relative to the API root ("/empresas/...").
//
// POST balancoEstoque/finalizar finishes a stock count as the cloud does: the
// count is kept finished (status 1, its lines and itself given a creation
// time when they have none) in "balancoEstoque"; each product counted on live
// lines whose total differs from the line's "estoqueAnterior" gets one stock
// adjustment (qtdAjuste = counted - estoqueAnterior, to 4 places, stamped
// with the asking device) kept in "AjusteEstoque". The count and then each
// adjustment are logged as inserts ("balanco_estoque", "prod_ajuste_estoque"
// unless entidade() says otherwise) under the asking device, and the answer
// is {"balancoEstoque": count, "ajustesEstoque": [adjustments]}.
//
// A finished stock entry (POST estoqueFinalizacaoEntrada) keeps its earlier
// version deleted, a supplier the cloud lacks, the entry and its adjustments
// ("prod_ajuste_estoque" in the log, as above) and the reviewed prices of
// the products it holds. The supplier links (produtofornecedor/vincular,
// /desvincular, /cadastrar), the invoices found at the authority
// (notaFiscalCompra/notasConsultadas) and a kitchen display unlinked from
// its printing point (PUT PontoImpressaoConfig/desvincular-monitor-kds/<id>)
// change the records they name and log them.

#include "tests/api/fake_https.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class NuvemFalsa {
public:
    using Json = nlohmann::ordered_json;

    NuvemFalsa();
    ~NuvemFalsa();
    NuvemFalsa(const NuvemFalsa &) = delete;
    NuvemFalsa &operator=(const NuvemFalsa &) = delete;

    // ---- what a test sets ------------------------------------------------------
    // The entity name the change log gives to writes of a resource (default:
    // the resource path itself).
    void entidade(const std::string &recurso, const std::string &nomeEntidade);
    // The next `vezes` requests of that method whose path (relative to the API
    // root) starts with `prefixo` are answered with `status` and `corpo`.
    void forcar(const std::string &metodo, const std::string &prefixo, int status, int vezes = 1, const Json &corpo = nullptr);
    // Forced answers (and lost or cut ones) not given yet are dropped.
    void naoForcar();
    // The next `vezes` requests of that method whose path starts with
    // `prefixo` are handled, but their answer is lost on the way back: the
    // terminal gets 504 from the gateway in between.
    void perderResposta(const std::string &metodo, const std::string &prefixo, int vezes = 1);
    // The same, but the connection is cut in the middle of the answer: the
    // terminal gets part of it and then nothing.
    void cortarResposta(const std::string &metodo, const std::string &prefixo, int vezes = 1);
    // The next `vezes` requests of that method ("" for any) whose path starts
    // with `prefixo` are handled only after `ms` (0 for vezes: every one): a
    // slow cloud, whose answer may come after the terminal stopped waiting
    // (what it writes is written then). An empty prefix matches every path.
    void demorar(int ms, const std::string &metodo = {}, const std::string &prefixo = {}, int vezes = 0);
    // Requests whose path starts with `prefixo` wait until liberar().
    void travar(const std::string &prefixo);
    void liberar();
    // Waits (briefly) until a request is held by travar().
    bool aguardarTravada(int ms = 5000);
    // Called with "GET /path" (relative to the API root) as each request
    // arrives, before it is answered: that request waits while it runs, the
    // others do not. An empty function takes it away.
    void aoChegar(std::function<void(const std::string &pedido)> f);

    // A record put straight into a resource (no change is logged).
    void gravar(const std::string &recurso, const Json &registro);
    // A change appended to the log as another device would (its record is
    // put into the resource when given).
    qint64 registrarMudanca(const std::string &nomeEntidade, const std::string &idEntidade, int operacao,
                            const std::string &idDispositivo, const std::string &dataHora = {});
    void apagar(const std::string &recurso, const std::string &id);
    // The id the next change of the log gets (1 at first).
    void proximoIdDoLog(qint64 id);

    // A company already registered, with its initial load done or not.
    struct Empresa {
        std::string id, idUsuario, cpfCnpj, email, nome;
        bool cargaInicial = false;
        bool ativa = false;
        std::string dispositivoInicial;  // the device sending the initial load
        int proximoCodigo = 1;
    };
    std::string cadastrarEmpresa(const std::string &cpfCnpj, bool cargaInicial);
    // A device of a company, found by either serial.
    std::string cadastrarDispositivo(const std::string &idEmpresa, const std::string &serial, int codigo = 0);

    // A resource of the common contract that a test's own sync services use
    // (the program's resources are known already).
    void aceitarRecurso(const std::string &recurso);

    // ---- what a test reads ---------------------------------------------------------
    // Whether a route answers that method and path (relative to the API root,
    // "empresas/*/ativar"); a "*" segment stands for a value the program
    // computes, taken only where the route takes any value.
    bool conhece(const std::string &metodo, const std::string &caminho);
    // The requests no route knew ("GET /x/y"), taken: the test owns them and
    // is not failed for them at the end.
    std::vector<std::string> tomarDesconhecidos();
    std::vector<Json> registros(const std::string &recurso);
    std::optional<Json> registro(const std::string &recurso, const std::string &id);
    std::vector<Json> mudancas();
    std::optional<Empresa> empresa(const std::string &cpfCnpj);
    Json dispositivo(const std::string &id);
    // "GET /sincronizacoes/0/filtrar", ... in arrival order (paths relative to the API root).
    std::vector<std::string> pedidos();
    std::vector<RecordedRequest> pedidosCompletos() { return https.server->requests(); }
    size_t contar(const std::string &metodo, const std::string &prefixo);
    void esquecerPedidos();

    // A JWT whose payload carries the claims.
    static std::string jwt(const Json &payload);
    QString base() const { return https.base(); }

private:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    struct Pedido {
        std::vector<std::string> p;  // the path's segments after the API root
        Json body;
    };
    // Run with the lock held.
    using Acao = std::function<void(Pedido &, httplib::Response &)>;
    // Segments: a literal, "*" (any value), "#" (digits), "{r}" (a resource of
    // the common contract).
    struct Rota {
        std::string metodo;
        std::vector<std::string> padrao;
        Acao acao;
    };
    void rotas();
    void rotasDaEmpresa();
    void rotasDasVendas();
    void rotasDoEstoque();
    void rotasComuns();
    void rota(const char *metodo, const std::string &padrao, Acao acao);
    void despachar(const char *metodo, const httplib::Request &req, httplib::Response &res);
    bool casa(const Rota &r, const std::vector<std::string> &p, bool sonda) const;
    bool recursoConhecido(const std::string &recurso) const;
    Handler com(Handler h, const char *metodo);
    void responder(httplib::Response &res, int status, const Json &corpo = nullptr);
    // Keeps a record of a resource by its "id" (the lock held).
    void guardar(const std::string &recurso, const Json &registro);
    // The service's values put into the one inside its sale (the lock held).
    void atendimentoNaVenda(const Json &atendimento);
    qint64 logar(const std::string &nomeEntidade, const std::string &id, int operacao, const std::string &dispositivo,
                 const std::string &dataHora = {});
    std::string nomeEntidade(const std::string &recurso);
    Empresa *empresaDoDispositivo(const std::string &idDispositivo);
    Empresa *empresaPorId(const std::string &id);
    // The routes' effects (the lock held): see the header comment.
    void finalizarBalanco(Json balanco, httplib::Response &res);
    void finalizarEntrada(const Json &body, httplib::Response &res);
    void finalizarAtendimentos(const Json &body, httplib::Response &res);
    void transferirItens(const Json &body, httplib::Response &res);
    void transferenciasDaVenda(const Json &venda);
    void patch(const std::string &recurso, const Json &body, httplib::Response &res);
    bool atendimentoAberto(bool soMesaOuComanda);
    bool identificadorLivre(const std::string &identificador);
    // A product switched to the label scale without a code gets the next one
    // (the lock held): see the header comment.
    void codigoDaEtiquetadora(Json &produto);
    // A record given its key and creation time when it has none.
    Json novoRegistro(Json registro) const;
    // Kept and logged (insert when new, else update) under its own device;
    // answers it as kept.
    Json gravarLogando(const std::string &recurso, const Json &registro, const std::string &nomeLog = {});
    // The open sale of a table or tab ("idMesa" or "idComanda" of its
    // service) other than `exceto` (the lock held).
    const Json *vendaAberta(const char *chave, const std::string &id, const std::string &exceto = {});
    // The version check's answer (the lock held): see the header comment.
    bool copiaDesatualizada(const Json &pedido);

    FakeHttps https;
    std::mutex mutex_;
    std::condition_variable travaCv_;
    std::string travado_;
    int travadas_ = 0;
    bool liberado_ = false;
    std::function<void(const std::string &)> aoChegar_;
    struct Forcada {
        std::string metodo, prefixo;
        int status;
        int vezes;
        Json corpo;
    };
    std::vector<Forcada> forcadas_;
    std::vector<Forcada> perdidas_;  // status 504: lost; 0: cut mid-answer
    // status: the delay in ms; vezes 0: no end.
    std::vector<Forcada> demoras_;
    std::map<std::string, std::string> entidades_;
    std::vector<Rota> rotas_;
    std::set<std::string> extras_;
    std::vector<std::string> desconhecidos_;
    // resource -> ids in arrival order, and the records.
    std::map<std::string, std::vector<std::string>> ordem_;
    std::map<std::string, std::map<std::string, Json>> recursos_;
    std::vector<Json> log_;
    qint64 proximoId_ = 1;
    std::map<std::string, Empresa> empresas_;  // by CPF/CNPJ
    std::map<std::string, Json> dispositivos_;  // by id
    std::vector<std::string> pedidos_;
    size_t esquecidos_ = 0;
};
