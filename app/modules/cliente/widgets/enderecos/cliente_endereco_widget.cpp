#include "app/modules/cliente/widgets/enderecos/cliente_endereco_widget.h"

#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "app/modules/conta_pagar_receber/services/fontes_externas.h"
#include "platform/modular/modular.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

ClienteEnderecoWidget::ClienteEnderecoWidget(Params params, QWidget *parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ClienteEnderecoWidget"));
    if (params_.enderecoStore) {
        endereco_ = std::make_shared<EnderecoStore>();
        endereco_->fromDto(params_.enderecoStore->endereco.value()->toDto());
    } else {
        endereco_ = std::make_shared<EnderecoStore>();
        // A new address starts in the company's city, wherever the editor is opened from.
        if (!params_.cidadeEmpresa)
            if (auto fonte = modular::Modular::tryGet<FonteCidadeEmpresa>(); fonte && fonte->cidade)
                params_.cidadeEmpresa = fonte->cidade();
        if (params_.cidadeEmpresa) endereco_->setCidade(CidadeStore::fromDto(*params_.cidadeEmpresa));
    }
    EnderecoRequired req;
    req.cidadeRequired = true;
    controller_ = std::make_unique<EnderecoController>(params_.cidadeService, endereco_, req);

    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    // Esc and the window's close button leave as CANCELAR does: asking first
    // when something was typed, so nothing is lost by a stray key.
    auto *conteudo = new QWidget;
    fora->addWidget(new PopScopeWidget(false, [this](bool) {
        QTimer::singleShot(0, this, [this] { cancelar(); });
    }, conteudo));
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    FormTextField::Options o;
    o.label = QStringLiteral("Nome do Endereço");
    o.required = true;
    o.objectName = QStringLiteral("nome endereco");
    o.initialText = params_.enderecoStore ? params_.enderecoStore->nome.value() : QString();
    o.validator = [](const QString &t) { return InputValidator::required(t); };
    nome_ = new FormTextField(o);
    col->addWidget(nome_);
    enderecoWidget_ = new EnderecoWidget(controller_.get(), true, false);
    col->addWidget(enderecoWidget_);

    for (auto *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, [this] { semAlteracao_ = false; });
    cidadeNotifier_ = endereco_->cidade.addNotifier([this] { semAlteracao_ = false; });
}

ClienteEnderecoWidget::~ClienteEnderecoWidget() {
    // The address block uses its controller until it goes.
    delete enderecoWidget_;
}

void ClienteEnderecoWidget::salvar() {
    try {
        if (!form::validate(this)) {
            form::setValidateAlways(this, true);
            return;
        }
        form::save(this);
        BaseDtoFields base;
        if (params_.enderecoStore) base = params_.enderecoStore->toDto().fields;
        else base.id = generateUuidV1();
        const bool principal = params_.enderecoStore && params_.enderecoStore->principal.value();
        ClienteEnderecoDto dto(base, endereco_->toDto(), principal, params_.idCliente, nome_->text());
        resultado_ = ClienteEnderecoStoreFactory::fromDto(dto);
        if (dialog_) dialog_->closeWith(true);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

void ClienteEnderecoWidget::cancelar() {
    if (semAlteracao_) {
        if (dialog_) dialog_->closeWith(QVariant());
        return;
    }
    bool salvou = false;
    const bool sair = FormConfirmationWidget::show(this, [&] {
        salvou = true;
        salvar();
    });
    if (sair && !salvou && dialog_) dialog_->closeWith(QVariant());
}

ClienteEnderecoPtr ClienteEnderecoWidget::show(QWidget *parent, Params params) {
    auto onChanged = params.onChanged;
    auto *editor = new ClienteEnderecoWidget(std::move(params));
    DefaultDialogOptions o;
    o.title = QStringLiteral("Dados do endereço");
    o.width = 600;
    o.showCancelButton = false;
    o.objectName = QStringLiteral("dados do endereco");
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("CANCELAR"), [editor] { editor->cancelar(); }, QStringLiteral("btn cancelar endereco")),
        DialogAction::text(QStringLiteral("ADICIONAR"), [editor, onChanged] {
            editor->salvar();
            if (onChanged) onChanged(true);
        }, QStringLiteral("btn adicionar dados endereco")),
    };
    DefaultDialog dialog(editor, o, DefaultDialog::hostFor(parent));
    editor->setDialog(&dialog);
    DefaultDialog::runModal(&dialog);
    return editor->resultado();
}
