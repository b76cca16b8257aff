/*
 * Shows the company profile form and, in the first run, the question about lines of business and a
 * skip button. Text fields write to the controller's store through onSaved, but the number also
 * does so on each change, because it decides which fields are visible and required. After a load,
 * afterLoad() copies the store into the widgets and ajustarPessoa() adapts them to a person or a
 * company. Saving goes through the controller's three steps, with the write passed to the cloud
 * helper.
 */
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_page.h"

#include "app/modules/administrativo/catalogo_online/components/logo_empresa_widget.h"

#include "app/shared/api/gravacao_na_nuvem.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/validators.h"

#include "app/shared/components/widgets/font_scale.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Blank text becomes an absent value, so the store does not hold empty strings: "  " gives nullopt
// and " Ana " gives "Ana".
std::optional<QString> opcional(const QString &t) {
    const QString s = t.trimmed();
    if (s.isEmpty()) return std::nullopt;
    return s;
}

// Works on a copy, since remove() changes the string in place.
QString digitos(const QString &t) { return QString(t).remove(QRegularExpression(QStringLiteral("\\D"))); }

std::optional<QString> obrigatorio(const QString &t) {
    if (t.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
    return std::nullopt;
}

QLabel *secao(const QString &texto) {
    auto *l = new QLabel(texto);
    l->setFont(fonteEscalada(l->font(), 1.15, QFont::DemiBold));
    return l;
}

}  // namespace

