/*
 * Asks for the identifier of a service card, new or being edited, and answers it with a leading
 * "#". The "#" is drawn as a fixed label and kept out of the text: it is stripped on the way in
 * and put back by show. A new card gets a proposed number not long after the dialog appears, which
 * the user can accept or type over.
 */
#include "app/modules/mesas_comandas/components/atendimento_avulso_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/shared_utils.h"
#include "app/shared/utils/stack_trace.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Keeps the fixed "#" centred at the start of the field.
class PrefixoNoCampo : public QObject {
public:
    // Owned by the field it watches, so it is deleted along with it and needs no other owner.
    PrefixoNoCampo(QLabel *prefixo, QWidget *campo) : QObject(campo), prefixo_(prefixo) { campo->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            auto *w = static_cast<QWidget *>(o);
            prefixo_->adjustSize();
            // Centres the label by its real height, hence adjustSize first: a field 40 high with a
            // label 16 high puts it at y = 12.
            prefixo_->move(8, (w->height() - prefixo_->height()) / 2);
        }
        // Only observes; the field still handles the event itself.
        return false;
    }

private:
    QLabel *prefixo_;
};

QWidget *conteudo() {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    FormTextField::Options o;
    o.label = QStringLiteral("Identificador");
    o.required = true;
    o.objectName = QStringLiteral("identificador");
    auto *campo = new FormTextField(o);
    campo->edit()->setMaxLength(AtendimentoAvulsoDialog::kMaximoCaracteres);
    // The fixed "#" in front of the text.
    auto *hash = new QLabel(QStringLiteral("#"), campo->edit());
    hash->setObjectName(QStringLiteral("prefixo"));
    new PrefixoNoCampo(hash, campo->edit());
    // Leaves room for the "#", so the typed text does not run under it.
    campo->edit()->setTextMargins(14, 0, 0, 0);
    col->addWidget(campo);
    return w;
}
}  // namespace

AtendimentoAvulsoDialog::AtendimentoAvulsoDialog(const std::vector<MesaComandaPtr> &cards,
                                                 const std::optional<QString> &identificador, QWidget *parent)
    : DefaultDialog(conteudo(),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = identificador ? QStringLiteral("Editar atendimento") : QStringLiteral("Novo atendimento");
                        o.width = 360;
                        o.objectName = QStringLiteral("AtendimentoAvulsoDialog");
                        // Only stores the callback. It runs on a click, after the constructor has
                        // set campo_, which confirmar needs.
                        o.actions = QList<DialogAction>{DialogAction::text(
                            identificador ? QStringLiteral("EDITAR") : QStringLiteral("ADICIONAR"), [this] { confirmar(); },
                            QStringLiteral("btn confirmar"))};
                        return o;
                    }(),
                    parent),
      emUso_(numerosEmUso(cards)), novo_(!identificador) {
    // The field was created by conteudo() before the members of this object existed, so it is
    // looked up in the content. That lookup relies on it being the only FormTextField there.
    campo_ = content()->findChild<FormTextField *>();
    // Drops one leading "#", already shown by the label: "#1234" is edited as "1234" and answered
    // as "#1234" again.
    if (identificador) campo_->setText(identificador->startsWith(QLatin1Char('#')) ? identificador->mid(1) : *identificador);
    connect(campo_->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
    setInitialFocus(campo_->edit());
}

QList<qint64> AtendimentoAvulsoDialog::numerosEmUso(const std::vector<MesaComandaPtr> &cards) {
    QList<qint64> r;
    for (const auto &c : cards) {
        bool ok = false;
        // "#1500" gives 1500; an identifier with letters fails to convert and is skipped, as are
        // zero and negative numbers, since they take up no number.
        const qint64 n = QString(c->identificador.value()).remove(QLatin1Char('#')).toLongLong(&ok);
        if (ok && n > 0) r << n;
    }
    return r;
}

void AtendimentoAvulsoDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    // A dialog can receive more than one show event; without the flag a later one would replace
    // what the user typed.
    if (novo_ && !proposto_) {
        proposto_ = true;
        // Waits for the event loop, so the show event is finished before the field is filled or an
        // error dialog opens. With this as context, the call is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { proporNumero(); });
    }
}

void AtendimentoAvulsoDialog::proporNumero() {
    try {
        // If the generator throws, the field is left as it was and an identifier can still be
        // typed by hand.
        const qint64 n = numberGenerate(emUso_, 8999, 1000);
        campo_->setText(QString::number(n));
        // Selected so that the first key typed replaces the proposal.
        campo_->edit()->selectAll();
        campo_->edit()->setFocus();
    } catch (const std::exception &) {
        ErrorDialog::show(this, QStringLiteral("Não foi possível gerar um número."), captureStackTrace());
    }
}

void AtendimentoAvulsoDialog::confirmar() {
    // A refused text keeps the dialog open.
    if (!campo_->validate()) return;
    closeWith(campo_->text().trimmed());
}

QString AtendimentoAvulsoDialog::show(QWidget *ctx, const std::vector<MesaComandaPtr> &cards,
                                      const std::optional<QString> &identificador) {
    AtendimentoAvulsoDialog d(cards, identificador, DefaultDialog::hostFor(ctx));
    const QVariant v = d.execAnswer();
    // Closing without an answer gives an empty string, which the caller can tell from an
    // identifier because that one starts with "#".
    if (!v.isValid() || v.toString().trimmed().isEmpty()) return {};
    return QStringLiteral("#") + v.toString();
}
