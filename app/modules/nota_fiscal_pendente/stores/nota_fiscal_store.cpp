/*
 * Holds one pending note as observable state and runs its actions through the pending-notes
 * service. Each public action hands a step to executar, which marks the store busy, runs the step
 * in the background on a copy of the record, and publishes the outcome back on the store. The step
 * answers with a Resultado whose empty members mean "leave as it is". Failures are kept as an
 * exception pointer, so the later queries can still tell their type. Row values such as numero or
 * situacao are bindings over the record and follow it without being set.
 */
#include "app/modules/nota_fiscal_pendente/stores/nota_fiscal_store.h"

#include "app/modules/nota_fiscal/exceptions/nota_fiscal_exceptions.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/async/async.h"
#include "platform/observable/observable.h"

#include <QDebug>

#include <stdexcept>

namespace {
const char *nomeStatus(NotaFiscalStore::Status s) {
    switch (s) {
    case NotaFiscalStore::Status::Ativo: return "Ativo";
    case NotaFiscalStore::Status::Ocioso: return "Ocioso";
    case NotaFiscalStore::Status::Erro: return "Erro";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new status lacks its case.
    return "";
}
}  // namespace

NotaFiscalStore::NotaFiscalStore(std::shared_ptr<INotaFiscalPendenteService> service) : service_(std::move(service)) {
    // The error hint covers msg without erasing it: after "Transmitida com sucesso" a failed
    // action shows the hint, while msg still holds the former text.
    observable::bind(msgDisplay, [this] {
        const QString texto = msg.value();
        return status.value() == Status::Erro ? QStringLiteral("Toque para ver o erro") : texto;
    });
    observable::bind(executandoAcao, [this] { return status.value() == Status::Ativo; });
    observable::bind(isArquivada, [this] { return notaFiscalDto.value().arquivada; });
    observable::bind(isOffline, [this] { return notaFiscalDto.value().offline; });
    observable::bind(numero, [this] { return notaFiscalDto.value().numero; });
    observable::bind(serie, [this] { return notaFiscalDto.value().serie; });
    observable::bind(dataHoraEmissao, [this] { return notaFiscalDto.value().dataHoraEmissao; });
    observable::bind(situacao, [this] { return notaFiscalDto.value().situacao; });
    // Built on the situacao binding above. A note without a situation compares unequal to any
    // value, so it counts as not undefined.
    observable::bind(isSituacaoIndefinida, [this] { return situacao.value() == EnumSituacaoNotaFiscal::indefinida; });
}

void NotaFiscalStore::setDto(const NotaFiscalDto &dto) {
    // The record has no equality: every call reaches the observers, so the
    // row is drawn again with whatever the service left.
    notaFiscalDto.setValue(dto.copyWith());
}

// The shared path of the four actions: the step runs in the first lambda given to async::run, and
// the second takes its Saida and updates the properties.
void NotaFiscalStore::executar(Passo passo, Concluido concluido) {
    {
        // The inner block closes this batch before the work is started. The former error is
        // dropped here, so exceptionText and numeroJaUsadoNaSefaz do not answer for an earlier
        // action while this one runs.
        observable::Action batch;
        exception = std::exception_ptr();
        status = Status::Ativo;
    }
    struct Saida {
        Resultado resultado;
        NotaFiscalDto nota;
        std::exception_ptr erro;
    };
    // The background lambda captures the service and a copy of the record rather than the store,
    // so it reads none of the store's properties while it runs.
    auto service = service_;
    NotaFiscalDto nota = notaFiscalDto.value();
    async::run(
        this,
        [service, passo = std::move(passo), nota]() mutable {
            Saida s;
            try {
                s.resultado = passo(*service, nota);
            } catch (const std::logic_error &) {
                // This handler has to stand before the next one: std::logic_error is itself a
                // std::exception and would otherwise be recorded as an ordinary failure.
                throw;  // a programming error is not a note's failure
            } catch (const std::exception &) {
                // Keeps the exception with its real type, which exceptionIs and
                // numeroJaUsadoNaSefaz later need to match on.
                s.erro = std::current_exception();
            }
            // Taken on success and on failure alike. The step worked on this copy by reference, so
            // it carries whatever was changed before a throw.
            s.nota = std::move(nota);
            return s;
        },
        [this, concluido](Saida s) {
            if (s.erro) {
                try {
                    // Rethrown only to get at the text for the log; the pointer itself stays valid
                    // and is stored below.
                    std::rethrow_exception(s.erro);
                } catch (const std::exception &e) {
                    qWarning().noquote() << ::exceptionText(e);
                }
                observable::Action batch;
                status = Status::Erro;
                exception = s.erro;
                // The note service may have changed the record before failing.
                setDto(s.nota);
            } else {
                observable::Action batch;
                // On success only the record the step answered with is published; s.nota serves
                // the failure branch.
                if (s.resultado.nota) setDto(*s.resultado.nota);
                if (s.resultado.msg) msg = *s.resultado.msg;
                // Two levels of optional: an empty outer one keeps the shown number, while a set
                // outer one with an empty inner one clears it. A note shown with 120 thus loses it
                // when a later transmission answers none.
                if (s.resultado.numeroImpresso) numeroImpresso = *s.resultado.numeroImpresso;
                status = Status::Ocioso;
            }
            // Runs after success and after failure, once the batch of either branch has closed, so
            // the callback reads the final status. It may be empty, as the default argument is.
            if (concluido) concluido();
        });
}

void NotaFiscalStore::transmitir(Concluido concluido) {
    executar(
        [](INotaFiscalPendenteService &s, NotaFiscalDto &nota) {
            Resultado r;
            r.nota = s.transmitirNotaFiscal(nota);
            // Any other situation returned is still a finished action, ending in Ocioso, but it
            // leaves msg as it was.
            if (r.nota->situacao == EnumSituacaoNotaFiscal::autorizada) r.msg = QStringLiteral("Transmitida com sucesso");
            // Asked after the transmission and with the returned record, since the comparison is
            // against the number the note has now. A throw here also ends the action in Erro.
            r.numeroImpresso = s.numeroImpresso(*r.nota);
            return r;
        },
        std::move(concluido));
}

void NotaFiscalStore::atualizarSituacaoBySefaz(Concluido concluido) {
    executar(
        [](INotaFiscalPendenteService &s, NotaFiscalDto &nota) {
            Resultado r;
            r.nota = s.atualizarSituacaoBySefaz(nota);
            return r;
        },
        std::move(concluido));
}

void NotaFiscalStore::arquivarDesarquivar(Concluido concluido) {
    executar(
        [](INotaFiscalPendenteService &s, NotaFiscalDto &nota) {
            Resultado r;
            // The direction comes from the record's own flag. Both service calls take the note by
            // value, so a failure publishes it again with the flag unchanged.
            r.nota = nota.arquivada ? s.desarquivarNotaFiscal(nota) : s.arquivarNotaFiscal(nota);
            return r;
        },
        std::move(concluido));
}

void NotaFiscalStore::tratarSituacaoIndefinida(Concluido concluido) {
    executar(
        [](INotaFiscalPendenteService &s, NotaFiscalDto &nota) {
            Resultado r;
            const std::optional<NotaFiscalDto> tratada = s.tratarNotaFiscalIndefinida(nota);
            // No record came back because the row was deleted. Resultado.nota stays empty, so the
            // store goes on holding the last known record beside the message.
            if (!tratada) {
                r.msg = QStringLiteral("Deletada");
                return r;
            }
            r.nota = tratada;
            if (tratada->situacao == EnumSituacaoNotaFiscal::cancelada) r.msg = QStringLiteral("Cancelada");
            return r;
        },
        std::move(concluido));
}

QString NotaFiscalStore::exceptionText() const {
    if (!exception.value()) return {};
    try {
        std::rethrow_exception(exception.value());
    } catch (const std::exception &e) {
        return ::exceptionText(e);
    } catch (...) {
        // Something thrown that is not a std::exception has no text to give, so the answer equals
        // that of a store without error.
        return {};
    }
}

// A missing situation or printed number appears as an empty text, and the record is reduced to its
// identification.
QString NotaFiscalStore::toString() const {
    const auto s = situacao.value();
    return observable::Describe("NotaFiscalStore")
        .field("notaFiscalDto", notaFiscalDto.value().identificacao())
        .field("status", QString::fromLatin1(nomeStatus(status.value())))
        .field("selecionado", selecionado.value())
        .field("msg", msg.value())
        .field("exception", exceptionText())
        .field("msgDisplay", msgDisplay.value())
        .field("executandoAcao", executandoAcao.value())
        .field("isArquivada", isArquivada.value())
        .field("isOffline", isOffline.value())
        .field("numero", numero.value())
        .field("serie", serie.value())
        .field("dataHoraEmissao", dataHoraEmissao.value().toString(Qt::ISODate))
        .field("situacao", s ? enumDescricao(*s) : QString())
        .field("isSituacaoIndefinida", isSituacaoIndefinida.value())
        .field("numeroImpresso", numeroImpresso.value() ? QString::number(*numeroImpresso.value()) : QString())
        .text();
}

bool NotaFiscalStore::numeroJaUsadoNaSefaz() const {
    if (!exception.value()) return false;
    try {
        // Rethrowing is how the type behind the pointer is recovered. Only an ExcRejeicao can
        // answer the question; another kind of error gives false.
        std::rethrow_exception(exception.value());
    } catch (const ExcRejeicao &r) {
        return r.numeroJaUsadoNaSefaz();
    } catch (...) {
        return false;
    }
}
