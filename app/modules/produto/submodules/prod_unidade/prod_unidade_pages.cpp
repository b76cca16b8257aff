/*
 * Builds the unit list page and the unit form. The form fields write to the store held by the
 * controller, and the weighing check box is redrawn from that store through property notifiers.
 * Since a save swaps the store for a new one, the code reads it through the controller and
 * attaches the notifiers again at each swap.
 */
#include "app/modules/produto/submodules/prod_unidade/prod_unidade_pages.h"

#include "app/modules/produto/components/pagina_lista.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Highest number of decimal places the form accepts, used both in the check and in its message.
constexpr int maximoCasas = 4;
}

ProdUnidadeListagemPage::ProdUnidadeListagemPage(std::shared_ptr<ProdUnidadeController> controller, bool modoSelecao, QWidget *parent)
    : PaginaLista(std::move(controller), &ProdUnidadeListagemPage::item, modoSelecao, QStringLiteral("Unidades"), {},
                  &PaginaLista::como<ProdUnidadeDto>, parent) {
    setObjectName(QStringLiteral("ProdUnidadeListagemPage"));
}

DefaultListItem ProdUnidadeListagemPage::item(const RecordPtr &record) {
    DefaultListItem i;
    const auto *u = dynamic_cast<const ProdUnidadeDto *>(record.get());
    // A row of another type gives a default item, without value or key.
    if (!u) return i;
    i.title = u->descricao.value_or(QString());
    i.subtitle = u->numeroCasasDecimaisDisplay();
    i.value = record;
    i.key = u->fields.id.value_or(QString());
    return i;
}

ProdUnidadeCadastroPage::ProdUnidadeCadastroPage(std::shared_ptr<ProdUnidadeCadastroController> controller,
                                                 std::optional<ProdUnidadeDto> unidade, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("ProdUnidadeCadastroPage"));
    // Must come before the fields are built, because their initial texts are read from this store.
    if (unidade) controller_->unidade = ProdUnidadeStoreFactory::fromDto(*unidade);
    // Looks the store up at each call. A pointer captured once would keep writing to the old store
    // after a save has replaced it.
    auto store = [this] { return controller_->unidade.value(); };
    const auto inicial = store();

    descricao_ = new FormTextField({.label = QStringLiteral("Descrição"),
                                    .required = true,
                                    .validator = [](const QString &t) { return InputValidator::required(t); },
                                    .onSaved = [store](const QString &t) { store()->setDescricao(t); },
                                    .objectName = QStringLiteral("Descrição"),
                                    .initialText = inicial->descricao.value().value_or(QString())});
    // Writes to the store on each change as well as on save, so the weighing check box can follow
    // the number while it is typed. An emptied field writes 0, because toInt gives 0 for empty
    // text; the validator still reports it as required.
    casas_ = new FormTextField(
        {.label = QStringLiteral("Casas decimais"),
         .required = true,
         .validator =
             [](const QString &t) -> std::optional<QString> {
                 if (auto e = InputValidator::required(t)) return e;
                 // With a maximum of 4, "4" passes and "5" gets the message. No lower bound is
                 // tested, as the input pattern below admits no minus sign.
                 if (t.trimmed().toInt() > maximoCasas)
                     return QStringLiteral("O valor máximo é ") + ext::numberFormat(maximoCasas, 0);
                 return std::nullopt;
             },
         .onSaved = [store](const QString &t) { store()->setNumeroCasasDecimais(t.trimmed().toInt()); },
         .onChanged = [store](const QString &t) { store()->setNumeroCasasDecimais(t.trimmed().toInt()); },
         .objectName = QStringLiteral("Casas decimais"),
         .initialText = QString::number(inicial->numeroCasasDecimais.value())});
    // The pattern also matches empty text, so the field can be cleared while typing.
    casas_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), casas_->edit()));
    casas_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);

    auto *linha = new QWidget;
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 8, 0, 0);
    pesar_ = new QCheckBox;
    pesar_->setObjectName(QStringLiteral("Pesar no caixa"));
    auto *textos = new QVBoxLayout;
    textos->addWidget(new QLabel(QStringLiteral("Pesar no caixa")));
    auto *sub = new QLabel(QStringLiteral(
        "Produtos deste tipo de unidade serão pesados automaticamente pelo sistema na balança de checkout."));
    sub->setWordWrap(true);
    textos->addWidget(sub);
    l->addWidget(pesar_, 0, Qt::AlignTop);
    l->addLayout(textos, 1);
    // Uses clicked, not toggled: setChecked in refletir() emits toggled too, and a mere redraw
    // would then count as a choice by the user. The user mark is set once and not cleared here.
    connect(pesar_, &QCheckBox::clicked, this, [this](bool on) {
        auto u = controller_->unidade.value();
        u->setPesadaNoCaixa(on);
        if (!u->pesadaNoCaixaAlteradoPeloUsuario.value()) u->setPesadaNoCaixaAlteradoPeloUsuario();
    });

    controller_->aoConcluir = [this] { fecharSeNoTopo(this); };
    scaffold_ = new ScaffoldForm(QStringLiteral("Unidade"), controller_.get(), {descricao_, casas_, linha}, {}, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);

    // The store may be replaced (after a save); follow the one held now.
    n1_ = controller_->unidade.addNotifier([this] { refletir(); });
    // addNotifier does not run its callback for the current value, so the first display is made by
    // hand.
    refletir();
    descricao_->edit()->setFocus();
}

// Binds the check box to the store held now. Assigning n2_ and n3_ drops the notifiers on the
// previous store, and the lambda's shared pointer keeps the current one alive while they exist.
void ProdUnidadeCadastroPage::refletir() {
    const auto u = controller_->unidade.value();
    auto mostrar = [this, u] {
        pesar_->setEnabled(u->habilitarPesadaNoCaixa());
        // An absent value is shown as unchecked.
        pesar_->setChecked(u->pesadaNoCaixa.value().value_or(false));
    };
    n2_ = u->pesadaNoCaixa.addNotifier(mostrar);
    mostrar();
    // A change in decimal places runs the same refresh, so the enabled state is worked out again
    // with the new number.
    n3_ = u->numeroCasasDecimais.addNotifier(mostrar);
}
