#pragma once

// The cloud resource service of one entity, written once for every entity:
// the entity sync services derive from it and supply the resource path, the
// progress description and the wire record (C, an ISincContract<T> with a
// default constructor), plus any hook or override they need.
//
//   class SangriaSincService : public BaseSincService<SangriaDto, SangriaContract, SangriaRepositoryLocal> {
//   public:
//       using BaseSincService::BaseSincService;
//       QString endPoint() const override { return QStringLiteral("sangrias"); }
//       QString getDescricaoEntidade() const override { return QStringLiteral("sangrias"); }
//   };
//
// A register written cloud-first names its own cloud interface as the fourth
// argument (it must derive from ICadastroSincService<T>), so the service binds
// under it: BaseSincService<PixConfigDto, PixConfigContract, PixConfigRepositoryLocal, IPixConfigSincService>.
//
// Every operation blocks on the network: call them off the UI thread.

#include "app/modules/administrativo/sincronizacao/dtos/sincronizacao_dto.h"
#include "app/modules/administrativo/sincronizacao/services/i_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/deixados_de_fora.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/i_sinc_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/linhas_refeitas.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_agora.h"
#include "app/modules/administrativo/sincronizacao/submodules/sincronizacao/sincronizacao_contract.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/shared/api/api.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/api/gravacao_incerta.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/utils/json_patch_document.h"
#include "app/shared/utils/logger.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace sinc_base {
using Json = nlohmann::ordered_json;
// This device's id in the cloud base (the all-zero id while unregistered).
QString idDispositivoAtual();
// Refuses when offline: SemConexaoInternetBaseCentralizada.
void validarConexao();
// A wire record a reader could not read: a clear error, written to the log.
[[noreturn]] void registroIlegivel(const QString &endPoint, const std::exception &e);
// "Erro ao buscar dado na sincronização."
[[noreturn]] void semRegistro();
// P/<id>, the id encoded as one path segment.
QString caminho(const QString &endPoint, const QString &id);
// A change of the cloud's log made up here to pull one record; its device
// never equals a real one.
SincronizacaoContract mudancaFeitaAqui(const QString &entidade, const QString &operacao, const QString &id);
// A record a repair put back in part, asked of the cloud through its
// service and stored as a pull stores it; the rows it stands for leave the
// list. Answers whether the cloud had it; offline and other errors are the
// caller's (the rows stay listed).
bool trazerRefeita(ISincService &servico, const QString &entidade, const QString &id);
// Whether the cloud's wire record holds every value of the one sent; the
// audit times it stamps where the sent one had none do not count.
bool comoEnviado(const Json &enviado, const Json &naNuvem);
// Whether the wire record of `id` holds every value the document's
// operations on it set (a field path matched without regard to case).
bool comAlteracoes(const JsonPatchDocument &documento, const QString &id, const Json &naNuvem);
// Whether the wire record `escrito` was read before `aqui` took its place:
// a record in both (itself, a child) created at another time.
bool lidoAntes(const Json &escrito, const Json &aqui);
// The refusal of a write made on a row a repair put back in part, once the
// cloud's whole record has been stored in its place, and its text.
[[noreturn]] void refeitaTrazidaDaNuvem();
QString textoRefeitaTrazida();

// The pages of one entity's initial download, kept in a temporary table of
// the connection until the last one has arrived (never all in memory: a
// shop's sales can be many). Gone with the connection: a download cut short
// leaves nothing of them behind.
class PaginasBaixadas {
public:
    PaginasBaixadas();
    ~PaginasBaixadas();
    PaginasBaixadas(const PaginasBaixadas &) = delete;
    PaginasBaixadas &operator=(const PaginasBaixadas &) = delete;
    void guardar(const Json &pagina);
    int quantidade() const { return quantidade_; }
    Json pagina(int indice) const;

private:
    qint64 lote_;
    int quantidade_ = 0;
};
// While it lives, what the first download's table replacement of the
// current thread writes in its own transaction (that the entity is done):
// a program closed between the two would take the entity again, and the
// triggers that run while sales and stock adjustments are written would
// count them twice. `gravada` tells whether a replacement wrote it.
class ConclusaoComTabela {
public:
    explicit ConclusaoComTabela(std::function<void(Transaction &)> gravar);
    ~ConclusaoComTabela();
    ConclusaoComTabela(const ConclusaoComTabela &) = delete;
    ConclusaoComTabela &operator=(const ConclusaoComTabela &) = delete;
    bool gravada() const { return gravada_; }
    // Called by a table replacement inside its transaction; once at most.
    static void gravarNa(Transaction &txn);

private:
    std::function<void(Transaction &)> gravar_;
    ConclusaoComTabela *anterior_;
    bool gravada_ = false;
};
// The common fields of a record: base() of an IBaseDto, or the member `base`
// of the records that keep them so (the sale, an item move).
template <class T>
const BaseDtoFields &campos(const T &r) {
    if constexpr (requires { r.base(); }) return r.base();
    else if constexpr (requires { r.base.has_value(); }) {
        static const BaseDtoFields vazio;
        return r.base ? *r.base : vazio;
    } else return r.base;
}
}  // namespace sinc_base

