/*
 * Drives the pending-notes page: it loads the notes by the filters, wraps each in a store, and
 * derives the offline list and the selection flags from those stores. Online notes left indefinite
 * are treated one after another once a load has published its list. Transmission rebuilds a failed
 * offline note's XML first, then hands the note to its store. Both queues advance from the
 * completion callback of the note before, so no two notes of a queue are in progress at once.
 */
#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_controller.h"

#include "app/modules/nota_fiscal/exceptions/nota_fiscal_exceptions.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/shared/xml.h"
#include "platform/async/async.h"
#include "platform/observable/observable.h"

#include <QDebug>

namespace {
// Rethrowing is the only way to reach the message inside an exception_ptr. `e` must not be null,
// since rethrowing a null one is undefined behaviour.
QString textoDe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &x) {
        return exceptionText(x);
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

// The result is a new AppException holding text only: the type of the original error is gone, so a
// caller can't test for a given rejection afterwards.
std::exception_ptr comPrefixo(const QString &prefixo, std::exception_ptr e) {
    return std::make_exception_ptr(AppException(prefixo + textoDe(e)));
}
}  // namespace

QString filtroExibicaoNotasLabel(FiltroExibicaoNotas filtro) {
    switch (filtro) {
    case FiltroExibicaoNotas::Todas: return QStringLiteral("Mostrar todas");
    case FiltroExibicaoNotas::SomenteArquivadas: return QStringLiteral("Somente arquivadas");
    case FiltroExibicaoNotas::SomenteNaoArquivadas: return QString::fromUtf8("Somente não arquivadas");
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can
    // point out an enumerator added later without a label.
    return {};
}

// `d_` is declared before `factory_` and so is initialised first. The factory has to read
// `d_.service`, because `d` has already been moved from.
NotaFiscalPendenteController::NotaFiscalPendenteController(Dependencias d) : d_(std::move(d)), factory_(d_.service) {
    // Over the notes: kept by reactions, which follow any number of them
    // (the selection's values stop at the first note that answers them, so a
    // tick changes how many they read, which a binding cannot be trusted with).
    derivados_ << observable::derive(notasFiscaisOfflines, [this] {
        std::vector<NotaFiscalStorePtr> r;
        for (const auto &s : notasFiscaisPendentes.value())
            if (s->isOffline.value()) r.push_back(s);
        return r;
    }) << observable::derive(temItensSelecionados, [this] {
        for (const auto &s : notasFiscaisOfflines.value())
            if (s->selecionado.value()) return true;
        return false;
    }) << observable::derive(todosItensSelecionados, [this] {
        // True for an empty list as well, so on its own it doesn't prove that anything is
        // selected.
        for (const auto &s : notasFiscaisOfflines.value())
            if (!s->selecionado.value()) return false;
        return true;
    }) << observable::derive(temItensArquivadosSelecionados, [this] {
        for (const auto &s : notasFiscaisOfflines.value())
            if (s->selecionado.value() && s->isArquivada.value()) return true;
        return false;
    });
    observable::bind(nenhumRegistroEncontrado, [this] { return notasFiscaisOfflines.value().empty(); });
    observable::bind(mostrarTodas, [this] { return filtro.value() == FiltroExibicaoNotas::Todas; });
    observable::bind(mostrarSomenteArquivadas, [this] { return filtro.value() == FiltroExibicaoNotas::SomenteArquivadas; });
    observable::bind(mostrarSomenteNaoArquivadas, [this] { return filtro.value() == FiltroExibicaoNotas::SomenteNaoArquivadas; });
}

// Not the opposite of `temItensArquivadosSelecionados`: with one archived and one unarchived note
// ticked, both are true. This one is worked out at each call instead of being kept as a property.
bool NotaFiscalPendenteController::temItensNaoArquivadosSelecionados() const {
    for (const auto &s : notasFiscaisOfflines.value())
        if (s->selecionado.value() && !s->isArquivada.value()) return true;
    return false;
}

// Called without a message, it also clears the previous one. The batch keeps the flag and its text
// changing together.
void NotaFiscalPendenteController::setLoading(bool loading, const QString &mensagem) {
    observable::Action batch;
    isLoading = loading;
    loadingMessage = mensagem;
}

void NotaFiscalPendenteController::selecionarDesselecionarTodos() {
    // Decided before the first tick changes, because the flag is derived from the same ticks. With
    // 2 of 3 notes ticked it is false, so all three end up ticked; a second call then unticks all
    // three.
    const bool selecionar = !todosItensSelecionados.value();
    observable::Action batch;
    for (const auto &s : notasFiscaisOfflines.value()) s->setSelecionado(selecionar);
}

std::vector<NotaFiscalStorePtr> NotaFiscalPendenteController::selecionadas() const {
    std::vector<NotaFiscalStorePtr> r;
    for (const auto &s : notasFiscaisOfflines.value())
        if (s->selecionado.value()) r.push_back(s);
    return r;
}

void NotaFiscalPendenteController::carregarNotasFiscais(Falha concluido) {
    {
        // This outer batch joins the filtered flag to the loading state that `setLoading` sets in
        // a batch of its own.
        observable::Action batch;
        setLoading(true, QStringLiteral("Carregando notas fiscais"));
        notaFiscalFiltrada = true;
    }
    // Stays empty for "Mostrar todas", which asks for archived and unarchived notes alike. The
    // filters and the device id are all read here, before the work starts, so changing the panel
    // during a load doesn't affect it.
    std::optional<bool> arquivada;
    if (filtro.value() == FiltroExibicaoNotas::SomenteArquivadas) arquivada = true;
    if (filtro.value() == FiltroExibicaoNotas::SomenteNaoArquivadas) arquivada = false;
    std::optional<int> serie;
    if (const auto v = filtroSerie.valor.value()) serie = int(*v);
    const QString dispositivo = d_.idDispositivo ? d_.idDispositivo() : QString();
    const auto inicio = filtroPeriodo.dataHoraInicial.value();
    const auto fim = filtroPeriodo.dataHoraFinal.value();
    auto service = d_.service;
    async::run(
        this, [service, dispositivo, inicio, fim, arquivada, serie] { return service->carregarNotasPendentes(dispositivo, fim, inicio, arquivada, serie); },
        [this, concluido](std::vector<NotaFiscalDto> notas) {
            std::vector<NotaFiscalStorePtr> stores;
            stores.reserve(notas.size());
            for (const auto &n : notas) stores.push_back(factory_.fromDto(n));
            {
                // The list appears and the loading state ends in one step. On a first load the
                // treatment below then turns the loading state on again with its own message.
                observable::Action batch;
                notasFiscaisPendentes = std::move(stores);
                setLoading(false);
            }
            auto fim = [concluido] {
                if (concluido) concluido(nullptr);
            };
            // Later loads finish here. While the treatment is still due, `concluido` waits until
            // it has ended, although the list is already on the page.
            if (!primeiroCarregamento_) return fim();
            // Treated once per page, after a load; a try the authority never
            // answered (down, no internet) is not a treatment: the next load
            // treats what it left, so that a note is not kept waiting for
            // the page to be opened again. An answer, a refusal or the
            // authority's "too many requests" included, ends it.
            tratarSituacaoIndefinidaNotasNaoOfflines([this, fim] {
                bool semResposta = false, respondida = false;
                // Looks at what the treatment left behind. An online note still indefinite after a
                // connection error sets `semResposta`, so the next load tries again. If another
                // note met "too many requests", `respondida` is set too and the flag becomes
                // false: no further try.
                for (const auto &s : notasFiscaisPendentes.value()) {
                    if (s->isOffline.value()) continue;
                    if (s->exceptionIs<ExcRejeicaoConsumoIndevido>()) respondida = true;
                    if (s->isSituacaoIndefinida.value() && s->msg.value() != QStringLiteral("Deletada") && !s->exceptionIs<ExcRejeicao>())
                        semResposta = true;
                }
                primeiroCarregamento_ = semResposta && !respondida;
                fim();
            });
        },
        async::Options().onError([this, concluido](std::exception_ptr e) {
            setLoading(false);
            if (concluido) concluido(e);
            else ErrorZone::report(e);
        }));
}

// The queue is a snapshot shared by the callbacks, so a reload that replaces the page's list
// midway neither shortens nor invalidates it.
void NotaFiscalPendenteController::tratarSituacaoIndefinidaNotasNaoOfflines(std::function<void()> concluido) {
    auto fila = std::make_shared<std::vector<NotaFiscalStorePtr>>();
    for (const auto &s : notasFiscaisPendentes.value())
        if (!s->isOffline.value() && s->isSituacaoIndefinida.value()) fila->push_back(s);
    tratarProxima(fila, 0, std::move(concluido));
}

// Treats the note at `i` and calls itself with `i + 1` from the callback. `terminar` is the single
// way out, so the loading state is cleared however the queue ends. With three notes, `i` = 0 shows
// "1 de 3" and `i` = 3 finishes.
void NotaFiscalPendenteController::tratarProxima(std::shared_ptr<std::vector<NotaFiscalStorePtr>> fila, size_t i,
                                                 std::function<void()> concluido) {
    auto terminar = [this, concluido] {
        setLoading(false);
        if (concluido) concluido();
    };
    if (i >= fila->size()) return terminar();
    setLoading(true, QStringLiteral("Tratando notas pendentes\n ") + QString::number(i + 1) + QStringLiteral(" de ") +
                         QString::number(fila->size()));
    const NotaFiscalStorePtr store = (*fila)[i];
    store->tratarSituacaoIndefinida([this, fila, i, store, concluido, terminar] {
        // After "too many requests" the rest of the queue is left alone, as more queries would
        // only meet the same refusal.
        if (store->status.value() == NotaFiscalStore::Status::Erro && store->exceptionIs<ExcRejeicaoConsumoIndevido>())
            return terminar();
        auto seguir = [this, fila, i, concluido] { tratarProxima(fila, i + 1, concluido); };
        // The note may have been replaced by an offline one that is also on the page. That note's
        // store is separate, so its record is read again in case the treatment changed it.
        const auto idSubstituta = store->notaFiscalDto.value().idNotaFiscalSubstituta;
        NotaFiscalStorePtr substituta;
        if (idSubstituta)
            for (const auto &s : notasFiscaisOfflines.value())
                if (s->notaFiscalDto.value().fields.id == idSubstituta) substituta = s;
        if (!substituta) return seguir();
        auto service = d_.service;
        const QString id = *idSubstituta;
        async::run(
            this, [service, id] { return service->getById(id); },
            [substituta, seguir](std::optional<NotaFiscalDto> lida) {
                // The store is touched only when the stored situation differs from the one shown;
                // a record not found leaves it as it was.
                if (lida && lida->situacao != substituta->situacao.value()) substituta->setDto(*lida);
                seguir();
            },
            async::Options().onError([seguir](std::exception_ptr e) {
                // The reread only refreshes what is shown, so its failure is logged and the queue
                // goes on.
                qWarning().noquote() << textoDe(e);
                seguir();
            }));
    });
}

// Works on its own copy of the note and saves it as the last step. Any exception before that
// leaves the stored record's XML, number and key as they were, as far as this method writes them.
NotaFiscalDto NotaFiscalPendenteController::remontarXml(NotaFiscalDto nota, const INfeConfigRepositoryLocal &config,
                                                        const INotaFiscalVendaNFeBuilder *builder, INotaFiscalPendenteService &service,
                                                        bool renumerar) {
    const std::optional<NfeConfigDto> c = config.getFirst();
    // A setting that was never filled in counts as disabled.
    if (!c || !c->isNfcHabilitada.value_or(false))
        throw AppException(QString::fromUtf8(
            "As configurações da nota fiscal não foram cadastradas, ou a configuração está desabilitada."));
    const tessaly::xml::Document doc = tessaly::xml::parse(nota.autorizacao.xmlEnviado.value_or(QByteArray()));
    const tessaly::EnviNFe lote = tessaly::EnviNFe::parse(tessaly::xml::root(doc));
    if (lote.nfe.empty() || !lote.nfe.front().infNFe || !lote.nfe.front().infNFe->ide)
        throw AppException(QString::fromUtf8("XML enviado da nota fiscal não contém a identificação da nota."));
    // The identification comes from the first note of the batch already sent; the rest is built
    // again from the sale.
    tessaly::Ide ide = *lote.nfe.front().infNFe->ide;
    if (ide.dhEmi) {
        const QDateTime emissao = QDateTime::fromString(*ide.dhEmi, Qt::ISODate);
        // Text that can't be read as a date is left exactly as it was sent.
        if (emissao.isValid()) ide.setDhEmi(emissao);
    }
    // Everything else of the contingency note stays: its emission time, its
    // entry into contingency and its numeric code.
    if (renumerar) ide.nNF = QString::number(service.proximoNumero(*c, nota.modelo, nota.serie));
    // Without a builder the result is empty too, and ends in the same error as a sale that wasn't
    // found.
    std::optional<tessaly::NFe> nfe = builder ? builder->montarNFeDaNota(nota.fields.id.value_or(QString()), ide) : std::nullopt;
    if (!nfe) throw AppException(QString::fromUtf8("Venda da nota fiscal não encontrada."));
    if (renumerar && nfe->infNFe) {
        // Number and key change together because the access key contains the number. If 102
        // becomes 104, the old key would still name 102.
        nota.numero = ide.nNF->toInt();
        nota.chaveAcesso = nfe->infNFe->chaveAcesso();
    }
    tessaly::EnviNFe novo;
    novo.versao = QStringLiteral("4.00");
    novo.idLote = nfe->infNFe && nfe->infNFe->ide ? nfe->infNFe->ide->nNF : std::nullopt;
    novo.indSinc = QStringLiteral("1");
    novo.nfe.push_back(std::move(*nfe));
    // `built` owns the tree and must outlive the serialisation, which only gets a raw pointer.
    const tessaly::xml::Node built = novo.build();
    nota.autorizacao.xmlEnviado = tessaly::xml::toBytes(built.get());
    service.update(nota);
    return nota;
}

void NotaFiscalPendenteController::gerarNovoXml(const NotaFiscalStorePtr &store, Falha concluido, bool renumerar) {
    auto service = d_.service;
    auto config = d_.nfeConfigRepository;
    auto builder = d_.nfeBuilder;
    // The note is copied before the work starts, so the store is read and written only outside it.
    // The captured shared pointers keep the service, the configuration and the builder alive
    // meanwhile, even though the builder is passed on as a raw pointer.
    const NotaFiscalDto nota = store->notaFiscalDto.value();
    async::run(
        this,
        [service, config, builder, nota, renumerar] {
            try {
                return remontarXml(nota, *config, builder.get(), *service, renumerar);
            } catch (const std::exception &e) {
                throw AppException(QStringLiteral("Erro ao gerar novo XML: ") + exceptionText(e));
            }
        },
        [store, concluido](NotaFiscalDto nota) {
            // Reached only after the rebuilt note was saved, so the store never shows a number or
            // XML that failed to be written.
            store->setDto(nota);
            if (concluido) concluido(nullptr);
        },
        async::Options().onError([concluido](std::exception_ptr e) {
            if (concluido) concluido(e);
        }));
}

// Reports failure in two ways: `ok` false with a null `erro` means the transmission ended in error
// and the store holds the details; a non-null `erro` means the XML couldn't be rebuilt and nothing
// was sent.
void NotaFiscalPendenteController::transmitirNotaFiscal(const NotaFiscalStorePtr &store, Resultado concluido) {
    auto transmitir = [store, concluido] {
        store->transmitir([store, concluido] {
            if (concluido) concluido(store->status.value() != NotaFiscalStore::Status::Erro, nullptr);
        });
    };
    // All three conditions must hold. An offline note not yet tried goes out with the XML it
    // already has; one whose last action failed gets a new XML, so that corrected data is picked
    // up.
    const bool refazerXml = store->status.value() == NotaFiscalStore::Status::Erro && store->isOffline.value() &&
                            store->situacao.value() == EnumSituacaoNotaFiscal::naoEnviada;
    if (!refazerXml) return transmitir();
    gerarNovoXml(
        store,
        [concluido, transmitir](std::exception_ptr e) {
            if (!e) return transmitir();
            // The prefixes add up, giving "Erro ao transmitir a nota fiscal: Erro ao gerar novo
            // XML: ..." before the cause.
            if (concluido) concluido(false, comPrefixo(QStringLiteral("Erro ao transmitir a nota fiscal: "), e));
        },
        store->numeroJaUsadoNaSefaz());
}

// Selected notes in any other situation are passed over without notice. If none is left, the queue
// is empty and the result is reported as ok.
void NotaFiscalPendenteController::transmitirNotasSelecionadas(Resultado concluido) {
    auto fila = std::make_shared<std::vector<NotaFiscalStorePtr>>();
    for (const auto &s : selecionadas())
        if (s->situacao.value() == EnumSituacaoNotaFiscal::naoEnviada) fila->push_back(s);
    transmitirProxima(fila, 0, true, std::move(concluido));
}

void NotaFiscalPendenteController::transmitirProxima(std::shared_ptr<std::vector<NotaFiscalStorePtr>> fila, size_t i, bool ok,
                                                     Resultado concluido) {
    if (i >= fila->size()) {
        if (concluido) concluido(ok, nullptr);
        return;
    }
    transmitirNotaFiscal((*fila)[i], [this, fila, i, ok, concluido](bool transmitida, std::exception_ptr e) {
        // A failed rebuild stops the whole queue, leaving the later notes unsent.
        if (e) {
            // The error already carries the transmission's prefix.
            if (concluido) concluido(false, e);
            return;
        }
        // A transmission that merely failed doesn't stop the queue but marks the total: results
        // true, false, true send all three notes and report false at the end.
        transmitirProxima(fila, i + 1, ok && transmitida, concluido);
    });
}

void NotaFiscalPendenteController::consultarNotasSelecionadas() {
    // `selecionadas()` returns a list of its own, so the loop isn't disturbed if an update makes
    // the derived lists change.
    for (const auto &s : selecionadas()) s->atualizarSituacaoBySefaz();
}

void NotaFiscalPendenteController::arquivarDesarquivarNotasSelecionadas() {
    for (const auto &s : selecionadas()) s->arquivarDesarquivar();
}

// Lists are given by their size, not their contents, which keeps the text short however many notes
// are loaded.
QString NotaFiscalPendenteController::toString() const {
    return observable::Describe("NotaFiscalPendenteController")
        .field("isLoading", isLoading.value())
        .field("loadingMessage", loadingMessage.value())
        .field("notasFiscaisPendentes", int(notasFiscaisPendentes.value().size()))
        .field("filtro", filtroExibicaoNotasLabel(filtro.value()))
        .field("notaFiscalFiltrada", notaFiscalFiltrada.value())
        .field("notasFiscaisOfflines", int(notasFiscaisOfflines.value().size()))
        .field("nenhumRegistroEncontrado", nenhumRegistroEncontrado.value())
        .field("temItensSelecionados", temItensSelecionados.value())
        .field("todosItensSelecionados", todosItensSelecionados.value())
        .field("temItensArquivadosSelecionados", temItensArquivadosSelecionados.value())
        .field("mostrarTodas", mostrarTodas.value())
        .field("mostrarSomenteArquivadas", mostrarSomenteArquivadas.value())
        .field("mostrarSomenteNaoArquivadas", mostrarSomenteNaoArquivadas.value())
        .text();
}
