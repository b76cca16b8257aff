/*
 * Issues the NFC-e of a delivery order and hands back the order rebuilt from the record that was
 * sent. The checks run first, cheapest ones before the dialogs, then the order is brought level
 * with its cloud version, and the issuing step runs inside the dialog hook. The step's callbacks
 * share one mutex-guarded state holding the record and whether a note went out. Failures raised as
 * std::exception end in the error hook, and the board is reloaded before the method returns.
 */
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/services/delivery_service.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/step_nota_fiscal.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/stores/cidade_store.h"
#include "app/shared/stores/endereco_store.h"

#include <QPointer>

#include <mutex>

namespace {

// Blank text counts as absent: a value of two spaces gives false, the same as no value.
bool preenchido(const std::optional<QString> &s) { return s && !s->trimmed().isEmpty(); }

}  // namespace

namespace delivery_nfce {

// False means the user gave up and the issue must stop; true lets it go on, with or without a
// document. A CPF or CNPJ already on the customer skips the dialog.
bool informarCpfCnpjCliente(const DeliveryController::Dependencias &d, QWidget *ctx, VendaStore &pedido) {
    const auto cliente = pedido.cliente.value();
    if (cliente && (preenchido(cliente->cpf.value()) || preenchido(cliente->cnpj.value()))) return true;
    // With no dialog hook the answer is empty, which the next line treats as a cancel.
    const auto resposta = d.ganchos.documentoCliente ? d.ganchos.documentoCliente(ctx) : std::nullopt;
    if (!resposta || resposta->cancelado) return false;
    // A blank answer that was not cancelled leaves the customer as it is, and the note goes on
    // without a document.
    if (!resposta->cpfCnpj.trimmed().isEmpty() && d.clientes)
        pedido.setCliente(d.clientes->atualizarCnpjCpfCliente(resposta->cpfCnpj, cliente));
    return true;
}

}  // namespace delivery_nfce

