/*
 * Asks for the written reason for offline contingency and returns it once it passes validation.
 * The field and its hidden error label are built by a free function before the dialog's own
 * members exist, and the constructor then finds them among its children. HABILITAR validates and
 * closes with the text, while CANCELAR closes with an invalid QVariant, which show() turns into
 * nothing.
 */
#include "app/modules/pdv/components/contingencia_offline/informar_justificativa_nfce_offline_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QWidget *conteudo(const QString &justificativa) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(QString::fromUtf8("* Justificativa de contingência offline"));
    col->addWidget(rotulo);
    auto *campo = new QPlainTextEdit(justificativa);
    campo->setObjectName(QString::fromUtf8("TextForm Justificativa de contingência offline"));
    // Tab moves to the next control instead of being typed into the text.
    campo->setTabChangesFocus(true);
    // Room for three lines of text plus 16 pixels for the frame and margins.
    campo->setFixedHeight(QFontMetrics(campo->font()).lineSpacing() * 3 + 16);
    col->addWidget(campo);
    auto *erro = new QLabel;
    erro->setObjectName(QStringLiteral("erro justificativa"));
    erro->setStyleSheet(QStringLiteral("color:#ffd32f2f;"));
    erro->hide();
    col->addWidget(erro);
    return w;
}

}  // namespace

InformarJustificativaNfceOfflineDialog::InformarJustificativaNfceOfflineDialog(const QString &justificativa, QWidget *parent)
    : DefaultDialog(conteudo(justificativa),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = QString::fromUtf8("Habilitar contingência offline");
                        o.width = 600;
                        o.showCancelButton = false;
                        o.actions = QList<DialogAction>{
                            DialogAction::text(QStringLiteral("CANCELAR"), [this] { closeWith(QVariant()); }, QStringLiteral("Btn Cancelar")),
                            DialogAction::text(QStringLiteral("HABILITAR"), [this] { habilitar(); }, QStringLiteral("Btn Habilitar"))};
                        return o;
                    }(),
                    parent) {
    campo_ = findChild<QPlainTextEdit *>();
    // Looked up by the object name given in conteudo(); the two strings must stay equal, as the
    // other label has no name to tell it apart.
    erro_ = findChild<QLabel *>(QStringLiteral("erro justificativa"));
    setInitialFocus(campo_);
}

// Text made only of spaces counts as missing, so it gets the first message whatever its length.
// Otherwise 14 characters are refused and 15 accepted.
std::optional<QString> InformarJustificativaNfceOfflineDialog::validar(const QString &texto) {
    if (texto.trimmed().isEmpty()) return QString::fromUtf8("Campo obrigatório");
    if (texto.size() < 15) return QString::fromUtf8("A justificativa deve ter no mínimo 15 caracteres.");
    return std::nullopt;
}

// isHidden() tells whether the label itself was hidden, so the result is right even while the
// dialog is not on screen.
QString InformarJustificativaNfceOfflineDialog::erro() const { return erro_->isHidden() ? QString() : erro_->text(); }

void InformarJustificativaNfceOfflineDialog::habilitar() {
    const QString texto = campo_->toPlainText();
    if (const auto m = validar(texto)) {
        erro_->setText(*m);
        erro_->show();
        return;
    }
    closeWith(texto);
}

std::optional<QString> InformarJustificativaNfceOfflineDialog::show(QWidget *ctx, const QString &justificativa) {
    InformarJustificativaNfceOfflineDialog d(justificativa, hostFor(ctx));
    const QVariant r = d.execAnswer();
    // Validity separates cancelling from an answer, without looking at the text.
    if (!r.isValid()) return std::nullopt;
    return r.toString();
}