template <class T, class C, class Repo, class Cadastro = ICadastroSincService<T>>
class BaseSincService : public ISincService, public Cadastro {
    static_assert(std::is_base_of_v<ISincContract<T>, C>, "the wire record must be an ISincContract of the record");
    static_assert(std::is_base_of_v<ICadastroSincService<T>, Cadastro>, "the cloud interface must be an ICadastroSincService");

public:
    using Json = nlohmann::ordered_json;
    using Contract = C;
    static constexpr int kDadosPorRequisicao = 200;

    explicit BaseSincService(std::shared_ptr<Repo> repository) : repository_(std::move(repository)) {}

    // ---- supplied by the entity ------------------------------------------------
    QString endPoint() const override = 0;
    QString getDescricaoEntidade() const override = 0;
    // Records per page of the initial download and upload.
    virtual int dadosPorRequisicao() const { return kDadosPorRequisicao; }
    // A new wire record holding the record and this device's id.
    virtual C createContract(std::optional<T> record = std::nullopt) const {
        C c;
        c.dto = std::move(record);
        c.idDispositivo = sinc_base::idDispositivoAtual();
        return c;
    }
    // Hooks, doing nothing here: before a queued record is sent, before a
    // pulled record is stored (throw to refuse the change), after a pulled
    // change was handled.
    virtual void onSincToCloud(T & /*record*/) {}
    virtual void antesDeSalvar(T & /*record*/) {}
    virtual void depoisDeSalvar(const T & /*record*/) {}

    // ---- provided ----------------------------------------------------------------
    QString getNomeEntidade() const override { return repository_->getTableName(); }
    Repo &repository() const { return *repository_; }

    void validate() const { sinc_base::validarConexao(); }

    // POST P with the record's wire JSON; answers the record as the cloud stored it.
    virtual C postContract(const T &record) {
        validate();
        return ler(BaseCentralizadaApi::post(endPoint(), createContract(record).toJson()), record);
    }
    // PUT P (no key in the path): changes and soft deletions. A row a repair
    // put back in part never goes over the cloud's whole record.
    virtual C putContract(const T &record) {
        validate();
        naoSobreporRefeita(record);
        return ler(BaseCentralizadaApi::put(endPoint(), createContract(record).toJson()), record);
    }
    // POST of a create; a cloud that has the record already (the answer to an
    // earlier sending was lost, or a kill came before it was stored here) has
    // what it holds brought up to date, if need be, instead of a refusal.
    C postOrResolve(const T &record) {
        try {
            return postContract(record);
        } catch (const ConflictException &) {
            C naNuvem = getById(*sinc_base::campos(record).id);
            if (!naNuvem.dto || createContract(*naNuvem.dto).toJson() != createContract(record).toJson())
                return putContract(record);
            return naNuvem;
        }
    }
    // The cloud side the registers' services call while sync is on. A write
    // whose answer was lost is read back: a cloud that holds the record as it
    // was sent has stored it (gravacao_incerta).
    T post(const T &record) override {
        // A record sent without a creation time is written with "now": the
        // copy compared with the cloud's must carry the same one.
        const contrato::MesmoAgora agora;
        return gravacao_incerta::gravar<T>(oQueGrava(), [&] { return registro(postOrResolve(record)); },
                                           [&] { return comoEnviado(record); });
    }
    T put(const T &record) override {
        return gravacao_incerta::gravar<T>(oQueGrava(), [&] { return registro(putContract(record)); },
                                           [&] { return comoEnviado(record); });
    }