// Null covers a refusal, a failed check and a note that was not issued alike, so a caller can't
// tell them apart from the result.
VendaPtr DeliveryController::transmitirNFCe(QWidget *ctx, const VendaPtr &pedido) {
    struct Estado {
        explicit Estado(VendaDto v) : registro(std::move(v)) {}
        std::mutex mutex;
        VendaDto registro;
        bool emitida = false;
    };
    // Shared ownership, because the step and its trail keep callbacks that read and write this
    // state.
    auto estado = std::make_shared<Estado>(pedido->toDto());
    try {
        if (!podeEmitirNFCe.value()) throw AppException(QStringLiteral("As configurações da NFC-e não foram realizadas."));
        if (pedido->itensNaoCancelados().isEmpty())
            throw AppException(QStringLiteral("Não é possível emitir NFC-e sem itens na ") +
                               QStringLiteral("Negociação").toLower() + QLatin1Char('.'));
        if (!delivery_nfce::informarCpfCnpjCliente(d_, ctx, *pedido)) {
            load();
            return nullptr;
        }
        // In the test environment a missing confirmation hook counts as a refusal; without
        // modoHomologacao the question is not asked.
        if (d_.modoHomologacao && d_.modoHomologacao() &&
            !(d_.ganchos.confirmarHomologacao && d_.ganchos.confirmarHomologacao(ctx))) {
            load();
            return nullptr;
        }
        // Stops just the case of a city present without its code. An iFood order with no customer,
        // address or city passes this check.
        if (pedido->isIFood())
            if (const auto c = pedido->cliente.value(); c && c->endereco.value())
                if (const auto cidade = c->endereco.value()->cidade.value(); cidade && !cidade->codCidade.value())
                    throw AppException(QStringLiteral("Não é possível emitir NFC-e sem selecionar a cidade do cliente."));
        // The work captures locals by reference and the result is read right after, so the hook
        // must return only once the work has ended.
        carregando(ctx, QStringLiteral("Aguarde..."), [&] {
            std::optional<VendaDto> copia = pedido->toDto();
            if (d_.deliveryService && !d_.deliveryService->validarVersoesVendasCloud(copia)) {
                copia = d_.deliveryService->buscarVersoesAtualizadasCloud(copia);
                estado->registro = *copia;
            }
        });
        // The cloud copy (if any) reaches the order on the UI thread.
        if (estado->registro.versao != pedido->versao.value()) pedido->copyWith(*VendaStoreFactory::fromDto(estado->registro));
        // The order is finished already: only a deletion elsewhere, or a note
        // issued elsewhere, stops the issue here.
        if (estado->registro.base.dataHoraDeletado)
            throw AppException(QStringLiteral("A venda foi excluída por outro dispositivo."));
        // Checked after the copy above, so that a note id brought by the cloud record is seen as
        // well.
        if (preenchido(pedido->idNotaFiscal.value())) throw AppException(QStringLiteral("NFC-e já emitida por outro dispositivo."));
        // Taken again from the order: the first snapshot predates the document dialog and would
        // lack the document typed there.
        estado->registro = pedido->toDto();

        auto notas = d_.vendaNotaFiscal;
        if (!notas) throw AppException(QStringLiteral("Emissão de nota fiscal indisponível neste caixa."));
        // Common to the offline and the normal issue. It captures no reference to this method's
        // locals, since the step calls it later.
        auto emitir = [notas, estado](bool offline, bool tentarNovamente) {
            // The lock covers just the copy, so it is not held while the note is being issued.
            VendaDto v = [&] {
                std::lock_guard l(estado->mutex);
                return estado->registro;
            }();
            OpcoesEmissaoNotaFiscal o;
            o.emitirNotaOffline = offline;
            o.tentarNovamente = tentarNovamente;
            // The error is kept aside so that the note id and version are written back on failure
            // too, and rethrown after that.
            std::exception_ptr erro;
            try {
                notas->emitirNotaFiscal(v, o);
            } catch (...) {
                erro = std::current_exception();
            }
            // The record keeps the note it sent, so that a retry finds it.
            std::lock_guard l(estado->mutex);
            // Two fields are written back rather than the whole copy, so a sale saved through the
            // trail meanwhile is not overwritten.
            estado->registro.idNotaFiscal = v.idNotaFiscal;
            estado->registro.versao = v.versao;
            if (erro) std::rethrow_exception(erro);
            estado->emitida = true;
        };
        auto trail = std::make_shared<StepNotaFiscalTrail>(
            ctx, StepNotaFiscalTrail::Servicos{d_.produtos, d_.vendaService, d_.clientes, d_.cidades});
        // A sale saved from the trail replaces the record, and the next attempt issues with that
        // data.
        trail->onVendaSalva = [estado](const VendaDto &v) {
            std::lock_guard l(estado->mutex);
            estado->registro = v;
        };
        // Turns null if the widget is destroyed before the offline callback runs.
        QPointer<QWidget> contexto(ctx);
        auto erroDialogo = d_.ganchos.erro;
        auto passo = std::make_shared<StepNotaFiscal>(
            [emitir, contexto, erroDialogo] {
                // Shown here and not passed on to the step.
                try {
                    // Offline and not a retry; on failure emitida stays as it was.
                    emitir(true, false);
                } catch (const std::exception &e) {
                    if (erroDialogo) erroDialogo(contexto, exceptionText(e));
                }
            },
            StepNotaFiscalHelper{}, [emitir](StepStore &, bool tentarNovamente) { emitir(false, tentarNovamente); }, trail,
            d_.nfeConfig);
        if (d_.ganchos.passosNFCe) d_.ganchos.passosNFCe(ctx, {passo});
    } catch (const std::exception &e) {
        if (d_.ganchos.erro) d_.ganchos.erro(ctx, exceptionText(e));
    }
    // In its own try, so that a failed reload is shown without losing the result of a note already
    // issued.
    try {
        load();
    } catch (const std::exception &e) {
        if (d_.ganchos.erro) d_.ganchos.erro(ctx, exceptionText(e));
    }
    std::lock_guard l(estado->mutex);
    return estado->emitida ? VendaStoreFactory::fromDto(estado->registro) : nullptr;
}
