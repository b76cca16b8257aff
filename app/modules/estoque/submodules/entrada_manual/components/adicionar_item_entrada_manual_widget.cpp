/*
 * Lets the user pick a product, type its cost and quantity, and add it as an item through the
 * controller. The panel works either embedded in a form, with its own add button, or inside a
 * full-screen dialog that supplies the action and closes after a successful add. An item arrives
 * by one of two ways: a product chosen in the search, or one just registered in a second dialog.
 * Both clear the fields after success and show failures in an error dialog. While no field has the
 * focus, the panel takes the keys itself and feeds them to the search.
 */
#include "app/modules/estoque/submodules/entrada_manual/components/adicionar_item_entrada_manual_widget.h"

#include "app/modules/estoque/components/prefixo_campo.h"
#include "app/modules/estoque/components/tela_cheia_dialog.h"
#include "app/modules/estoque/submodules/entrada_manual/components/quantidade_formatter.h"
#include "app/modules/estoque/submodules/entrada_manual/components/cadastro_produto_entrada_manual_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/utils/teclas_adiantadas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One function shared by every panel, created on first use with the real registration dialog as
// its default. It is handed out by reference so that setCadastro can replace it.
AdicionarItemEntradaManualWidget::Cadastro &cadastroAtual() {
    static AdicionarItemEntradaManualWidget::Cadastro f = &CadastroProdutoEntradaManualDialog::show;
    return f;
}

// Used for both cost and quantity. Zero is refused, so the initial values of both fields fail
// until the user changes them.
std::optional<QString> validarValor(const QString &texto) {
    return InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<GreaterThanValidator>(0),
                           std::make_shared<ValorMaximoValidator>(IEntradaManualService::kValorMaximo)},
                          true)
        .validate(texto);
}

}  // namespace

// Takes effect for panels that already exist too, as cadastrar looks the function up at each call.
void AdicionarItemEntradaManualWidget::setCadastro(Cadastro cadastro) { cadastroAtual() = std::move(cadastro); }

AdicionarItemEntradaManualWidget::AdicionarItemEntradaManualWidget(std::shared_ptr<EntradaManualCadastroController> controller,
                                                                   bool dialogo, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), dialogo_(dialogo) {
    setObjectName(QStringLiteral("AdicionarItemEntradaManualWidget"));
    // The panel itself must be able to hold the focus, or keyPressEvent would get no keys when the
    // fields are not focused.
    setFocusPolicy(Qt::StrongFocus);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("form item"));
    // Starts off so that the untouched zeros are not marked as errors; a refused add turns it on.
    form::setValidateAlways(form_, false);
    auto *f = new QVBoxLayout(form_);
    f->setContentsMargins(0, 0, 0, 0);
    auto *titulo = new QLabel(QStringLiteral("Adicionar produto"));
    titulo->setFont(AppTheme::font(TextStyle::titleMedium, 600));
    f->addWidget(titulo);
    // The validator ignores the text and looks at the chosen product: a typed description that
    // matches one exactly still counts as nothing selected until escolher has run.
    busca_ = new BuscarProdutoTextFormField(
        {.enabled = true,
         .onCadastrar = [this] { cadastrar(); },
         .onSelected = [this](const ProdutoDto &p) { escolher(p); },
         .buscar = [this](const QString &t) { return controller_->getProdutosByText(t); },
         .onLimpar = [this] { limparProduto(); },
         .validator = [this](const QString &) -> std::optional<QString> {
             if (!produto_) return QStringLiteral("Nenhum produto selecionado");
             return std::nullopt;
         },
         .onChanged = [this](const QString &) { controller_->alterado = true; }});
    f->addWidget(busca_);
    auto *dica = new QLabel(QStringLiteral("  * Busque pela descrição ou código de barras do produto."));
    dica->setFont(AppTheme::font(TextStyle::bodySmall));
    f->addWidget(dica);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(12);
    custo_ = new FormTextField({.label = QStringLiteral("Preço de custo"),
                                .required = true,
                                .validator = validarValor,
                                .onChanged = [this](const QString &) { controller_->alterado = true; },
                                .formatters = {std::make_shared<dialogo_pecas::VirgulaDigitosFormatter>(), InputMasked::currency()},
                                .objectName = QStringLiteral("campo custo"),
                                .initialText = ext::moneyWithoutSymbol(0)});
    custo_->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    adicionarPrefixo(custo_->edit(), QStringLiteral("R$"));
    // The lambda reads quantidade_ when Enter is pressed, not now, so it can be connected before
    // that field is created below.
    connect(custo_->edit(), &QLineEdit::returnPressed, this, [this] { quantidade_->edit()->setFocus(); });
    linha->addWidget(custo_, 1);
    // The minimum of 0 lets the field rest at its initial value, while the validator still refuses
    // 0 on add. Enter here submits the item.
    quantidade_ = new NumericUpDownFormFieldWidget({.label = QStringLiteral("Quantidade"),
                                                    .required = true,
                                                    .minimum = 0,
                                                    .maximum = IEntradaManualService::kValorMaximo,
                                                    .validator = validarValor,
                                                    .onChanged = [this](double) { controller_->alterado = true; },
                                                    .onSubmitted = [this] { adicionar(); },
                                                    .inputFormatters = QList<InputFormatterPtr>{
                                                        std::make_shared<QuantidadeFormatter>(IEntradaManualService::kValorMaximo)},
                                                    .initialText = QStringLiteral("0")});
    quantidade_->setObjectName(QStringLiteral("campo quantidade"));
    linha->addWidget(quantidade_, 1);
    f->addLayout(linha);
    col->addWidget(form_);
    // In the dialog the add action comes from the dialog's own button, set up in show.
    if (!dialogo_) {
        adicionar_ = new ButtonWidget([this] { adicionar(); }, QStringLiteral("Adicionar"),
                                      {.objectName = QStringLiteral("btn adicionar")});
        col->addWidget(adicionar_);
    }
    col->addStretch();
    setTabOrder(busca_->edit(), custo_->edit());
    setTabOrder(custo_->edit(), quantidade_->edit());

    // Keys typed while none of the fields has the focus still reach the search.
    foco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) { vigiarFoco(antes, agora); });
}

