#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/linhas_refeitas.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/controller/sinc_services_list.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// The one periodic timer of the process and whether it runs. Read by the
// worker between two entries (a stopped timer ends the pass there).
struct Temporizador {
    enum Estado : int { ausente, ativo, parado };
    QPointer<QTimer> timer;
    std::atomic<int> estado{ausente};
    std::weak_ptr<SincronizacaoService::Nucleo> dono;
};

Temporizador &temporizador() {
    static Temporizador t;
    return t;
}

// Passes wait on the network for long: kept off the shared pool, whose
// threads the screens' own work (and the painting) needs.
QThreadPool &filaDosPassos() {
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

QString semPrefixo(QString text) {
    const int at = text.indexOf(QStringLiteral("Exception: "));
    if (at >= 0) text.remove(at, 11);
    return text;
}

bool ehVinculo(const SincronizacaoDto &entry) { return entry.nomeEntidade == QLatin1String("vincular_venda_nota_fiscal"); }

QString registro(const QString &entidade, const QString &id) { return entidade + QLatin1Char('\n') + id; }

}  // namespace

QString SincronizacaoService::mensagemErroEnvio(const std::exception &e) {
    return QStringLiteral("Erro ao enviar dados para a nuvem.\nErro: \"") + semPrefixo(exceptionText(e)) + QLatin1Char('"');
}

QString SincronizacaoService::mensagemErroBusca(const std::exception &e) {
    if (dynamic_cast<const AplicativoDesatualizadoParaSincronizar *>(&e)) return AplicativoDesatualizadoParaSincronizar::text();
    return QStringLiteral("Erro ao buscar dados da nuvem.\nErro: \"") + semPrefixo(exceptionText(e)) + QLatin1Char('"');
}

struct SincronizacaoService::Nucleo : std::enable_shared_from_this<Nucleo> {
    Dependencias d;
    std::atomic<bool> ocupado{false};
    // Set when the engine goes with its installation: a pass still running
    // ends at its next step and saves nothing more.
    std::atomic<bool> encerrado{false};
    std::atomic<bool> triggersPresentes{true};  // the database opens with its triggers
    // Held by stop_sync and by the worker's "still running? then save" steps,
    // so that no save of a pass lands after the sync was stopped (and its
    // state perhaps reset by the screen that stopped it).
    std::mutex gravacao;
    // Changes handed to the screens by a pass that began before the last
    // stop are dropped.
    std::atomic<quint64> geracao{0};

    explicit Nucleo(Dependencias dependencias) : d(std::move(dependencias)) {}

    std::shared_ptr<AppController> app() const { return d.app ? d.app() : nullptr; }

    bool parado() const { return encerrado.load() || temporizador().estado.load() == Temporizador::parado; }

