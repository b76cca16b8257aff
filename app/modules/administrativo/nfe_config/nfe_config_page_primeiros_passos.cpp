/*
 * Shows the fiscal fields as one step of a sequence, with a skip button above and a continue
 * button below them. The first show schedules abrir, which loads the settings and derives the
 * NFC-e switch from the certificate. From there continuar validates, saves the form, checks the
 * series and writes in stages, while pular moves on without writing. Exceptions raised in these
 * three methods end in an error dialog, so the page stays usable.
 */
#include "app/modules/administrativo/nfe_config/nfe_config_page_primeiros_passos.h"

#include "app/modules/administrativo/nfe_config/widgets/campos_configuracao_nfe.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/center_box.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

NfeConfigPagePrimeirosPassos::NfeConfigPagePrimeirosPassos(std::shared_ptr<NfeConfigController> controller,
                                                           QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *col = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("<b>Configuração da nota fiscal</b>"));
    barra->addWidget(titulo, 1);
    pular_ = new QPushButton(QStringLiteral("PULAR"));
    pular_->setObjectName(QStringLiteral("btn pular"));
    pular_->setFlat(true);
    barra->addWidget(pular_);
    col->addLayout(barra);

    form_ = new QWidget;
    auto *fl = new QVBoxLayout(form_);
    campos_ = new CamposConfiguracaoNfe(controller_);
    auto *card = new CenterBox(campos_);
    card->setMaximumWidth(800);
    fl->addWidget(card);
    continuar_ = new QPushButton(QStringLiteral("Continuar"));
    continuar_->setObjectName(QStringLiteral("btn continuar"));
    fl->addWidget(continuar_);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(form_);
    col->addWidget(scroll, 1);

    // Any edit in the form counts.
    for (auto *e : form_->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, [this] { editado_ = true; });
    // The loops have to run after the fields are placed in form_, since findChildren sees only
    // widgets that exist at that moment. The continue button lies inside form_ and is left out, as
    // pressing it is no edit; the skip button lies outside and is not found.
    for (auto *b : form_->findChildren<QAbstractButton *>())
        if (b != continuar_) connect(b, &QAbstractButton::clicked, this, [this] { editado_ = true; });
    // The activated signal comes from a user's choice, not from a value set by code, so loading
    // the settings does not count as an edit.
    for (auto *c : form_->findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, [this] { editado_ = true; });

    connect(continuar_, &QPushButton::clicked, this, [this] { continuar(); });
    connect(pular_, &QPushButton::clicked, this, [this] { pular(); });
}

void NfeConfigPagePrimeirosPassos::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Qt sends a show event each time the page reappears. Without this guard, hiding and showing
    // the page would load again over what was typed.
    if (aberto_) return;
    aberto_ = true;
    // A zero timer puts the load off until the event loop turns, so the show event finishes before
    // any error dialog can open.
    QTimer::singleShot(0, this, [this] { abrir(); });
}

void NfeConfigPagePrimeirosPassos::abrir() {
    try {
        controller_->load();
        const auto cert = controller_->nfeConfigStore->certificadoDigital.value();
        // No certificate, or one without a file, gives false; a certificate with a file gives
        // true. It has to follow load, which fills the store being read.
        controller_->setNfceHabilitada(cert && cert->arquivo.value().has_value());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

void NfeConfigPagePrimeirosPassos::continuar() {
    try {
        // A failed validation returns before form::save, so neither the series check nor the write
        // is reached.
        if (!form::validate(form_)) {
            form::setValidateAlways(form_, true);
            return;
        }
        form::save(form_);
        if (!controller_->verificarNumerosSerieNFCe(this)) return;
        // The true makes this the write that leads on to the next step, where the settings page
        // passes false.
        LoadingDialog::emEtapas(this, ScaffoldForm::textoSalvando(), controller_->gravacao(true));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

void NfeConfigPagePrimeirosPassos::pular() {
    // The question is asked only after an edit: an untouched form skips at once, and an edited one
    // stays on the page if the user cancels.
    if (editado_ && !ConfirmDialog::confirm(this, std::nullopt, QStringLiteral("Pular configuração da nota fiscal?"),
                                            QStringLiteral("PULAR"), QStringLiteral("CANCELAR")))
        return;
    try {
        controller_->proximaEtapa();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}
