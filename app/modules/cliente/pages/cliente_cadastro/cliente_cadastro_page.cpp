/*
 * Builds the customer form and keeps its widgets in step with the ClienteStore held by the
 * controller. Typed text reaches the store through the onSaved callbacks, and the CPF/CNPJ text
 * also on each change. In the other direction, a load ends in the callback set in the constructor,
 * which refills the fields, rebuilds the instalment panel and decides whether deletion is offered.
 * The store object may be replaced, so code here asks the controller for it instead of keeping a
 * copy.
 */
#include "app/modules/cliente/pages/cliente_cadastro/cliente_cadastro_page.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/widgets/recebimento_pagamento_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"

#include <QFrame>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// An emptied field is stored as null, not as an empty string. Blanks are not trimmed, so a text of
// one space is kept as it is.
std::optional<QString> vazioComoNada(const QString &t) { return t.isEmpty() ? std::nullopt : std::optional<QString>(t); }

// A max of 0 sets no length limit. The pattern also accepts an empty text, so the field can be
// cleared, and the edit owns the validator and deletes it with itself.
void somenteDigitos(FormTextField *f, int max) {
    f->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), f->edit()));
    if (max > 0) f->edit()->setMaxLength(max);
}

QLabel *secao(const QString &texto) {
    auto *l = new QLabel(texto);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(16);
    l->setFont(f);
    return l;
}
}  // namespace

// Given a customer, the page puts a new store filled from it into the controller; without one it
// uses the store the controller already has. Either way the fields are built empty and filled once
// at the end.
ClienteCadastroPage::ClienteCadastroPage(std::shared_ptr<ClienteCadastroController> controller,
                                         std::optional<ClienteDto> cliente, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("ClienteCadastroPage"));
    auto &c = *controller_;
    // This must come before the address cards are built, because they receive the store pointer
    // itself.
    if (cliente) {
        auto store = std::make_shared<ClienteStore>();
        store->fromDto(cliente);
        c.clienteStore = store;
    }
    // Looks the store up at each call, so the onSaved callbacks below write to the current store
    // even after clienteStore has been replaced.
    auto store = [this] { return controller_->clienteStore; };

    nome_ = new FormTextField({.label = QStringLiteral("Nome"),
                               .required = true,
                               .validator = [](const QString &t) { return InputValidator::required(t); },
                               .onSaved = [store](const QString &t) { store()->setNome(t); },
                               .objectName = QStringLiteral("Nome")});
    email_ = new FormTextField({.label = QStringLiteral("E-mail"),
                                .validator = InputValidator({std::make_shared<EmailValidator>()}).callback(),
                                .onSaved = [store](const QString &t) { store()->setEmail(vazioComoNada(t)); },
                                .onChanged = [this](const QString &) { atualizarBotoes(); },
                                .objectName = QStringLiteral("E-mail")});
    enviarEmail_ = new QToolButton;
    enviarEmail_->setObjectName(QStringLiteral("Btn enviar email"));
    app_icons::setButtonIcon(enviarEmail_, AppIcon::mail);
    enviarEmail_->setToolTip(QStringLiteral("Enviar e-mail"));
    enviarEmail_->setAutoRaise(true);
    // Errors are caught here and shown in a dialog, since an exception must not escape from a slot
    // into Qt's event loop.
    connect(enviarEmail_, &QToolButton::clicked, this, [this] {
        try {
            controller_->launcherUrlEmail(email_->text().trimmed());
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        }
    });
    email_->addTrailing(enviarEmail_);

    // The text is written to the store twice: on each change, because the person type decides
    // whether RG is open, and on saving, when an empty text becomes null.
    cpfCnpj_ = new FormTextField({.label = QStringLiteral("CPF/CNPJ"),
                                  .validator = InputValidator({std::make_shared<CnpjCpfValidator>()}).callback(),
                                  .onSaved = [store](const QString &t) { store()->setCnpjOuCpf(vazioComoNada(t)); },
                                  .onChanged = [this](const QString &t) { onCpfOuCnpjChange(t); },
                                  .formatters = {InputMasked::cnpjCpf()},
                                  .objectName = QStringLiteral("CPF/CNPJ")});
    ie_ = new FormTextField({.label = QStringLiteral("IE"),
                             .onSaved = [store](const QString &t) { store()->setInscricaoEstadual(vazioComoNada(t)); },
                             .objectName = QStringLiteral("IE")});
    somenteDigitos(ie_, 14);
    // RG has no length limit on the edit; its bound is the validator's maximum value. Unlike the
    // e-mail or IE, an empty RG is stored as an empty string, which the repository's validation
    // treats as no RG.
    rg_ = new FormTextField({.label = QStringLiteral("RG"),
                             .validator = InputValidator({std::make_shared<ValorMaximoValidator>(999999999999.0)}).callback(),
                             .onSaved = [store](const QString &t) { store()->setRg(t); },
                             .objectName = QStringLiteral("RG")});
    somenteDigitos(rg_, 0);
    telefone_ = new TelefoneFormFieldWidget({.text = QString(),
                                             .onSaved = [store](const QString &t) { store()->setFone(vazioComoNada(t)); },
                                             .onChanged = [this](const QString &) { atualizarBotoes(); },
                                             .visibilityWhatsappButton = true});

    // The cards hold this store directly and not through the lambda above, so
    // updateTextControllers has to hand them the current one again. Their changes mark the form as
    // changed through the controller.
    cards_ = new ListaCardsEnderecos({.clienteStore = c.clienteStore,
                                      .cidadeService = c.dependencias().cidadeService,
                                      .selecionavel = false,
                                      .podeExcluir = true,
                                      .onChanged = [this](bool v) { controller_->formChanged = v; },
                                      .cidadeEmpresa = c.dependencias().cidadeEmpresa});
    // The panel starts hidden with an empty vertical layout. montarFinanceiro relies on that
    // layout being there and being a QVBoxLayout.
    financeiro_ = new QWidget;
    financeiro_->setObjectName(QStringLiteral("Financeiro"));
    new QVBoxLayout(financeiro_);
    financeiro_->hide();

    auto *card = new QWidget;
    card->setMaximumWidth(800);
    auto *col = new QVBoxLayout(card);
    col->addWidget(secao(QStringLiteral("Dados pessoais")));
    // The list order is the order on screen. Adding the widgets to the layout also makes them
    // children of the card, which then owns them.
    for (QWidget *w : QList<QWidget *>{nome_, email_, cpfCnpj_, ie_, rg_, telefone_, cards_, financeiro_}) col->addWidget(w);

    // A centred card at most 800 wide.
    auto *centro = new QWidget;
    auto *linha = new QHBoxLayout(centro);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addStretch(0);
    linha->addWidget(card, 1);
    linha->addStretch(0);
    scaffold_ = new ScaffoldForm(QStringLiteral("Cliente"), controller_.get(), {centro}, ScaffoldForm::Options{});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);

    // Set only after all widgets exist, because the callback touches the fields, the panel and the
    // delete button. It runs after a load, when the store, the instalments and the result of
    // canDelete may all have changed.
    controller_->setOnAfterLoad([this] {
        updateTextControllers();
        montarFinanceiro();
        scaffold_->deleteButton()->setVisible(controller_->canDelete());
    });
    // Shows a customer passed to the constructor without waiting for a load. The instalment panel
    // is not built here and stays hidden until the callback runs.
    updateTextControllers();
}