    // Runs f on the UI thread on the application state, unless the sync was
    // stopped since generation g (`sempre`: in any case).
    void publicar(quint64 g, std::function<void(AppController &)> f, bool sempre = false) {
        std::weak_ptr<Nucleo> self = weak_from_this();
        auto *app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [self, g, sempre, f = std::move(f)] {
                auto n = self.lock();
                if (!n || (!sempre && n->geracao.load() != g)) return;
                if (auto a = n->app()) ErrorZone::run([&] { f(*a); });
            },
            Qt::QueuedConnection);
    }
    void publicarStatus(quint64 g, EnumStatusCloud status) {
        publicar(g, [status](AppController &a) { a.baseCentralizada.setStatus(status); });
    }
    void publicarErro(quint64 g, std::optional<QString> mensagem) {
        publicar(g, [mensagem](AppController &a) { a.baseCentralizada.setMensagemErro(mensagem); });
    }
    void publicarQtd(quint64 g, int qtd) {
        publicar(g, [qtd](AppController &a) { a.sincInfo.setQtdDados(qtd); });
    }
    void publicarOperacao(quint64 g, const QString &operacao, bool sempre = false) {
        publicar(g, [operacao](AppController &a) { a.sincInfo.setOperacao(operacao); }, sempre);
    }

    // Saves the state row unless the sync was stopped meanwhile; answers
    // whether the pass may go on.
    bool salvarSeAtivo(BaseCentralizadaDto &estado) {
        std::lock_guard lock(gravacao);
        if (parado()) return false;
        d.baseCentralizada->update(estado);
        return true;
    }

    BaseCentralizadaDto retrato() const {
        if (auto a = app()) return a->baseCentralizada.toDto();
        return d.baseCentralizada->getFirst().value_or(BaseCentralizadaDto{});
    }

    void passar(BaseCentralizadaDto estado, quint64 g) {
        if (encerrado.load()) return;
        try {
            const QSet<QString> aTrazer = conferir();
            // A sync stopped during the push ends the pass there.
            if (enviar(estado, g, aTrazer)) receber(estado, g);
        } catch (const std::exception &e) {
            qWarning().noquote() << QStringLiteral("# Erro durante a sincronização\n") + exceptionText(e) +
                                        QLatin1Char('\n') + captureStackTrace(1);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("# Erro durante a sincronização");
        }
    }

    // What the services must learn from the cloud before anything goes up. A
    // failure (offline) is the next pass's to ask again; the pass goes on.
    // Answers the rows a repair put back in part that the cloud has still to
    // give whole.
    QSet<QString> conferir() {
        QSet<QString> aTrazer;
        try {
            aTrazer = trazerRefeitas();
        } catch (const std::exception &e) {
            qWarning().noquote() << QStringLiteral("# Erro durante a sincronização\n") + exceptionText(e);
        }
        const std::function<bool()> seParado = [this] { return parado(); };
        for (const auto &servico : d.servicos->emOrdem()) {
            if (parado()) return aTrazer;
            try {
                servico->antesDoEnvio(seParado);
            } catch (const std::exception &e) {
                qWarning().noquote() << QStringLiteral("# Erro durante a sincronização\n") + exceptionText(e);
            }
        }
        return aTrazer;
    }

    // The rows a repair put back in part: each is asked of the cloud and,
    // where it has the record, stored as a pull stores it. Offline, stopped or
    // failing, the rest wait for a later pass; their queued changes wait too
    // (answered here), so no placeholder goes over the cloud's record.
    QSet<QString> trazerRefeitas() {
        auto db = SQFLiteHelper::getDb();
        QSet<QString> aTrazer;
        QStringList perdidas;
        bool semConexao = false;
        for (const linhas_refeitas::Pedido &p : linhas_refeitas::pendentes(*db)) {
            if (semConexao || parado()) {
                aTrazer.insert(registro(p.entidade, p.id));
                continue;
            }
            try {
                // Nothing to ask where no service reads the entity.
                if (auto servico = p.id.isEmpty() ? nullptr : d.servicos->getSincServiceFromNomeEntidade(p.entidade)) {
                    std::vector<SincronizacaoDto> editadas;
                    for (SincronizacaoDto &e : d.fila->getByIdEntidade(p.id))
                        if (e.nomeEntidade == p.entidade && e.operacao == QLatin1String("update")) editadas.push_back(std::move(e));
                    // An edit made on the placeholder while offline (its
                    // queued update; the row's own insert is the repair's) is
                    // gone with it: the change would only send the cloud's
                    // record back. The shop is told, as the refusal online tells it.
                    if (sinc_base::trazerRefeita(*servico, p.entidade, p.id) && !editadas.empty()) {
                        for (const SincronizacaoDto &e : editadas) d.fila->delete_(e);
                        perdidas << servico->getDescricaoEntidade() + QStringLiteral(", registro ") + p.id;
                    }
                } else {
                    linhas_refeitas::conferida(*db, p.entidade, p.id, false);
                }
            } catch (const SemConexaoInternetBaseCentralizada &) {
                semConexao = true;
                aTrazer.insert(registro(p.entidade, p.id));
            } catch (const std::exception &e) {
                qWarning().noquote() << QStringLiteral("# Erro durante a sincronização\n") + exceptionText(e);
                aTrazer.insert(registro(p.entidade, p.id));
            }
        }
        if (!perdidas.isEmpty()) avisarAlteracoesPerdidas(perdidas);
        return aTrazer;
    }

    static void avisarAlteracoesPerdidas(const QStringList &registros) {
        auto *app = QCoreApplication::instance();
        if (!app) return;
        const QString texto = sinc_base::textoRefeitaTrazida() + QStringLiteral("\n\n") + registros.join(QLatin1Char('\n'));
        QMetaObject::invokeMethod(
            app, [texto] { ErrorDialog::show(QApplication::activeWindow(), texto); }, Qt::QueuedConnection);
    }

    // Answers false when the sync was stopped meanwhile. The entries of the
    // records in `aTrazer` stay queued, unsent.
    bool enviar(BaseCentralizadaDto &estado, quint64 g, const QSet<QString> &aTrazer) {
        Ocioso ocioso{this, g};
        QString emEnvio;  // the entry being sent, as the status names it
        try {
            std::vector<SincronizacaoDto> entradas = d.fila->getFull();
            publicarQtd(g, static_cast<int>(entradas.size()));
            if (entradas.empty()) {
                publicarStatus(g, EnumStatusCloud::sincronizado);
                return !parado();
            }
            publicarStatus(g, EnumStatusCloud::sincronizandoEnviandoDados);
            // The links of sales to fiscal notes go after the sales and notes they join.
            std::stable_partition(entradas.begin(), entradas.end(), [](const SincronizacaoDto &e) { return !ehVinculo(e); });
            const int total = static_cast<int>(entradas.size());
            for (int i = 0; i < total; ++i) {
                if (encerrado.load()) return false;
                const SincronizacaoDto &entry = entradas[i];
                if (aTrazer.contains(registro(entry.nomeEntidade, entry.idEntidade))) {
                    publicarQtd(g, total - i - 1);
                    continue;
                }
                auto servico = d.servicos->getSincServiceFromNomeEntidade(entry.nomeEntidade);
                emEnvio = servico ? servico->getDescricaoEntidade() + QStringLiteral(", registro ") + entry.idEntidade : QString();
                // An entity whose place in the list waits for its service keeps
                // its entries: deleting them unsent would lose them for good.
                const bool manter = !servico && SincServicesList::posicaoDe(entry.nomeEntidade) > 0;
                if (servico) servico->sincToCloud(entry);
                publicarQtd(g, total - i - 1);
                estado.mensagemErro.reset();
                publicarErro(g, std::nullopt);
                if (!salvarSeAtivo(estado)) return false;  // stopped: this entry stays queued
                if (!manter) d.fila->delete_(entry);
            }
            publicarStatus(g, EnumStatusCloud::sincronizado);
            return !parado();
        } catch (const std::exception &e) {
            estado.mensagemErro = mensagemErroEnvio(e);
            // The entries behind it wait for it (a refused one for good): the
            // status names it.
            if (!emEnvio.isEmpty())
                *estado.mensagemErro += QStringLiteral("\nO envio está parado em: ") + emEnvio + QLatin1Char('.');
            publicarStatus(g, EnumStatusCloud::erro);
            publicarErro(g, estado.mensagemErro);
            salvarSeAtivo(estado);
            throw;
        }
    }

    void receber(BaseCentralizadaDto &estado, quint64 g) {
        Ocioso ocioso{this, g};
        try {
            const std::vector<SincronizacaoContract> mudancas = d.sincronizacaoSinc->filtrar(estado.ultimoIdSincronizado);
            if (mudancas.empty()) {
                estado.mensagemErro.reset();
                publicarErro(g, std::nullopt);
                salvarSeAtivo(estado);
                publicarStatus(g, EnumStatusCloud::sincronizado);
                return;
            }
            publicarStatus(g, EnumStatusCloud::sincronizandoBaixandoDados);
            const int total = static_cast<int>(mudancas.size());
            for (int i = 0; i < total; ++i) {
                if (encerrado.load()) return;
                const SincronizacaoContract &mudanca = mudancas[i];
                const SincronizacaoDto &c = mudanca.change();
                if (auto servico = d.servicos->getSincServiceFromNomeEntidade(c.nomeEntidade)) {
                    try {
                        servico->sincFromCloud(mudanca);
                    } catch (const sinc_base::RegistroRecusado &e) {
                        // No later pass could store it as the cloud holds it: set
                        // aside (its raw text and reason in the log), and the
                        // changes after it go on. A mended copy comes as a change of its own.
                        sinc_base::deixarDeFora(sinc_base::Deixado::passo, servico->getDescricaoEntidade(), e.endPoint(), e.bruto(), e);
                    }
                }
                publicarQtd(g, total - i - 1);
                estado.ultimoIdSincronizado = c.fields.id ? c.fields.id->toLongLong() : 0;
                estado.dataUltimaSincronizacao = c.fields.dataHoraCriado.value_or(QDateTime::currentDateTime());
                estado.mensagemErro.reset();
                const qint64 ultimo = estado.ultimoIdSincronizado;
                const QDateTime quando = *estado.dataUltimaSincronizacao;
                publicar(g, [ultimo, quando](AppController &a) {
                    observable::Action batch;
                    a.baseCentralizada.ultimoIdSincronizado = ultimo;
                    a.baseCentralizada.dataUltimaSincronizacao = quando;
                    a.baseCentralizada.setMensagemErro(std::nullopt);
                });
                if (parado()) return;
            }
            publicarStatus(g, EnumStatusCloud::sincronizado);
        } catch (const std::exception &e) {
            estado.mensagemErro = mensagemErroBusca(e);
            publicarStatus(g, EnumStatusCloud::erro);
            publicarErro(g, estado.mensagemErro);
            salvarSeAtivo(estado);
            throw;
        }
    }

    // However the push or the pull ends, the progress shows no entity.
    struct Ocioso {
        Nucleo *n;
        quint64 g;
        ~Ocioso() { n->publicarOperacao(g, QString(), true); }
    };

    // UI thread.
    void iniciarPasso() {
        if (encerrado.load() || ocupado.exchange(true)) return;
        const BaseCentralizadaDto estado = retrato();
        const quint64 g = geracao.load();
        auto self = shared_from_this();
        filaDosPassos().start([self, estado, g] {
            self->passar(estado, g);
            self->ocupado = false;
        });
    }
};

