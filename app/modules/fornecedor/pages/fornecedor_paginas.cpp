/*
 * Implements the supplier list and the supplier form. The list filters records word by word and
 * turns each into a list item. The form page copies a supplier into its controller's store, its
 * fields write back to that store through onSaved, and the controller turns the store into a
 * FornecedorDto to save or delete. Once that work is done, the controller notifies the list and
 * then closes the page.
 */
#include "app/modules/fornecedor/pages/fornecedor_paginas.h"

#include "app/modules/cliente/pages/cliente_busca/cliente_busca_page.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"

#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Gives null for a null record or one of another type, so callers test the result before using it.
const FornecedorDto *comoFornecedor(const RecordPtr &r) { return dynamic_cast<const FornecedorDto *>(r.get()); }
QString semAcento(const QString &t) { return ext::removerAcentos(t).toLower(); }
// Tells whether one search word fits the supplier; a hit in any one field is enough. Names are
// compared without accents, so "sao" finds "São". The document is compared by digits alone:
// "12.345" becomes "12345" and is found inside "12345678". The telephone is compared as stored,
// punctuation included.
bool atende(const FornecedorDto &f, const QString &palavra) {
    const QString p = palavra.toLower();
    if (semAcento(f.nomeFantasia).contains(p) || semAcento(f.razaoSocial).contains(p)) return true;
    const QString digitos = ext::extractNumbers(palavra);
    // The empty check is needed because every string contains the empty one: without it a word
    // with no digits, such as "silva", would match every supplier.
    if (!digitos.isEmpty() && ext::extractNumbers(f.cpfCnpj).contains(digitos)) return true;
    return f.fone && f.fone->toLower().contains(p);
}
}  // namespace

Records FornecedorBuscaController::where(const Records &all, const QString &search) {
    return porPalavras(all, search, &atende);
}

namespace {
// A record that is not a supplier yields an item with a value but no text. The value is set in
// either case, as it is what links the item back to its record.
DefaultListItem itemFornecedor(const RecordPtr &r) {
    DefaultListItem i;
    if (const auto *f = comoFornecedor(r)) {
        i.title = f->nomeFantasia;
        i.leading = ClienteBuscaPage::inicial(f->nomeFantasia);
        i.subtitle = ext::formatCpfCnpj(f->cpfCnpj);
        i.key = f->fields.id.value_or(QString());
    }
    i.value = r;
    return i;
}
}  // namespace

FornecedorBuscaPage::FornecedorBuscaPage(std::shared_ptr<FornecedorBuscaController> controller, bool modoSelecao,
                                         QWidget *parent)
    : PaginaListaCadastro(std::move(controller), &itemFornecedor, modoSelecao, QStringLiteral("Fornecedores"), {},
                          &PaginaListaCadastro::como<FornecedorDto>, parent) {
    setObjectName(QStringLiteral("FornecedorBuscaPage"));
}

FornecedorCadastroController::FornecedorCadastroController(std::shared_ptr<IFornecedorService> service,
                                                           std::shared_ptr<ICidadeService> cidades,
                                                           std::shared_ptr<FornecedorBuscaController> lista,
                                                           std::function<void()> fechar)
    : service_(std::move(service)), cidades_(std::move(cidades)), lista_(std::move(lista)),
      fechar_(std::move(fechar)) {}

// Runs the same stages that gravacaoEmEtapas hands out, so both ways of saving share one set of
// rules.
void FornecedorCadastroController::save() { gravacaoEmEtapas().executarAqui(); }

// Splits the save into the work on the data and the closing step that touches the list and the
// page. An unchanged form gets empty work and only closes, so nothing is written.
GravacaoEmEtapas FornecedorCadastroController::gravacaoEmEtapas() {
    if (!formChanged) return {[] {}, [this] { fechar_(); }};
    FornecedorDto dto = fornecedor->toDto();
    // A city is kept only with both an id and a description. An id "15" whose description is empty
    // is dropped, and the repository then writes a null id_cidade.
    if (dto.endereco && dto.endereco->cidade &&
        (ext::isNullOrWhiteSpace(dto.endereco->cidade->fields.id.value_or(QString())) ||
         dto.endereco->cidade->descricao.value_or(QString()).isEmpty()))
        dto.endereco->cidade.reset();
    // The work step captures the services by value and not the controller, so it needs nothing
    // from the form; only the closing step uses this.
    return gravacaoDe(
        std::move(dto),
        [s = service_, cidades = cidades_](const FornecedorDto &f) {
            FornecedorDto salvo = s->saveOrUpdate(f);
            if (salvo.endereco && salvo.endereco->cidade && salvo.endereco->cidade->fields.id) {
                // The city is read again by its id, so the list receives the city as stored now.
                // An id that finds no city leaves the supplier without one.
                const auto cidade = cidades->getById(salvo.endereco->cidade->fields.id);
                salvo.endereco->cidade = cidade ? std::make_shared<CidadeDto>(*cidade) : nullptr;
            }
            return salvo;
        },
        [this](const FornecedorDto &salvo) {
            // The list hears of the record before the page closes, and false marks it as saved,
            // not deleted. formChanged is cleared first, so the form no longer counts as edited
            // when fechar_ runs.
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<FornecedorDto>(salvo), false);
            formChanged = false;
            fechar_();
        });
}

void FornecedorCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

// The supplier is taken from the store when the stages are built, and the work step deletes that
// copy. After it, the closing step passes the list a record with true, which marks a removal.
GravacaoEmEtapas FornecedorCadastroController::exclusaoEmEtapas() {
    return exclusaoDe(
        fornecedor->toDto(), [s = service_](const FornecedorDto &f) { s->deleteRecord(f); },
        [this](const FornecedorDto &) {
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<FornecedorDto>(fornecedor->toDto()), true);
            formChanged = false;
            fechar_();
        });
}

FornecedorCadastroPage::FornecedorCadastroPage(std::shared_ptr<FornecedorCadastroController> controller,
                                               std::optional<FornecedorDto> fornecedor, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // Must come before the reference f below: it replaces the store, and f would otherwise refer
    // to the blank one and fill the fields from it.
    if (fornecedor) controller_->fornecedor = FornecedorFactory::fromDto(*fornecedor);
    // Looks the store up at each call, so the fields write to whichever store the controller holds
    // at that moment; f serves only for the starting texts.
    auto store = [this] { return controller_->fornecedor; };
    const auto &f = *controller_->fornecedor;
    auto obrigatorio = [](const QString &t) { return InputValidator::required(t); };
    nomeFantasia_ = new FormTextField({.label = QStringLiteral("Nome fantasia"),
                                       .required = true,
                                       .validator = obrigatorio,
                                       .onSaved = [store](const QString &t) { store()->setNomeFantasia(t); },
                                       .objectName = QStringLiteral("Nome fantasia"),
                                       .initialText = f.nomeFantasia});
    razaoSocial_ = new FormTextField({.label = QStringLiteral("Razão social"),
                                      .required = true,
                                      .validator = obrigatorio,
                                      .onSaved = [store](const QString &t) { store()->setRazaoSocial(t); },
                                      .objectName = QStringLiteral("Razão social"),
                                      .initialText = f.razaoSocial});
    // Shown with punctuation but saved as digits: "123.456.789-09" goes to the store as
    // "12345678909". The repository's getByCpfCnpj compares the text exactly, so the stored form
    // matters.
    cpfCnpj_ = new FormTextField({.label = QStringLiteral("CPF/CNPJ"),
                                  .required = true,
                                  .validator = InputValidator({std::make_shared<CnpjCpfValidator>()}, true).callback(),
                                  .onSaved = [store](const QString &t) { store()->setCnpjOuCpf(ext::extractNumbers(t)); },
                                  .formatters = {InputMasked::cnpjCpf()},
                                  .objectName = QStringLiteral("CPF/CNPJ"),
                                  .initialText = ext::formatCpfCnpj(f.cpfCnpj.value())});
    ie_ = new FormTextField({.label = QStringLiteral("IE"),
                             .validator = InputValidator({std::make_shared<ValorMaximoValidator>(999999999999.0)}).callback(),
                             .onSaved = [store](const QString &t) {
                                 // A cleared field becomes an absent value, which the repository
                                 // writes as null and not as empty text.
                                 store()->inscricaoEstadual = t.isEmpty() ? std::nullopt : std::optional<QString>(t);
                             },
                             .objectName = QStringLiteral("IE"),
                             .initialText = f.inscricaoEstadual.value_or(QString())});
    // Blocks anything but digits while typing; the star also lets the field be empty, as the
    // registration is optional.
    ie_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ie_->edit()));
    telefone_ = new TelefoneFormFieldWidget({.text = f.fone.value_or(QString()),
                                             .onSaved = [store](const QString &t) {
                                                 store()->setFone(t.isEmpty() ? std::nullopt : std::optional<QString>(t));
                                             },
                                             .onChanged = [this](const QString &t) {
                                                 if (auto *w = telefone_->findChild<QToolButton *>(QStringLiteral("Btn whatsapp")))
                                                     w->setVisible(ext::extractNumbers(t).size() > 9);
                                             },
                                             .visibilityWhatsappButton = true});
    // onChanged covers later edits, so the button's first state is set here by the same rule, more
    // than 9 digits: "(11) 3456-7890" has 10 and shows it, "3456-7890" has 8 and hides it.
    if (auto *w = telefone_->findChild<QToolButton *>(QStringLiteral("Btn whatsapp")))
        w->setVisible(ext::extractNumbers(telefone_->text()).size() > 9);
    // Created before the widget, which receives it as a raw pointer; this page owns it.
    enderecoController_ = std::make_unique<EnderecoController>(controller_->cidadeService(), f.endereco.value());
    endereco_ = new EnderecoWidget(enderecoController_.get(), false, true);
    scaffold_ = new ScaffoldForm(QStringLiteral("Fornecedor"), controller_.get(),
                                 {nomeFantasia_, razaoSocial_, cpfCnpj_, ie_, telefone_, endereco_}, ScaffoldForm::Options{});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);
}

// Members are destroyed before the QWidget base deletes its children, so without this explicit
// delete enderecoController_ would go while the address widget still exists.
FornecedorCadastroPage::~FornecedorCadastroPage() {
    // The address block uses its controller until it goes.
    delete scaffold_;
}
