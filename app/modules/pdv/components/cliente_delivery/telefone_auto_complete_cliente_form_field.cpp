/*
 * Offers registered customers under a phone field while the operator types. Keystrokes restart a
 * timer; when it runs out, the look-up refills the vector of matches and the list drawn from it,
 * and a pick hands the chosen customer to the owner's callback. Enter skips the wait and searches
 * at once. The list and the vector are refilled together and must stay in the same order, because
 * a row number is used as the index of its customer.
 */
#include "app/modules/pdv/components/cliente_delivery/telefone_auto_complete_cliente_form_field.h"

#include "app/modules/cliente/services/cliente_service.h"
#include "app/shared/utils/teclas_adiantadas.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// The lambda reads params while the base is being built, and p_ takes it by move only afterwards,
// so the values needed by the base have to be copied here first.
TelefoneAutoCompleteClienteFormField::TelefoneAutoCompleteClienteFormField(Params params, QWidget *parent)
    : TelefoneFormFieldWidget(
          [&] {
              TelefoneFormFieldWidget::Params t;
              t.text = params.texto;
              t.required = params.obrigatorio;
              t.onSaved = params.onSaved;
              return t;
          }(),
          parent),
      p_(std::move(params)) {
    edit()->setObjectName(QStringLiteral("TextForm telefone"));
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kAtrasoMs);
    // A single-shot timer is already inactive when this runs, so buscaPendente() answers false by
    // the time the waiting keys are looked at again.
    connect(timer_, &QTimer::timeout, this, [this] {
        buscar();
        // The keys that waited for the look-up go now, onto its answer.
        teclas_adiantadas::rever();
    });
    // textEdited reports only the user's edits, so text set by code starts no look-up. Each edit
    // restarts the wait: keys at 0, 150 and 300 ms give one search, at 500 ms.
    connect(edit(), &QLineEdit::textEdited, this, [this] { timer_->start(); });
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("sugestoes telefone"));
    lista_->hide();
    vazio_ = new QLabel(this);
    vazio_->setObjectName(QStringLiteral("sugestoes vazio"));
    vazio_->setStyleSheet(QStringLiteral("font-size:11px;color:#ff757575;"));
    // Its line is kept while it is hidden: the answer of a look-up comes while
    // the operator may be clicking the next field, which must not move.
    vazio_->setText(QStringLiteral("Digite o telefone para buscar o cliente."));
    QSizePolicy politica = vazio_->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    vazio_->setSizePolicy(politica);
    vazio_->hide();
    if (auto *col = qobject_cast<QVBoxLayout *>(layout())) {
        col->addWidget(lista_);
        col->addWidget(vazio_);
    }
    // One click or tap picks the customer, as Enter on the row does (a style
    // may activate on the same click: the first signal wins, the list is gone).
    const auto escolher = [this](QListWidgetItem *item) {
        const int i = lista_->row(item);
        if (!lista_->isHidden() && i >= 0 && size_t(i) < encontrados_.size()) _onSelected(encontrados_[size_t(i)]);
    };
    connect(lista_, &QListWidget::itemClicked, this, escolher);
    connect(lista_, &QListWidget::itemActivated, this, escolher);
    edit()->installEventFilter(this);
}

std::vector<ClienteDto> TelefoneAutoCompleteClienteFormField::_getSuggestionsClients(const QString &texto) const {
    if (texto.trimmed().isEmpty() || !p_.clienteService) return {};
    return p_.clienteService->getByTelefone(texto);
}

// A failed look-up counts as one without matches: the old rows go and the empty text appears, with
// no error reaching the operator.
void TelefoneAutoCompleteClienteFormField::buscar() {
    const QString t = text();
    try {
        encontrados_ = _getSuggestionsClients(t);
    } catch (const std::exception &) {
        encontrados_.clear();
    }
    lista_->clear();
    for (const ClienteDto &c : encontrados_) {
        auto *item = new QListWidgetItem(c.nome.value_or(QString()) + QStringLiteral("\n") + c.fone.value_or(QString()), lista_);
        item->setData(Qt::UserRole, c.fone.value_or(QString()));
    }
    // As tall as its rows, up to the cap.
    lista_->setFixedHeight(std::min(180, lista_->sizeHintForRow(0) * lista_->count() + 2 * lista_->frameWidth()));
    lista_->setVisible(!encontrados_.empty());
    vazio_->setText(t.trimmed().isEmpty() ? QStringLiteral("Digite o telefone para buscar o cliente.")
                                          : QStringLiteral("Nenhum cliente encontrado"));
    vazio_->setVisible(encontrados_.empty());
}

// The callers here pass an element of encontrados_, so that vector must not be refilled before the
// callback returns. Focus moves on last, after the callback has done its work.
void TelefoneAutoCompleteClienteFormField::_onSelected(const ClienteDto &cliente) {
    setText(cliente.fone.value_or(QString()));
    lista_->hide();
    vazio_->hide();
    if (p_.onClienteSelecionado) p_.onClienteSelecionado(cliente);
    edit()->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

// Searches the text as it stands now, since the rows shown may belong to an earlier one. Stopping
// the timer keeps the same search from running twice. With none or several matches the focus stays
// here.
void TelefoneAutoCompleteClienteFormField::confirmarTexto() {
    timer_->stop();
    buscar();
    if (encontrados_.size() == 1) _onSelected(encontrados_.front());
}

bool TelefoneAutoCompleteClienteFormField::buscaPendente() const { return timer_->isActive(); }

QStringList TelefoneAutoCompleteClienteFormField::sugestoes() const {
    QStringList r;
    // isHidden() reads the widget's own flag, so the answer holds even while the window is not on
    // screen.
    if (lista_->isHidden()) return r;
    for (int i = 0; i < lista_->count(); ++i) r << lista_->item(i)->text();
    return r;
}

QString TelefoneAutoCompleteClienteFormField::textoVazio() const { return vazio_->isHidden() ? QString() : vazio_->text(); }

bool TelefoneAutoCompleteClienteFormField::sugestoesVisiveis() const { return !lista_->isHidden(); }

bool TelefoneAutoCompleteClienteFormField::eventFilter(QObject *o, QEvent *e) {
    if (o == edit() && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            confirmarTexto();
            // The key ends here: the line edit never sees Enter and emits no returnPressed.
            return true;
        }
    }
    return TelefoneFormFieldWidget::eventFilter(o, e);
}
