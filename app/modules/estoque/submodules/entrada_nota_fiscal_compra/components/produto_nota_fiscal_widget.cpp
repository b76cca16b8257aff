/*
 * Shows one item of a purchase invoice and lets the user link it to a registered product, register
 * a new one from it, or set the quantity received. The shared controller holds the product, the
 * quantity and the changed flag, while opcao_ records which route the user took. After a step the
 * code sets opcao_ and calls preencher(), which copies the controller's values into the fields and
 * ends in atualizar(), where visibility and enabled states are decided. The searches answer later
 * through callbacks. The same widget works embedded, with its own save bar, or inside the
 * full-screen dialog that show() opens.
 */
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/components/produto_nota_fiscal_widget.h"

#include "app/modules/estoque/components/pecas_tela.h"
#include "app/modules/estoque/components/tela_cheia_dialog.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/list/default_list_item.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using pecas_tela::rotulo;

namespace {

std::optional<QString> obrigatorio(const QString &t) { return InputValidator::required(t); }

// Zero is refused, which matters because a blank field and a change of unit both put 0 in the
// controller. The ceiling equals kValorMaximo of the manual entry service.
std::optional<QString> validarQuantidade(const QString &t) {
    return InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<GreaterThanValidator>(0),
                           std::make_shared<ValorMaximoValidator>(999999999999.0)},
                          true)
        .validate(t);
}

// Digits only, for a quantity without decimals.
class Digitos : public InputFormatter {
public:
    // Looks at the whole new text and refuses the edit as one piece: with "12" in the field, an
    // edit that would give "1,5" leaves "12". Empty text passes, so the field can be cleared.
    TextEditValue formatEditUpdate(const TextEditValue &antes, const TextEditValue &depois) override {
        for (QChar c : depois.text)
            if (!c.isDigit()) return antes;
        return depois;
    }
};

// Besides building the block, it stores the value label in the caller's pointer through `valor`;
// that member is unset until this has run. The widget has no parent until its layout is added to
// one.
QWidget *legenda(const QString &titulo, QLabel *&valor) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(rotulo(titulo, TextStyle::bodySmall));
    valor = rotulo(QString(), TextStyle::bodyLarge, 600);
    col->addWidget(valor);
    return w;
}

QLabel *setas() {
    auto *l = new QLabel;
    l->setPixmap(app_icons::pixmap(AppIcon::arrowForward, 24, AppTheme::secondary()));
    return l;
}

}  // namespace

