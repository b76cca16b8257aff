#pragma once

#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/modules/nota_fiscal_pendente/services/nota_fiscal_pendente_service.h"

#include <QObject>
#include <QProperty>

#include <exception>
#include <functional>
#include <memory>

// One note of the pending-notes list: its copy of the record, the row's
// selection and the outcome of the last action. A failed action is recorded
// here and never reaches the screen, so a bulk action goes on past it.
class NotaFiscalStore : public QObject {
    Q_OBJECT
public:
    enum class Status { Ativo, Ocioso, Erro };
    using Concluido = std::function<void()>;

    explicit NotaFiscalStore(std::shared_ptr<INotaFiscalPendenteService> service);

    QProperty<NotaFiscalDto> notaFiscalDto;
    QProperty<Status> status{Status::Ocioso};
    QProperty<bool> selecionado{false};
    QProperty<QString> msg;
    QProperty<std::exception_ptr> exception;

    QProperty<QString> msgDisplay;
    QProperty<bool> executandoAcao;
    QProperty<bool> isArquivada;
    QProperty<bool> isOffline;
    QProperty<int> numero;
    QProperty<int> serie;
    QProperty<QDateTime> dataHoraEmissao;
    QProperty<std::optional<EnumSituacaoNotaFiscal>> situacao;
    QProperty<bool> isSituacaoIndefinida;
    // The number the note was printed with, when its last transmission found
    // it held by the authority and it went out under another one.
    QProperty<std::optional<int>> numeroImpresso;

    // The authorisation exchange of the held record.
    const DadosEnvioNotaFiscal &autorizacao() const { return notaFiscalDto.value().autorizacao; }

    void setDto(const NotaFiscalDto &dto);
    void setSelecionado(std::optional<bool> value) { selecionado = value.value_or(false); }

    // Each runs off the UI thread and then calls `concluido` on it; failures end in Erro.
    void transmitir(Concluido concluido = {});
    void atualizarSituacaoBySefaz(Concluido concluido = {});
    void arquivarDesarquivar(Concluido concluido = {});
    void tratarSituacaoIndefinida(Concluido concluido = {});

    // The text of the recorded error ("" without one).
    QString exceptionText() const;
    template <class E>
    bool exceptionIs() const {
        if (!exception.value()) return false;
        try {
            std::rethrow_exception(exception.value());
        } catch (const E &) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // The last action failed because the authority holds the note's number
    // for another note or voided it: that number can never be sent again.
    bool numeroJaUsadoNaSefaz() const;

    QString toString() const;

private:
    // What a step answers: the record to publish (none: keep the held one)
    // and the message of its success.
    struct Resultado {
        std::optional<NotaFiscalDto> nota;
        std::optional<QString> msg;
        std::optional<std::optional<int>> numeroImpresso;  // set: publish it
    };
    using Passo = std::function<Resultado(INotaFiscalPendenteService &, NotaFiscalDto &)>;
    void executar(Passo passo, Concluido concluido);

    std::shared_ptr<INotaFiscalPendenteService> service_;
};

using NotaFiscalStorePtr = std::shared_ptr<NotaFiscalStore>;

class NotaFiscalStoreStoreFactory {
public:
    explicit NotaFiscalStoreStoreFactory(std::shared_ptr<INotaFiscalPendenteService> service) : service_(std::move(service)) {}
    NotaFiscalStorePtr fromDto(const NotaFiscalDto &dto) const {
        auto store = std::make_shared<NotaFiscalStore>(service_);
        store->setDto(dto);
        return store;
    }

private:
    std::shared_ptr<INotaFiscalPendenteService> service_;
};
