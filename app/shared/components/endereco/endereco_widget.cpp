/*
 * Builds the address form and keeps it in step with the controller's address store.
 * updateTextControllers carries the store into the fields, and the text fields write back through
 * their onSaved callbacks, while a city goes to the store as soon as it is picked or cleared. A
 * complete CEP starts procuraCep, which disables the CEP field and covers the window until the
 * controller answers, then refills the fields if the address changed.
 */
#include "app/shared/components/endereco/endereco_widget.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The label is also the object name, so changing a label changes the name by which the field can
// be found.
FormTextField *textField(QWidget *parent, const QString &label, bool required,
                         std::function<void(const QString &)> onSaved) {
    FormTextField::Options o;
    o.label = label;
    o.required = required;
    o.onSaved = std::move(onSaved);
    o.objectName = label;
    return new FormTextField(o, parent);
}

// The text is wrapped as it stands: an emptied field is saved as an empty string, not as nullopt.
std::optional<QString> orNone(const QString &t) { return t; }
}  // namespace

EnderecoWidget::EnderecoWidget(EnderecoController *controller, bool showPontoReferencia, bool showTitle,
                               QWidget *parent)
    : QWidget(parent), controller_(controller) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    if (showTitle) {
        auto *title = new QLabel(QStringLiteral("Endereço"), this);
        title->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Medium));
        col->addWidget(title);
    }
    // The onSaved callbacks hold this very store. Assigning another one to controller_->endereco
    // later would not redirect them.
    auto store = controller_->endereco;
    cep_ = new CepFormFieldWidget({QString(), controller_->cepRequired,
                                   [store](const QString &t) { store->setCep(orNone(t)); },
                                   [this](const QString &t) {
                                       // Nine characters are a full CEP with its hyphen, as in
                                       // "01001-000". While a search runs, further changes of the
                                       // text start no second one.
                                       if (t.size() >= 9 && !running_) procuraCep(t);
                                   }},
                                  this);
    auto *cepRow = new QHBoxLayout;
    cepRow->addWidget(cep_, 1);
    cepRow->addStretch(1);
    col->addLayout(cepRow);
    logradouro_ = textField(this, QStringLiteral("Logradouro"), controller_->logradouroRequired,
                            [store](const QString &t) { store->setLogradouro(orNone(t)); });
    col->addWidget(logradouro_);
    auto *row = new QHBoxLayout;
    row->setSpacing(15);
    numero_ = textField(this, QStringLiteral("Número"), controller_->numeroRequired,
                        [store](const QString &t) { store->setNumero(orNone(t)); });
    complemento_ = textField(this, QStringLiteral("Complemento"), false,
                             [store](const QString &t) { store->setComplemento(orNone(t)); });
    row->addWidget(numero_, 1);
    row->addWidget(complemento_, 1);
    col->addLayout(row);
    bairro_ = textField(this, QStringLiteral("Bairro"), controller_->bairroRequired,
                        [store](const QString &t) { store->setBairro(orNone(t)); });
    col->addWidget(bairro_);
    cidade_ = new BuscaWidget({QStringLiteral("Cidade"), controller_->cidadeRequired, QString(), true,
                               [this] { selectCidade(); },
                               [this] {
                                   // The shown text, the picked city and the store's city are
                                   // three separate states, so clearing has to reset them all.
                                   cidade_->setText({});
                                   cidadeBusca_.set(nullptr);
                                   controller_->endereco->setCidade(nullptr);
                               }},
                              this);
    col->addWidget(cidade_);
    if (showPontoReferencia) {
        pontoReferencia_ = textField(this, QStringLiteral("Ponto de referência"), false,
                                     [store](const QString &t) { store->setPontoReferencia(orNone(t)); });
        col->addWidget(pontoReferencia_);
    }
    // pontoReferencia_ is null when the form is built without that field, hence the test in the
    // loop.
    for (FormTextField *f : {logradouro_, numero_, complemento_, bairro_, pontoReferencia_})
        if (f) f->edit()->setInputMethodHints(Qt::ImhNone);

    // The CEP field follows enabledCep, so procuraCep switches it through the controller and never
    // touches the field directly.
    reactions_ << observable::react(controller_->enabledCep, [this](bool on) { cep_->setEnabledField(on); })
               << observable::react(cidadeBusca_.cidade, [this](const std::shared_ptr<CidadeStore> &c) {
                      cidade_->setText(c ? c->display.value().value_or(QString()) : QString());
                  });
    // Runs last because it writes into the fields created above.
    updateTextControllers();
}