ProdutoNotaFiscalWidget::ProdutoNotaFiscalWidget(std::shared_ptr<ProdutoNotaFiscalController> controller,
                                                 EntradaItemPtr entradaItemStore, bool isDialog,
                                                 std::function<void(const EntradaItemPtr &)> onUpdate,
                                                 std::function<void(bool)> onEditing, QWidget *parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      item_(std::move(entradaItemStore)),
      isDialog_(isDialog),
      onUpdate_(std::move(onUpdate)),
      onEditing_(std::move(onEditing)) {
    setObjectName(QStringLiteral("ProdutoNotaFiscalWidget"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    corpo_ = new QStackedWidget;
    // The order of these two calls fixes the page numbers that atualizar() uses: 0 is the choice
    // panel, 1 is the form.
    montarEscolha();
    montarFormulario();
    col->addWidget(corpo_, 1);
    barra_ = new QWidget;
    barra_->setObjectName(QStringLiteral("barra salvar"));
    auto *linha = new QHBoxLayout(barra_);
    linha->setContentsMargins(16, 8, 16, 8);
    linha->addStretch();
    cancelar_ = new QPushButton(QStringLiteral("CANCELAR"));
    cancelar_->setObjectName(QStringLiteral("btn cancelar"));
    cancelar_->setFlat(true);
    connect(cancelar_, &QPushButton::clicked, this, [this] { cancelar(); });
    linha->addWidget(cancelar_);
    salvar_ = new QPushButton(QStringLiteral("Salvar"));
    salvar_->setObjectName(QStringLiteral("btn salvar"));
    salvar_->setIcon(app_icons::icon(AppIcon::check, Qt::white));
    salvar_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:16px;padding:8px 20px;}")
                               .arg(AppTheme::primary().name()));
    connect(salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    linha->addWidget(salvar_);
    col->addWidget(barra_);

    // Registered after the widgets are built, because the handler reaches atualizar(), which uses
    // the pages, the fields and the bar.
    reacoes_ << observable::react(controller_->formChanged, [this](bool mudou) {
        if (onEditing_) onEditing_(mudou);
        atualizar();
    });
    // The number of decimals follows the controller, so the input mask has to be changed when that
    // number does.
    reacoes_ << observable::react(controller_->numeroCasasDecimaisQuantidade, [this] { ajustarQuantidade(); });
    controller_->setEntradaItemStore(item_);
    // Tells the host the starting state directly, without depending on the load above having
    // changed the flag.
    if (onEditing_) onEditing_(controller_->formChanged.value());
    // The mask is put in place before preencher() writes the quantity into the field.
    ajustarQuantidade();
    preencher();
}

ProdutoNotaFiscalWidget::~ProdutoNotaFiscalWidget() { encerrar(); }

// May run before the destructor, which calls it again. The guard makes the second call do nothing;
// otherwise a late destruction would clear the changed flag of the next form, which uses the same
// controller.
void ProdutoNotaFiscalWidget::encerrar() {
    if (encerrado_) return;
    encerrado_ = true;
    // Dropped first, so that resetting the flag below does not call atualizar() on a form that is
    // closing. The host is then told by hand, since the reaction that would have done it is gone.
    reacoes_.clear();
    // A closed form holds no changes (the next one shares the controller).
    controller_->setFormChanged(false);
    if (onEditing_) onEditing_(false);
}

// Builds page 0, shown by mostraEscolha() while the item has no product and no option was taken.
void ProdutoNotaFiscalWidget::montarEscolha() {
    auto *painel = new QWidget;
    painel->setObjectName(QStringLiteral("painel escolha"));
    auto *col = new QVBoxLayout(painel);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(8);
    col->addWidget(rotulo(QStringLiteral("Item selecionado:"), TextStyle::bodyMedium));
    descricaoItem_ = rotulo(QString(), TextStyle::titleMedium, 600);
    descricaoItem_->setObjectName(QStringLiteral("descricao item"));
    descricaoItem_->setWordWrap(true);
    col->addWidget(descricaoItem_);
    col->addSpacing(16);
    col->addWidget(rotulo(QStringLiteral("Escolha uma opção:"), TextStyle::bodyMedium));
    cadastrar_ = new QPushButton(QStringLiteral("Cadastrar produto"));
    cadastrar_->setObjectName(QStringLiteral("btn cadastrar produto"));
    selecionar_ = new QPushButton(QStringLiteral("Selecionar produto cadastrado"));
    selecionar_->setObjectName(QStringLiteral("btn selecionar produto"));
    for (QPushButton *b : {cadastrar_, selecionar_}) {
        b->setMaximumWidth(300);
        b->setMinimumHeight(40);
        col->addWidget(b);
    }
    connect(cadastrar_, &QPushButton::clicked, this, [this] { onCadastrar(); });
    connect(selecionar_, &QPushButton::clicked, this, [this] { onSelecionar(); });
    col->addStretch();
    corpo_->addWidget(painel);
}

// Builds page 1, used both for registering a product and for a product already linked. Which
// fields accept input is not decided here but in atualizar().
void ProdutoNotaFiscalWidget::montarFormulario() {
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The pane beside the list can be narrow: the form wraps, never scrolls sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("formulario produto"));
    // Starts off, so an untouched form shows no errors; a failed save turns it on and cancelling
    // turns it off again.
    form::setValidateAlways(form_, false);
    auto *f = new QVBoxLayout(form_);
    f->setContentsMargins(16, 16, 16, 16);
    f->setSpacing(8);

    desvincularBloco_ = new QWidget;
    auto *d = new QVBoxLayout(desvincularBloco_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    desvincular_ = new QPushButton(QStringLiteral("Desvincular produto"));
    desvincular_->setObjectName(QStringLiteral("btn desvincular"));
    desvincular_->setFlat(true);
    desvincular_->setIcon(app_icons::icon(AppIcon::cancel, AppTheme::errorColor()));
    desvincular_->setStyleSheet(QStringLiteral("text-align:left; color:%1;").arg(AppTheme::css(AppTheme::errorColor())));
    connect(desvincular_, &QPushButton::clicked, this, [this] { onDesvincular(); });
    d->addWidget(desvincular_, 0, Qt::AlignLeft);
    auto *desfazer = rotulo(QStringLiteral("Desfazer a relação entre o item da nota fiscal e o produto cadastrado."), TextStyle::bodySmall);
    desfazer->setWordWrap(true);
    d->addWidget(desfazer);
    f->addWidget(desvincularBloco_);

    // The description reaches the controller's product through onSaved, that is, when salvar()
    // calls form::save(), unlike the quantity, which is passed on at each edit.
    descricao_ = new FormTextField({.label = QStringLiteral("Descrição"),
                                    .required = true,
                                    .validator = obrigatorio,
                                    .onSaved = [this](const QString &t) { controller_->produto.value()->descricao = t; },
                                    .objectName = QStringLiteral("campo descricao")});
    f->addWidget(descricao_);
    grupo_ = new BuscaWidget({.label = QStringLiteral("Grupo"), .required = true,
                              .onTap = [this] { selecionarGrupo(); },
                              .onClear = [this] {
                                  // The subgroup is cleared along with its group, so none is left
                                  // from a group that is no longer chosen. The preencher() that
                                  // follows also disables the subgroup picker, as the group text
                                  // is now empty.
                                  controller_->produto.value()->clearProdGrupo();
                                  controller_->produto.value()->clearProdSubgrupo();
                                  preencher();
                              },
                              .validator = obrigatorio});
    grupo_->setObjectName(QStringLiteral("Grupo"));
    f->addWidget(grupo_);
    subgrupo_ = new BuscaWidget({.label = QStringLiteral("Subgrupo"), .required = true,
                                 .onTap = [this] { selecionarSubgrupo(); },
                                 .onClear = [this] {
                                     controller_->produto.value()->clearProdSubgrupo();
                                     preencher();
                                 },
                                 .validator = obrigatorio});
    subgrupo_->setObjectName(QStringLiteral("Subgrupo"));
    f->addWidget(subgrupo_);

    f->addSpacing(8);
    f->addWidget(rotulo(QStringLiteral("Unidade"), TextStyle::titleSmall, 600));
    auto *ajuda = rotulo(QStringLiteral("Informe a unidade de venda e a quantidade total recebida deste produto."), TextStyle::bodySmall);
    ajuda->setWordWrap(true);
    f->addWidget(ajuda);
    // Measured once, when the form is built, from the primary screen and not from this widget; a
    // later resize does not change it. At 1000 pixels or less, or with no screen, the arrow floats
    // between two stretches and the field shares the free width; above that the row is packed to
    // the left.
    const bool larga = QApplication::primaryScreen() && QApplication::primaryScreen()->availableGeometry().width() > 1000;
    auto linha = [&](QWidget *esquerda, QWidget *campo) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(esquerda);
        if (!larga) row->addStretch();
        row->addWidget(setas());
        if (!larga) row->addStretch();
        campo->setMaximumWidth(200);
        row->addWidget(campo, larga ? 0 : 1);
        if (larga) row->addStretch();
        f->addLayout(row);
    };
    unidade_ = new BuscaWidget({.label = QStringLiteral("Unidade de venda"), .required = true,
                                .onTap = [this] { selecionarUnidade(); },
                                .onClear = [this] {
                                    // An empty unit is put in place rather than a null, so
                                    // preencher() can read its description, which then gives empty
                                    // text.
                                    controller_->produto.value()->prodUnidade = ProdUnidadeDto();
                                    preencher();
                                },
                                .validator = obrigatorio});
    unidade_->setObjectName(QStringLiteral("Unidade de venda"));
    // legenda() sets unidadeNota_ while the arguments are evaluated, which is why the label can be
    // named further down.
    linha(legenda(QStringLiteral("Unidade NF"), unidadeNota_), unidade_);
    quantidade_ = new FormTextField({.label = QStringLiteral("Qtd. recebida"),
                                     .required = true,
                                     .validator = validarQuantidade,
                                     .objectName = QStringLiteral("campo quantidade")});
    quantidade_->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited is sent for typing and not for setText(), so preencher() can fill the field
    // without marking the form as changed.
    connect(quantidade_->edit(), &QLineEdit::textEdited, this, [this](const QString &) {
        const QString t = quantidade_->text();
        controller_->setFormChanged(true);
        // Blank text counts as 0 and is not handed to the converter.
        controller_->setQuantidade(ext::isNullOrWhiteSpace(t) ? 0 : ext::convertToDouble(t));
    });
    linha(legenda(QStringLiteral("Quantidade NF"), quantidadeNota_), quantidade_);
    unidadeNota_->setObjectName(QStringLiteral("unidade nf"));
    quantidadeNota_->setObjectName(QStringLiteral("quantidade nf"));
    // The factor of another code, offered while the item asks its quantity.
    proposta_ = new QWidget;
    proposta_->setObjectName(QStringLiteral("proposta fator"));
    auto *p = new QVBoxLayout(proposta_);
    p->setContentsMargins(0, 8, 0, 0);
    p->setSpacing(4);
    textoProposta_ = rotulo(QString(), TextStyle::bodySmall);
    textoProposta_->setObjectName(QStringLiteral("texto proposta"));
    textoProposta_->setWordWrap(true);
    textoProposta_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::errorColor())));
    p->addWidget(textoProposta_);
    usarProposta_ = new QPushButton;
    usarProposta_->setObjectName(QStringLiteral("btn usar proposta"));
    usarProposta_->setMaximumWidth(300);
    // The quantity reaches the controller through usarProposta(); the field is only refreshed from
    // it, because setText() does not send textEdited.
    connect(usarProposta_, &QPushButton::clicked, this, [this] {
        controller_->usarProposta();
        quantidade_->setText(controller_->quantidadeProdutoEntradaDisplay.value());
    });
    p->addWidget(usarProposta_, 0, Qt::AlignLeft);
    f->addWidget(proposta_);
    f->addStretch();
    scroll->setWidget(form_);
    corpo_->addWidget(scroll);
}

