/*
 * Holds the parts of the sync engine that do not depend on the record type, called by the entity
 * services' shared template. They compare wire records, recover rows rebuilt by a database repair,
 * stage downloaded pages in a temporary table and tally the records left out until the message
 * about them is taken. The tally is shared by all threads under a mutex, while the pending
 * completion step belongs to one thread.
 */
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/sinc_auxiliares.h"

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <atomic>
#include <map>
#include <mutex>

namespace sinc_base {

// The comparison runs one way: top-level keys found only in the cloud's record are ignored, while
// nested values must match whole. Sent {"a":1,"dataHoraX":null} matches
// {"a":1,"dataHoraX":"10:00","b":2}, but a sent "a":2 does not.
bool comoEnviado(const Json &enviado, const Json &naNuvem) {
    if (!enviado.is_object() || !naNuvem.is_object()) return enviado == naNuvem;
    for (auto it = enviado.begin(); it != enviado.end(); ++it) {
        const auto la = naNuvem.find(it.key());
        // Tested before the lookup result is used, so a null time passes even when the cloud has
        // no such key; any other null must be there as null.
        if (it->is_null() && it.key().rfind("dataHora", 0) == 0) continue;
        if (la == naNuvem.end() || *la != *it) return false;
    }
    return true;
}


QString idDispositivoAtual() {
    return BaseDtoFields::currentDeviceId().value_or(BaseCentralizadaDto::idDispositivoNaoRegistrado());
}

void validarConexao() {
    if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
}

void registroIlegivel(const QString &endPoint, const std::exception &e) {
    AppException erro(QStringLiteral("Registro inválido recebido da nuvem (") + endPoint + QStringLiteral(")."));
    Logger::saveLogFile(e, std::nullopt);
    throw erro;
}

namespace {
// Guards both containers below, which change together: each description stands once in the vector
// for its entry in the map.
std::mutex deixadosMutex;
std::map<QString, int> deixados;  // by description, in the order of the list
std::vector<QString> ordemDeixados;
}  // namespace

// The log is written before the lock is taken, so file work never holds up other threads. Dumping
// with replacement keeps invalid UTF-8 in the row from raising a second error here.
void deixarDeFora(const QString &descricao, const QString &endPoint, const Json &bruto, const std::exception &motivo) {
    // The row as it came, so the cloud's copy can be mended from the log.
    Logger::saveLogFile(QStringLiteral("Registro da nuvem deixado de fora da carga inicial (") + endPoint + QStringLiteral("): ") +
                            (dynamic_cast<const DatabaseException *>(&motivo)
                                 ? static_cast<const DatabaseException &>(motivo).fullText()
                                 : QString::fromUtf8(motivo.what())) +
                            QStringLiteral("\nRegistro: ") +
                            QString::fromStdString(bruto.dump(-1, ' ', false, Json::error_handler_t::replace)),
                        std::nullopt);
    std::lock_guard lock(deixadosMutex);
    // Has to come before the increment, which creates the map entry and would make every
    // description look already listed.
    if (!deixados.count(descricao)) ordemDeixados.push_back(descricao);
    ++deixados[descricao];
}

// Reading empties the tally, so a second call with nothing new returns an empty text. With 2 left
// out under one description and 1 under another, the total is 3 and the plural text lists "2 de
// ..." and "1 de ..." in the order they first appeared.
QString tomarDeixadosDeFora() {
    std::lock_guard lock(deixadosMutex);
    if (ordemDeixados.empty()) return {};
    QStringList partes;
    int total = 0;
    for (const QString &d : ordemDeixados) {
        partes << QString::number(deixados[d]) + QStringLiteral(" de ") + d;
        total += deixados[d];
    }
    deixados.clear();
    ordemDeixados.clear();
    return (total == 1 ? QStringLiteral("Um registro recebido da nuvem estava incompleto e ficou de fora deste dispositivo")
                       : QString::number(total) +
                             QStringLiteral(" registros recebidos da nuvem estavam incompletos e ficaram de fora deste dispositivo")) +
           QStringLiteral(" (") + partes.join(QStringLiteral(", ")) +
           QStringLiteral("). Os demais dados foram baixados. Os detalhes foram gravados no registro de erros do dia.");
}

void semRegistro() { throw AppException(QStringLiteral("Erro ao buscar dado na sincronização.")); }

int contarLinhas(const QString &tabela, bool deleted) {
    // The table name is one of the program's own, never outside input.
    QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabela;
    if (!deleted) sql += QStringLiteral(" WHERE data_hora_deletado IS NULL");
    const auto rows = SQFLiteHelper::getDb()->query(sql);
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toInt();
}

QString caminho(const QString &endPoint, const QString &id) { return endPoint + QLatin1Char('/') + Api::encodeSegment(id); }

SincronizacaoContract mudancaFeitaAqui(const QString &entidade, const QString &operacao, const QString &id) {
    SincronizacaoDto c;
    c.nomeEntidade = entidade;
    c.operacao = operacao;
    c.idEntidade = id;
    return SincronizacaoContract(c, BaseCentralizadaDto::idDispositivoNaoRegistrado());
}

bool trazerRefeita(ISincService &servico, const QString &entidade, const QString &id) {
    bool naNuvem = true;
    try {
        servico.sincFromCloud(mudancaFeitaAqui(entidade, QStringLiteral("update"), id));
    } catch (const NotFoundException &) {
        naNuvem = false;  // the placeholder is what there is
    } catch (const NoContentException &) {
        naNuvem = false;
    }
    // Reached only when the normal pull found no record: the service gets a second try, and its
    // answer decides what is marked below. Any other exception has already left the function,
    // before the mark.
    if (!naNuvem) naNuvem = servico.trazerNoLugarDaRefeita(id);
    linhas_refeitas::conferida(*SQFLiteHelper::getDb(), entidade, id, naNuvem);
    return naNuvem;
}

namespace {
// The creation time of every record of a wire record's tree, by id.
void criacoes(const Json &j, std::map<std::string, Json> &out) {
    // Walks objects and arrays alike, so children at any depth are collected. If an id appears
    // twice, the first one met keeps its time, since emplace does not overwrite.
    if (j.is_object()) {
        const auto id = j.find("id"), criado = j.find("dataHoraCriado");
        if (id != j.end() && id->is_string() && criado != j.end()) out.emplace(id->get<std::string>(), *criado);
    }
    if (j.is_structured())
        for (const Json &filho : j) criacoes(filho, out);
}
}  // namespace

// Ids found on one side only are ignored, so added or removed children do not count. If child A
// was created at 10:00 in the written record and at 08:00 in the stored one, the written copy came
// from the earlier row and the answer is true.
bool lidoAntes(const Json &escrito, const Json &aqui) {
    std::map<std::string, Json> antes, agora;
    criacoes(escrito, antes);
    criacoes(aqui, agora);
    for (const auto &[id, criado] : antes)
        if (const auto it = agora.find(id); it != agora.end() && it->second != criado) return true;
    return false;
}

QString textoRefeitaTrazida() {
    return QStringLiteral("Este registro se perdeu num reparo do banco de dados e tinha sido refeito em parte: ele acaba de ser "
                          "trazido inteiro da nuvem. Abra-o de novo e refaça a alteração.");
}

void refeitaTrazidaDaNuvem() { throw AppException(textoRefeitaTrazida()); }

namespace {
std::atomic<qint64> proximoLote{1};
}

// Every instance on the connection shares the one temporary table; the batch number, unique while
// the program runs, keeps their pages apart.
PaginasBaixadas::PaginasBaixadas() : lote_(proximoLote++) {
    SQFLiteHelper::getDb()->execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS carga_inicial_pagina (lote INTEGER NOT NULL, ordem INTEGER NOT NULL, "
        "pagina TEXT NOT NULL, PRIMARY KEY (lote, ordem))"));
}

