/*
 * Runs the sales query from the values held in the filter stores and builds the panel that edits
 * them. The panel's apply action sends the current values to the controller and shows a failure of
 * the query in a dialog. The stores and the controller are held by reference, so both must outlive
 * the panel.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/widgets/filtros_vendas_widget.h"

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/pdv_listagem_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"

#include <QPointer>

void FiltrosVendas::filtrar(PdvListagemController &controller, std::function<void(std::exception_ptr)> concluido) {
    // A selected value that matches no situation of the enum falls back to `qualquer`, so the
    // query still runs.
    const auto situacaoEscolhida =
        enumGetByValue<EnumVendaSituacao>(situacao.itemSelecionado.value()).value_or(EnumVendaSituacao::qualquer);
    controller.filtrar(periodo.dataHoraInicial.value(), periodo.dataHoraFinal.value(), cliente.cliente.value(),
                       operador.operador.value(), situacaoEscolhida, dispositivo.dispositivo.value(),
                       mesasComandas.identificador.value(), std::move(concluido));
}

FiltrosVendasWidget::FiltrosVendasWidget(FiltrosVendas &f, PdvListagemController &controller, FiltrosOrientation orientation,
                                         std::function<void()> depoisDeFiltrar, QWidget *parent)
    : FiltrosWidget({new FiltroPeriodoWidget(&f.periodo), new ClienteBuscaWidget(f.cliente),
                     new OperadorBuscaWidget(f.operador, QStringLiteral("Usuário")), new DispositivoBuscaWidget(f.dispositivo),
                     new BuscarMesasComandasWidget(f.mesasComandas),
                     new FiltroOpcoesChipWidget(&f.situacao, QStringLiteral("Situação"))},
                    [this, &f, &controller, depoisDeFiltrar] {
                        // The query may end after the panel is destroyed. The guarded pointer is
                        // null by then, and the failure is dropped instead of opening a dialog on
                        // a dead parent.
                        f.filtrar(controller, [painel = QPointer<QWidget>(this)](std::exception_ptr erro) {
                            if (erro && painel) ErrorDialog::show(painel, currentExceptionText(erro), captureStackTrace());
                        });
                        // Runs as soon as `filtrar` returns and does not look at the outcome,
                        // which goes to the callback above.
                        if (depoisDeFiltrar) depoisDeFiltrar();
                    },
                    orientation, parent) {}