// Both conditions are needed: a product being registered may still count as not found, and opcao_
// is what keeps the form open then.
bool ProdutoNotaFiscalWidget::mostraEscolha() const {
    return controller_->produtoNaoEncontradoVisible.value() && opcao_ == Opcao::nenhuma;
}

// Derives the whole look from opcao_ and the controller, so those must be set before it runs. For
// a linked product with opcao_ at nenhuma, page 1 shows with the product fields locked, the unlink
// block visible and the quantity open. With opcao_ at cadastrar, the product fields open as well,
// and the unlink block shows according to whether the controller has found a product.
void ProdutoNotaFiscalWidget::atualizar() {
    corpo_->setCurrentIndex(mostraEscolha() ? 0 : 1);
    const bool cadastro = opcao_ == Opcao::cadastrar;
    const bool guardado = !controller_->produtoNaoEncontradoVisible.value();
    desvincularBloco_->setVisible(guardado);
    descricao_->setEnabledField(cadastro);
    grupo_->setEnabledPicker(cadastro);
    grupo_->setClearVisible(cadastro);
    const auto p = controller_->produto.value();
    // A subgroup is searched within a group, so its picker stays closed until the group has a
    // description.
    subgrupo_->setEnabledPicker(cadastro && ext::notIsNullOrWhiteSpace(p->prodGrupo.value().descricao.value_or(QString())));
    subgrupo_->setClearVisible(cadastro);
    unidade_->setEnabledPicker(cadastro);
    unidade_->setClearVisible(cadastro);
    const bool mudou = controller_->formChanged.value();
    // The embedded form saves through its bar, which appears with the first change. In a dialog
    // the bar stays hidden and the dialog's action button takes its place; that button also shows
    // for a linked product without changes, where salvar() simply closes.
    barra_->setVisible(!isDialog_ && mudou);
    if (dialogo_) dialogo_->botaoAcao()->setVisible(guardado || mudou);
}