    // PATCH P; no connectivity check here (the calling service makes its own).
    virtual std::vector<C> updatePatch(const JsonPatchDocument &document) {
        return lerLista(BaseCentralizadaApi::patch(endPoint(), document));
    }
    // The same, read back when its answer was lost: records that hold every
    // value the document set are the patch done (gravacao_incerta).
    std::vector<C> updatePatchConferido(const JsonPatchDocument &document) {
        return gravacao_incerta::gravar<std::vector<C>>(
            oQueGrava(), [&] { return BaseSincService::updatePatch(document); },
            [&]() -> std::optional<std::vector<C>> {
                std::vector<C> lidos;
                QStringList vistos;
                for (const Operations &op : document.operations) {
                    if (vistos.contains(op.id)) continue;
                    vistos << op.id;
                    C naNuvem;
                    try {
                        naNuvem = getById(op.id);
                    } catch (const NotFoundException &) {
                        return std::nullopt;
                    } catch (const NoContentException &) {
                        return std::nullopt;
                    }
                    if (!naNuvem.dto || !sinc_base::comAlteracoes(document, op.id, createContract(*naNuvem.dto).toJson()))
                        return std::nullopt;
                    lidos.push_back(std::move(naNuvem));
                }
                return lidos;
            });
    }
    virtual C getById(const QString &id) {
        validate();
        return ler(BaseCentralizadaApi::get(sinc_base::caminho(endPoint(), id)));
    }
    virtual std::vector<C> getAll() {
        validate();
        return lerLista(BaseCentralizadaApi::getAll(endPoint()));
    }
    // GET P/<offset>/offset/<limit>/limit; no connectivity check.
    virtual std::vector<C> getWithOffsetAndLimit(int offset, int limit) {
        return lerLista(BaseCentralizadaApi::getAll(endPoint() + QStringLiteral("/%1/offset/%2/limit").arg(offset).arg(limit)));
    }
    int getCountData() override {
        const Json answer = BaseCentralizadaApi::get(endPoint() + QStringLiteral("/count"));
        auto value = answer.find("value");
        if (value == answer.end() || !value->is_number_integer() || value->template get<long long>() < 0)
            throw AppException(QStringLiteral("Quantidade de registros inválida recebida da nuvem."));
        return static_cast<int>(std::min<long long>(value->template get<long long>(), INT32_MAX));
    }

    // POST P/carga-inicial with the records' wire JSON in list order; an empty
    // answer is success.
    virtual void cargaInicial(const std::vector<T> &records) {
        Json list = Json::array();
        for (const T &r : records) list.push_back(createContract(r).toJson());
        try {
            BaseCentralizadaApi::postAll(endPoint() + QStringLiteral("/carga-inicial"), list);
        } catch (const NoContentException &) {
        }
    }
    // DELETE P/remover/todos: the cloud's copy goes; the local table stays.
    void limparTabela() override {
        try {
            BaseCentralizadaApi::delete_(endPoint() + QStringLiteral("/remover/todos"));
        } catch (const NoContentException &) {
        }
    }

    // Sends one queued change: insert by POST, update by PUT; a record that no
    // longer exists here sends nothing (the cycle still drops the entry). A
    // change whose answer was lost is read back: one the cloud holds as sent
    // is sent (gravacao_incerta).
    void sincToCloud(const SincronizacaoDto &entry) override {
        auto record = repository_->getById(entry.idEntidade, true);
        if (!record) return;
        onSincToCloud(*record);
        const bool insert = entry.operacao == QLatin1String("insert");
        if (!insert && entry.operacao != QLatin1String("update")) return;
        const contrato::MesmoAgora agora;
        gravacao_incerta::gravar<T>(
            oQueGrava(), [&] { return registro(insert ? postOrResolve(*record) : putContract(*record)); },
            [&] { return comoEnviado(*record); });
    }

