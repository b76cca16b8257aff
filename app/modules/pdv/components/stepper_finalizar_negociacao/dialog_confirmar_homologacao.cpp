/*
 * Shows a modal warning made of an icon and the model's text, and turns its single action into a
 * yes-or-no answer for the caller.
 */
#include "app/modules/pdv/components/stepper_finalizar_negociacao/dialog_confirmar_homologacao.h"

#include "app/shared/components/widgets/app_icons.h"

#include <QLabel>
#include <QVBoxLayout>

DialogConfirmarHomologacao::DialogConfirmarHomologacao(EnumModelo modelo, QWidget *parent)
    : DefaultDialog(
          [modelo] {
              // This runs before the base class is constructed, so the widget starts without a
              // parent and is handed to the DefaultDialog constructor.
              auto *w = new QWidget;
              auto *col = new QVBoxLayout(w);
              col->setContentsMargins(0, 0, 0, 0);
              auto *icone = new QLabel;
              icone->setPixmap(app_icons::pixmap(AppIcon::warning, 64, QColor(0xFF, 0xA0, 0x00)));
              icone->setAlignment(Qt::AlignCenter);
              col->addWidget(icone);
              auto *t = new QLabel(texto(modelo));
              t->setObjectName(QStringLiteral("texto homologacao"));
              t->setWordWrap(true);
              t->setAlignment(Qt::AlignCenter);
              col->addWidget(t);
              return w;
          }(),
          [&] {
              DefaultDialogOptions o;
              o.width = 420;
              o.isConfirmation = true;
              // The lambda keeps this but runs only on a click, when construction is over.
              o.actions = QList<DialogAction>{
                  DialogAction::text(QStringLiteral("CONFIRMAR"), [this] { closeWith(true); }, QStringLiteral("Btn Confirmar"))};
              return o;
          }(),
          parent) {}

bool DialogConfirmarHomologacao::show(QWidget *ctx, EnumModelo modelo) {
    DialogConfirmarHomologacao d(modelo, hostFor(ctx));
    // An empty answer converts to false, so leaving without CONFIRMAR counts as a refusal.
    return d.execAnswer().toBool();
}