PaginasBaixadas::~PaginasBaixadas() {
    // An exception leaving a destructor would end the program, so a failed cleanup is only logged.
    try {
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM carga_inicial_pagina WHERE lote = ?"), {lote_});
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
    }
}

void PaginasBaixadas::guardar(const Json &pagina) {
    SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO carga_inicial_pagina (lote, ordem, pagina) VALUES (?, ?, ?)"),
                                    {lote_, quantidade_, QString::fromStdString(pagina.dump())});
    // Advanced only after the insert succeeded, so the stored pages are numbered from 0 to
    // quantidade() - 1 without gaps.
    ++quantidade_;
}

Json PaginasBaixadas::pagina(int indice) const {
    const auto rows = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT pagina FROM carga_inicial_pagina WHERE lote = ? AND ordem = ?"), {lote_, indice});
    if (rows.isEmpty()) throw AppException(QStringLiteral("Página da carga inicial não encontrada."));
    return Json::parse(rows.first().value(QStringLiteral("pagina")).toString().toStdString());
}

namespace {
thread_local ConclusaoComTabela *conclusaoAtual = nullptr;
}

// Instances nest on a thread: each remembers the one before it and its destructor puts that one
// back, so they must be destroyed in reverse order on the thread that made them.
ConclusaoComTabela::ConclusaoComTabela(std::function<void(Transaction &)> gravar)
    : gravar_(std::move(gravar)), anterior_(conclusaoAtual) {
    conclusaoAtual = this;
}

ConclusaoComTabela::~ConclusaoComTabela() { conclusaoAtual = anterior_; }

void ConclusaoComTabela::gravarNa(Transaction &txn) {
    ConclusaoComTabela *c = conclusaoAtual;
    // A table replacement may run with no instance alive, and then nothing is written.
    if (!c || c->gravada_) return;
    c->gravar_(txn);
    // Set after the callback returns: if it throws, the step still counts as not written and a
    // later replacement can write it.
    c->gravada_ = true;
}

}  // namespace sinc_base