    // Applies one change of the cloud's change log. The fetched record
    // replaces a local row on "update"; an "insert" never overwrites one; a
    // "delete" stores nothing (deletions travel as updates).
    void sincFromCloud(const SincronizacaoContract &change) override {
        validate();
        const SincronizacaoDto &c = change.change();
        const bool exclusao = c.operacao == QLatin1String("delete");
        std::optional<T> record;
        try {
            record = getById(c.idEntidade).dto;
        } catch (const NotFoundException &) {
            // A deleted record the cloud no longer has: nothing to store, and
            // the pull must go on with the changes after it.
            if (exclusao) return;
            throw;
        } catch (const NoContentException &) {
            if (exclusao) return;
            throw;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            if (record && dynamic_cast<const ISincTriggerDto *>(&*record) && change.idDispositivo == sinc_base::idDispositivoAtual() &&
                getNomeEntidade() != QLatin1String("venda"))
                return;  // made here and sent from the queue: the local row is current
        }
        if (!record) sinc_base::semRegistro();
        try {
            guardarDaNuvem(*record, c.operacao);
        } catch (const std::exception &e) {
            // A record the file refuses as it is: the pull sets it aside and goes on.
            if (!sinc_base::recusadoPeloBanco(e)) throw;
            throw sinc_base::RegistroRecusado(exceptionText(e), endPoint(), createContract(*record).toJson(),
                                              sinc_base::motivoTecnico(e));
        }
        depoisDeSalvar(*record);
    }

    // Stores a pulled record: an "insert" only when its row is not here, an
    // "update" over it (or as new); any other operation stores nothing. A
    // service whose merge reads the local row overrides it to hold that row
    // from the read to the write.
    virtual void guardarDaNuvem(T &record, const QString &operacao) {
        const bool existe = repository_->dataExists(sinc_base::campos(record).id);
        antesDeSalvar(record);
        if (operacao == QLatin1String("insert")) {
            if (!existe) repository_->save(record, true);
        } else if (operacao == QLatin1String("update")) {
            if (existe) repository_->update(record);
            else repository_->save(record, true);
        }
    }

    void buscarCargaInicial(LoadingDialogController &controller) override { buscarCargaInicial(controller, {}); }

    // Replaces the local table with the cloud's copy. The pages are fetched
    // first (the database is never held while the network is waited on);
    // the table is emptied and refilled in one transaction only once the last
    // one has arrived, so a failure or a closed program leaves it as it was.
    virtual void buscarCargaInicial(LoadingDialogController &controller,
                                    std::function<void(std::vector<T> &, Batch &)> saveOverride) {
        const int total = getCountData();
        sinc_base::PaginasBaixadas paginas;
        baixarPaginas(controller, paginas, total);
        substituirTabela(paginas, saveOverride);
    }

    // Sends the whole local table, deleted rows included, after removing the
    // cloud's copy (kept when there is nothing to send).
    void enviarCargaInicial(LoadingDialogController &controller) override {
        const int total = repository_->getNumberOfRows(true);
        if (total > 0) limparTabela();
        int enviados = 0;
        while (enviados != total) {
            QueryOptions<T> o;
            o.deleted = true;
            o.offset = enviados;
            o.limit = dadosPorRequisicao();
            std::vector<T> page = repository_->getAll(o);
            // Rows deleted meanwhile: nothing more to read.
            if (page.empty()) break;
            const int lidos = static_cast<int>(page.size());
            semRefeitas(page);
            std::stable_sort(page.begin(), page.end(), [](const T &a, const T &b) {
                const auto &x = sinc_base::campos(a).dataHoraCriado;
                const auto &y = sinc_base::campos(b).dataHoraCriado;
                if (!x || !y) return !x && y;
                return *x < *y;
            });
            controller.setMessage(QStringLiteral("Enviando ") + getDescricaoEntidade() + QStringLiteral("\n") +
                                  QString::number(enviados) + QStringLiteral(" de ") + QString::number(total) +
                                  QStringLiteral(" já enviados."));
            if (!page.empty()) enviarPagina(page);
            enviados += lidos;
        }
    }

protected:
    // One page of the first upload. A page the cloud refuses for what it
    // holds goes again record by record: those it refuses alone are set aside
    // (the record and the cloud's answer in the log) and the rest go up. When
    // it refuses every one of them, the refusal is the page's, not a
    // record's: the upload fails as it would have.
    void enviarPagina(const std::vector<T> &page) {
        try {
            cargaInicial(page);
            return;
        } catch (const ApiException &e) {
            if (!sinc_base::recusadoPelaNuvem(e)) throw;
            if (page.size() == 1) {
                sinc_base::deixarDeFora(sinc_base::Deixado::envio, getDescricaoEntidade(), endPoint(), createContract(page.front()).toJson(), e);
                return;
            }
        }
        std::vector<std::pair<const T *, std::exception_ptr>> recusados;
        for (const T &r : page) {
            try {
                cargaInicial({r});
            } catch (const ApiException &e) {
                if (!sinc_base::recusadoPelaNuvem(e)) throw;
                recusados.emplace_back(&r, std::current_exception());
            }
        }
        if (recusados.size() == page.size()) std::rethrow_exception(recusados.front().second);
        for (const auto &[r, erro] : recusados) {
            try {
                std::rethrow_exception(erro);
            } catch (const std::exception &e) {
                sinc_base::deixarDeFora(sinc_base::Deixado::envio, getDescricaoEntidade(), endPoint(), createContract(*r).toJson(), e);
            }
        }
    }

