/*
 * Asks for the final yes before a sale is deleted and, in the same click, settles whether the
 * operator may delete it. The body is built from the sale first, with a grey note added when one
 * of its payments is a Pix that cannot be refunded. The button and the Enter key both run the
 * permission check, which closes the dialog with an answer, or leaves it open and shows an error
 * when the check itself fails. The modal entry point hands that answer to its caller as a plain
 * bool; nothing is deleted here.
 */
#include "app/modules/pdv/components/stepper_excluir_negociacao/confirmar_exclusao_negociacao_dialog.h"

#include "app/app_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kTermo = QStringLiteral("Negociação").toLower();

QWidget *corpo(const VendaDto &venda) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *texto = new QLabel(QStringLiteral("Tem certeza que deseja excluir a ") + kTermo + QStringLiteral("?"), w);
    texto->setWordWrap(true);
    l->addWidget(texto);
    if (ConfirmarExclusaoNegociacaoDialog::temPixNaoEstornavel(venda)) {
        auto *nota = new QWidget(w);
        // The same name serves the style selector below and the lookup in the constructor, so all
        // three must change together.
        nota->setObjectName(QStringLiteral("NotaPixNaoEstornavel"));
        nota->setAttribute(Qt::WA_StyledBackground);
        nota->setStyleSheet(QStringLiteral("#NotaPixNaoEstornavel{background:#eeeeee;border-radius:8px;}"));
        auto *nl = new QHBoxLayout(nota);
        nl->setContentsMargins(8, 6, 8, 6);
        auto *icone = new QLabel(nota);
        icone->setPixmap(app_icons::pixmap(AppIcon::infoOutline, 18, QColor(0xff757575)));
        auto *t = new QLabel(QStringLiteral("O valor pago com Pix não será estornado."), nota);
        t->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::Medium, 13));
        t->setStyleSheet(QStringLiteral("color:#757575;"));
        nl->addWidget(icone);
        nl->addWidget(t, 1);
        l->addSpacing(8);
        l->addWidget(nota);
    }
    return w;
}

}  // namespace

// One such payment is enough: a sale paid in cash and one non-refundable Pix gives true, and an
// empty payment list gives false.
bool ConfirmarExclusaoNegociacaoDialog::temPixNaoEstornavel(const VendaDto &venda) {
    for (const auto &f : venda.pagamento.formasPagamento)
        if (f.pixNaoEstornavel()) return true;
    return false;
}

QString ConfirmarExclusaoNegociacaoDialog::mensagemPermissao(const VendaDto &venda) {
    return QStringLiteral("Permissão concedida para excluir a venda Nº") + venda.codigoVendaDisplay() +
           QStringLiteral(" com valor total de ") + ext::money(venda.valorTotal);
}

// The base is initialised before the members, so corpo still reads the full venda before it is
// moved into venda_. The options lambda also runs before venda_ and d_ exist; it may only store
// handlers that capture this, not use those members itself.
ConfirmarExclusaoNegociacaoDialog::ConfirmarExclusaoNegociacaoDialog(VendaDto venda, Dependencias d, QWidget *parent)
    : DefaultDialog(corpo(venda),
                    [this] {
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Excluir ") + kTermo + QStringLiteral("?");
                        // Enter acts as EXCLUIR, the operator check included.
                        o.onKey = [this](QKeyEvent *e) {
                            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) excluir();
                            else if (e->key() == Qt::Key_Escape) reject();
                        };
                        o.objectName = QStringLiteral("ConfirmarExclusaoNegociacaoDialog");
                        o.actions = QList<DialogAction>{
                            DialogAction::text(QStringLiteral("EXCLUIR"), [this] { excluir(); }, QStringLiteral("Btn Excluir"))};
                        return o;
                    }(),
                    parent),
      venda_(std::move(venda)), d_(std::move(d)) {
    // Stays null when corpo added no note.
    notaPix_ = findChild<QWidget *>(QStringLiteral("NotaPixNaoEstornavel"));
}

// Three ways out: allowed closes with true, a missing permission closes with the administrator's
// answer, and another std::exception shows its text and keeps the dialog open, so the operator can
// try again.
void ConfirmarExclusaoNegociacaoDialog::excluir() {
    try {
        try {
            // The restrictions are read again: they may have changed since the login.
            if (d_.app) {
                d_.app->loadPermissoes();
                d_.app->verificaOperadorPodeCancelar();
            }
        } catch (const OperadorNaoPodeCancelarException &) {
            // Without an autorizar callback this is false, and the dialog closes as refused.
            const bool ok = d_.autorizar && d_.autorizar(this, mensagemPermissao(venda_),
                                                         QStringLiteral("Usuário sem permissão para efetuar o cancelamento."));
            closeWith(ok);
            return;
        }
        closeWith(true);
    } catch (const std::exception &e) {
        // Also reached when autorizar throws, because the outer try encloses the inner handler.
        if (d_.erro) d_.erro(this, exceptionText(e));
        else ErrorDialog::show(this, exceptionText(e));
    }
}

bool ConfirmarExclusaoNegociacaoDialog::show(QWidget *ctx, const VendaDto &venda, Dependencias d) {
    ConfirmarExclusaoNegociacaoDialog dialog(venda, std::move(d), hostFor(ctx));
    return dialog.execAnswer().toBool();
}
