/*
 * Shows a modal warning that Pix is already enabled through the Conta Digital, and reports whether
 * the user chose to go and configure it. The action button closes the dialog with true, which
 * becomes the return value.
 */
#include "app/modules/administrativo/pix_config/components/pix_habilitado_conta_digital_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>

bool PixHabilitadoContaDigitalDialog::show(QWidget *ctx, PixConfigController &) {
    auto *texto = new QLabel(QStringLiteral("Para utilizar o Pix sem confirmação automática no Catálogo Online, você deve "
                                            "antes desabilitar o pagamento por Pix através da Conta Digital."));
    texto->setWordWrap(true);
    DefaultDialogOptions o;
    o.title = QStringLiteral("Pix já habilitado pela Conta Digital");
    o.titleIcon = app_icons::icon(AppIcon::warning, AppTheme::primary());
    o.width = 500;
    o.textCancelButton = QStringLiteral("CANCELAR");
    o.objectName = QStringLiteral("dialog pix conta digital");
    // The action has to exist before the dialog that it closes, so it captures this pointer by
    // reference and reads it only on a click, after it has been set below.
    DefaultDialog *self = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("CONFIGURAR CONTA DIGITAL"),
                                                       [&self] { self->closeWith(true); },
                                                       QStringLiteral("btn configurar conta digital"))};
    DefaultDialog d(texto, o, DefaultDialog::hostFor(ctx));
    self = &d;
    // An invalid answer converts to false.
    return d.execAnswer().toBool();
}