SincronizacaoService::SincronizacaoService(Dependencias dependencias) {
    if (!dependencias.fila) dependencias.fila = std::make_shared<SincronizacaoRepositoryLocal>();
    if (!dependencias.baseCentralizada) dependencias.baseCentralizada = std::make_shared<BaseCentralizadaRepositoryLocal>();
    if (!dependencias.sincronizacaoSinc) dependencias.sincronizacaoSinc = std::make_shared<SincronizacaoSincService>();
    if (!dependencias.servicos) dependencias.servicos = std::make_shared<SincServicesList>();
    if (!dependencias.app) dependencias.app = [] { return modular::Modular::tryGet<AppController>(); };
    n_ = std::make_shared<Nucleo>(std::move(dependencias));
    std::weak_ptr<Nucleo> weak = n_;
    // The list's lookups show the entity being handled.
    n_->d.servicos->setOperacaoListener([weak](const QString &operacao) {
        if (auto n = weak.lock()) n->publicarOperacao(n->geracao.load(), operacao);
    });
}

SincronizacaoService::~SincronizacaoService() {
    Temporizador &t = temporizador();
    if (t.dono.lock() == n_) {
        if (t.timer) delete t.timer.data();
        t.estado = Temporizador::ausente;
        t.dono.reset();
    }
    n_->d.servicos->setOperacaoListener({});
    // The engine goes with its installation: a pass still running would go on
    // against whatever database is opened next. It ends at its next step and
    // is waited for (what it hands to the UI thread meanwhile is let through).
    {
        std::lock_guard lock(n_->gravacao);
        n_->encerrado = true;
        ++n_->geracao;
    }
    auto *app = QCoreApplication::instance();
    const bool naUi = app && QThread::currentThread() == app->thread();
    while (n_->ocupado.load()) {
        if (naUi) modular::Modular::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(2);
    }
}

