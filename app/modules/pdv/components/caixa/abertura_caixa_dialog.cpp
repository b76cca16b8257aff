/*
 * Takes the opening float from the keypad and opens the till with it. Key presses change the typed
 * value, which is then written to the label. Confirming builds a list of steps, runs them in a
 * step dialog and closes this dialog if nothing throws.
 */
#include "app/modules/pdv/components/caixa/abertura_caixa_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

AberturaCaixaDialog::AberturaCaixaDialog(std::shared_ptr<IPdvCaixaOperacoes> operacoes, QString idDispositivo,
                                         QWidget *parent)
    : DefaultDialog(new QWidget,
                    opcoesDialogoValor(QStringLiteral("abertura caixa dialog"), QStringLiteral("ABRIR CAIXA"),
                                       QStringLiteral("Btn Abrir Caixa"), [this] { confirmar(); }),
                    parent),
      operacoes_(std::move(operacoes)), idDispositivo_(std::move(idDispositivo)) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    content()->setFixedWidth(340);
    auto *titulo = new QLabel(QStringLiteral("Abertura do Caixa"));
    titulo->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Medium));
    col->addWidget(titulo);
    // The label must exist before the first `atualizar()`, which writes to it.
    valorLabel_ = montarEntradaValor(this, col, QStringLiteral("Suprimento"),
                                     [this](const std::optional<QString> &k) { tecla(k); }, true);
    atualizar();
}

void AberturaCaixaDialog::show(QWidget *ctx, std::shared_ptr<IPdvCaixaOperacoes> operacoes,
                               std::optional<QString> idDispositivo) {
    // Read before `operacoes` is moved away on the next line. `value_or` evaluates its argument
    // even when an id was given, so `operacoes` must not be null.
    const QString id = idDispositivo.value_or(operacoes->idDispositivo());
    AberturaCaixaDialog dialog(std::move(operacoes), id, DefaultDialog::hostFor(ctx));
    dialog.execAnswer();
}

void AberturaCaixaDialog::atualizar() { valorLabel_->setText(ext::money(valor_.valor())); }

// A refused key shows its error, and the label is refreshed either way, so it keeps matching the
// held value.
void AberturaCaixaDialog::tecla(const std::optional<QString> &k) {
    try {
        valor_.tecla(k);
    } catch (const std::exception &e) {
        erro_.mostrar(this, e);
    }
    atualizar();
}

void AberturaCaixaDialog::confirmar() {
    // A second confirmation that arrives while the steps are running is dropped; the flag is
    // cleared at the end, after success or failure, so another try is possible.
    if (ocupado_) return;
    ocupado_ = true;
    const double valor = valor_.valor();
    try {
        QList<StepPtr> passos;
        // The steps capture these copies instead of `this`, so they do not depend on the dialog's
        // members.
        auto operacoes = operacoes_;
        const QString id = idDispositivo_;
        passos << std::make_shared<StepStore>(
            QStringLiteral("Confirmar suprimento"), QStringLiteral("Confirmando suprimento..."),
            [operacoes, id, valor](StepStore &, bool) { operacoes->abrirCaixa(id, valor, QDateTime::currentDateTime()); },
            valor != 0 ? QStringLiteral("Suprimento confirmado") : QStringLiteral("Caixa aberto sem suprimento."));
        // Typing 50 opens the till with 50 and adds the printing step if both the printer check
        // and the receipt setting agree. With 0 the till still opens, but the printer is not even
        // checked.
        if (valor > 0 && operacoes->verificaImpressora() && operacoes->habilitadoSuprimento())
            passos << std::make_shared<StepImpressora>(
                [operacoes, valor] { operacoes->imprimirSangriaSuprimento(false, std::nullopt, valor); });
        StepperLoadingDialog::show(this, passos, std::nullopt, false);
        // Skipped when an exception is thrown, so the dialog stays open with the typed value.
        closeWith(QVariant());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    ocupado_ = false;
}
