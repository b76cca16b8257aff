/*
 * Declares the first-steps page, whose steps are public so that they can be called without
 * clicking the buttons.
 */
#pragma once

#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"

#include <QWidget>

class CamposConfiguracaoNfe;
class QPushButton;

// The fiscal step of the first-steps sequence: continue (saving) or skip,
// both lead on to the company data.
class NfeConfigPagePrimeirosPassos : public QWidget {
    Q_OBJECT
public:
    explicit NfeConfigPagePrimeirosPassos(std::shared_ptr<NfeConfigController> controller, QWidget *parent = nullptr);

    void abrir();
    void continuar();
    void pular();

    CamposConfiguracaoNfe *campos() const { return campos_; }
    QPushButton *botaoPular() const { return pular_; }
    QPushButton *botaoContinuar() const { return continuar_; }
    bool editado() const { return editado_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Shared ownership keeps the controller alive for as long as the page and its button handlers
    // need it.
    std::shared_ptr<NfeConfigController> controller_;
    CamposConfiguracaoNfe *campos_;
    QWidget *form_;
    QPushButton *pular_;
    QPushButton *continuar_;
    // Set by the user's edits and not cleared afterwards; pular reads it to decide whether to ask.
    bool editado_ = false;
    bool aberto_ = false;
};