// Copies from the controller to the fields, not the other way round. It ends in atualizar(), so
// callers that change opcao_ do so first and need no separate refresh.
void ProdutoNotaFiscalWidget::preencher() {
    const auto p = controller_->produto.value();
    descricaoItem_->setText(p->descricao.value());
    descricao_->setText(p->descricao.value());
    grupo_->setText(p->prodGrupo.value().descricao.value_or(QString()));
    subgrupo_->setText(p->prodSubgrupo.value().descricao.value_or(QString()));
    unidade_->setText(p->prodUnidade.value().descricao.value_or(QString()));
    quantidade_->setText(controller_->quantidadeProdutoEntradaDisplay.value());
    unidadeNota_->setText(controller_->unidadeProdutoNotaFiscalDisplay.value());
    quantidadeNota_->setText(controller_->quantidadeProdutoNotaFiscalDisplay.value());
    const auto proposto = item_->linkProposto.value();
    const auto q = controller_->quantidadeProposta();
    // Shown when there is both a proposed link and a quantity worked out from it, and hidden while
    // registering a new product.
    proposta_->setVisible(proposto && q && opcao_ != Opcao::cadastrar);
    if (proposto && q) {
        // The three values go in one arg() call, which replaces the markers in a single pass; a
        // "%" followed by a digit inside the unit or supplier code is therefore not taken for a
        // marker.
        textoProposta_->setText(
            QStringLiteral("O fornecedor tem o fator %1 por %2 no código %3, mas nenhuma nota guardada mostra em que unidade. "
                           "Confirme a quantidade recebida deste item.")
                .arg(ext::numberFormat(proposto->quantidadeProduto, ext::getQtdDecimals(proposto->quantidadeProduto)),
                     proposto->unidadeNota, proposto->codigoProdutoFornecedor.value_or(QString())));
        usarProposta_->setText(QStringLiteral("Usar ") +
                               ext::quantidadeComUnidade(*q, controller_->numeroCasasDecimaisQuantidade.value(),
                                                         p->prodUnidade.value().descricao.value_or(QString())));
    }
    atualizar();
}

