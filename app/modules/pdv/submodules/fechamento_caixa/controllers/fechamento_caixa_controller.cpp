/*
 * Keeps a three-till window over one device's history: the till shown and its neighbours on either
 * side. load puts the latest till in the window, sendToPrevious and sendToNext slide it by one,
 * and opening or closing a till reads the shown one again from the service. These steps run inside
 * carregando, which drives isLoading. Printing, sharing and the payment form check work from the
 * till shown, so they need a load first.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/controllers/fechamento_caixa_controller.h"

#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"

#include <QVariantMap>

// Starts on this terminal's own device; the field is public, so a page can set another one before
// calling load.
FechamentoCaixaController::FechamentoCaixaController(Dependencias dependencias)
    : idDispositivo(FechamentoCaixaRepositoryLocal::idDispositivoAtual()), d_(std::move(dependencias)) {}

// The opening date is checked too because the placeholder till has neither date: its DTO's
// isAberto() would say open, while this says no.
bool FechamentoCaixaController::caixaAberto() const {
    const auto c = current.value();
    return c && c->dataAbertura.value() && !c->dataFechamento.value();
}

// Not meant to be nested: an inner call would clear isLoading while the outer work still runs.
// That is why mostrarUltimo leaves the flag to its caller.
template <class F>
void FechamentoCaixaController::carregando(F &&trabalho) {
    isLoading = true;
    try {
        trabalho();
    } catch (...) {
        isLoading = false;
        throw;
    }
    isLoading = false;
}

// An empty optional becomes null, which hasPrevious and hasNext read as "no neighbour".
std::shared_ptr<FechamentoCaixaDto> FechamentoCaixaController::ptr(std::optional<FechamentoCaixaDto> dto) {
    return dto ? std::make_shared<FechamentoCaixaDto>(std::move(*dto)) : nullptr;
}

// The latest till (or the placeholder of a device without tills) and its predecessor.
void FechamentoCaixaController::mostrarUltimo() {
    const auto atual = d_.fechamentoCaixaService->getCurrent(idDispositivo);
    if (!atual) {
        FechamentoCaixaDto vazio = FechamentoCaixaDto::novo(idDispositivo);
        // novo stamps the current time as the opening; without this reset the placeholder would
        // pass for an open till.
        vazio.dataAbertura.reset();
        // One total per payment form, each with its own id and the device, so the placeholder has
        // the same set of forms to show as the service lists.
        for (EnumFormaPagamento forma : FechamentoCaixaService::formasPagamento()) {
            FechamentoCaixaFormaPagamentoDto total;
            total.fields.id = generateUuidV1();
            total.formaPagamento = forma;
            total.idDispositivo = idDispositivo;
            vazio.fechamentoCaixaFormaPagamentos.push_back(total);
        }
        current = FechamentoCaixaStore::fromDto(vazio);
        previous = nullptr;
        return;
    }
    current = FechamentoCaixaStore::fromDto(atual);
    previous = ptr(d_.fechamentoCaixaService->getPrevious(*atual->fields.id, idDispositivo));
}

void FechamentoCaixaController::load() {
    carregando([&] {
        // mostrarUltimo sets just current and previous, so a next left from earlier browsing has
        // to be dropped here.
        next = nullptr;
        mostrarUltimo();
    });
}

void FechamentoCaixaController::sendToPrevious() {
    if (!hasPrevious()) return;
    carregando([&] {
        // The order matters: the shown till is saved as next before current is overwritten, and
        // the new previous is looked up from the new current. With tills A, B, C and C shown, this
        // gives next C, current B, previous A.
        next = std::make_shared<FechamentoCaixaDto>(current.value()->toDto());
        current = FechamentoCaixaStore::fromDto(*previous.value());
        previous = ptr(d_.fechamentoCaixaService->getPrevious(*current.value()->base.id, idDispositivo));
    });
}

void FechamentoCaixaController::sendToNext() {
    if (!hasNext()) return;
    carregando([&] {
        const FechamentoCaixaDto seguinte = *next.value();
        // All reads come before the first assignment, so a failing service call leaves the window
        // as it was. With A shown and B next, depois is C: B is shown, A becomes previous and C
        // next. One step later depois is null, and the latest till is read again.
        auto depois = ptr(d_.fechamentoCaixaService->getNext(*seguinte.fields.id, idDispositivo));
        // The latest till again: read afresh so an open one shows its current
        // totals. The till shown is set once: the screen draws it once.
        const auto mostrado = depois ? std::optional<FechamentoCaixaDto>(seguinte) : d_.fechamentoCaixaService->getCurrent(idDispositivo);
        // Must precede the change of current, as it saves the till being left.
        previous = std::make_shared<FechamentoCaixaDto>(current.value()->toDto());
        current = FechamentoCaixaStore::fromDto(mostrado);
        next = std::move(depois);
    });
}

// The dialog's outcome is not looked at: the latest till is read afterwards in any case, which
// also ends browsing of older tills. If the device still has no till, the window stays unchanged.
void FechamentoCaixaController::abrirCaixaAction(QWidget *ctx) {
    d_.aberturaCaixaDialog->show(ctx);
    carregando([&] {
        const auto atual = d_.fechamentoCaixaService->getCurrent(idDispositivo);
        if (!atual) return;
        current = FechamentoCaixaStore::fromDto(atual);
        next = nullptr;
        previous = ptr(d_.fechamentoCaixaService->getPrevious(*atual->fields.id, idDispositivo));
    });
}

// The id is a device id, as getCurrent takes one. The check for future-dated negotiations comes
// before the closing, so a refusal changes nothing.
void FechamentoCaixaController::fecharCaixa(const QString &id) {
    carregando([&] {
        if (d_.fechamentoCaixaService->getPostDated(id))
            throw AppException(QStringLiteral("Não é possível fechar o caixa.\nExistem negociações com data futura."));
        d_.fechamentoCaixaService->fecharCaixa(id);
        current = FechamentoCaixaStore::fromDto(d_.fechamentoCaixaService->getCurrent(id));
    });
}

ConfigComprovantesDto FechamentoCaixaController::getConfigComprovantes() const {
    return d_.configComprovantesService->getConfig();
}

std::optional<ImpressoraConfigDto> FechamentoCaixaController::getImpressoraConfig() const {
    return d_.impressoraConfigService->getFirst();
}

void FechamentoCaixaController::imprimir(const FechamentoCaixaDto &caixa, const QString &nome) {
    d_.comprovanteService->imprimirFechamentoCaixa(caixa, nome, getConfigComprovantes().habilitadoLogoEmpresa);
}

void FechamentoCaixaController::imprimirFechamento(QWidget *ctx) {
    // The till and the name are copied before the worker starts, so the print does not read the
    // observable properties from another thread.
    const FechamentoCaixaDto caixa = current.value()->toDto();
    const QString nome = nomeDispositivo;
    LoadingDialog::inProgress<void>(ctx, QStringLiteral("Imprimindo fechamento"),
                                    [this, caixa, nome](LoadingDialogController &) { imprimir(caixa, nome); });
}

// The config passed in decides only whether to print; the logo switch is read afresh by imprimir.
void FechamentoCaixaController::imprimirFechamentoAutomaticamente(const ConfigComprovantesDto &config,
                                                                  const FechamentoCaixaDto &caixa) {
    if (config.habilitadoFechamentoCaixa) imprimir(caixa, nomeDispositivo);
}

void FechamentoCaixaController::compartilharFechamento() {
    const auto empresa = d_.dadosEmpresaService->getFirst();
    if (!empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
    d_.fechamentoCaixaService->compartilharFechamento(*empresa, current.value()->toDto(), nomeDispositivo);
}

void FechamentoCaixaController::visualizarConferenciaFormaPagamento(EnumFormaPagamento formaPagamento) {
    QVariantMap args;
    // The variant holds the store pointer, not a copy of the till, so the opened page works on the
    // same store object. The payment form travels as a plain int and has to be cast back there.
    args.insert(QStringLiteral("fechamento_caixa"), QVariant::fromValue(current.value()));
    args.insert(QStringLiteral("forma_pagamento"), static_cast<int>(formaPagamento));
    args.insert(QStringLiteral("nome_dispositivo"), nomeDispositivo);
    modular::Modular::to().push(QStringLiteral("/pdv/fechamento_caixa/conferencia_fechamento_caixa"), args);
}

QString FechamentoCaixaController::toString() const {
    return QStringLiteral("FechamentoCaixaController(isLoading: %1, current: %2, hasPrevious: %3, hasNext: %4, caixaAberto: %5)")
        .arg(isLoading.value())
        .arg(current.value() ? current.value()->toString() : QStringLiteral("null"))
        .arg(hasPrevious())
        .arg(hasNext())
        .arg(caixaAberto());
}
