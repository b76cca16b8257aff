/*
 * Declares the page that searches for unused numbers and answers with the one tapped. It shares
 * the controller with its creator and owns its widgets through Qt's parent tree. Besides the
 * widgets it keeps three pieces of state: the orientation last laid out, whether it has been shown
 * before, and the reactions that redraw it.
 */
#pragma once

#include "app/modules/nota_fiscal_inutilizacao/pages/nao_utilizadas/nota_fiscal_inutilizacao_numeracoes_nao_utilizadas_controller.h"
#include "platform/observable/observable.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class DropDownButtonWidget;
class FiltrosWidget;
class LoadWidget;
class NenhumRegistroWidget;
class QCheckBox;
class QLabel;
class QListWidget;
class QHBoxLayout;
class QToolButton;

// "Numerações não utilizadas": the numbers never used of one model and series;
// a tap closes the page answering {"modelo", "serie", "numeracao"}.
class NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage : public QWidget {
    Q_OBJECT
public:
    // Leaves the page with the answer (an invalid one: no choice); default: this page closes.
    using Fechar = std::function<void(const QVariant &)>;
    NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage(std::shared_ptr<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController> controller,
                                                      Fechar fechar, QWidget *parent = nullptr);

    NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController &controller() const { return *controller_; }
    // A square page counts as portrait.
    bool isPortrait() const { return height() >= width(); }
    // False in landscape, and also while the page itself is hidden, since it asks whether the
    // backdrop is visible.
    bool drawerAberto() const;
    void abrirFiltros();
    DropDownButtonWidget *modelo() const { return modelo_; }
    DropDownButtonWidget *series() const { return series_; }
    QCheckBox *considerar() const { return considerar_; }
    QLabel *considerarTexto() const { return considerarTexto_; }
    FiltrosWidget *filtros() const { return filtros_; }
    QListWidget *lista() const { return lista_; }
    NenhumRegistroWidget *vazio() const { return vazio_; }
    QLabel *aviso() const { return aviso_; }
    QToolButton *filtroButton() const { return filtroButton_; }
    // Runs the panel's "Filtrar" as the button does.
    void filtrar();
    // Ends the page with this number and the model and series selected at that moment.
    void escolher(int numero);

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void redesenhar();
    void dispor();
    void sair(const QVariant &resposta);

    std::shared_ptr<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController> controller_;
    Fechar fechar_;
    QToolButton *filtroButton_;
    QHBoxLayout *corpo_;
    // Parent of filtros_ in portrait only; in landscape it stays hidden and empty.
    QWidget *fundo_;
    FiltrosWidget *filtros_;
    QWidget *carregandoSeries_;
    DropDownButtonWidget *modelo_;
    DropDownButtonWidget *series_;
    QCheckBox *considerar_;
    QLabel *considerarTexto_;
    QListWidget *lista_;
    QLabel *aviso_;
    NenhumRegistroWidget *vazio_;
    LoadWidget *carregando_;
    // The orientation of the current layout, which dispor compares with isPortrait(). The
    // constructor overwrites this initial value.
    bool retrato_ = true;
    bool iniciado_ = false;
    // Kept for as long as the page lives. As the last member it is destroyed first, before the
    // controller its reactions watch.
    std::vector<observable::Reaction> reacoes_;
};