// Rebuilds the formatters when the number of decimals differs from the one last applied. With 3
// decimals the comma filter is paired with a 3-decimal mask; with 0 the digits-only filter refuses
// the comma.
void ProdutoNotaFiscalWidget::ajustarQuantidade() {
    const int casas = controller_->numeroCasasDecimaisQuantidade.value();
    if (casas == casasMascara_) return;
    casasMascara_ = casas;
    InputFormatterPtr filtro = casas >= 1 ? InputFormatterPtr(std::make_shared<dialogo_pecas::VirgulaDigitosFormatter>())
                                          : InputFormatterPtr(std::make_shared<Digitos>());
    quantidade_->edit()->setFormatters({filtro, InputMasked::decimal(casas)});
}

// Runs a controller step and turns an exception into an error dialog. Callers stop on false before
// they change opcao_ or the changed flag, so the user stays where the step failed and can try
// again.
bool ProdutoNotaFiscalWidget::passo(const std::function<void()> &f) {
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return false;
    }
}

void ProdutoNotaFiscalWidget::onCadastrar() {
    const bool ok = passo([this] {
        // The product built from the invoice item must be in the controller before configPadrao()
        // runs.
        controller_->setProduto(controller_->criarProdutoDaNota());
        controller_->configPadrao();
    });
    if (!ok) return;
    // Set before the changed flag, since a change of that flag leads to atualizar(), which reads
    // opcao_ to choose the page and unlock the fields.
    opcao_ = Opcao::cadastrar;
    controller_->setFormChanged(true);
    preencher();
    // Counted as the click's work until it has run: the keys typed right
    // behind "Cadastrar produto" go to Descrição, as they do typed slowly.
    teclas_adiantadas::depois(50, this, [this] { descricao_->edit()->setFocus(); });
}

