/*
 * Shows a modal list of card terminals and turns the tapped row into the position of that terminal
 * in the given vector. Rows are built first and report through a dialog pointer that is filled in
 * just before the dialog runs. A tap either closes the dialog with the row's index or, for a Pix
 * charge on a terminal without Pix, shows an error and leaves the list open. With a payment form
 * given, its amount, method and identification head the list.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/selecionar_aplicativo_pos_vinculado_dialog.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/modules/pagamento_integrado/dialogs/pagamento_integrado_dialogs.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
QFrame *divisor() {
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(QStringLiteral("color: #dddddd;"));
    return f;
}

// A clickable row of the chooser.
class LinhaTerminal : public QWidget {
public:
    LinhaTerminal(const QString &nome, std::function<void()> tocar) : tocar_(std::move(tocar)) {
        setObjectName(QStringLiteral("POS ") + nome);
        setCursor(Qt::PointingHandCursor);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(linhaDispositivoVinculado(nome, {}));
        TapFilter::install(this, [this] {
            if (tocar_) tocar_();
        });
    }

private:
    std::function<void()> tocar_;
};
}  // namespace

std::optional<int> SelecionarAplicativoPOSVinculadoDialog::show(QWidget *ctx, const std::vector<TerminalVinculado> &terminais,
                                                               const QString &titulo,
                                                               const std::optional<VendaFormaPagamentoDto> &formaPagamento,
                                                               const std::optional<QString> &identificacao,
                                                               bool possuiIgnorar) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    // The row and button callbacks are created before the dialog, so they capture this variable by
    // reference and see the address stored later. They run inside execAnswer(), while the variable
    // is still in scope.
    DefaultDialog *dialog = nullptr;
    if (formaPagamento) {
        auto *valor = new QLabel(QStringLiteral("Valor ") + ext::money(formaPagamento->valor) + QStringLiteral(" - ") +
                                 enumDescricao(formaPagamento->formaPagamento));
        valor->setObjectName(QStringLiteral("info parcela"));
        col->addWidget(valor);
        col->addWidget(new QLabel(identificacao.value_or(QString())));
        col->addWidget(divisor());
    }
    auto *texto = new QLabel(QStringLiteral("Selecione o POS que realizará a cobrança:"));
    texto->setFont(AppTheme::font(TextStyle::dialogContent));
    col->addWidget(texto);
    // Without a payment form this is false and no terminal is refused.
    const bool pix = formaPagamento && formaPagamento->formaPagamento == EnumFormaPagamento::pix;
    for (int i = 0; i < int(terminais.size()); ++i) {
        if (i > 0) col->addWidget(divisor());
        const bool semPix = pix && !terminais[i].possuiPix;
        // i is captured by value, so a tap on the second of three rows answers 1 whatever the loop
        // counter became.
        col->addWidget(new LinhaTerminal(terminais[i].nome, [&dialog, i, semPix] {
            if (semPix) ErrorDialog::show(dialog, QStringLiteral("Esse POS não possui implementação Pix."));
            else dialog->closeWith(i);
        }));
    }
    DefaultDialogOptions o;
    o.title = titulo;
    o.width = 500;
    o.objectName = QStringLiteral("selecionar pos dialog");
    if (possuiIgnorar)
        o.actions = QList<DialogAction>{DialogAction::text(
            QStringLiteral("IGNORAR"), [&dialog] { dialog->closeWith(kIgnorar); }, QStringLiteral("Btn Ignorar"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialog = &d;
    const QVariant r = d.execAnswer();
    // An invalid QVariant means closed without a choice. It must be tested before toInt(), which
    // would turn it into 0, the position of the first terminal.
    if (!r.isValid()) return std::nullopt;
    return r.toInt();
}
