/*
 * Asks for an item's unit price on a keypad, counting the digits as cents. Each accepted key goes
 * through setQuantidade, which writes the price into the item at once, and atualizar then shows
 * what the item holds. Confirming, by button or Enter, checks that same price against the item's
 * quantity and closes with it. The item is held by reference and must outlive the dialog.
 */
#include "app/modules/pdv/components/dialogs_item/informar_preco_venda_dialog.h"

#include "app/modules/pdv/components/dialogs_item/item_linha.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Twelve nines typed as cents reach exactly this value, so a thirteenth significant digit is
// refused.
constexpr double kMaximo = 9999999999.99;
}

InformarPrecoVendaDialog::InformarPrecoVendaDialog(VendaItemStore &item, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("informar preco venda dialog");
                        o.onKey = [this](QKeyEvent *e) { onKey(e); };
                        o.scrollable = false;
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { salvar(); }, QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent),
      item_(item) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    content()->setFixedWidth(350);
    col->addWidget(item_linha::criar(item_, content()));
    auto *rotulo = new QLabel(QStringLiteral("Valor do produto"));
    rotulo->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::Normal, 12));
    col->addWidget(rotulo);
    valor_ = new QLabel;
    valor_->setObjectName(QStringLiteral("valor produto"));
    valor_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Bold, 25));
    col->addWidget(valor_);
    auto *pad = new NumericKeyboardWidget([this](const std::optional<QString> &k) { setQuantidade(k); }, 25, true, true);
    setInitialFocus(pad);
    col->addWidget(pad);
    atualizar();
}

void InformarPrecoVendaDialog::setQuantidade(const std::optional<QString> &key) {
    try {
        if (key) {
            // Built aside and tested first, so a key that passes the maximum leaves the digits and
            // the item's price as they were.
            const QString proximo = digitado_ + *key;
            if (proximo.toDouble() / 100 > kMaximo) throw ValorMaximoException(kMaximo);
            digitado_ = proximo;
        } else if (digitado_.size() < 2) {
            digitado_ = QStringLiteral("0");
        } else {
            digitado_.chop(1);
        }
        item_.setValorUnitario(digitado_.toDouble() / 100);
    } catch (const std::exception &e) {
        // Keys typed while the error is up do not stack more dialogs.
        if (!erroAberto_) {
            erroAberto_ = true;
            ErrorDialog::show(this, exceptionText(e));
            erroAberto_ = false;
        }
    }
    atualizar();
}

void InformarPrecoVendaDialog::salvar() {
    try {
        const double unitario = item_.valorUnitario.value();
        // The line's total has to reach one cent, not just the price: 0.01 with a quantity of 0.5
        // makes 0.005 and is refused, while 0.02 passes.
        if (unitario * item_.qtd.value() < 0.01)
            throw AppException(QStringLiteral("Valor unitário deve ser maior que um centavo."));
        // A zero price already stops above, its product being zero. This one stops a negative
        // price whose quantity is negative too, as their product is positive.
        if (!(unitario > 0)) throw AppException(QStringLiteral("O valor do item deve ser maior que R$ 0,00."));
        closeWith(unitario);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void InformarPrecoVendaDialog::onKey(QKeyEvent *e) {
    // Repeats of a held Enter are skipped, so one press saves, or shows the error, just once.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) salvar();
}

// Reads the item rather than the digits, so the label shows the item's own price even before a key
// is typed.
void InformarPrecoVendaDialog::atualizar() { valor_->setText(ext::money(item_.valorUnitario.value())); }

std::optional<double> InformarPrecoVendaDialog::show(QWidget *ctx, VendaItemStore &item) {
    InformarPrecoVendaDialog d(item, DefaultDialog::hostFor(ctx));
    const QVariant v = d.execAnswer();
    // No value means cancelled; the caller can tell it from a price, which salvar only lets out
    // above zero.
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}
