#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <QValidator>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// Frame of the dialogs that link the shop to an outside platform by a code:
// the caller's panel, the instructions around a link to the platform's site,
// and the field where the returned code is typed or pasted ("COLAR"). The
// caller owns the field's text and decides what "CONCLUIR" does.
class AtivacaoDialog : public DefaultDialog {
    Q_OBJECT
public:
    struct Fields {
        QString title = {};
        QWidget *panel = nullptr;
        QString firstText = {};
        std::optional<QString> link = {};
        QString secondText = {};
        QLineEdit *codeController = nullptr;  // the caller's; the dialog places it
        // Applied to typing and to pasted text, in order (each as an edit of an empty field).
        QList<std::function<QString(const QString &)>> inputFormatters = {};
        std::function<void()> onFinish = {};
    };
    explicit AtivacaoDialog(Fields fields, QWidget *parent = nullptr);

    // The address without its query part (the query and every "?" removed).
    static QString linkLabel(const QString &link);
    void paste();
    QPushButton *linkButton() const { return link_; }

private:
    Fields fields_;
    QPushButton *link_ = nullptr;
};
