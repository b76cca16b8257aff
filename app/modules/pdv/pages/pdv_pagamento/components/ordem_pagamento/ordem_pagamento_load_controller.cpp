/*
 * Brings the result of a sale's pending payment order into the sale, or cancels that order. load
 * and removerOrdem both take the first pending order, hand the API call to executar and change the
 * sale only in the step that follows a successful call. executar sends failures of either step to
 * falhar and then ends the loading state. The screen's state is kept in loading_, status_ and
 * erro_, and the caller's callback runs after loading_ is cleared.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"

#include <QThread>

OrdemPagamentoLoadController::OrdemPagamentoLoadController(Dependencias d) : d_(std::move(d)) {}

// Returns the first pending order in list order, skipping null entries, or null when none is
// pending. Later pending orders wait until this one changes state.
OrdemPagamentoPtr OrdemPagamentoLoadController::primeiraPendente(const VendaStore &venda) {
    for (const auto &o : venda.ordensPagamento.value())
        if (o && o->pendente.value()) return o;
    return nullptr;
}

void OrdemPagamentoLoadController::alterarStatus(const VendaOrdemPagamentoStore &ordem) {
    const auto s = ordem.status.value();
    // An imported order is shown the same as a finalised one; the difference matters only to the
    // stored status.
    if (s == EnumStatusOrdemPagamento::finalizada || s == EnumStatusOrdemPagamento::importada)
        status_ = QStringLiteral("Finalizada");
    else if (s == EnumStatusOrdemPagamento::cancelada)
        status_ = QStringLiteral("Excluida");
    else
        status_ = QStringLiteral("Pendente");
}

void OrdemPagamentoLoadController::iniciar() {
    loading_ = true;
    status_ = QStringLiteral("Carregando...");
}

void OrdemPagamentoLoadController::falhar(std::exception_ptr e) {
    // The prefix is cut only from the text kept for display; the log receives the exception
    // itself.
    erro_ = currentExceptionText(e).replace(QStringLiteral("Exception: "), QString());
    Logger::saveLogFile(e, std::nullopt);
}

// Builds one form for each payment that was not cancelled and touches neither the sale nor the
// order. An unknown payment description throws, which discards the whole list, so an order is
// never imported in part because of it.
QList<FormaPagamentoPtr> OrdemPagamentoLoadController::montarFormas(const OrdemPagamentoDto &ordem,
                                                                    const VendaOrdemPagamentoStore &registro) const {
    QList<FormaPagamentoPtr> formas;
    for (const auto &pag : ordem.pagamentos) {
        if (pag.dataHoraCancelamento) continue;
        const auto tipo = enumGetByDescription<EnumFormaPagamento>(pag.formaPagamento);
        if (!tipo)
            throw AppException(QStringLiteral("Forma de pagamento \"") + pag.formaPagamento +
                               QStringLiteral("\" não identificada."));
        std::optional<OrdemPagamentoConfigPosDto> pos;
        // The terminal's name is optional: without the service, a serial or a matching
        // configuration, the form simply has no name.
        if (d_.configPosService && ordem.serial) pos = d_.configPosService->getBySerial(*ordem.serial);
        auto f = std::make_shared<VendaFormaPagamentoStore>();
        f->base = BaseStoreFields();
        f->idVenda = registro.idVenda;
        f->idDispositivo = d_.idDispositivo ? d_.idDispositivo() : QString();
        f->formaPagamento = *tipo;
        f->valor = pag.valor;
        f->modificado = true;
        f->serialOrdemPagamentoAplicativo = ordem.serial;
        f->nomeOrdemPagamentoAplicativo = pos ? std::optional(pos->nome) : std::nullopt;
        // Payments without card data get a form with no transaction.
        if (const auto &t = pag.transacao) {
            f->bandeiraCartao = enumGetByValue<EnumBandeiraCartao>(t->bandeiraCartao);
            f->nomeInstituicaoFinanceira = t->nomeAdquirente;
            f->cnpjInstituicaoFinanceira = t->cnpjInstituicaoFinanceira;
            auto tr = std::make_shared<VendaFormaPagamentoTransacaoStore>();
            tr->base = BaseStoreFields();
            tr->idTransacao = t->idTransacaoPOS;
            tr->codigoAutorizacao = t->codigoAutorizacao;
            tr->codigoTransacao = t->codigoTransacao;
            tr->nsuTransacao = t->nsu;
            tr->tipoParcelamento = t->tipoParcelamento;
            tr->parcelas = t->parcelas;
            // The terminal model is looked up by the acquirer's name; a name that matches no model
            // counts as not integrated.
            tr->modeloPos = enumGetByDescription<EnumModeloPOS>(t->nomeAdquirente).value_or(EnumModeloPOS::naoIntegrado);
            // The link uses the form's id, so f->base has to be set before this point.
            tr->idVendaFormaPagamento = f->base.value().id;
            tr->dataHoraTransacao = pag.dataHoraPagamento;
            tr->serialPagamentoIntegradoAplicativo = ordem.serial;
            tr->serialDispositivo = t->serialDispositivo;
            f->transacao = tr;
        }
        formas << f;
    }
    return formas;
}

// Runs trabalho through async::run and passes its result, if it has one, to aplicar. The parameter
// pack lets the same code serve load, whose work returns an order, and removerOrdem, whose work
// returns nothing.
template <class Trabalho, class Aplicar>
void OrdemPagamentoLoadController::executar(Trabalho trabalho, Aplicar aplicar, std::function<void()> aoTerminar) {
    // Shared by the success and failure paths, so loading_ is cleared on both. It comes before the
    // callback, which therefore sees the finished state.
    auto fim = [this, aoTerminar] {
        loading_ = false;
        if (aoTerminar) aoTerminar();
    };
    async::run(
        this, std::move(trabalho),
        [this, aplicar, fim](auto &&...resultado) {
            // Catching here sends an error from aplicar, such as an unknown payment form, to
            // falhar and still lets fim run.
            try {
                aplicar(resultado...);
            } catch (...) {
                falhar(std::current_exception());
            }
            fim();
        },
        async::Options().onError([this, fim](std::exception_ptr e) {
            falhar(e);
            fim();
        }));
}

void OrdemPagamentoLoadController::load(const VendaPtr &venda, std::function<void()> aoTerminar) {
    iniciar();
    const auto ordem = primeiraPendente(*venda);
    if (!ordem) {
        loading_ = false;
        if (aoTerminar) aoTerminar();
        return;
    }
    const int numero = ordem->idOrdemPagamento;
    // The work captures copies of what it needs and not the controller, so it reads none of the
    // controller's state while it runs.
    auto buscar = d_.buscarOrdemPagamentoApi;
    const auto espera = d_.espera;
    executar(
        [buscar, numero, espera] {
            // The pause comes before every query, and its count is taken as milliseconds.
            QThread::msleep(static_cast<unsigned long>(espera.count()));
            return buscar(numero);
        },
        [this, venda](const OrdemPagamentoDto &buscada) {
            OrdemPagamentoPtr registro;
            // The order is searched again by the id that came back, in the list as it is now. If
            // it is gone, or the reply has no id, the sale is left unchanged.
            for (const auto &o : venda->ordensPagamento.value())
                if (o && buscada.id && o->idOrdemPagamento == *buscada.id) registro = o;
            if (!registro) return;
            // No finalisation date means the terminal has not finished: the order stays pending
            // and a later load can query it again.
            if (!buscada.dataHoraFinalizada) {
                registro->status = EnumStatusOrdemPagamento::pendente;
            } else {
                // Every form is built before the sale or the order change.
                const auto formas = montarFormas(buscada, *registro);
                // A sale with no payment yet gets an empty one, since the imported forms need
                // somewhere to go.
                if (!venda->pagamento.value()) venda->setPagamento(std::make_shared<VendaPagamentoStore>());
                for (const auto &f : formas) venda->pagamento.value()->adicionarPagamento(f);
                // Set after the forms are added, so the order is marked as imported only once its
                // payments are in the sale.
                registro->status = EnumStatusOrdemPagamento::importada;
            }
            erro_ = QString();
            alterarStatus(*registro);
        },
        std::move(aoTerminar));
}

void OrdemPagamentoLoadController::removerOrdem(const VendaPtr &venda, std::function<void()> aoTerminar) {
    iniciar();
    const auto ordem = primeiraPendente(*venda);
    if (!ordem) {
        loading_ = false;
        if (aoTerminar) aoTerminar();
        return;
    }
    auto remover = d_.removerOrdemPagamentoApi;
    const int numero = ordem->idOrdemPagamento;
    // The API removal goes first. If it throws, the step below does not run and the order keeps
    // its local status.
    executar([remover, numero] { remover(numero); },
             [this, venda, ordem] {
                 // The status must change before the next two calls, because both the saved sale
                 // and the order's DTO are taken from these objects. Delivery sales skip the save
                 // but still have their order updated.
                 ordem->status = EnumStatusOrdemPagamento::cancelada;
                 if (!venda->isDelivery() && d_.salvarVenda) d_.salvarVenda(*venda);
                 if (d_.atualizarVendaOrdemPagamento) d_.atualizarVendaOrdemPagamento(ordem->toDto());
                 alterarStatus(*ordem);
             },
             std::move(aoTerminar));
}
