/*
 * Two yes/no questions put through ConfirmDialog. The first one, once accepted, opens the sync
 * settings page and hands the outcome to a callback when that page closes; the second gives its
 * answer straight back as the return value.
 */
#include "app/modules/administrativo/catalogo_online/components/habilitar_base_dialog.h"

#include "app/app_controller.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

QString HabilitarBaseDialog::texto(const QString &recurso) {
    return QStringLiteral("Para utilizar o ") + recurso + QStringLiteral(" é necessário ativar a sincronização com a nuvem.");
}

void HabilitarBaseDialog::show(QWidget *ctx, const QString &recurso, std::function<void(bool)> depois) {
    // A refusal ends here, so no page is pushed.
    if (!ConfirmDialog::confirm(ctx, QStringLiteral("Atenção"), texto(recurso), QStringLiteral("HABILITAR"))) return;
    // The dialog is closed first: the sync page opens over the screen, not under it.
    modular::Modular::to().push(route().module(QStringLiteral("configuracoes")).page(QStringLiteral("base_centralizada")).to() +
                                    QLatin1Char('/'),
                                {}, [depois = std::move(depois)](const QVariant &) {
                                    auto app = modular::Modular::tryGet<AppController>();
                                    // The page's own result is ignored: the flag is read from
                                    // AppController after the page has closed, so it shows what
                                    // the user left switched on. Without an AppController the
                                    // answer is false, and an empty `depois` is skipped.
                                    if (depois) depois(app && app->baseCentralizada.ativada.value());
                                });
}

bool ConfirmLojaFechadaDialog::show(QWidget *ctx) {
    return ConfirmDialog::confirm(ctx, QStringLiteral("Loja fechada"),
                                  QStringLiteral("Não será possível realizar pedidos no Catálogo Online pois não há horários configurados."));
}