    QString oQueGrava() const { return QStringLiteral("a gravação em ") + getDescricaoEntidade(); }
    // The cloud's record when it holds this one as it was sent; none when it
    // holds another or none.
    std::optional<T> comoEnviado(const T &record) {
        const auto &id = sinc_base::campos(record).id;
        if (!id) return std::nullopt;
        C naNuvem;
        try {
            naNuvem = getById(*id);
        } catch (const NotFoundException &) {
            return std::nullopt;
        } catch (const NoContentException &) {
            return std::nullopt;
        }
        if (!naNuvem.dto || !sinc_base::comoEnviado(createContract(record).toJson(), createContract(*naNuvem.dto).toJson()))
            return std::nullopt;
        return std::move(naNuvem.dto);
    }

    // Without the rows a repair put back in part: a placeholder never goes up
    // as a record (the cloud's, where there is one, comes to take its place).
    void semRefeitas(std::vector<T> &rows) const {
        auto db = SQFLiteHelper::getDb();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const T &r) {
                                      const auto &id = sinc_base::campos(r).id;
                                      return id && linhas_refeitas::pendente(*db, getNomeEntidade(), *id);
                                  }),
                   rows.end());
    }

    // A row a repair put back in part that the cloud's copy has still to give
    // whole: the cloud's record, where it has one, is stored here as a pull
    // stores it, and the write made on the placeholder is refused (the shop
    // makes it again on the whole record). So is one read before the cloud's
    // record took the placeholder's place.
    void naoSobreporRefeita(const T &record) {
        const auto &campos = sinc_base::campos(record);
        auto db = SQFLiteHelper::getDb();
        if (!campos.id) return;
        if (linhas_refeitas::pendente(*db, getNomeEntidade(), *campos.id)) {
            if (sinc_base::trazerRefeita(*this, getNomeEntidade(), *campos.id)) sinc_base::refeitaTrazidaDaNuvem();
        } else if (linhas_refeitas::trazida(*db, getNomeEntidade(), *campos.id)) {
            const auto aqui = repository_->getById(*campos.id, true);
            if (aqui && sinc_base::lidoAntes(createContract(record).toJson(), createContract(*aqui).toJson()))
                sinc_base::refeitaTrazidaDaNuvem();
        }
    }

    // Fetches the pages P/<offset>/offset/<limit>/limit until `total` records
    // came (`ateVazia`: until an empty page) into `paginas`. A page that comes
    // back empty before the count is reached ends it too, instead of asking
    // for it for ever. `contar` gives how many records of a page the
    // progress counts against `total` (default: all).
    void baixarPaginas(LoadingDialogController &controller, sinc_base::PaginasBaixadas &paginas, int total, bool ateVazia = false,
                       const std::function<int(const Json &pagina)> &contar = {}) {
        int offset = 0;
        int contados = 0;
        while (ateVazia || offset < total) {
            controller.setMessage(QStringLiteral("Sincronizando ") + getDescricaoEntidade() + QStringLiteral("\n") +
                                  QString::number(std::min(contados, total)) + QStringLiteral(" de ") + QString::number(total) +
                                  QStringLiteral(" baixados"));
            const Json page = BaseCentralizadaApi::getAll(endPoint() +
                                                          QStringLiteral("/%1/offset/%2/limit").arg(offset).arg(dadosPorRequisicao()));
            if (!page.is_array()) throw AppException(QStringLiteral("Resposta inválida recebida da nuvem."));
            if (page.empty()) break;
            paginas.guardar(page);
            offset += static_cast<int>(page.size());
            contados += contar ? contar(page) : static_cast<int>(page.size());
        }
    }
    // Empties the local table and writes every staged page, in one
    // transaction; `gravar` (default: the repository's bulk insert) adds a
    // page's records to the batch, or leaves out those it does not keep. A
    // record the cloud sent that cannot be read or stored (a missing key, a
    // broken link) is set aside with its raw row and reason, and the rest of
    // the table goes on: one bad row never leaves the terminal half joined.
    void substituirTabela(const sinc_base::PaginasBaixadas &paginas, const std::function<void(std::vector<T> &, Batch &)> &gravar) {
        SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
            repository_->deleteAll();
            for (int i = 0; i < paginas.quantidade(); ++i) {
                const Json pagina = paginas.pagina(i);
                if (!pagina.is_array()) throw AppException(QStringLiteral("Resposta inválida recebida da nuvem."));
                std::vector<T> records;
                std::vector<const Json *> brutos;
                for (const Json &item : pagina) {
                    try {
                        C c = createContract();
                        c.fromJson(item);
                        records.push_back(registro(c));
                        brutos.push_back(&item);
                    } catch (const std::exception &e) {
                        sinc_base::deixarDeFora(sinc_base::Deixado::download, getDescricaoEntidade(), endPoint(), item, e);
                    }
                }
                // The whole page at once; only when it fails, record by record.
                if (gravarNoPonto(txn, records, gravar)) continue;
                for (size_t k = 0; k < records.size(); ++k) {
                    std::vector<T> um{records[k]};
                    try {
                        gravarNoPonto(txn, um, gravar, true);
                    } catch (const DatabaseException &e) {
                        // The file's own trouble (full, locked) is no bad row: the download fails whole.
                        if (e.primaryCode() != SQLITE_CONSTRAINT) throw;
                        sinc_base::deixarDeFora(sinc_base::Deixado::download, getDescricaoEntidade(), endPoint(), *brutos[k], e);
                    } catch (const std::exception &e) {
                        sinc_base::deixarDeFora(sinc_base::Deixado::download, getDescricaoEntidade(), endPoint(), *brutos[k], e);
                    }
                }
            }
            sinc_base::ConclusaoComTabela::gravarNa(txn);
        });
    }
    // Writes records inside a savepoint of `txn`: all of them, or none (a
    // failure rolls back to it; answered false, or raised with `lancar`).
    bool gravarNoPonto(Transaction &txn, std::vector<T> records, const std::function<void(std::vector<T> &, Batch &)> &gravar,
                       bool lancar = false) {
        txn.execute(QStringLiteral("SAVEPOINT carga_inicial_registros"));
        try {
            Batch batch;
            if (gravar) gravar(records, batch);
            else repository_->saveInBatch(records, batch);
            batch.commit(txn);
        } catch (const std::exception &) {
            txn.execute(QStringLiteral("ROLLBACK TO carga_inicial_registros"));
            txn.execute(QStringLiteral("RELEASE carga_inicial_registros"));
            if (lancar) throw;
            return false;
        }
        txn.execute(QStringLiteral("RELEASE carga_inicial_registros"));
        return true;
    }

    // The record inside a wire record; none is an error.
    static T registro(const C &contract) {
        if (!contract.dto) sinc_base::semRegistro();
        return *contract.dto;
    }
    // A record its reader refuses is RegistroRecusado, the record with it.
    C ler(const Json &json, std::optional<T> inicial = std::nullopt) const {
        C c = createContract(std::move(inicial));
        try {
            c.fromJson(json);
        } catch (const AppException &e) {
            throw sinc_base::RegistroRecusado(e.message(), endPoint(), json, e.message());
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, std::nullopt);
            throw sinc_base::RegistroRecusado(QStringLiteral("Registro inválido recebido da nuvem (") + endPoint() + QStringLiteral(")."),
                                              endPoint(), json, QString::fromUtf8(e.what()));
        }
        return c;
    }
    std::vector<C> lerLista(const Json &json) const {
        if (!json.is_array()) throw AppException(QStringLiteral("Resposta inválida recebida da nuvem."));
        std::vector<C> out;
        out.reserve(json.size());
        for (const Json &item : json) out.push_back(ler(item));
        return out;
    }

private:
    std::shared_ptr<Repo> repository_;
};
