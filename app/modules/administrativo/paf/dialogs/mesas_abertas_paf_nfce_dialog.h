#pragma once

#include "app/modules/administrativo/paf/controllers/mesas_abertas_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/dialogs/lista_impressao_paf_nfce_dialog.h"

// "Mesas abertas": the open tables and tabs with their opening time.
class MesasAbertasPAFNFCeDialog : public ListaImpressaoPAFNFCeDialog {
    Q_OBJECT
public:
    explicit MesasAbertasPAFNFCeDialog(std::shared_ptr<MesasAbertasPAFNFCeController> controller, QWidget *parent = nullptr);
    using DefaultDialog::show;
    static void show(QWidget *ctx);

private:
    std::shared_ptr<MesasAbertasPAFNFCeController> c_;
};