void ProdutoNotaFiscalWidget::onSelecionar() {
    QVariantMap args;
    args.insert(QStringLiteral("visibilityFloatActionButton"), false);
    args.insert(QStringLiteral("info"),
                QVariant::fromValue(DefaultListInfo{QStringLiteral("Item da nota fiscal:"), controller_->produto.value()->descricao.value()}));
    // The answer arrives through a callback, and the form may be gone by then; the QPointer turns
    // null in that case.
    QPointer<ProdutoNotaFiscalWidget> self(this);
    busca::selecionar(route().module(QStringLiteral("produto")).page(QStringLiteral("buscar")).to(), args, [self](const QVariant &r) {
        // An answer that holds no product, such as an empty QVariant, leaves the item unchanged.
        if (!self || !r.canConvert<ProdutoDto>()) return;
        const ProdutoDto escolhido = r.value<ProdutoDto>();
        const bool ok = self->passo([&] { self->controller_->vincularProduto(escolhido, self->controller_->linkParaProduto(escolhido)); });
        // Checked again because passo() may have shown an error dialog, during which the form can
        // be destroyed.
        if (!ok || !self) return;
        // Keeps the choice panel away from here on. The changed flag is cleared next, as the link
        // was already handed to the controller and nothing is left to save.
        self->opcao_ = Opcao::vincular;
        self->controller_->setFormChanged(false);
        self->preencher();
        self->fecharDialogo();
    });
}

// Works at once after the confirmation, without waiting for a save. With opcao_ back at nenhuma,
// the choice panel returns if the controller now reports the product as not found.
void ProdutoNotaFiscalWidget::onDesvincular() {
    if (!ConfirmDialog::confirm(this, std::nullopt, QStringLiteral("Desvincular produto?"), QStringLiteral("Desvincular"))) return;
    if (!passo([this] { controller_->desvincularProduto(); })) return;
    if (onUpdate_) onUpdate_(item_);
    opcao_ = Opcao::nenhuma;
    controller_->setFormChanged(false);
    preencher();
    fecharDialogo();
}

void ProdutoNotaFiscalWidget::salvar() {
    // In the dialog the action button is also visible for an unchanged linked product; pressing it
    // then closes without validating or saving.
    if (dialogo_ && !controller_->formChanged.value()) {
        fecharDialogo();
        return;
    }
    if (!form::validate(form_)) {
        // From the first failed save on, the fields validate continuously, so an error can clear
        // while the user corrects it.
        form::setValidateAlways(form_, true);
        return;
    }
    // Runs the onSaved callbacks, which put the description into the controller's product; it has
    // to come before cadastrarProduto().
    form::save(form_);
    const bool cadastro = opcao_ == Opcao::cadastrar;
    // Registering goes through cadastrarProduto(); otherwise the product fields were locked and
    // what is saved is the conversion factor. On failure opcao_ keeps its value, so the next
    // attempt takes the same route.
    if (!passo([&] { cadastro ? controller_->cadastrarProduto() : controller_->salvarFatorConversao(); })) return;
    opcao_ = Opcao::nenhuma;
    controller_->setFormChanged(false);
    if (onUpdate_) onUpdate_(item_);
    preencher();
    fecharDialogo();
}

// Returns to the state of a freshly loaded item. The fields are reset first, then the item is
// given to the controller again, and preencher() comes last so that its values are the ones left
// on screen.
void ProdutoNotaFiscalWidget::cancelar() {
    controller_->setFormChanged(false);
    opcao_ = Opcao::nenhuma;
    form::setValidateAlways(form_, false);
    form::reset(form_);
    controller_->setEntradaItemStore(item_);
    preencher();
}

