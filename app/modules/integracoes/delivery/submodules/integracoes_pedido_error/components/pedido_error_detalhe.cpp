#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_detalhe.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <QToolButton>
#include <QVBoxLayout>

namespace pedido_error_detalhe {

QString textoRecebido(const std::string &texto) {
    constexpr int kMax = 2000;
    const QString t = QString::fromUtf8(texto.data(), static_cast<qsizetype>(std::min<size_t>(texto.size(), kMax * 4)));
    return t.size() > kMax ? t.left(kMax - 1) + QStringLiteral("…") : t;
}

QString realizadoEm(const QString &iso) {
    std::optional<QDateTime> quando;
    try {
        quando = DateTimeUtils::parseIfNotNull(iso);
    } catch (const std::exception &) {
        return {};
    }
    if (!quando) return {};
    return ext::formatted(*quando) + QStringLiteral(", ") + ext::elapsedTimeDisplay(*quando) + QStringLiteral(" atrás");
}

QLabel *texto(const QString &t, int indent) {
    auto *l = new QLabel(t);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setFont(AppTheme::font(TextStyle::bodyMedium));
    l->setContentsMargins(indent, 0, 0, 0);
    return l;
}

QLabel *titulo(const QString &t) {
    auto *h = new QLabel(t);
    h->setFont(AppTheme::font(TextStyle::titleSmall, QFont::DemiBold));
    return h;
}

QWidget *divisor() {
    auto *d = new QFrame;
    d->setFrameShape(QFrame::HLine);
    d->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    return d;
}

void secao(QVBoxLayout *col, const QString &t, const QString &corpo) {
    col->addWidget(titulo(t));
    col->addWidget(texto(corpo));
    col->addSpacing(8);
}

QWidget *botaoRemover(std::function<void()> onPressed) {
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("Btn remover da lista"));
    b->setIcon(app_icons::icon(AppIcon::deleteIcon, QColor(0xE5, 0x39, 0x35)));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setToolTip(QStringLiteral("Remover da lista"));
    QObject::connect(b, &QToolButton::clicked, b, [f = std::move(onPressed)] { f(); });
    return b;
}

QString erroSemPrefixo(const QString &erro) {
    QString s = erro;
    const int i = s.indexOf(QStringLiteral("Exception: "));
    if (i >= 0) s.remove(i, 11);
    return s;
}

void sincronizar(DefaultDialog *dialog, const QString &progresso, std::function<void()> importar,
                 std::function<GravacaoEmEtapas()> remover) {
    try {
        LoadingDialog::inProgress<void>(dialog, progresso, [importar](LoadingDialogController &) { importar(); });
        LoadingDialog::emEtapas(dialog, progresso, remover());
    } catch (const std::exception &e) {
        ErrorDialog::show(dialog, exceptionText(e));
        return;
    }
    SuccessDialog::ok(dialog, QStringLiteral("Pedido sincronizado com sucesso."));
    dialog->closeWith(QVariant());
}

}  // namespace pedido_error_detalhe
