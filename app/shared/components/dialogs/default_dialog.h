#pragma once

#include "app/shared/components/dialogs/dialog_action.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class QKeyEvent;
class QHBoxLayout;
class QVBoxLayout;

struct DefaultDialogOptions {
    std::optional<QString> title;
    QIcon titleIcon;
    QList<QWidget *> titleActions;
    std::optional<QList<DialogAction>> actions;
    Qt::Alignment actionsAlignment = Qt::AlignRight;
    bool showCancelButton = true;
    QString textCancelButton = QStringLiteral("cancelar");
    bool isConfirmation = false;
    bool requestFocus = false;
    std::function<void(QKeyEvent *)> onKey;
    std::optional<int> width;
    bool willHaveIntrinsicsWidth = true;
    bool forceActionsInline = false;
    bool scrollable = true;
    QString objectName;
};

// The frame every dialog is drawn in: title, content and a row of actions whose
// first one is CANCELAR unless switched off. The dialog answers through the
// value it closes with: an invalid QVariant means no answer (CANCELAR, Esc).
//
// Enter: in a confirmation dialog, Enter with no action button focused closes
// it with true; a focused button receives Enter itself. With onKey the owner
// receives the key presses instead while no button has the focus.
class DefaultDialog : public QDialog {
    Q_OBJECT
public:
    DefaultDialog(QWidget *content, DefaultDialogOptions options, QWidget *parent = nullptr);

    // Portrait/landscape dialogs: no title, the cancel button, not a confirmation.
    static DefaultDialog *orientation(QWidget *parent, QList<DialogAction> actions, QWidget *landscape,
                                      QWidget *portrait, std::function<void(QKeyEvent *)> onKey = {});

    // Closes this dialog with a value; the owner's close, never refused.
    void closeWith(const QVariant &value);
    // The user's request to leave without an answer (Esc, window close).
    void reject() override;
    // Shown at the size of what it holds, also content filled in after construction.
    void setVisible(bool visible) override;
    QVariant answer() const { return answer_; }

    // exec() and answer.
    QVariant execAnswer();

    // Rebuilds the action row of this same instance (the cancel action is added once).
    void rebuild();
    const QList<DialogAction> &actions() const { return actions_; }
    bool anyActionHasFocus() const;
    bool isClosing() const { return closing_; }
    QWidget *content() const { return content_; }
    // Widget that takes the keyboard focus when the dialog opens (else the dialog itself).
    void setInitialFocus(QWidget *w) { initialFocus_ = w; }
    const DefaultDialogOptions &options() const { return options_; }

    // Parent for dialogs opened from w (its window, or the active window).
    static QWidget *hostFor(QWidget *w);
    // Runs a dialog modally through the application's navigator (so that route
    // observers see it), or on its own when there is none.
    static int runModal(QDialog *dialog);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Makes the content's present size the window's minimum (before an
    // adjustSize() after the content changed, so that it may also shrink).
    void holdContentSize();

private:
    void buildActions();
    DefaultDialogOptions options_;
    QWidget *content_;
    QList<DialogAction> actions_;
    bool cancelAdded_ = false;
    bool closing_ = false;
    QSize askedAgain_;  // the content's size last asked for again of the window system
    bool programmaticClose_ = false;
    QVariant answer_;
    QWidget *actionsHost_ = nullptr;
    QWidget *initialFocus_ = nullptr;
};
