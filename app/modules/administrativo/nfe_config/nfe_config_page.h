/*
 * Declares the settings page, which shares ownership of its controller and exposes its scaffold
 * and fields.
 */
#pragma once

#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"

#include <QWidget>

class CamposConfiguracaoNfe;
class ScaffoldForm;

// "Nota fiscal": the fiscal settings form.
class NfeConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit NfeConfigPage(std::shared_ptr<NfeConfigController> controller, QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    CamposConfiguracaoNfe *campos() const { return campos_; }

private:
    std::shared_ptr<NfeConfigController> controller_;
    // A plain pointer, as the widget ends up in the page's Qt tree and is deleted with it.
    CamposConfiguracaoNfe *campos_;
    ScaffoldForm *scaffold_;
};
