/*
 * Implements the city list with its search, and the form that creates, edits and deletes a city.
 * The form page fills the controller's store from the given city, and its fields write back to
 * that store when they are saved. The controller then turns the store into a CidadeDto, passes it
 * to the service and, once that succeeds, informs the shared list and closes the page. Saving and
 * deleting are described as steps, which the direct calls simply run on the spot.
 */
#include "app/modules/cidade/pages/cidade_paginas.h"

#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"

#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace cadastro_cidade {

namespace {
// Gives null for an empty pointer as well as for a record of another type, so callers need a
// single test.
const CidadeDto *comoCidade(const RecordPtr &r) { return dynamic_cast<const CidadeDto *>(r.get()); }
}  // namespace

// The whole search is one phrase, not separate words: "SÃO" becomes "sao" and finds "São Paulo",
// and "sp" finds the state "SP", but "paulo sp" matches neither field. A blank search returns the
// list unchanged, and records that aren't cities drop out of a real one.
Records CidadeBuscaController::where(const Records &all, const QString &search) {
    if (ext::isNullOrWhiteSpace(search)) return all;
    const QString texto = ext::removerAcentos(search).toLower();
    Records out;
    for (const auto &r : all)
        if (const auto *c = comoCidade(r);
            c && (ext::removerAcentos(c->descricao.value_or(QString())).toLower().contains(texto) ||
                  c->siglaEstado.value_or(QString()).toLower().contains(texto)))
            out << r;
    return out;
}

namespace {
DefaultList::Options opcoesLista(bool podeAdicionar) {
    DefaultList::Options o;
    o.searchBarAutoSelected = true;
    o.visibilityFloatActionButton = podeAdicionar;
    return o;
}
// A record that isn't a city still gives an item carrying its value, only without title, subtitle
// or key.
DefaultListItem itemCidade(const RecordPtr &r) {
    DefaultListItem i;
    if (const auto *c = comoCidade(r)) {
        i.title = c->descricao.value_or(QString());
        i.subtitle = c->siglaEstado.value_or(QString());
        i.key = c->fields.id.value_or(QString());
    }
    i.value = r;
    return i;
}
}  // namespace

CidadeBuscaPage::CidadeBuscaPage(std::shared_ptr<CidadeBuscaController> controller, bool modoSelecao, bool podeAdicionar,
                                 QWidget *parent)
    : PaginaListaCadastro(std::move(controller), &itemCidade, modoSelecao, QStringLiteral("Cidades"),
                          opcoesLista(podeAdicionar), &PaginaListaCadastro::como<CidadeDto>, parent) {
    setObjectName(QStringLiteral("CidadeBuscaPage"));
}

CidadeCadastroController::CidadeCadastroController(std::shared_ptr<ICidadeService> service,
                                                   std::shared_ptr<CidadeBuscaController> lista, std::function<void()> fechar)
    : service_(std::move(service)), lista_(std::move(lista)), fechar_(std::move(fechar)) {}

// Runs the same steps that gravacaoEmEtapas hands out, so both ways of saving end in the same
// notices and closing.
void CidadeCadastroController::save() { gravacaoEmEtapas().executarAqui(); }

// The dto is taken from the store when this is called, so later typing doesn't change what gets
// written. The writing step holds only the service, by shared pointer, while the finishing step
// uses this controller, which must still exist by then.
GravacaoEmEtapas CidadeCadastroController::gravacaoEmEtapas() {
    return gravacaoDe(
        cidade->toDto(), [s = service_](const CidadeDto &c) { return s->saveOrUpdate(c); },
        [this](const CidadeDto &salva) {
            // Replaces the store with the record the service returned, so canDelete and a further
            // save work on the stored version rather than on what was typed. Code that kept the
            // old store pointer would now be writing to a detached object.
            cidade = CidadeStore::fromDto(salva);
            // The flag tells the list whether the record was removed: false here, true after a
            // deletion. Without a list the notice is skipped.
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<CidadeDto>(salva), false);
            // Cleared before closing, so the form no longer counts as having unsaved changes when
            // the page goes away.
            formChanged = false;
            fechar_();
        });
}

void CidadeCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

// Mirrors the saving steps, but the store is left as it was, and the list receives a record built
// from it again instead of the one passed to the finishing step.
GravacaoEmEtapas CidadeCadastroController::exclusaoEmEtapas() {
    return exclusaoDe(
        cidade->toDto(), [s = service_](const CidadeDto &c) { s->deleteRecord(c); },
        [this](const CidadeDto &) {
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<CidadeDto>(cidade->toDto()), true);
            formChanged = false;
            fechar_();
        });
}

CidadeCadastroPage::CidadeCadastroPage(std::shared_ptr<CidadeCadastroController> controller, std::optional<CidadeDto> cidade,
                                       QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // Has to come before the fields are built, because their initial texts are read from the store
    // this line puts in place.
    if (cidade) controller_->cidade = CidadeStore::fromDto(*cidade);
    // Looks the store up at each call instead of capturing the pointer, since a save replaces the
    // object and the fields must write to the current one.
    auto store = [this] { return controller_->cidade; };
    const auto &c = *controller_->cidade;
    codigo_ = new FormTextField({.label = QStringLiteral("Código IBGE"),
                                 .required = true,
                                 .validator = [](const QString &t) -> std::optional<QString> {
                                     // The required check goes first so that an empty field gets
                                     // that message and not the one about length. After it exactly
                                     // seven characters are accepted: "3550308" passes, "355030"
                                     // doesn't.
                                     if (auto r = InputValidator::required(t)) return r;
                                     if (t.trimmed().size() != 7) return QStringLiteral("Código IBGE inválido");
                                     return std::nullopt;
                                 },
                                 .onSaved = [store](const QString &t) {
                                     // Text that isn't a number clears the code instead of storing
                                     // 0.
                                     bool ok = false;
                                     const int v = t.toInt(&ok);
                                     store()->setCodigoCidade(ok ? std::optional<int>(v) : std::nullopt);
                                 },
                                 .objectName = QStringLiteral("Código IBGE"),
                                 .initialText = c.codCidade.value() ? QString::number(*c.codCidade.value()) : QString()});
    // Restricts typing to digits. With the limit of seven characters the largest value is 9999999,
    // which fits an int, so the conversion on saving can't overflow.
    codigo_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), codigo_->edit()));
    codigo_->edit()->setMaxLength(7);
    descricao_ = new FormTextField({.label = QStringLiteral("Descrição"),
                                    .required = true,
                                    .validator = [](const QString &t) { return InputValidator::required(t); },
                                    .onSaved = [store](const QString &t) { store()->setDescricao(t); },
                                    .objectName = QStringLiteral("Descrição"),
                                    .initialText = c.descricao.value().value_or(QString())});
    uf_ = new UfFormFieldWidget(c.estado.value(), [store](const UF &uf) { store()->setSiglaEstado(uf); });
    scaffold_ = new ScaffoldForm(QStringLiteral("Cidade"), controller_.get(), {codigo_, descricao_, uf_}, ScaffoldForm::Options{});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);
}

}  // namespace cadastro_cidade
