#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/controllers/totais_por_forma_pagamento_rel_controller.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

class CardTotalizadores;
class ExportarButtonWidget;
class QPushButton;

// "Totais por forma de pagamento": nothing is queried until "Filtrar"; a row
// with a total above zero opens its operations.
class TotaisPorFormaPagamentoRelPage : public RelatorioPage {
    Q_OBJECT
public:
    // `abrir`: opens a path with its argument (the navigator by default).
    using Abrir = std::function<void(const QString &, const QVariant &)>;
    TotaisPorFormaPagamentoRelPage(std::shared_ptr<TotaisPorFormaPagamentoRelController> controller,
                                   std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> dispositivos,
                                   Abrir abrir = {}, QWidget *parent = nullptr);

    TotaisPorFormaPagamentoRelController &controller() const { return *controller_; }
    FiltroPeriodoController &periodoController() { return periodo_; }
    DispositivoBuscaWidgetController &dispositivoBuscaController() { return dispositivo_; }
    ListaRelatorio *lista() const { return lista_; }
    QPushButton *exportar() const { return exportar_; }
    void filtrar();
    // The operations page of a row, over the period and device of the query behind it.
    void visualizarConferenciaOperacao(const TotalPorFormaPagamentoRelDto &row);

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    bool temLinhas() const override { return !controller_->totaisPorFormaPagamento.value().empty(); }
    void atualizarConteudo() override;

private:
    std::shared_ptr<TotaisPorFormaPagamentoRelController> controller_;
    FiltroPeriodoController periodo_;
    DispositivoBuscaWidgetController dispositivo_;
    Abrir abrir_;
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    QPushButton *exportar_;
};

// The operations of one payment form; "Nenhuma operação realizada com a forma
// de pagamento selecionada." without any.
class OperacoesPorFormaPagamentoRelPage : public RelatorioPage {
    Q_OBJECT
public:
    // `argumento`: the map with "totalPorFormaPagamento", "dataHoraInicial", "dataHoraFinal" and "dispositivo".
    OperacoesPorFormaPagamentoRelPage(std::shared_ptr<OperacoesPorFormaPagamentoRelController> controller, const QVariant &argumento,
                                      QWidget *parent = nullptr);

    OperacoesPorFormaPagamentoRelController &controller() const { return *controller_; }
    ListaRelatorio *lista() const { return lista_; }
    ExportarButtonWidget *exportar() const { return exportar_; }

protected:
    bool temLinhas() const override { return true; }
    void atualizarConteudo() override {}
    void aoAbrir() override {}

private:
    std::shared_ptr<OperacoesPorFormaPagamentoRelController> controller_;
    ListaRelatorio *lista_ = nullptr;
    ExportarButtonWidget *exportar_ = nullptr;
};