// Copies the store into the widgets, showing null as an empty text. The buttons come last because
// their visibility is worked out from the texts just set.
void ClienteCadastroPage::updateTextControllers() {
    const auto &s = *controller_->clienteStore;
    nome_->setText(s.nome.value().value_or(QString()));
    email_->setText(s.email.value().value_or(QString()));
    rg_->setText(s.rg.value().value_or(QString()));
    cpfCnpj_->setText(s.cnpjOuCpf.value().value_or(QString()));
    ie_->setText(s.inscricaoEstadual.value().value_or(QString()));
    telefone_->setText(s.fone.value().value_or(QString()));
    cards_->setClienteStore(controller_->clienteStore);
    rg_->setEnabledField(s.isPessoaFisica());
    atualizarBotoes();
}

void ClienteCadastroPage::onCpfOuCnpjChange(const QString &text) {
    auto &s = *controller_->clienteStore;
    s.setCnpjOuCpf(text);
    // More than 11 digits can no longer be a CPF, so RG is cleared in both the store and the
    // field; the repository refuses a customer with both CNPJ and RG. With 11 digits RG is kept,
    // the twelfth clears it, and deleting that digit again does not bring it back.
    if (ext::extractNumbers(text).size() > 11) {
        s.setRg(QString());
        rg_->setText(QString());
    }
    rg_->setEnabledField(s.isPessoaFisica());
}

void ClienteCadastroPage::atualizarBotoes() {
    const QString email = email_->text().trimmed();
    enviarEmail_->setVisible(!email.isEmpty() && EmailValidator::isValidAddress(email));
    // The button lives inside the telephone widget and is found by its object name; if there is
    // none, nothing happens. Only digits count, so a formatted number with ten digits shows it and
    // one with nine hides it.
    if (auto *w = telefone_->findChild<QToolButton *>(QStringLiteral("Btn whatsapp")))
        w->setVisible(ext::extractNumbers(telefone_->text()).size() > 9);
}

// Rebuilds the panel from the controller's instalments. The old content is cleared first, so that
// repeated loads don't stack several headers and lists.
void ClienteCadastroPage::montarFinanceiro() {
    auto *col = static_cast<QVBoxLayout *>(financeiro_->layout());
    limparLista(col);
    const auto &lista = controller_->recebimentosPagamentos;
    financeiro_->setVisible(!lista.isEmpty());
    // With no instalments the panel has just been emptied and hidden, so no header with a zero
    // total is built.
    if (lista.isEmpty()) return;
    auto *cabecalho = new QToolButton;
    cabecalho->setObjectName(QStringLiteral("Financeiro header"));
    cabecalho->setCheckable(true);
    cabecalho->setChecked(true);
    cabecalho->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cabecalho->setText(QStringLiteral("Financeiro    ") + ext::money(controller_->valorTotalLiquidoRecebimentosPagamentos()));
    cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(cabecalho);
    auto *corpo = new QWidget;
    auto *linhas = new QVBoxLayout(corpo);
    auto *titulos = new QLabel(QStringLiteral("<b>Vencimento&nbsp;&nbsp;&nbsp;Emissão</b>"));
    auto *valor = new QLabel(QStringLiteral("<b>Valor</b>"));
    auto *header = new QHBoxLayout;
    header->addWidget(titulos);
    header->addStretch(1);
    header->addWidget(valor);
    linhas->addLayout(header);
    // Each row gets its line above it, so the first line also separates the column titles from the
    // rows.
    for (const auto &r : lista) {
        auto *divisor = new QFrame;
        divisor->setFrameShape(QFrame::HLine);
        divisor->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
        linhas->addWidget(divisor);
        linhas->addWidget(new RecebimentoPagamentoWidget(r, true));
    }
    col->addWidget(corpo);
    // The header starts checked to match the visible body, and each click then folds or unfolds
    // it. With corpo as the receiver, Qt drops the connection when the body is destroyed.
    connect(cabecalho, &QToolButton::toggled, corpo, &QWidget::setVisible);
}
