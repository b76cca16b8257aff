/*
 * Declares the pending-notes page and its route arguments. The accessors hand out the controller
 * and child widgets that stay with the page, and the private methods split the work between
 * building the filter panel, rebuilding the rows, refreshing visibility and placing the overlays,
 * with the controller as the source of the data shown.
 */
#pragma once

#include "app/modules/nota_fiscal_pendente/components/nota_fiscal_pendente_widgets.h"

#include <QWidget>

class FiltrosWidget;
class LoadWidget;
class NenhumRegistroWidget;
class QCheckBox;
class QHBoxLayout;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// "Notas pendentes": the offline notes of this device still waiting for the
// tax authority, with the filter panel (a drawer in portrait, beside the list
// in landscape), one row per note and the selection bar.
class NotaFiscalPendentePage : public QWidget {
    Q_OBJECT
public:
    struct Argumentos {
        std::optional<int> serie;
        // True loads and selects on the first show; false opens the filters there and leaves serie
        // unused.
        bool abrirFiltrado = false;
        // Reads the route's map ("serie", "abrirFiltrado"); anything else: no arguments.
        static Argumentos fromRoute(const QVariant &data);
    };
    NotaFiscalPendentePage(std::shared_ptr<NotaFiscalPendenteController> controller, Argumentos argumentos,
                           NotaFiscalPendenteItem::AbrirVerificacaoNcm abrirVerificacaoNcm = {}, QWidget *parent = nullptr);

    NotaFiscalPendenteController &controller() const { return *controller_; }
    // A square page, such as 800 by 800, counts as portrait.
    bool isLandscape() const { return width() > height(); }
    bool drawerAberto() const;
    void abrirFiltros();
    QToolButton *filtroButton() const { return filtroButton_; }
    // The panel is replaced when the orientation changes, so do not keep this pointer.
    FiltrosWidget *filtros() const { return filtros_; }
    QCheckBox *selecionarTodas() const { return selecionarTodas_; }
    NotasFiscaisSelecionadasOpcoesWidget *barraSelecao() const { return barra_; }
    NenhumRegistroWidget *vazio() const { return vazio_; }
    QList<NotaFiscalPendenteItem *> itens() const;
    QRadioButton *opcao(FiltroExibicaoNotas filtro) const;
    LoadWidget *carregando() const { return carregando_; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void montarFiltros();
    void aplicarFiltro();
    void redesenharLista();
    void redesenharEstado();
    void posicionar();

    std::shared_ptr<NotaFiscalPendenteController> controller_;
    Argumentos argumentos_;
    NotaFiscalPendenteItem::AbrirVerificacaoNcm abrirNcm_;
    QToolButton *filtroButton_;
    QHBoxLayout *corpo_;
    QWidget *lista_;
    QVBoxLayout *linhas_;
    QScrollArea *scroll_;
    QCheckBox *selecionarTodas_;
    NenhumRegistroWidget *vazio_;
    NenhumRegistroWidget *semFiltro_;
    NotasFiscaisSelecionadasOpcoesWidget *barra_;
    FiltrosWidget *filtros_ = nullptr;
    QWidget *fundoDrawer_ = nullptr;
    QList<QRadioButton *> opcoes_;
    LoadWidget *carregando_;
    // The orientation filtros_ was built for; it means something only once filtros_ is set.
    bool landscapeMontado_ = false;
    bool iniciado_ = false;
    // These are set up once, in the constructor; reacoesLinhas_ is renewed with the rows, so
    // reactions to replaced notes are dropped.
    std::vector<observable::Reaction> reacoes_;
    std::vector<observable::Reaction> reacoesLinhas_;
};
