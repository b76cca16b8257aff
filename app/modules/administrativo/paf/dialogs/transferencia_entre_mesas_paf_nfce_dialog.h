#pragma once

#include "app/modules/administrativo/paf/controllers/transferencia_entre_mesas_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/dialogs/lista_impressao_paf_nfce_dialog.h"

// "Transferências entre mesas": the moved items under the table or tab that received them.
class TransferenciaEntreMesasPAFNFCeDialog : public ListaImpressaoPAFNFCeDialog {
    Q_OBJECT
public:
    explicit TransferenciaEntreMesasPAFNFCeDialog(std::shared_ptr<TransferenciaEntreMesasPAFNFCeController> controller,
                                                  QWidget *parent = nullptr);
    using DefaultDialog::show;
    static void show(QWidget *ctx);

private:
    std::shared_ptr<TransferenciaEntreMesasPAFNFCeController> c_;
};