DadosEmpresaPage::DadosEmpresaPage(std::shared_ptr<DadosEmpresaController> controller, DadosEmpresaArgsPage args,
                                   QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), args_(args) {
    setObjectName(QStringLiteral("dadosEmpresaPage"));
    // Comes before any save can happen, as aplicarGravacao() closes the page through this
    // function.
    controller_->servirPagina(this);
    auto *c = controller_.get();
    // The callbacks below capture this reference or the raw pointer; controller_ owns the store
    // behind both.
    DadosEmpresaStore &e = c->empresa;

    auto *corpo = new QWidget;
    corpo->setObjectName(QStringLiteral("camposPadroesDadosEmpresa"));
    corpo->setMaximumWidth(800);
    auto *col = new QVBoxLayout(corpo);
    col->setContentsMargins(0, 0, 0, 0);

    // Outside the first run ramos_ stays empty and the controller's list is not touched from here.
    if (args_.primeirosPassos) {
        auto *pergunta = new QLabel(QStringLiteral("Sua empresa trabalha em quais ramos de atividades?"));
        pergunta->setWordWrap(true);
        col->addWidget(pergunta);
        for (EnumRamosAtividade r : {EnumRamosAtividade::varejoEmGeral, EnumRamosAtividade::baresERestaurantes}) {
            auto *box = new QCheckBox(labelRamoAtividade(r));
            box->setObjectName(r == EnumRamosAtividade::varejoEmGeral ? QStringLiteral("varejoEmGeral")
                                                                       : QStringLiteral("baresERestaurantes"));
            // Passes the box's new state explicitly, so the list follows the box and does not
            // toggle on its own.
            connect(box, &QCheckBox::toggled, this, [c, r](bool v) { c->ramosAtividadeChanged(r, v); });
            ramos_ << box;
            col->addWidget(box);
        }
    }

    logo_ = new LogoEmpresaWidget(e.logoEmpresa.value(), [c](const std::optional<QByteArray> &bytes) {
        // The logo enters the store as soon as it is picked, and the change is flagged by hand
        // because no text field reports it.
        c->empresa.setLogo(bytes);
        c->formChanged = true;
    });
    col->addWidget(logo_);

    // Only for a CNPJ: the validator asks the store, which follows the number.
    auto seJuridica = [&e](const QString &t) -> std::optional<QString> {
        if (!e.isPessoaJuridica.value()) return std::nullopt;
        return obrigatorio(t);
    };
    FormTextField::Options o;
    o.label = QStringLiteral("Razão social");
    o.required = true;
    o.validator = seJuridica;
    o.objectName = QStringLiteral("razaoSocial");
    o.onSaved = [&e](const QString &t) { e.setRazaoSocial(opcional(t)); };
    razaoSocial_ = new FormTextField(o);
    col->addWidget(razaoSocial_);

    // The options object is reused, so it is reset before each field; otherwise the previous
    // validator and callbacks would carry over.
    o = {};
    o.label = QStringLiteral("Nome fantasia");
    o.required = true;
    o.validator = obrigatorio;
    o.objectName = QStringLiteral("nome");
    o.onSaved = [&e](const QString &t) { e.setNome(opcional(t)); };
    nome_ = new FormTextField(o);
    col->addWidget(nome_);

    // The number is asked only until a profile is stored; afterwards it is shown.
    o = {};
    o.label = QStringLiteral("CNPJ");
    o.required = true;
    o.objectName = QStringLiteral("cpfCnpj");
    o.formatters = {InputMasked::cnpjCpf()};
    // Length is judged on the digits alone, so the mask does not matter: "123.456.789-0" has 10
    // digits and is refused before the number validator is asked.
    o.validator = [](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
        const QString d = digitos(t);
        if (d.size() != 11 && d.size() != 14) return QStringLiteral("CPF/CNPJ inválido");
        CnpjCpfValidator v;
        if (v.hasError(d)) return v.getMessage();
        return std::nullopt;
    };
    // Typing updates the store at once, so the company name's validator and the visible fields
    // follow the number before anything is saved.
    o.onChanged = [this, &e](const QString &t) {
        e.cpfCnpj = opcional(digitos(t));
        ajustarPessoa();
    };
    o.onSaved = [&e](const QString &t) { e.cpfCnpj = opcional(digitos(t)); };
    cpfCnpj_ = new FormTextField(o);
    col->addWidget(cpfCnpj_);

    o = {};
    o.label = QStringLiteral("IE");
    o.objectName = QStringLiteral("inscricaoEstadual");
    o.validator = [](const QString &t) -> std::optional<QString> {
        if (t.size() > 14) return QStringLiteral("Máximo de 14 dígitos");
        return std::nullopt;
    };
    o.onSaved = [&e](const QString &t) { e.setInscricaoEstadual(opcional(digitos(t))); };
    ie_ = new FormTextField(o);
    ie_->edit()->setMaxLength(14);
    // The pattern also accepts an empty text, as this field is optional. The field is the
    // validator's parent and deletes it.
    ie_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ie_));
    col->addWidget(ie_);

    EnderecoRequired req;
    // A chained assignment that makes all five address parts mandatory.
    req.bairroRequired = req.cepRequired = req.cidadeRequired = req.logradouroRequired = req.numeroRequired = true;
    // Kept as a member because the address widget holds only a raw pointer to it.
    enderecoController_ = std::make_unique<EnderecoController>(std::make_shared<CidadeTableService>(), e.endereco, req);
    endereco_ = new EnderecoWidget(enderecoController_.get(), false, true);
    col->addWidget(endereco_);

    col->addWidget(secao(QStringLiteral("Contato")));
    o = {};
    o.label = QStringLiteral("Nome");
    o.objectName = QStringLiteral("contato");
    o.onSaved = [&e](const QString &t) { e.setContato(opcional(t)); };
    contato_ = new FormTextField(o);
    col->addWidget(contato_);
    TelefoneFormFieldWidget::Params tp;
    // Starting text only; afterLoad() sets it again from the loaded record.
    tp.text = e.fone.value().value_or(QString());
    tp.onSaved = [&e](const QString &t) { e.setFone(opcional(digitos(t))); };
    telefone_ = new TelefoneFormFieldWidget(tp);
    telefone_->setObjectName(QStringLiteral("telefone"));
    col->addWidget(telefone_);

    // corpo is at most 800 wide; this outer widget takes the full width, so a wide window does not
    // stretch the fields.
    auto *centro = new QWidget;
    auto *centroLayout = new QHBoxLayout(centro);
    centroLayout->setContentsMargins(0, 0, 0, 0);
    centroLayout->addWidget(corpo);

    ScaffoldForm::Options so;
    so.afterLoad = [this] { afterLoad(); };
    if (args_.primeirosPassos) {
        so.bottomButtonText = QStringLiteral("Continuar");
        auto *pularBtn = new QPushButton(QStringLiteral("PULAR"));
        pularBtn->setObjectName(QStringLiteral("btn pular config dados empresa"));
        pularBtn->setFlat(true);
        // Skipping goes to the next step without saving what was typed.
        connect(pularBtn, &QPushButton::clicked, this, [this] { pular(); });
        so.extraActions = {pularBtn};
    }
    so.onSave = [this] {
        // Throws when the catalogue needs a phone and there is none, in which case nothing below
        // runs.
        const auto g = controller_->prepararGravacao();
        // The callback holds its own shared pointer, so the controller outlives the write whatever
        // happens to the page's copy.
        const auto c = controller_;
        const DadosEmpresaDto salvo =
            gravacao_na_nuvem::salvar(this, g.registro, [c](const DadosEmpresaDto &r) { return c->gravar(r); });
        // Gets the row as it was before the write, to notice a change of state.
        controller_->aplicarGravacao(salvo, g.anterior, args_.primeirosPassos);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Dados da empresa"), c, {centro}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    // Sets labels and visibility for the still unloaded store; afterLoad() repeats it with the
    // real data.
    ajustarPessoa();
}

