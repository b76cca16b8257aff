#pragma once

#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/step_nota_fiscal.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QProperty>

#include <functional>
#include <memory>

class INotaFiscalService;
class IVendaNotaFiscalService;
class IVendaService;

// The last stage of a counter sale's finalisation: save, NFC-e and automatic
// prints in the step dialog, then the cash drawer for a sale paid with a new
// form, and the pending message of the last-sale panel.
class FinalizarNegociacaoStepper {
public:
    struct Dependencias {
        std::shared_ptr<IVendaService> vendas;
        std::shared_ptr<IVendaNotaFiscalService> notas;
        std::shared_ptr<INotaFiscalService> notaFiscal;
        // The receipt service's automatic prints; none: nothing is due.
        std::function<bool(bool emitiuNotaFiscal, const VendaDto &venda, const VendaDto &vendaNovos)> temImpressoesAutomaticas;
        std::function<void(const std::optional<NfeConfigDto> &, const std::optional<NotaFiscalDto> &,
                           const std::vector<ContaPagarReceberDto> &, const VendaDto &vendaSalva, const VendaDto &vendaAnterior)>
            impressoesAutomaticas;
        // Opens the drawer; never fails.
        std::function<void()> abrirGaveta;
        std::function<std::optional<NfeConfigDto>()> nfeConfig;
        // After the fiscal settings were visited: whether NFC-e issuing is still on.
        std::function<bool()> nfcHabilitadaAposConfig;
        // The repairs of the NFC-e step for this screen.
        std::function<std::shared_ptr<StepNotaFiscalTrail>(QWidget *ctx)> trail;
        // Shows the steps and returns when the dialog closed.
        std::function<void(QWidget *ctx, QList<StepPtr> steps)> mostrar;
        std::function<void(QWidget *ctx, const QString &mensagem)> mostrarErro;
    };
    explicit FinalizarNegociacaoStepper(Dependencias d);

    // True when the sale was saved. `venda` is the counter's live sale, replaced
    // by the saved one; `registro` is its record as it goes to the save;
    // `ultimaVenda` receives the receivables and the pending state, `salvo` the
    // record as stored.
    bool executar(QWidget *ctx, QProperty<VendaPtr> &venda, UltimaVendaStore &ultimaVenda, bool finalizar, bool emitirNota,
                  VendaDto registro, VendaDto *salvo = nullptr);

    // The steps of the last run, for tests.
    const QList<StepPtr> &steps() const { return steps_; }

    static QString tituloSalvar(bool finalizar);

private:
    Dependencias d_;
    QList<StepPtr> steps_;
};
