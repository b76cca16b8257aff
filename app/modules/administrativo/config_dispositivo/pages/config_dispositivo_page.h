/*
 * Declares the device-settings page, which shares ownership of its controller and redraws through
 * a notifier on its loading flag.
 */
#pragma once

#include "app/modules/administrativo/config_dispositivo/controllers/config_dispositivo_controller.h"

#include <QWidget>

class LoadWidget;
class QCheckBox;
class QStackedLayout;

// "Configurações do dispositivo": each toggle is applied and stored at once.
class ConfigDispositivoPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigDispositivoPage(std::shared_ptr<ConfigDispositivoController> controller, QWidget *parent = nullptr);
    QCheckBox *manterTelaSwitch() const { return switch_; }
    LoadWidget *loadWidget() const { return load_; }

private:
    void refresh();
    std::shared_ptr<ConfigDispositivoController> controller_;
    QStackedLayout *stack_;
    LoadWidget *load_;
    QCheckBox *switch_;
    // Destroying it ends the subscription. Declared last, it goes before controller_, so its
    // callback cannot run on a half-destroyed page.
    QPropertyNotifier loadingNotifier_;
};