void SincronizacaoService::start_sync() {
    Temporizador &t = temporizador();
    if (t.timer && t.estado.load() == Temporizador::ativo) return;
    if (!t.timer) {
        t.timer = new QTimer(QCoreApplication::instance());
        t.timer->setInterval(kIntervaloMs);
        QObject::connect(t.timer, &QTimer::timeout, t.timer, ErrorZone::guard([] {
            if (auto n = temporizador().dono.lock()) n->iniciarPasso();
        }));
    }
    t.dono = n_;
    t.timer->start();
    t.estado = Temporizador::ativo;
}

void SincronizacaoService::stop_sync() {
    std::lock_guard lock(n_->gravacao);
    Temporizador &t = temporizador();
    if (!t.timer) return;
    t.timer->stop();
    t.estado = Temporizador::parado;
    ++n_->geracao;
}

void SincronizacaoService::sync() { n_->iniciarPasso(); }

void SincronizacaoService::sincronizarAgora() {
    if (n_->ocupado.exchange(true)) return;
    n_->passar(n_->retrato(), n_->geracao.load());
    n_->ocupado = false;
}

bool SincronizacaoService::ocupado() const { return n_->ocupado.load(); }

bool SincronizacaoService::temporizadorAtivo() { return temporizador().estado.load() == Temporizador::ativo; }