void AdicionarItemEntradaManualWidget::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The search field has the focus when the panel first appears.
    if (!mostrado_) QTimer::singleShot(0, this, [this] { busca_->edit()->setFocus(); });
    // Only the first show moves the focus; a panel hidden and shown again leaves it where it is.
    mostrado_ = true;
}

// Cut before the base destructor deletes the child fields: a focus change during that teardown
// would otherwise call vigiarFoco, which reads them.
AdicionarItemEntradaManualWidget::~AdicionarItemEntradaManualWidget() { disconnect(foco_); }

bool AdicionarItemEntradaManualWidget::algumCampoComFoco() const {
    return busca_->edit()->hasFocus() || custo_->edit()->hasFocus() || quantidade_->edit()->hasFocus();
}

void AdicionarItemEntradaManualWidget::vigiarFoco(QWidget *antes, QWidget *agora) {
    // The panel's own focus counts as settled, which also ends the round started by the setFocus
    // below, as that call reports a focus change again.
    if (!isVisible() || algumCampoComFoco() || hasFocus()) return;
    // Only a focus that left one of the fields for nothing, or for a plain
    // part of this window, comes back here; a dialog keeps its own.
    const bool deUmCampo = antes && (antes == busca_->edit() || antes == custo_->edit() || antes == quantidade_->edit());
    if (!deUmCampo) return;
    if (agora && agora->window() != window()) return;
    // Another text field or spin box in the same window was chosen on purpose and keeps the focus.
    if (agora && (qobject_cast<QLineEdit *>(agora) || agora->inherits("QAbstractSpinBox"))) return;
    setFocus(Qt::OtherFocusReason);
}