// The overlay is a child of the window, not of this widget, so it would outlive the form if a
// search were still open.
EnderecoWidget::~EnderecoWidget() { hideProgress(); }

void EnderecoWidget::updateTextControllers() {
    const auto &s = *controller_->endereco;
    cidadeBusca_.set(s.cidade.value());
    logradouro_->setText(s.logradouro.value().value_or(QString()));
    complemento_->setText(s.complemento.value().value_or(QString()));
    numero_->setText(s.numero.value().value_or(QString()));
    bairro_->setText(s.bairro.value().value_or(QString()));
    cep_->setText(s.cep.value().value_or(QString()));
    const auto c = cidadeBusca_.cidade.value();
    cidade_->setText(c ? c->display.value().value_or(QString()) : QString());
    if (pontoReferencia_) pontoReferencia_->setText(s.pontoReferencia.value().value_or(QString()));
}

bool EnderecoWidget::progressShown() const { return overlay_ && overlay_->isVisible(); }

void EnderecoWidget::showProgress() {
    // The overlay is parented to the window to cover all of it, not just the address block. Its
    // size is taken once, here.
    QWidget *host = window();
    overlay_ = new LoadWidget(true, QStringLiteral("Procurando CEP"), false, host);
    overlay_->setGeometry(host->rect());
    overlay_->show();
    overlay_->raise();
}

void EnderecoWidget::hideProgress() {
    // Clearing the pointer makes a repeated call harmless; the error path of procuraCep hides the
    // overlay twice.
    if (overlay_) {
        modular::Modular::discard(overlay_);
        overlay_.clear();
    }
}

void EnderecoWidget::procuraCep(const QString &cep) {
    running_ = true;
    controller_->setEnabledCep(false);
    showProgress();
    QPointer<EnderecoWidget> self(this);
    controller_->procurarCEP(cep, this, [self, this](bool changed, std::exception_ptr error) {
        if (!self) return;
        if (!error) {
            // nothing found: the texts stay as the user typed them
            if (changed) updateTextControllers();
        } else {
            // The overlay goes before the dialog opens, so the notice of a running search is not
            // left behind an error message.
            hideProgress();
            std::optional<QString> message;
            try {
                std::rethrow_exception(error);
            } catch (const NoContentException &) {
                message = QStringLiteral("CEP não encontrado.");
            } catch (const ApiException &e) {
                // A missing code counts as 0 and so still shows its message. The three codes below
                // end the search without a dialog.
                const int code = e.code().value_or(0);
                if (code != 11001 && code != 7 && code != 101) message = e.message();
            } catch (const std::exception &e) {
                message = exceptionText(e);
            } catch (...) {
                message = QStringLiteral("Erro desconhecido.");
            }
            if (message) ErrorDialog::show(this, *message);
            // The form may have been destroyed while the dialog was open, and everything below
            // uses its members.
            if (!self) return;
        }
        // Released only after the fields were refilled, so that writing the CEP back into its
        // field cannot start another search.
        running_ = false;
        controller_->setEnabledCep(true);
        hideProgress();
        // The focus moves on to the street whether or not an address was found, so the user can go
        // on by hand.
        logradouro_->edit()->setFocus();
        emit procuraTerminada();
    });
}

void EnderecoWidget::selectCidade() {
    QPointer<EnderecoWidget> self(this);
    cidadeBusca_.select([self, this] {
        // The callback may come after the form is gone, so self is tested before any member is
        // used.
        if (!self) return;
        // The city has no onSaved step like the text fields; this line is what brings a picked
        // city into the store.
        controller_->endereco->setCidade(cidadeBusca_.cidade.value());
        const auto c = cidadeBusca_.cidade.value();
        cidade_->setText(c ? c->display.value().value_or(QString()) : QString());
    });
}
