/*
 * Loads its devices on the first show, unless iniciar was called before, and redraws whenever the
 * controller's device list changes.
 */
#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/fechamento_caixa_busca_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

class QListWidget;
class QStackedWidget;

// "Totais em caixa": choose the device whose till totals to see.
class FechamentoCaixaBuscaPage : public QWidget {
    Q_OBJECT
public:
    explicit FechamentoCaixaBuscaPage(std::shared_ptr<FechamentoCaixaBuscaController> controller, QWidget *parent = nullptr);
    void iniciar();
    QListWidget *lista() const { return lista_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void redesenhar();
    std::shared_ptr<FechamentoCaixaBuscaController> controller_;
    QStackedWidget *stack_;
    QListWidget *lista_;
    bool iniciado_ = false;
    // Declared after controller_, so it is destroyed first and unsubscribes before the page lets
    // go of the controller.
    QPropertyNotifier notifier_;
};
