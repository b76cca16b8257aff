#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/notas_fiscais/controllers/notas_fiscais_rel_controller.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

class CardTotalizadores;
class ExportarButtonWidget;

// The filter stores of the fiscal notes report, owned by its page. 1000: any.
struct FiltrosNotasFiscaisRel {
    static constexpr int kQualquer = 1000;
    FiltroPeriodoController periodo;
    FiltroOpcoesChipController situacao{{{QStringLiteral("Autorizada"), 1},
                                         {QStringLiteral("Não enviada"), 0},
                                         {QStringLiteral("Denegada"), 2},
                                         {QStringLiteral("Cancelada"), 3},
                                         {QStringLiteral("Indefinida"), 9},
                                         {QStringLiteral("Qualquer"), kQualquer}},
                                        kQualquer};
    FiltroOpcoesChipController modelo{
        {{QStringLiteral("NF-e"), 55}, {QStringLiteral("NFC-e"), 65}, {QStringLiteral("Qualquer"), kQualquer}}, kQualquer};
    FiltroOrdenacaoController ordenacao{{{QStringLiteral("Data"), 0}, {QStringLiteral("Núm/Série"), 1}}, 0};

    FiltroNotasFiscaisRel valor() const;
};

// "Notas fiscais de vendas": opened with a period argument and the flag set it
// lists at once; rows have no action.
class NotasFiscaisRelPage : public RelatorioPage {
    Q_OBJECT
public:
    // `argumento`: the route's map, whose "filtro_periodo" presets the period.
    explicit NotasFiscaisRelPage(std::shared_ptr<NotasFiscaisRelController> controller, const QVariant &argumento = {},
                                 QWidget *parent = nullptr);

    NotasFiscaisRelController &controller() const { return *controller_; }
    FiltrosNotasFiscaisRel &filtros() { return filtros_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void onAplicarFiltrosPressed();

    // The situation's tag: its description on the situation's tint; none for other situations.
    static QWidget *situacaoNotaFiscalWidget(const std::optional<EnumSituacaoNotaFiscal> &situacao);

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    bool temLinhas() const override { return !controller_->notasFiscais.value().empty(); }
    void atualizarConteudo() override;
    void aoAbrir() override;

private:
    QWidget *criarLinha(const NotaFiscalDto &n) const;
    std::shared_ptr<NotasFiscaisRelController> controller_;
    FiltrosNotasFiscaisRel filtros_;
    bool direto_ = false;
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};
