/*
 * Builds the settings form around a shared controller: the fields sit in a centred card of at most
 * 800 pixels inside a ScaffoldForm, which calls back here to save.
 */
#include "app/modules/administrativo/nfe_config/nfe_config_page.h"

#include "app/modules/administrativo/nfe_config/widgets/campos_configuracao_nfe.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/center_box.h"

#include <QVBoxLayout>

NfeConfigPage::NfeConfigPage(std::shared_ptr<NfeConfigController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    campos_ = new CamposConfiguracaoNfe(controller_);
    auto *card = new CenterBox(campos_);
    card->setMaximumWidth(800);
    ScaffoldForm::Options so;
    so.onSave = [this] {
        // The series check comes first and gets this page as its context; on false the staged
        // write never starts and the edits stay on screen.
        if (!controller_->verificarNumerosSerieNFCe(this)) return;
        LoadingDialog::emEtapas(this, ScaffoldForm::textoSalvando(), controller_->gravacao(false));
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Nota fiscal"), controller_.get(), {card}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
}