// Defined here, where EnderecoController is a complete type, as its unique_ptr needs for deletion.
DadosEmpresaPage::~DadosEmpresaPage() = default;

FormTextField *DadosEmpresaPage::campo(const QString &objectName) const {
    // The name is the line edit's; the field is the edit's nearest FormTextField.
    for (QWidget *w = findChild<QLineEdit *>(objectName); w; w = w->parentWidget())
        if (auto *f = qobject_cast<FormTextField *>(w)) return f;
    return nullptr;
}

// Finds the box by its visible label; outside the first run there are no boxes and the result is
// null.
QCheckBox *DadosEmpresaPage::ramo(EnumRamosAtividade r) const {
    for (auto *b : ramos_)
        if (b->text() == labelRamoAtividade(r)) return b;
    return nullptr;
}

// With 11 digits typed neither flag holds, so the company fields disappear and the name's label
// becomes "Nome"; with 14 they are shown again.
void DadosEmpresaPage::ajustarPessoa() {
    const bool juridica = controller_->empresa.isPessoaJuridica.value();
    const bool semNumero = !controller_->empresa.cpfCnpj.value();
    // Before a number is typed both kinds are possible: the CNPJ fields stay visible.
    razaoSocial_->setVisible(juridica || semNumero);
    ie_->setVisible(juridica || semNumero);
    nome_->setLabel(juridica || semNumero ? QStringLiteral("Nome fantasia") : QStringLiteral("Nome"), true);
    // A registered number gets the exact label and is no longer marked as required; before that
    // the label names both kinds.
    if (controller_->possuiCadastro())
        cpfCnpj_->setLabel(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), false);
    else
        cpfCnpj_->setLabel(QStringLiteral("CPF/CNPJ"), true);
}

void DadosEmpresaPage::afterLoad() {
    const DadosEmpresaStore &e = controller_->empresa;
    logo_->setLogo(e.logoEmpresa.value());
    razaoSocial_->setText(e.razaoSocial.value().value_or(QString()));
    nome_->setText(e.nome.value().value_or(QString()));
    const QString numero = e.cpfCnpj.value().value_or(QString());
    // Set silently, because this is not an edit by the user; ajustarPessoa() below does the update
    // that typing would cause.
    cpfCnpj_->edit()->setTextSilently(DadosEmpresaController::formatarCpfCnpj(numero));
    // A number already stored is locked; without one the field stays open for typing.
    cpfCnpj_->edit()->setReadOnly(controller_->possuiCadastro());
    cpfCnpj_->setEnabledField(!controller_->possuiCadastro());
    ie_->setText(e.inscricaoEstadual.value().value_or(QString()));
    contato_->setText(e.contato.value().value_or(QString()));
    telefone_->setText(e.fone.value().value_or(QString()));
    endereco_->updateTextControllers();
    ajustarPessoa();
    // Comes after the fields are filled, so that filling them does not count as a change by the
    // user.
    controller_->formChanged = false;
    if (args_.focarTelefone) telefone_->edit()->setFocus();
}

// Errors from opening the next step are shown here, since an exception must not escape from a Qt
// slot.
void DadosEmpresaPage::pular() {
    try {
        controller_->proximaEtapa();
    } catch (const std::exception &err) {
        ErrorDialog::show(this, exceptionText(err));
    }
}