void AdicionarItemEntradaManualWidget::keyPressEvent(QKeyEvent *e) {
    // A key that a focused field leaves unhandled travels up to this parent; without this test it
    // would be taken as typing for the search.
    if (algumCampoComFoco()) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (QInputMethod *im = QGuiApplication::inputMethod()) im->hide();
        try {
            // Enter resolves the search text: a single match is chosen at once, several put the
            // focus back in the search and refresh its suggestions, and none is thrown so that it
            // shares the error dialog with a failed lookup.
            const auto encontrados = controller_->getProdutosByText(busca_->text());
            if (encontrados.size() == 1) {
                busca_->setText(encontrados.front()->descricao);
                escolher(*encontrados.front());
            } else if (encontrados.size() > 1) {
                busca_->edit()->setFocus();
                busca_->atualizarSugestoes();
            } else {
                throw AppException(QStringLiteral("Nenhum produto encontrado."));
            }
        } catch (const std::exception &ex) {
            ErrorDialog::show(this, exceptionText(ex));
        }
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        const QString t = busca_->text();
        // Drops the last character, so "cafe" becomes "caf"; blank text is left alone.
        if (!ext::isNullOrWhiteSpace(t)) busca_->setText(t.left(t.size() - 1));
        e->accept();
        return;
    }
    const QString texto = e->text();
    // Printable keys extend the search only until a product is chosen. After that its text must
    // keep describing the product, so the key goes to the default handling.
    if (!texto.isEmpty() && texto.at(0).isPrint() && !produto_) {
        busca_->setText(busca_->text() + texto);
        controller_->alterado = true;
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Choosing the product already held does nothing, so a repeated selection does not pull the focus
// back to the cost. Otherwise the search is locked, which keeps its text and produto_ in step
// until limparProduto unlocks it.
void AdicionarItemEntradaManualWidget::escolher(const ProdutoDto &produto) {
    if (produto_ && produto_->fields.id == produto.fields.id) return;
    produto_ = produto;
    busca_->setText(produto.descricao);
    busca_->setEnabledField(false);
    custo_->edit()->setFocus();
}

void AdicionarItemEntradaManualWidget::limparProduto() {
    produto_.reset();
    // Enabled before the focus call below, since Qt gives no focus to a disabled widget. Cost and
    // quantity keep what was typed.
    busca_->setEnabledField(true);
    busca_->setText(QString());
    busca_->edit()->setFocus();
}

// Blank text counts as 0. The caller dereferences the result without a test, so the text must have
// passed the form's validation first.
std::optional<double> AdicionarItemEntradaManualWidget::ler(const QString &texto) {
    if (ext::isNullOrWhiteSpace(texto)) return 0.0;
    return ext::convertToDouble(texto);
}

// Validation is switched off first, so the emptied fields do not show errors at once. Unlike
// limparProduto this leaves the focus alone; the callers decide where it goes.
void AdicionarItemEntradaManualWidget::limparCampos() {
    form::setValidateAlways(form_, false);
    form::reset(form_);
    produto_.reset();
    busca_->setEnabledField(true);
    busca_->setText(QString());
    custo_->setText(ext::moneyWithoutSymbol(0));
    // The shown text and the numeric value are both put back to zero, so neither keeps the
    // previous item's quantity.
    quantidade_->edit()->setTextSilently(QStringLiteral("0"));
    quantidade_->setValue(0);
}

void AdicionarItemEntradaManualWidget::adicionar() {
    if (!form::validate(form_)) {
        // From the first refused add on, the fields are checked continuously, until limparCampos
        // turns this off again.
        form::setValidateAlways(form_, true);
        return;
    }
    try {
        const double custo = *ler(custo_->text());
        const double quantidade = *ler(quantidade_->text());
        if (!produto_) throw AppException(QStringLiteral("Produto não informado."));
        // If the controller throws, the clearing below is skipped and the user's input stays for
        // correction.
        controller_->adicionarEntradaItem(custo, *produto_, quantidade);
        limparCampos();
        // Set only by show: the dialog closes after one item, while the embedded panel stays ready
        // for the next.
        if (janela_) {
            janela_->closeWith(true);
            return;
        }
        // The focus moves once the add has drawn: the keys typed meanwhile wait for it.
        teclas_adiantadas::depois(50, this, [this] { busca_->edit()->setFocus(); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void AdicionarItemEntradaManualWidget::cadastrar() {
    try {
        // What was typed so far goes along as raw text, not yet validated. An empty result leaves
        // the panel's fields as they were.
        const auto r = cadastroAtual()(this, busca_->text(), dialogo_, custo_->text(), quantidade_->text());
        if (!r) return;
        // The new product is handed to the controller before the item that refers to it. Cost and
        // quantity come from the dialog's answer, not from this panel's fields.
        controller_->adicionarNovoProduto(r->produto);
        controller_->adicionarEntradaItem(r->precoCustoEntrada, r->produto, r->quantidadeEntrada);
        limparCampos();
        if (janela_) janela_->closeWith(true);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void AdicionarItemEntradaManualWidget::show(QWidget *ctx, std::shared_ptr<EntradaManualCadastroController> controller) {
    auto *painel = new AdicionarItemEntradaManualWidget(std::move(controller), true);
    TelaCheiaDialog d(painel,
                      {.titulo = QStringLiteral("Adicionar produto"),
                       .dicaSair = QStringLiteral("Fechar"),
                       .dicaAcao = QStringLiteral("Adicionar"),
                       .onAcao = [painel] { painel->adicionar(); }},
                      DefaultDialog::hostFor(ctx));
    d.setObjectName(QStringLiteral("dialogo adicionar produto"));
    // Has to be set before execAnswer, or a successful add would clear the fields and leave the
    // dialog open. The dialog lives on this stack frame, so the pointer is good only until show
    // returns.
    painel->janela_ = &d;
    d.execAnswer();
}
