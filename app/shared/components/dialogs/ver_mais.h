#pragma once

#include "app/shared/components/dialogs/dialog_action.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

// "Ver mais" under a message dialog's text (its label named `rotulo`): `mais`
// after `texto`, and "Ver menos" folds it again. `dialogo` is set to the
// dialog once it is built.
DialogAction verMais(std::shared_ptr<QPointer<QDialog>> dialogo, const QString &rotulo, const QString &texto, const QString &mais);