void ProdutoNotaFiscalWidget::selecionarGrupo() {
    QPointer<ProdutoNotaFiscalWidget> self(this);
    busca::selecionar(route().module(QStringLiteral("prod_grupo")).page(QStringLiteral("buscar")).to(), {}, [self](const QVariant &r) {
        if (!self || !r.canConvert<ProdGrupoDto>()) return;
        // The answer of setGrupo() says whether the subgroup should be asked for next.
        const bool escolherSubgrupo = self->controller_->setGrupo(r.value<ProdGrupoDto>());
        self->preencher();
        // Waits for the next turn of the event loop, so this callback returns before another
        // search opens. The form is both the timer's context and a guarded pointer, so nothing
        // opens if it is destroyed in between.
        if (escolherSubgrupo) QTimer::singleShot(0, self, [self] { if (self) self->selecionarSubgrupo(); });
    });
}

// The search page receives the current group first and the controller's groups second; it reads
// them by position, so the order counts.
void ProdutoNotaFiscalWidget::selecionarSubgrupo() {
    const QVariantList args{QVariant::fromValue(controller_->produto.value()->prodGrupo.value()),
                            QVariant::fromValue(controller_->grupos())};
    QPointer<ProdutoNotaFiscalWidget> self(this);
    busca::selecionar(route().page(QStringLiteral("buscar_subgrupo")).to(), args, [self](const QVariant &r) {
        if (!self || !r.canConvert<ProdSubgrupoDto>()) return;
        // The fields are refilled after success; if setSubgrupo() throws, passo() reports it and
        // the previous subgroup stays on screen.
        if (self->passo([&] { self->controller_->setSubgrupo(r.value<ProdSubgrupoDto>()); })) self->preencher();
    });
}

void ProdutoNotaFiscalWidget::selecionarUnidade() {
    QPointer<ProdutoNotaFiscalWidget> self(this);
    busca::selecionar(route().module(QStringLiteral("prod_unidade")).page(QStringLiteral("buscar")).to(), {},
                      [self](const QVariant &r) {
                          if (!self || !r.canConvert<ProdUnidadeDto>()) return;
                          self->controller_->produto.value()->setProdUnidade(r.value<ProdUnidadeDto>());
                          // A quantity counted in the old unit means nothing in the new one: 12
                          // boxes are not 12 pieces. It goes back to 0, which validarQuantidade()
                          // refuses, so the user has to enter it again.
                          self->controller_->setQuantidade(0);
                          self->preencher();
                      });
}

// Does nothing in the embedded form, where dialogo_ is null, so both modes can share the same save
// and unlink code.
void ProdutoNotaFiscalWidget::fecharDialogo() {
    if (dialogo_) dialogo_->closeWith(true);
}

// Opens the form as a full-screen dialog and returns once that closes. The result is not handed
// back; the caller learns of changes through onUpdate and onEditing.
void ProdutoNotaFiscalWidget::show(QWidget *ctx, std::shared_ptr<ProdutoNotaFiscalController> controller,
                                   EntradaItemPtr entradaItemStore, std::function<void(const EntradaItemPtr &)> onUpdate,
                                   std::function<void(bool)> onEditing) {
    auto *form = new ProdutoNotaFiscalWidget(std::move(controller), std::move(entradaItemStore), true, std::move(onUpdate),
                                             std::move(onEditing));
    TelaCheiaDialog d(form,
                      {.titulo = QStringLiteral("Produto"),
                       .dicaSair = QStringLiteral("Fechar"),
                       .dicaAcao = QStringLiteral("Salvar"),
                       .onAcao = [form] { form->salvar(); }},
                      DefaultDialog::hostFor(ctx));
    d.setObjectName(QStringLiteral("dialogo produto nota fiscal"));
    // The form's constructor ran before the dialog existed, so its atualizar() could not set the
    // action button. The pointer is set now and the state applied again.
    form->dialogo_ = &d;
    form->atualizar();
    d.execAnswer();
    // `d` lives on the stack of this function, so the pointer is dropped before it goes out of
    // scope and would dangle.
    form->dialogo_ = nullptr;
}