std::shared_ptr<ISincService> SincronizacaoService::getSincServiceFromNomeEntidade(const QString &nomeEntidade) {
    return n_->d.servicos->getSincServiceFromNomeEntidade(nomeEntidade);
}

QStringList SincronizacaoService::entidadesSemServico() const { return n_->d.servicos->entidadesSemServico(); }

void SincronizacaoService::buscarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) {
    auto db = SQFLiteHelper::getDb();
    SQFLiteHelper::desabilitarForeignKeys(*db);
    auto restaurar = [&] {
        habilitarTriggers(*db);
        SQFLiteHelper::habilitarForeignKeys(*db);
    };
    try {
        deleteTriggers(*db);
        for (const auto &servico : n_->d.servicos->emOrdem()) {
            if (record.tabelasSincronizadas.contains(servico->endPoint())) continue;
            // The database's own triggers fire only while sales and stock
            // adjustments are written (they keep the totals those imply).
            const QString entidade = servico->getNomeEntidade();
            if (entidade == QLatin1String("venda") || entidade == QLatin1String("prod_ajuste_estoque"))
                habilitarTriggers(*db);
            else
                deleteTriggers(*db);
            BaseCentralizadaDto feito = record;
            feito.tabelasSincronizadas << servico->endPoint();
            {
                // Done with its table, in the same transaction.
                sinc_base::ConclusaoComTabela conclusao(
                    [&](Transaction &txn) { n_->d.baseCentralizada->updateInTransaction(feito, txn); });
                servico->buscarCargaInicial(controller);
                // An entity that replaced no table is recorded on its own.
                if (!conclusao.gravada()) n_->d.baseCentralizada->update(feito);
            }
            record = feito;
        }
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

void SincronizacaoService::enviarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) {
    for (const auto &servico : n_->d.servicos->emOrdem()) {
        if (record.tabelasSincronizadas.contains(servico->endPoint())) continue;
        servico->enviarCargaInicial(controller);
        record.tabelasSincronizadas << servico->endPoint();
        n_->d.baseCentralizada->update(record);
    }
}

void SincronizacaoService::limparTodasTabelasApi() { n_->d.servicos->limparTodasTabelasApi(); }

void SincronizacaoService::habilitarTriggers(SqlExecutor &db) {
    if (n_->triggersPresentes.exchange(true)) return;
    try {
        Batch batch;
        SQFLiteHelper::habilitarTriggers(batch);
        batch.commit(db);
    } catch (...) {
        n_->triggersPresentes = false;
        throw;
    }
}

void SincronizacaoService::deleteTriggers(SqlExecutor &db) {
    if (!n_->triggersPresentes.exchange(false)) return;
    try {
        SQFliteUtils::removerTodasTriggers(db);
    } catch (...) {
        n_->triggersPresentes = true;
        throw;
    }
}

void SincronizacaoService::limparTabelaSincronizacao(Transaction &txn) { n_->d.fila->deleteAll(&txn); }
void SincronizacaoService::criarSincronizacaoInicialVendas(Transaction &txn) { n_->d.fila->criarSincronizacaoInicialVendas(txn); }
void SincronizacaoService::criarSincronizacaoInicialContasReceberAvulsas(Transaction &txn) {
    n_->d.fila->criarSincronizacaoInicialContasReceberAvulsas(txn);
}
void SincronizacaoService::criarSincronizacaoInicialFotos(Transaction &txn) { n_->d.fila->criarSincronizacaoInicialFotos(txn); }
void SincronizacaoService::criarSincronizacaoInicialVinculoVendasNotasFiscais(Transaction &txn) {
    n_->d.fila->criarSincronizacaoInicialVinculoVendasNotasFiscais(txn);
}
