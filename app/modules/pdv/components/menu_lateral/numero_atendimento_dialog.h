/*
 * Declares a dialog that works on its own copy of the receipt settings and reports through two
 * callbacks, one to save and one to show an error.
 */
#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>
#include <memory>

class NumeroAtendimentoWidget;

// "Número de atendimento": the service numbering of the receipt settings,
// saved by the caller's confirmation; an error keeps the dialog open.
class NumeroAtendimentoDialog : public DefaultDialog {
    Q_OBJECT
public:
    using Confirmar = std::function<void(const ConfigComprovantesDto &)>;
    NumeroAtendimentoDialog(const ConfigComprovantesDto &config, Confirmar confirmar,
                            std::function<void(QWidget *, const QString &)> erro, QWidget *parent = nullptr);

    using DefaultDialog::show;
    // Declaring this overload alone would hide the inherited show(); the using line above keeps
    // both callable.
    static void show(const ConfigComprovantesDto &config, QWidget *ctx, Confirmar confirmar,
                     std::function<void(QWidget *, const QString &)> erro);

    NumeroAtendimentoWidget *formulario() const { return form_; }
    void confirmar();

private:
    // The copy being edited; the caller's settings object is not changed by this dialog.
    std::unique_ptr<ConfigComprovantesDto> config_;
    NumeroAtendimentoWidget *form_ = nullptr;
    Confirmar confirmar_;
    std::function<void(QWidget *, const QString &)> erro_;
};
