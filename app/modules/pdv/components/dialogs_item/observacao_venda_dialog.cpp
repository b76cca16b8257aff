/*
 * Lets the user edit a text in a small dialog and hands it to a callback. The static show() builds
 * the dialog on the stack and blocks in execAnswer() until it closes. The CONFIRMAR button and the
 * Enter key both end in salvar(), which calls aoSalvar_ and closes the dialog only if that did not
 * throw.
 */
#include "app/modules/pdv/components/dialogs_item/observacao_venda_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ObservacaoVendaDialog::ObservacaoVendaDialog(const QString &titulo, const std::optional<QString> &observacao,
                                             std::function<void(const QString &)> aoSalvar, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("observacao venda dialog");
                        o.title = titulo;
                        o.width = 400;
                        o.scrollable = false;
                        // The lambda captures this while the base class is still being built; that
                        // holds because it runs on a click, after the constructor has finished.
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { salvar(); }, QStringLiteral("Btn confirmar"))};
                        return o;
                    }(),
                    parent),
      aoSalvar_(std::move(aoSalvar)) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto *rotulo = new QLabel(QStringLiteral("Observação"));
    rotulo->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(rotulo);
    field_ = new QPlainTextEdit;
    field_->setObjectName(QStringLiteral("TextForm observação"));
    // Tab leaves the field instead of being typed into it, so the buttons stay reachable from the
    // keyboard.
    field_->setTabChangesFocus(true);
    field_->setPlainText(observacao.value_or(QString()));
    field_->moveCursor(QTextCursor::End);
    // Room for four lines of text plus 16 pixels: with a line spacing of 15 the field is 76 high.
    field_->setFixedHeight(QFontMetrics(field_->font()).lineSpacing() * 4 + 16);
    field_->installEventFilter(this);
    col->addWidget(field_);
    setInitialFocus(field_);
}

bool ObservacaoVendaDialog::eventFilter(QObject *watched, QEvent *event) {
    // Enter submits the field; Shift+Enter starts a new line.
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            // A held key sends repeats; they are swallowed without saving, so one long press
            // confirms once.
            if (!k->isAutoRepeat()) salvar();
            return true;
        }
    }
    return DefaultDialog::eventFilter(watched, event);
}

void ObservacaoVendaDialog::salvar() {
    try {
        if (aoSalvar_) aoSalvar_(field_->toPlainText());
    } catch (const std::exception &e) {
        // The dialog stays open with the text intact, so the user can correct it or try again.
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    closeWith(true);
}

void ObservacaoVendaDialog::show(QWidget *ctx, const QString &titulo, const std::optional<QString> &observacao,
                                 std::function<void(const QString &)> aoSalvar) {
    ObservacaoVendaDialog d(titulo, observacao, std::move(aoSalvar), DefaultDialog::hostFor(ctx));
    d.execAnswer();
}
