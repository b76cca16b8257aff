#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/vendas/controllers/vendas_rel_controller.h"
#include "app/shared/components/buscas_widgets/cliente_busca_widget.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

class CardTotalizadores;
class ExportarButtonWidget;

// The filter stores of the sales statement, owned by its page.
struct FiltrosVendasRel {
    FiltroPeriodoController periodo;
    ClienteBuscaWidgetController cliente;
    OperadorBuscaWidgetController usuario;
    DispositivoBuscaWidgetController dispositivo;
    // Numbers are the positions of EnumTipoVendaFiltro.
    FiltroOpcoesChipController tipo{{{QStringLiteral("Caixa"), 0},
                                     {QStringLiteral("Delivery"), 1},
                                     {QStringLiteral("Atendimento"), 2},
                                     {QStringLiteral("Qualquer"), 3}},
                                    3};
    FiltroOpcoesChipController situacao{{{QStringLiteral("Ativa"), 2},
                                         {QStringLiteral("Cancelada"), 3},
                                         {QStringLiteral("NFC-e não vinculada"), 4},
                                         {QStringLiteral("Qualquer"), 1}},
                                        2};

    FiltrosVendasRel(std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> dispositivos)
        : dispositivo(std::move(app), std::move(dispositivos)) {}
    FiltroVendasRel valor() const;
    // The situation of a chip number: 1 any, 2 active, 3 cancelled, 4 without NFC-e.
    static EnumVendaSituacao situacaoDoChip(int numero);
};

// "Vendas" (the menu's "Extrato de vendas"): opened from the dashboard's sales
// card with the flag set it lists at once, with the argument's period.
class VendasRelPage : public RelatorioPage {
    Q_OBJECT
public:
    // `argumento`: the route's map, whose "filtro_periodo" presets the period.
    VendasRelPage(std::shared_ptr<VendasRelController> controller, std::shared_ptr<IDispositivoClienteService> dispositivos,
                  const QVariant &argumento = {}, QWidget *parent = nullptr);

    VendasRelController &controller() const { return *controller_; }
    FiltrosVendasRel &filtros() { return filtros_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    // "Filtrar": the query with the panel's values; a failure in the error dialog.
    void aplicarFiltros();

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    bool temLinhas() const override { return !controller_->vendas.value().empty(); }
    void atualizarConteudo() override;
    void aoAbrir() override;

private:
    QWidget *criarLinha(const VendaSimpleDto &v) const;
    std::shared_ptr<VendasRelController> controller_;
    FiltrosVendasRel filtros_;
    bool direto_ = false;
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};
