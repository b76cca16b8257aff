/*
 * Builds the operator form and links its fields to the controller, in two shapes: the normal one
 * with role radios, and the first-run one with a checkbox that switches the user fields on, a note
 * and a skip button. The operator is copied into the controller before any field is created,
 * because the fields take their initial text from there. The onSaved callbacks bring the text back
 * into the controller's record, which the scaffold then saves. Deleting and skipping go through
 * the page's own methods, which ask for confirmation and show errors.
 */
#include "app/modules/administrativo/operadores/pages/operador_cadastro_page.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/extensions/number_extensions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Reads a number in Brazilian notation: dots are dropped as thousands separators and the comma
// becomes the decimal point, so "1.234,50" gives 1234.5. Blank text gives 0, and text that is not
// a number gives nullopt.
std::optional<double> numeroPtBr(const QString &text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace

std::optional<QString> OperadorCadastroPage::validarComissao(const QString &text) {
    // Blank text is refused here because numeroPtBr would turn it into a valid 0. Of the rest,
    // "100,00" passes and "100,01" is over the maximum.
    if (text.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
    const auto v = numeroPtBr(text);
    if (!v) return QStringLiteral("Formato inválido");
    if (*v > 100) return QStringLiteral("O valor máximo é 100");
    return std::nullopt;
}

OperadorCadastroPage::OperadorCadastroPage(std::shared_ptr<OperadorCadastroController> controller,
                                           std::optional<OperadorDto> operador, bool podeSalvarComoCaixaOuAtendente,
                                           bool primeirosPassos, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), primeirosPassos_(primeirosPassos) {
    setObjectName(QStringLiteral("operadorCadastroPage"));
    controller_->servirPagina(this);
    auto *c = controller_.get();
    if (operador) c->editar(*operador);
    // Deletion is offered for an existing operator outside the first run; a new one has no record
    // to delete.
    c->podeExcluir = operador.has_value() && !primeirosPassos;
    QList<QWidget *> fields;

    if (primeirosPassos) {
        habilitar_ = new QCheckBox(QStringLiteral("Habilitar controle de usuários"));
        habilitar_->setObjectName(QStringLiteral("habilitarControleUsuarios"));
        // The controller's flag has to change first, because ajustarHabilitados() reads it to
        // decide the state of the fields.
        connect(habilitar_, &QCheckBox::toggled, this, [this, c](bool v) {
            c->setHabilitarControleUsuariosPrimeirosPassos(v);
            ajustarHabilitados();
        });
        fields << habilitar_;
    }

    // Shared by name, login and both password fields. nome_ stands for all four, since
    // ajustarHabilitados() switches them together. It is read when the validator runs, not here,
    // where nome_ has no value yet.
    auto obrigatorioSeHabilitado = [this](const QString &t) -> std::optional<QString> {
        if (!nome_->isEnabled()) return std::nullopt;
        if (t.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    FormTextField::Options o;
    o.label = QStringLiteral("Nome");
    o.required = true;
    o.validator = obrigatorioSeHabilitado;
    o.objectName = QStringLiteral("nome");
    o.initialText = c->operador.nome;
    o.onSaved = [c](const QString &t) { c->setNome(t); };
    nome_ = new FormTextField(o);
    fields << nome_;

    o = {};
    o.label = QStringLiteral("Login");
    o.required = true;
    o.validator = obrigatorioSeHabilitado;
    o.objectName = QStringLiteral("login");
    o.initialText = c->operador.login;
    o.onSaved = [c](const QString &t) { c->setLogin(t); };
    login_ = new FormTextField(o);
    fields << login_;

    SenhaFormFieldWidget::Params sp;
    // Both password fields start with the current password, so an operator can be edited without
    // typing it again.
    sp.text = c->operador.senha;
    sp.label = QStringLiteral("Senha");
    sp.required = true;
    sp.validator = obrigatorioSeHabilitado;
    sp.onSaved = [c](const QString &t) { c->setSenha(t); };
    senha_ = new SenhaFormFieldWidget(sp);
    senha_->setObjectName(QStringLiteral("senha"));
    fields << senha_;

    sp = {};
    sp.text = c->operador.senha;
    sp.label = QStringLiteral("Confirmar senha");
    sp.required = true;
    sp.validator = [this, obrigatorioSeHabilitado](const QString &t) -> std::optional<QString> {
        if (auto erro = obrigatorioSeHabilitado(t)) return erro;
        // Compared exactly, spaces included, because setSenha() stores the password untrimmed,
        // unlike the login.
        if (nome_->isEnabled() && t != senha_->text()) return QStringLiteral("Senha de confirmação errada");
        return std::nullopt;
    };
    confirmacao_ = new SenhaFormFieldWidget(sp);
    confirmacao_->setObjectName(QStringLiteral("confirmarSenha"));
    fields << confirmacao_;

    o = {};
    o.label = QStringLiteral("Comissão de venda");
    o.required = true;
    o.validator = &OperadorCadastroPage::validarComissao;
    o.formatters = {InputMasked::decimal(2)};
    o.objectName = QStringLiteral("comissao");
    o.initialText = ext::moneyWithoutSymbol(c->operador.comissaoPercentual);
    // The fallback to 0 covers text that numeroPtBr cannot read; the validator above refuses such
    // text with its own message.
    o.onSaved = [c](const QString &t) { c->setComissaoPercentual(numeroPtBr(t).value_or(0)); };
    comissao_ = new FormTextField(o);
    comissao_->addTrailing(new QLabel(QStringLiteral("%")));
    fields << comissao_;

    if (primeirosPassos) {
        nota_ = new QLabel(QStringLiteral(
            "* Você está cadastrando um usuário Administrador e existe a possibilidade de cadastrar outros perfis "
            "através do módulo \"Usuário\" no menu de configurações."));
        nota_->setWordWrap(true);
        nota_->setObjectName(QStringLiteral("notaAdministrador"));
        fields << nota_;
    } else {
        // Only outside the first run can a role be chosen. In the first run the record keeps the
        // role it already has, which for a blank one is administrator.
        auto *grupo = new QButtonGroup(this);
        const struct {
            EnumFuncaoOperador f;
            const char *titulo;
            const char *descricao;
        } funcoes[] = {
            {EnumFuncaoOperador::admin, "Administrador", "Tem acesso ilimitado a todo o sistema"},
            {EnumFuncaoOperador::caixa, "Caixa", "Tem acesso limitado ao caixa, delivery e mesas e comandas"},
            {EnumFuncaoOperador::atendente, "Atendente", "Tem acesso limitado as mesas e comandas"},
        };
        for (const auto &f : funcoes) {
            auto *radio = new QRadioButton(QString::fromUtf8(f.titulo) + QStringLiteral("\n") +
                                           QString::fromUtf8(f.descricao));
            // funcao() finds a radio by this name, so both places must build it from enumTexto in
            // the same way.
            radio->setObjectName(QString::fromLatin1(enumTexto(f.f).c_str()));
            // Administrator can be picked in every case; the other two roles depend on what the
            // caller allows.
            radio->setEnabled(f.f == EnumFuncaoOperador::admin || podeSalvarComoCaixaOuAtendente);
            // Checked before the signal is connected, so showing the current role does not count
            // as a choice by the user.
            radio->setChecked(c->funcao.value() == f.f);
            grupo->addButton(radio);
            // Changing the selection fires toggled twice, once for the radio going off and once
            // for the one going on. Only the latter carries the new role.
            connect(radio, &QRadioButton::toggled, this, [c, f = f.f](bool on) {
                if (on) c->setFuncao(f);
            });
            funcoes_ << radio;
            fields << radio;
        }
    }

    ScaffoldForm::Options so;
    if (primeirosPassos) {
        so.bottomButtonText = QStringLiteral("Continuar");
        auto *pularBtn = new QPushButton(QStringLiteral("PULAR"));
        pularBtn->setObjectName(QStringLiteral("btn pular config operador"));
        pularBtn->setFlat(true);
        connect(pularBtn, &QPushButton::clicked, this, [this] { pular(); });
        so.extraActions = {pularBtn};
    }
    // The scaffold calls save() and gravacaoEmEtapas() without arguments, so the controller has to
    // know beforehand whether a save leads to the next step or closes the page.
    controller_->primeirosPassos = primeirosPassos_;
    so.onDelete = [this] { excluir(); };
    so.fieldsAlignment = {};
    scaffold_ = new ScaffoldForm(QStringLiteral("Usuário"), c, fields, so, this);
    // Lifts the width limit, letting the form fill the page.
    if (auto *form = scaffold_->form()) form->setMaximumWidth(QWIDGETSIZE_MAX);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    // Runs once the fields exist, since it dereferences them. It leaves the first-run fields off
    // until the checkbox is ticked.
    ajustarHabilitados();
    // Filling the form is not an edit. Left true, the flag would make an untouched form write on
    // save and make skipping ask for confirmation.
    c->formChanged = false;
}

// Answers nullptr when no radio matches, which includes the whole first run, where none are
// created.
QRadioButton *OperadorCadastroPage::funcao(EnumFuncaoOperador f) const {
    for (auto *r : funcoes_)
        if (r->objectName() == QString::fromLatin1(enumTexto(f).c_str())) return r;
    return nullptr;
}

void OperadorCadastroPage::ajustarHabilitados() {
    // Outside the first run the fields are always on; in it they follow the checkbox.
    const bool on = !primeirosPassos_ || controller_->habilitarControleUsuariosPrimeirosPassos.value();
    for (QWidget *w : std::initializer_list<QWidget *>{nome_, login_, senha_, confirmacao_}) {
        w->setEnabled(on);
        // A disabled field must also stop being required, or the form would still ask for it. The
        // cast picks out the widgets that have setRequired.
        if (auto *f = qobject_cast<FormTextField *>(w)) f->setRequired(on);
    }
    comissao_->setEnabled(on);
    if (nota_) nota_->setEnabled(on);
}

void OperadorCadastroPage::pular() {
    try {
        // Ticking the checkbox is enough to set formChanged, so skipping after that asks first.
        // Nothing is saved on this path.
        if (controller_->formChanged) {
            if (!ConfirmDialog::confirm(this, std::nullopt, QStringLiteral("Pular configuração de controle de usuários?"),
                                        QStringLiteral("PULAR")))
                return;
        }
        controller_->proximaEtapa();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void OperadorCadastroPage::excluir() {
    if (!DeleteConfirmationWidget::show(this)) return;
    // Deleting oneself logs this terminal out: asked twice.
    if (controller_->editandoProprioUsuario() &&
        !ConfirmDialog::confirm(this, QStringLiteral("Deletar usuário"), QStringLiteral("Deseja realmente deletar seu próprio usuário?"),
                                QStringLiteral("SIM")))
        return;
    try {
        // exclusaoEmEtapas() throws while it is being built if the logged operator may not delete,
        // so the call has to stay inside the try.
        LoadingDialog::emEtapas(this, ScaffoldForm::textoDeletando(), controller_->exclusaoEmEtapas());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
