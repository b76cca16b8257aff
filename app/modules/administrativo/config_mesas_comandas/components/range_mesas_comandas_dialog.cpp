/*
 * Shows a modal dialog with two number fields and returns the chosen range, or nullopt when it
 * closes without an answer. The confirm action checks the order of the numbers and closes the
 * dialog with both packed in a QPoint, which show() unpacks after the dialog ends.
 */
#include "app/modules/administrativo/config_mesas_comandas/components/range_mesas_comandas_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

std::optional<RangeMesasComandasResult> RangeMesasComandasDialog::show(QWidget *ctx, const QString &textoBotao,
                                                                      const QString &titulo, int valorFinal, int valorInicial,
                                                                      const std::optional<QString> &subtitle,
                                                                      bool valorInicialRequired) {
    auto *conteudo = new QWidget;
    auto *l = new QVBoxLayout(conteudo);
    if (subtitle) {
        auto *s = new QLabel(*subtitle);
        s->setWordWrap(true);
        s->setStyleSheet(QStringLiteral("font-size: 11px;"));
        l->addWidget(s);
    }
    // Adds a label and its spin box to the layout. The required flag only adds the asterisk, since
    // a spin box always holds a number.
    auto campo = [l](const QString &rotulo, bool obrigatorio, int valor, const QString &nome) {
        l->addWidget(new QLabel(obrigatorio ? QStringLiteral("* ") + rotulo : rotulo));
        auto *spin = new QSpinBox;
        spin->setObjectName(nome);
        spin->setRange(1, 999999999);
        spin->setSingleStep(1);
        // A start value of 0 or less is shown as 1.
        spin->setValue(std::max(1, valor));
        l->addWidget(spin);
        return spin;
    };
    QSpinBox *inicial = campo(QStringLiteral("Inicial"), valorInicialRequired, valorInicial, QStringLiteral("inicial"));
    QSpinBox *final_ = campo(QStringLiteral("Final"), true, valorFinal, QStringLiteral("final"));
    // Raising the first number pulls the last one up: with 1 to 5, entering 10 gives 10 to 10.
    // Lowering it leaves the last number alone. Connected after both values are set, so the
    // starting pair is not adjusted.
    QObject::connect(inicial, &QSpinBox::valueChanged, final_, [final_](int v) {
        if (final_->value() < v) final_->setValue(v);
    });

    DefaultDialogOptions o;
    o.title = titulo;
    o.width = 300;
    // Declared ahead of the options because the action captures it by reference, while the dialog
    // itself is built from those options. It is set before execAnswer() runs, so the action finds
    // it filled.
    DefaultDialog *dialog = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(
        textoBotao,
        [&] {
            // Still needed beside the link above, because the last number can be lowered on its
            // own. Returning here leaves the dialog open for a correction.
            if (final_->value() < inicial->value()) {
                ErrorDialog::show(dialog, QStringLiteral("A numeração final deve ser maior ou igual a numeração inicial."));
                return;
            }
            dialog->closeWith(QVariant::fromValue(QPoint(inicial->value(), final_->value())));
        },
        QStringLiteral("btn confirmar faixa"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialog = &d;
    const QVariant r = d.execAnswer();
    if (!r.isValid()) return std::nullopt;
    const QPoint p = r.toPoint();
    return RangeMesasComandasResult{p.x(), p.y()};
}
