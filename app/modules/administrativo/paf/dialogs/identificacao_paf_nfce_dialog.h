#pragma once

#include "app/modules/administrativo/paf/controllers/identificacao_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/dialogs/paf_dialogo.h"
#include "platform/observable/observable.h"

// "Identificação do PAF-NFC-e": the developer company and the application.
class IdentificacaoPAFNFCeDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit IdentificacaoPAFNFCeDialog(std::shared_ptr<IdentificacaoPAFNFCeController> controller, QWidget *parent = nullptr);
    using DefaultDialog::show;
    // Modal over ctx with the module's controller; returns when it closes.
    static void show(QWidget *ctx);

    EstadoDialogoPAF *estado() const { return estado_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void atualizar();
    std::shared_ptr<IdentificacaoPAFNFCeController> c_;
    EstadoDialogoPAF *estado_;
    observable::Reactions reactions_;
    bool carregou_ = false;
};
