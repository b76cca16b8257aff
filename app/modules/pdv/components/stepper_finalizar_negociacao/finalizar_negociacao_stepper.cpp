#include "app/modules/pdv/components/stepper_finalizar_negociacao/finalizar_negociacao_stepper.h"

#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/stepper_finalizar_negociacao_dialog.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/utils/stack_trace.h"

#include <mutex>

namespace {

QString negociacao() { return enumDescricao(EnumTipoVenda::negociacao); }

bool temFormaNova(const VendaDto &venda) {
    for (const auto &f : venda.pagamento.formasPagamento)
        if (!f.base.dataHoraCriado) return true;
    return false;
}

}  // namespace

FinalizarNegociacaoStepper::FinalizarNegociacaoStepper(Dependencias d) : d_(std::move(d)) {
    if (!d_.mostrar) d_.mostrar = [](QWidget *ctx, QList<StepPtr> steps) { StepperFinalizarNegociacaoDialog::show(ctx, std::move(steps)); };
    if (!d_.mostrarErro) d_.mostrarErro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m, captureStackTrace()); };
}

QString FinalizarNegociacaoStepper::tituloSalvar(bool finalizar) {
    return (finalizar ? QStringLiteral("Finalizar ") : QStringLiteral("Salvar ")) + negociacao().toLower();
}

bool FinalizarNegociacaoStepper::executar(QWidget *ctx, QProperty<VendaPtr> &venda, UltimaVendaStore &ultimaVenda, bool finalizar,
                                          bool emitirNota, VendaDto registro, VendaDto *salvo) {
    // The live sale's record goes to the save and stays, as the sale before
    // it, for what the prints read of it (the forms and lines it brings new).
    // The steps share whole records, never copy them: a party order's is a large one.
    using Registro = std::shared_ptr<const VendaDto>;
    auto primeiro = std::make_shared<VendaDto>(std::move(registro));
    const Registro anterior = primeiro;
    ultimaVenda.setFinalizadaComPendencia(false, std::nullopt);
    // The working record and the flags are shared by the steps, which run on a
    // worker; a record is replaced as a whole, never changed in place.
    struct Estado {
        std::mutex mutex;
        std::shared_ptr<VendaDto> registro;
        Registro ler() {
            std::lock_guard l(mutex);
            return registro;
        }
        void gravar(VendaDto v) {
            auto novo = std::make_shared<VendaDto>(std::move(v));
            std::lock_guard l(mutex);
            registro = std::move(novo);
        }
        bool salvo = false;
        bool vinculada = false;
        bool impresso = false;
    };
    auto estado = std::make_shared<Estado>();
    estado->registro = std::move(primeiro);
    // The table or tab services closed together with this sale.
    std::vector<VendaDto> finalizadas;
    if (venda.value())
        for (const auto &v : venda.value()->vendasFinalizadas)
            if (v) finalizadas.push_back(v->toDto());
    const bool imprimir = d_.temImpressoesAutomaticas && d_.temImpressoesAutomaticas(emitirNota, *anterior, *anterior);

    steps_.clear();
    const QString palavra = negociacao().toLower();
    auto salvar = std::make_shared<StepStore>(
        tituloSalvar(finalizar),
        (finalizar ? QStringLiteral("Finalizando ") : QStringLiteral("Salvando ")) + palavra + QStringLiteral("..."),
        [this, estado, finalizadas](StepStore &, bool) {
            VendaDto gravado = d_.vendas->saveOrUpdate(VendaDto(*estado->ler()), finalizadas);
            estado->gravar(std::move(gravado));
            std::lock_guard l(estado->mutex);
            estado->salvo = true;
        },
        negociacao() + QStringLiteral(" ") + (finalizar ? QStringLiteral("finalizada") : QStringLiteral("salva")));
    steps_ << salvar;

    if (emitirNota) {
        auto emitir = [this, estado](bool offline, bool tentarNovamente) {
            VendaDto r = *estado->ler();
            OpcoesEmissaoNotaFiscal o;
            o.emitirNotaOffline = offline;
            o.tentarNovamente = tentarNovamente;
            try {
                d_.notas->emitirNotaFiscal(r, o);
            } catch (...) {
                // The record keeps the note it sent, so that a retry finds it.
                VendaDto mantido = *estado->ler();
                mantido.idNotaFiscal = r.idNotaFiscal;
                mantido.versao = r.versao;
                estado->gravar(std::move(mantido));
                throw;
            }
            estado->gravar(std::move(r));
            std::lock_guard l(estado->mutex);
            estado->vinculada = true;
        };
        std::shared_ptr<StepNotaFiscalTrail> trail = d_.trail ? d_.trail(ctx) : nullptr;
        if (trail) trail->onVendaSalva = [estado](const VendaDto &v) { estado->gravar(v); };
        auto nota = std::make_shared<StepNotaFiscal>(
            [this, ctx, emitir] {
                // A failed offline issue is shown and not passed on: the step counts as done.
                try {
                    emitir(true, false);
                } catch (const std::exception &e) {
                    d_.mostrarErro(ctx, exceptionText(e));
                }
            },
            StepNotaFiscalHelper{}, [emitir](StepStore &, bool tentarNovamente) { emitir(false, tentarNovamente); }, trail);
        nota->nfcHabilitadaAposConfig = d_.nfcHabilitadaAposConfig;
        steps_ << nota;
    }

    if (imprimir) {
        auto imprimirStep = std::make_shared<StepImpressora>([this, estado, anterior, &ultimaVenda] {
            const Registro r = estado->ler();
            std::optional<NotaFiscalDto> nota;
            if (r->idNotaFiscal && d_.notaFiscal) nota = d_.notaFiscal->getById(*r->idNotaFiscal);
            d_.impressoesAutomaticas(d_.nfeConfig ? d_.nfeConfig() : std::nullopt, nota, ultimaVenda.contasPagarReceber, *r, *anterior);
            std::lock_guard l(estado->mutex);
            estado->impresso = true;
        });
        steps_ << imprimirStep;
    }

    // After the save step the counter works on the saved record (rebuilt on the UI thread).
    bool aplicado = false;
    QPropertyNotifier aoSalvar = salvar->status.addNotifier([&] {
        if (aplicado || !salvar->statusSuccess()) return;
        aplicado = true;
        const Registro r = estado->ler();
        venda = VendaStoreFactory::fromDto(*r);
        ultimaVenda.contasPagarReceber = r->contasPagarReceber;
    });

    d_.mostrar(ctx, steps_);

    // The drawer opens for a sale paid with a form never stored, saved or not.
    if (temFormaNova(*anterior) && d_.abrirGaveta) d_.abrirGaveta();

    std::lock_guard l(estado->mutex);
    if (!estado->salvo) return false;
    if (venda.value()) venda.value()->idNotaFiscal = estado->registro->idNotaFiscal;
    if (emitirNota && !estado->vinculada) ultimaVenda.setFinalizadaComPendencia(true, QString::fromUtf8("NFC-e não vinculada"));
    else if (imprimir && !estado->impresso) ultimaVenda.setFinalizadaComPendencia(true, QStringLiteral("Comprovantes não impressos"));
    // Every step has ended: the stored record is no one else's by now.
    if (salvo) *salvo = estado->registro.use_count() == 1 ? std::move(*estado->registro) : *estado->registro;
    return true;
}
