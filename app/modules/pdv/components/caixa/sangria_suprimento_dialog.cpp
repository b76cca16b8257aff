/*
 * Takes the amount of a withdrawal or supply from the keypad, has it confirmed and runs the steps
 * that record it. Each key goes through tecla to valor_, and atualizar then refreshes the label
 * and the button. Confirming checks the amount, asks for an observation, builds the step list and
 * shows it. The typed amount stays positive throughout; only the label and the stored movement
 * carry the minus of a withdrawal.
 */
#include "app/modules/pdv/components/caixa/sangria_suprimento_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/observation_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString sangriaSuprimentoDisplay(SangriaSuprimentoType tipo) {
    return tipo == SangriaSuprimentoType::Sangria ? QStringLiteral("Sangria") : QStringLiteral("Suprimento");
}

std::string sangriaSuprimentoTexto(SangriaSuprimentoType tipo) {
    return "SangriaSuprimentoType." + sangriaSuprimentoDisplay(tipo).toStdString();
}

SangriaSuprimentoDialog::SangriaSuprimentoDialog(std::shared_ptr<IPdvCaixaOperacoes> operacoes,
                                                 SangriaSuprimentoType tipo, double valorEmCaixa, QWidget *parent)
    : DefaultDialog(new QWidget,
                    opcoesDialogoValor(QStringLiteral("sangria suprimento dialog"), QStringLiteral("CONFIRMAR"),
                                       QStringLiteral("Btn Confirmar"), [this] { confirmar(); }),
                    parent),
      operacoes_(std::move(operacoes)), tipo_(tipo), valorEmCaixa_(valorEmCaixa) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    content()->setFixedWidth(340);
    auto *linha = new QHBoxLayout;
    auto *disponivel = new QLabel(QStringLiteral("Disponível em caixa"));
    disponivel->setFont(AppTheme::font(TextStyle::bodySmall));
    linha->addWidget(disponivel);
    linha->addStretch(1);
    auto *emCaixa = new QLabel(ext::money(valorEmCaixa_));
    emCaixa->setObjectName(QStringLiteral("disponivel"));
    emCaixa->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
    linha->addWidget(emCaixa);
    col->addLayout(linha);
    valorLabel_ = montarEntradaValor(this, col, sangriaSuprimentoDisplay(tipo_),
                                     [this](const std::optional<QString> &k) { tecla(k); }, false);
    atualizar();
}

void SangriaSuprimentoDialog::show(QWidget *ctx, std::shared_ptr<IPdvCaixaOperacoes> operacoes,
                                   SangriaSuprimentoType tipo, double valorEmCaixa) {
    // The dialog lives on this stack frame and is destroyed when execAnswer returns; its answer is
    // not used.
    SangriaSuprimentoDialog dialog(std::move(operacoes), tipo, valorEmCaixa, DefaultDialog::hostFor(ctx));
    dialog.execAnswer();
}

void SangriaSuprimentoDialog::atualizar() {
    valorLabel_->setText((isSangria() ? QStringLiteral("-") : QString()) + ext::money(valor_.valor()));
    // The button is made from the options passed to DefaultDialog, so it is found by its object
    // name, which must match the one given in the constructor.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))) b->setEnabled(valor_.valor() > 0);
}

void SangriaSuprimentoDialog::tecla(const std::optional<QString> &k) {
    try {
        valor_.tecla(k);
    } catch (const std::exception &e) {
        // A refused key leaves the digits as they were, so the refresh below shows the previous
        // amount.
        erro_.mostrar(this, e);
    }
    atualizar();
}

void SangriaSuprimentoDialog::confirmar() {
    const double valor = valor_.valor();
    // Enter reaches this method even while the button is disabled, hence the zero test. The busy
    // flag drops a second confirmation while a dialog opened from here is still up.
    if (ocupado_ || valor == 0) return;
    ocupado_ = true;
    // Withdrawals are stored negative: 50.00 typed becomes -50.00 for a withdrawal and stays 50.00
    // for a supply.
    const double movimento = isSangria() ? -valor : valor;
    try {
        // The till amount is rounded to cents so that a sum such as 99.999999999 still allows a
        // withdrawal of 100.00. Throwing leads to the catch below, which shows the message and
        // keeps this dialog open for another amount.
        if (isSangria() && valor > ext::toRound(valorEmCaixa_, 2))
            throw AppException(QStringLiteral("O valor da sangria não pode ultrapassar o valor disponível em caixa."));
        std::optional<QString> digitada;
        const auto confirmada = ObservationDialog::show(
            this,
            QStringLiteral("Você está fazendo ") + (isSangria() ? QStringLiteral("uma sangria") : QStringLiteral("um suprimento")) +
                QStringLiteral(" de ") + ext::money(valor) + QStringLiteral("."),
            [&digitada](const QString &texto) { digitada = texto; }, sangriaSuprimentoDisplay(tipo_));
        // Anything but an explicit yes is a cancel: nothing is stored and the typed amount stays
        // on the keypad.
        if (!confirmada.value_or(false)) {
            ocupado_ = false;
            return;
        }
        // An observation of only spaces is stored as none.
        observacao_ = digitada && !digitada->trimmed().isEmpty() ? std::optional(digitada->trimmed()) : std::nullopt;

        // The steps may run on a worker, so they capture copies instead of this dialog's members;
        // the shared pointer keeps the operations alive meanwhile.
        auto operacoes = operacoes_;
        const bool sangria = isSangria();
        const auto observacao = observacao_;
        const QString palavra = sangriaSuprimentoDisplay(tipo_);
        QList<StepPtr> passos;
        passos << std::make_shared<StepStore>(
            QStringLiteral("Confirmar ") + palavra.toLower(), QStringLiteral("Confirmando ") + palavra.toLower() + QStringLiteral("..."),
            [operacoes, sangria, observacao, movimento, palavra](StepStore &, bool) {
                const bool gravado = sangria ? operacoes->realizarSangria(movimento, observacao)
                                             : operacoes->realizarSuprimento(movimento, observacao);
                // Turning false into an exception makes the step fail, and it also keeps the
                // drawer from being opened for a movement that was not stored.
                if (!gravado)
                    throw AppException(QStringLiteral("Não foi possível registrar a ") + palavra.toLower() + QStringLiteral("."));
                operacoes->abrirGavetaSemExibirErro();
            },
            sangria ? QStringLiteral("Sangria confirmada") : QStringLiteral("Suprimento confirmado"));
        // Printing is a step of its own after the storing one. The flag tested here is the cached
        // one; the print call rereads the settings and can still skip the receipt.
        if (operacoes->verificaImpressora() && (sangria ? operacoes->habilitadoSangria() : operacoes->habilitadoSuprimento()))
            passos << std::make_shared<StepImpressora>(
                [operacoes, sangria, observacao, movimento] { operacoes->imprimirSangriaSuprimento(sangria, observacao, movimento); });
        StepperLoadingDialog::show(this, passos, std::nullopt, false);
        closeWith(QVariant());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    ocupado_ = false;
}
