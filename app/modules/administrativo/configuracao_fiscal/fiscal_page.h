/*
 * Declares the menu widget, which shares ownership of its controller and exposes its button.
 */
#pragma once

#include "app/modules/administrativo/configuracao_fiscal/fiscal_controller.h"

#include <QWidget>

#include <memory>

class QPushButton;

// "Configurações fiscais": the entry "Saída".
class FiscalPage : public QWidget {
    Q_OBJECT
public:
    explicit FiscalPage(std::shared_ptr<FiscalController> controller, QWidget *parent = nullptr);
    QPushButton *saida() const { return saida_; }

private:
    std::shared_ptr<FiscalController> controller_;
    // Parented through the layout, so Qt deletes it.
    QPushButton *saida_;
};
