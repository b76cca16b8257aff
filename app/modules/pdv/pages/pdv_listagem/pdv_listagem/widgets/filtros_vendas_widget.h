#pragma once

#include "app/shared/components/buscas_widgets/buscar_mesas_comandas_widget.h"
#include "app/shared/components/buscas_widgets/cliente_busca_widget.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/filtros/filtros_widget.h"

class PdvListagemController;

// The six filter stores of the sales list, owned by its page.
struct FiltrosVendas {
    FiltroPeriodoController periodo;
    ClienteBuscaWidgetController cliente;
    OperadorBuscaWidgetController operador;
    DispositivoBuscaWidgetController dispositivo;
    // Values index the situations of EnumVendaSituacao.
    FiltroOpcoesChipController situacao{{{QStringLiteral("Ativa"), 1},
                                         {QStringLiteral("Cancelada"), 2},
                                         {QStringLiteral("NFC-e não vinculada"), 3},
                                         {QStringLiteral("Qualquer"), 0}},
                                        0};
    BuscarMesasComandasWidgetController mesasComandas;

    FiltrosVendas(std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> dispositivos,
                  std::shared_ptr<IConfigMesasComandasService> mesas)
        : dispositivo(std::move(app), std::move(dispositivos)), mesasComandas(std::move(mesas)) {}
    // Runs the controller's query with the current values; its end (a failure
    // or null) reaches `concluido`.
    void filtrar(PdvListagemController &controller, std::function<void(std::exception_ptr)> concluido);
};

// Period, "Cliente", "Usuário", device, "Mesa"/"Comanda" and "Situação",
// with "Filtrar"; `depoisDeFiltrar` runs after each apply (the drawer closes).
class FiltrosVendasWidget : public FiltrosWidget {
    Q_OBJECT
public:
    FiltrosVendasWidget(FiltrosVendas &filtros, PdvListagemController &controller, FiltrosOrientation orientation,
                        std::function<void()> depoisDeFiltrar = {}, QWidget *parent = nullptr);
};
