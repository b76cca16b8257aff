/*
 * Declares the list screen of stock counts and the filter panel that goes with it, both built on
 * one shared search controller. The page holds the period and status filters by value and a panel
 * takes them by reference, so one selection can serve more than one panel.
 */
#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/controllers/balanco_estoque_controllers.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QWidget>

class LoadWidget;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class StatusWidget;

// The filter panel of the count list: the period and the statuses.
class FiltrosBalancoEstoqueWidget : public QWidget {
    Q_OBJECT
public:
    FiltrosBalancoEstoqueWidget(std::shared_ptr<BalancoEstoqueBuscaController> controller, FiltroPeriodoController &periodo,
                                FiltroVariasOpcoesController &status, FiltrosOrientation orientacao, QWidget *parent = nullptr);
    FiltrosWidget *painel() const { return painel_; }

signals:
    void fechar();

private:
    FiltrosWidget *painel_;
};

// "Balanços de estoque": the counts of a period and statuses, newest first.
class BalancoEstoqueBuscaPage : public QWidget {
    Q_OBJECT
public:
    explicit BalancoEstoqueBuscaPage(std::shared_ptr<BalancoEstoqueBuscaController> controller, QWidget *parent = nullptr);

    // Dereferences the shared pointer, so the page has to be built with a non-null controller.
    BalancoEstoqueBuscaController &controller() const { return *controller_; }
    QToolButton *botaoAdicionar() const { return adicionar_; }
    QToolButton *botaoFiltros() const { return filtros_; }
    FiltrosBalancoEstoqueWidget *filtrosVisiveis() const;
    FiltroPeriodoController &periodo() { return periodo_; }
    // The list is copied but the widgets are not: a pointer kept longer than its row dangles.
    QList<QWidget *> linhas() const { return linhas_; }
    // The status chip of each row, top first.
    QList<StatusWidget *> chips() const;

    void adicionarOuAtualizar(const BalancoEstoqueStorePtr &balanco = nullptr);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void montar();
    void ajustar();
    void abrirFiltros();
    std::vector<EnumStatusBalancoEstoque> statusSelecionados() const;
    std::shared_ptr<BalancoEstoqueBuscaController> controller_;
    // Members are destroyed before QWidget deletes the child widgets, so a child panel must not
    // touch periodo_ or status_ in its destructor.
    FiltroPeriodoController periodo_;
    FiltroVariasOpcoesController status_;
    QToolButton *filtros_;
    QToolButton *adicionar_;
    QStackedWidget *corpo_;
    QVBoxLayout *lista_;
    LoadWidget *carregando_;
    FiltrosBalancoEstoqueWidget *lateral_;
    // Turns null by itself when the panel is destroyed, so test it before use; lateral_ is a plain
    // pointer without that guard.
    QPointer<FiltrosBalancoEstoqueWidget> gaveta_;
    QList<QWidget *> linhas_;
    observable::Reactions reacoes_;
    // Held apart from reacoes_, so that row subscriptions can be dropped without losing those of
    // the page.
    observable::Reactions reacoesLinhas_;
};
