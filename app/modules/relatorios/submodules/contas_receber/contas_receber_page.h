#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/contas_receber/controllers/contas_receber_controller.h"
#include "app/shared/components/buscas_widgets/cliente_busca_widget.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

class ExportarButtonWidget;
class QLabel;
class QScrollArea;

// The filter stores of the receivables report, owned by its page; a chip's
// or ordering's number is the position of its enumeration's value.
struct FiltrosContasReceber {
    FiltroPeriodoController periodo;
    FiltroOpcoesChipController tipoPeriodo{
        {{QStringLiteral("Emissão"), 0}, {QStringLiteral("Vencimento"), 1}, {QStringLiteral("Liquidação"), 2}}, 0};
    ClienteBuscaWidgetController cliente;
    DispositivoBuscaWidgetController dispositivo;
    FiltroOpcoesChipController situacao{
        {{QStringLiteral("Ativo"), 0}, {QStringLiteral("Liquidado"), 1}, {QStringLiteral("Qualquer"), 2}}, 0};
    FiltroOrdenacaoController ordenacao{
        {{QStringLiteral("Cliente"), 0}, {QStringLiteral("Valor R$"), 1}, {QStringLiteral("Vencimento"), 2}}, 0};

    FiltrosContasReceber(std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> dispositivos)
        : dispositivo(std::move(app), std::move(dispositivos)) {}
    FiltroContasReceberRel valor() const;
};

// The totals of the receivables: "A receber" and "Liquidado" in one row,
// which scrolls sideways when it is wider than the card.
class TotaisContasReceberCard : public QFrame {
    Q_OBJECT
public:
    explicit TotaisContasReceberCard(QWidget *parent = nullptr);
    void setValores(const QString &aReceber, const QString &liquidado);
    // The laid-out width of the two columns and the gap; 0 before they are laid out.
    double larguraLinha() const;
    QScrollArea *scroll() const { return scroll_; }
    QLabel *valor(int lado) const { return lado == 0 ? aReceber_ : liquidado_; }

private:
    QScrollArea *scroll_;
    QWidget *colunas_[2];
    QWidget *espaco_;
    QLabel *aReceber_, *liquidado_;
};

// "Contas a receber": opened from the dashboard's card with the flag set it
// lists every open instalment at once.
class ContasReceberPage : public RelatorioPage {
    Q_OBJECT
public:
    ContasReceberPage(std::shared_ptr<ContasReceberController> controller, std::shared_ptr<IDispositivoClienteService> dispositivos,
                      QWidget *parent = nullptr);

    ContasReceberController &controller() const { return *controller_; }
    FiltrosContasReceber &filtros() { return filtros_; }
    ListaRelatorio *lista() const { return lista_; }
    TotaisContasReceberCard *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    // "Filtrar": the query with the panel's values; a failure in the error dialog.
    void aplicarFiltros();

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    bool temLinhas() const override { return !controller_->contasReceber.value().empty(); }
    void atualizarConteudo() override;
    void aoAbrir() override;

private:
    QWidget *criarLinha(const RecebimentoPagamentoStore &r) const;
    void medirTotais();
    std::shared_ptr<ContasReceberController> controller_;
    FiltrosContasReceber filtros_;
    bool direto_ = false;
    ListaRelatorio *lista_;
    TotaisContasReceberCard *totais_;
    ExportarButtonWidget *exportar_;
};
