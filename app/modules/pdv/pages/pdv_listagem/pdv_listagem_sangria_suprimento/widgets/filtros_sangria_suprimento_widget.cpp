/*
 * Turns the filter stores into one call to the controller, and builds the panel whose button makes
 * that call. The panel's widgets edit the stores directly, so filtrar reads whatever they hold at
 * that moment; the page uses the same function to refresh its list.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/widgets/filtros_sangria_suprimento_widget.h"

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/controllers/pdv_listagem_sangria_suprimento_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/exceptions/app_exception.h"

#include <QPointer>

void FiltrosSangriaSuprimento::filtrar(PdvListagemSangriaSuprimentoController &controller,
                                       std::function<void(std::exception_ptr)> concluido) {
    // The chip numbers become enum constants by position: 1 gives canceladas for the status and
    // suprimentos for the type. No selection, or a number outside 0 to 2, falls back to qualquer.
    controller.filtrar(periodo.dataHoraInicial.value(), periodo.dataHoraFinal.value(), operador.operador.value(),
                       getByValue<EnumStatusOperacoesFiltradas>(situacao.itemSelecionado.value()).value_or(EnumStatusOperacoesFiltradas::qualquer),
                       getByValue<EnumTipoOperacoesFiltradas>(tipo.itemSelecionado.value()).value_or(EnumTipoOperacoesFiltradas::qualquer),
                       dispositivo.dispositivo.value(), std::move(concluido));
}

// The button's callback keeps f and controller by reference, so both must still exist whenever it
// is pressed.
FiltrosSangriaSuprimentoWidget::FiltrosSangriaSuprimentoWidget(FiltrosSangriaSuprimento &f,
                                                               PdvListagemSangriaSuprimentoController &controller,
                                                               FiltrosOrientation orientation, std::function<void()> depoisDeFiltrar,
                                                               QWidget *parent)
    : FiltrosWidget({new FiltroPeriodoWidget(&f.periodo), new OperadorBuscaWidget(f.operador, QStringLiteral("Usuário")),
                     new DispositivoBuscaWidget(f.dispositivo), new FiltroOpcoesChipWidget(&f.situacao, QStringLiteral("Situação")),
                     new FiltroOpcoesChipWidget(&f.tipo, QStringLiteral("Operações"))},
                    [this, &f, &controller, depoisDeFiltrar] {
                        // The answer may outlive the panel, so a failure is shown only while the
                        // panel exists.
                        f.filtrar(controller, [painel = QPointer<QWidget>(this)](std::exception_ptr erro) {
                            if (erro && painel) ErrorDialog::show(painel, currentExceptionText(erro));
                        });
                        // Runs as soon as filtrar returns, whether or not the filtering reports a
                        // failure.
                        if (depoisDeFiltrar) depoisDeFiltrar();
                    },
                    orientation, parent) {}
