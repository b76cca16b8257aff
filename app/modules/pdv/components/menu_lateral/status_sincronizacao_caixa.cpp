/*
 * Draws one line with an icon, a title and a short status, and opens a dialog with the details on
 * a tap. Everything is derived from the snapshot in dados_: emErro() picks the icon, the colour
 * and both texts. The labels are filled once in the constructor, so a newer sync state needs a new
 * widget.
 */
#include "app/modules/pdv/components/menu_lateral/status_sincronizacao_caixa.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>

StatusSincronizacaoCaixa::StatusSincronizacaoCaixa(StatusSincronizacaoDados dados, QWidget *parent)
    : QWidget(parent), dados_(std::move(dados)) {
    // The argument has been moved from by now; the code below must read dados_, as emErro() does.
    setObjectName(QStringLiteral("StatusSincronizacaoCaixa"));
    setCursor(Qt::PointingHandCursor);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(16, 8, 16, 8);
    auto *icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("IconeSincronizacao"));
    icone->setPixmap(emErro() ? app_icons::pixmap(AppIcon::error, 22, AppTheme::errorColor())
                              : app_icons::pixmap(AppIcon::checkCircle, 22, QColor(0xff2e7d32)));
    auto *titulo = new QLabel(QStringLiteral("Sincronização"), this);
    titulo->setFont(AppTheme::font(TextStyle::bodyLarge));
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("TextoStatusSincronizacao"));
    status->setFont(AppTheme::font(TextStyle::bodySmall));
    // Cut to 160 pixels with the label's own metrics, so the font has to be set before this line.
    status->setText(status->fontMetrics().elidedText(textoStatus(), Qt::ElideRight, 160));
    if (emErro()) status->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::errorColor())));
    l->addWidget(icone);
    l->addWidget(titulo, 1);
    l->addWidget(status);
    TapFilter::install(this, [this] { abrirDialogo(); });
}

// An error counts only while sync is on and the message has more than blanks: "  " is no error,
// nor is "timeout" with ativada false.
bool StatusSincronizacaoCaixa::emErro() const { return dados_.ativada && !dados_.mensagemErro.trimmed().isEmpty(); }

QString StatusSincronizacaoCaixa::textoStatus() const {
    return emErro() ? QStringLiteral("Erro ao sincronizar") : QStringLiteral("Sincronizado");
}

QString StatusSincronizacaoCaixa::textoDialogo() const {
    QString texto = emErro() ? dados_.mensagemErro : QStringLiteral("As operações feitas neste dispositivo estão sendo sincronizadas.");
    // The date is added after an error as well as after the normal text, and left out when there
    // is none.
    if (dados_.dataUltimaSincronizacao)
        texto += QStringLiteral("\n\nÚltima sincronização: ") + ext::formatted(dados_.dataUltimaSincronizacao->toLocalTime());
    return texto;
}

void StatusSincronizacaoCaixa::abrirDialogo() { ConfirmDialog::ok(this, textoDialogo(), QStringLiteral("Status da Sincronização")); }

