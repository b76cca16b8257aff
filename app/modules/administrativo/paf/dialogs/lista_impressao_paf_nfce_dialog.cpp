/*
 * Drives a read-then-print dialog through the pointers and callbacks of its Ligacao, so it needs
 * no knowledge of the list's type. Showing it queues the first load; loading and error changes
 * choose the page, while podeImprimir governs the print button. Printing runs behind a progress
 * dialog, and its failures lead to a retry.
 */
#include "app/modules/administrativo/paf/dialogs/lista_impressao_paf_nfce_dialog.h"

#include "app/shared/components/dialogs/dialog_barrier.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
DefaultDialogOptions opcoes(const QString &titulo, std::function<void()> imprimir, std::function<void()> voltar) {
    DefaultDialogOptions o;
    o.title = titulo;
    o.width = 500;
    o.showCancelButton = false;
    // IMPRIMIR has to stay first, since botaoImprimir() finds it by position.
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("IMPRIMIR"), std::move(imprimir), QStringLiteral("IMPRIMIR"), false),
                                    DialogAction::text(QStringLiteral("VOLTAR"), std::move(voltar), QStringLiteral("VOLTAR"))};
    return o;
}
}  // namespace

// The base is built before l_, so the title is read from ligacao while it is still whole; the move
// comes afterwards. The callbacks capture this and reach l_ only when they run.
ListaImpressaoPAFNFCeDialog::ListaImpressaoPAFNFCeDialog(Ligacao ligacao, QWidget *parent)
    : DefaultDialog(new EstadoDialogoPAF([this] { l_.load(); }),
                    opcoes(ligacao.titulo, [this] { imprimir(); }, [this] { closeWith(QVariant()); }), parent),
      l_(std::move(ligacao)) {
    dialog_barrier::install(this);  // a click beside it closes it, as CANCELAR or VOLTAR
    estado_ = static_cast<EstadoDialogoPAF *>(content());
    const auto mudou = [this] {
        atualizar();
        ajustarDialogoPAF(this);
    };
    reactions_ << observable::react(*l_.loading, mudou) << observable::react(*l_.error, mudou)
               << observable::react(*l_.podeImprimir, [this] {
                      if (QWidget *b = botaoImprimir()) b->setEnabled(l_.podeImprimir->value());
                  });
    atualizar();
}

QWidget *ListaImpressaoPAFNFCeDialog::botaoImprimir() const { return actions().isEmpty() ? nullptr : actions().first().widget(); }

void ListaImpressaoPAFNFCeDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    ajustarDialogoPAF(this);
    if (QWidget *b = botaoImprimir()) b->setEnabled(l_.podeImprimir->value());
    if (carregou_) return;
    carregou_ = true;
    QTimer::singleShot(0, this, [this] { l_.load(); });
}

// The check is repeated here because the retry and outside callers do not go through the button.
void ListaImpressaoPAFNFCeDialog::imprimir() {
    if (!l_.podeImprimir->value()) return;
    try {
        LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Imprimindo..."), [this](LoadingDialogController &) { l_.imprimir(); });
    } catch (...) {
        // Catching everything keeps the exception of whatever type, and current_exception() must
        // be taken inside this handler to hand it on.
        PrinterErrorDialog::show(this, std::current_exception(), [this] { imprimir(); });
    }
}

// The empty text comes after the error test, so a failed read that left no rows is shown as a
// failure and not as an empty list.
void ListaImpressaoPAFNFCeDialog::atualizar() {
    if (l_.loading->value()) return estado_->mostrarCarregando();
    const auto &erro = l_.error->value();
    if (erro && !erro->trimmed().isEmpty()) return estado_->mostrarErro(*erro);
    if (l_.vazia()) return estado_->mostrarVazio(l_.textoVazio);
    // ligacaoPAF() leaves preencher unset; each dialog must assign it, as calling an empty
    // std::function throws.
    l_.preencher(estado_->mostrarConteudo());
}
