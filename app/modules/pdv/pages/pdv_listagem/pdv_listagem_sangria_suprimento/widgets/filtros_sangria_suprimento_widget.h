/*
 * Groups the filter values of the list in one struct and declares the panel that edits them. The
 * struct is owned outside the panel, which works on it by reference, so the page can set a value
 * in code, such as a fixed operator, or filter again without going through the panel.
 */
#pragma once

#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/filtros/filtros_widget.h"

class PdvListagemSangriaSuprimentoController;

// The filter stores of the withdrawals and supplies list.
struct FiltrosSangriaSuprimento {
    FiltroPeriodoController periodo;
    OperadorBuscaWidgetController operador;
    DispositivoBuscaWidgetController dispositivo;
    // The numbers must follow the order of EnumStatusOperacoesFiltradas, because filtrar casts
    // them: "Canceladas" is 1 and becomes canceladas.
    FiltroOpcoesChipController situacao{{{QStringLiteral("Concluídas"), 0}, {QStringLiteral("Canceladas"), 1},
                                         {QStringLiteral("Qualquer"), 2}},
                                        2};
    // The same rule holds for EnumTipoOperacoesFiltradas: "Suprimentos" is 1 and becomes
    // suprimentos.
    FiltroOpcoesChipController tipo{{{QStringLiteral("Sangrias"), 0}, {QStringLiteral("Suprimentos"), 1},
                                     {QStringLiteral("Qualquer"), 2}},
                                    2};
    // Only the device store needs services; the others are built without arguments from here.
    FiltrosSangriaSuprimento(std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> dispositivos)
        : dispositivo(std::move(app), std::move(dispositivos)) {}
    // Runs the controller's filtering with the current values; its end (a
    // failure or null) reaches `concluido`.
    void filtrar(PdvListagemSangriaSuprimentoController &controller, std::function<void(std::exception_ptr)> concluido);
};

// Period, "Usuário", device, "Situação" and "Operações", with "Filtrar".
class FiltrosSangriaSuprimentoWidget : public FiltrosWidget {
    Q_OBJECT
public:
    FiltrosSangriaSuprimentoWidget(FiltrosSangriaSuprimento &filtros, PdvListagemSangriaSuprimentoController &controller,
                                   FiltrosOrientation orientation, std::function<void()> depoisDeFiltrar = {},
                                   QWidget *parent = nullptr);
};
