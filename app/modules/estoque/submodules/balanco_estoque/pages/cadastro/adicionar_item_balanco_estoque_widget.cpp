/*
 * Builds the form that adds a product to the stock count, from typed text, a barcode reader or a
 * picked suggestion. The text is looked up through the controller and a single hit becomes
 * produtoSelecionado_; adicionarProduto() then validates, asks for confirmations, hands product
 * and quantity to the controller and resets the fields. Keys that arrive while neither field has
 * the focus go through escuta_ to handleKeyEvent(), which appends them to the product text until
 * Enter submits it. The form runs inline with its own button, or in a dialog, where janela_ is set
 * and a successful add closes the window.
 */
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/adicionar_item_balanco_estoque_widget.h"

#include "app/modules/estoque/components/tela_cheia_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/utils/teclas_adiantadas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Only digits and commas reach the quantity field.
class DigitosVirgulaFormatter : public InputFormatter {
public:
    // Returning the old value refuses the edit as a whole: pasting "1.5" over "2" leaves "2",
    // while "1,5" goes in. An empty text matches too, so the field can be cleared.
    TextEditValue formatEditUpdate(const TextEditValue &antes, const TextEditValue &depois) override {
        static const QRegularExpression permitido(QStringLiteral("^[0-9,]*$"));
        return permitido.match(depois.text).hasMatch() ? depois : antes;
    }
};

// The key listener: a widget of its own beside the form, so that keys the
// fields pass up after handling them (a line edit does with Enter) never
// reach it; it has the keys only while it has the focus.
class EscutaTeclado : public QWidget {
public:
    EscutaTeclado(std::function<void(QKeyEvent *)> onKey, QWidget *parent) : QWidget(parent), onKey_(std::move(onKey)) {
        setObjectName(QStringLiteral("escuta teclado"));
        setFocusPolicy(Qt::StrongFocus);
        // Without a size it stays out of sight and out of the layout, yet can still hold the
        // focus.
        setFixedSize(0, 0);
    }

protected:
    // Qt delivers the event already accepted, so the handler must call ignore() on keys it doesn't
    // use; otherwise they stop here and never reach the parent widgets.
    void keyPressEvent(QKeyEvent *e) override { onKey_(e); }

private:
    std::function<void(QKeyEvent *)> onKey_;
};

// With a strict comparison, the lower bound of -1 is what lets 0 through as a quantity. The upper
// bound repeats the maximum given to the field.
std::optional<QString> validarQuantidade(const QString &texto) {
    return InputValidator({std::make_shared<GreaterThanValidator>(-1), std::make_shared<ValorMaximoValidator>(999999999999.0)},
                          true)
        .validate(texto);
}

}  // namespace

// The order of construction matters: both fields and escuta_ must exist before focusChanged is
// connected and before atualizarHabilitados() runs, because those handlers use the pointers
// without a null test.
AdicionarItemBalancoEstoqueWidget::AdicionarItemBalancoEstoqueWidget(std::shared_ptr<BalancoEstoqueCadastroController> controller,
                                                                     bool isDialog, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), isDialog_(isDialog) {
    setObjectName(QStringLiteral("AdicionarItemBalancoEstoqueWidget"));
    // The key listener: a reader's keys arrive here while no field has the focus.
    setFocusPolicy(Qt::StrongFocus);
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    // With no focus policy of its own, the scroll area passes a click on empty space up to this
    // widget, whose focus proxy is the listener.
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("form item balanco"));
    // An untouched form shows no errors. adicionarProduto() switches continuous validation on
    // after the first failed attempt, and resetCampos() switches it off again.
    form::setValidateAlways(form_, false);
    auto *col = new QVBoxLayout(form_);
    col->setContentsMargins(16, 0, 16, 16);
    col->setSpacing(0);
    col->addSpacing(15);
    produto_ = new BuscarProdutoTextFormField(
        {.enabled = true,
         .onSelected = [this](const ProdutoDto &p) { onSelectProduto(p); },
         .buscar = [this](const QString &t) { return controller_->getSuggestions(t); },
         .onLimpar = [this] { onClearProduto(); },
         .validator = [this](const QString &texto) -> std::optional<QString> {
             if (ext::isNullOrWhiteSpace(texto)) return QStringLiteral("Campo obrigatório");
             // Text alone is not enough: a description typed in full but never picked leaves
             // produtoSelecionado_ empty, and the form stays invalid.
             if (!produtoSelecionado_) return QStringLiteral("Nenhum produto selecionado");
             return std::nullopt;
         },
         .onChanged =
             [this](const QString &texto) {
                 // Typing already marks the count as changed, so leaving the page asks about
                 // saving even if no line was added.
                 controller_->alterado = true;
                 quantidadeAntesDoCodigo(texto);
             },
         .onSubmitted = [this] { onSubmitted(produto_->text(), false); },
         .mostrarEstoque = true});
    col->addWidget(produto_);
    auto *dica = new QLabel(QStringLiteral("  * Busque pela descrição ou código de barras do produto."));
    dica->setFont(AppTheme::font(TextStyle::bodySmall));
    dica->setWordWrap(true);
    col->addWidget(dica);
    col->addSpacing(15);
    quantidade_ = new NumericUpDownFormFieldWidget({.label = QStringLiteral("Quantidade"),
                                                    .required = true,
                                                    .minimum = 0,
                                                    .maximum = 999999999999,
                                                    .validator = validarQuantidade,
                                                    .onChanged = [this](double) { controller_->alterado = true; },
                                                    .onSubmitted = [this] { adicionarProduto(); },
                                                    .inputFormatters =
                                                        QList<InputFormatterPtr>{std::make_shared<DigitosVirgulaFormatter>()},
                                                    .initialText = QStringLiteral("0")});
    quantidade_->setObjectName(QStringLiteral("campo quantidade"));
    col->addWidget(quantidade_);
    col->addSpacing(45);
    // The dialog has an action of its own that calls adicionarProduto(), so there adicionar_ stays
    // null and has to be tested before use.
    if (!isDialog_) {
        adicionar_ = new ButtonWidget([this] { adicionarProduto(); }, QStringLiteral("Adicionar"),
                                      {.style = ButtonDefaultStyle::secondary, .objectName = QStringLiteral("btn adicionar")});
        col->addWidget(adicionar_);
    }
    col->addStretch();
    rolagem->setWidget(form_);
    fora->addWidget(rolagem);
    setTabOrder(produto_->edit(), quantidade_->edit());
    escuta_ = new EscutaTeclado([this](QKeyEvent *e) { handleKeyEvent(e); }, this);
    // A click beside the fields gives the listener the focus.
    setFocusProxy(escuta_);

    // The signal covers the whole application, other windows and dialogs included;
    // keyboardRequestFocus() sorts out the changes that concern this form.
    foco_ = connect(qApp, &QApplication::focusChanged, this,
                    [this](QWidget *antes, QWidget *agora) { keyboardRequestFocus(antes, agora); });
    reacoes_ << observable::react(controller_->balanco, [this] { atualizarHabilitados(); });
    // Sets the first state at once, without waiting for the count to change.
    atualizarHabilitados();
}

// Qt would drop the connection by itself only in the QObject destructor, after the child widgets
// are gone. Destroying a focused field can emit focusChanged, and the handler would then read
// fields that no longer exist.
AdicionarItemBalancoEstoqueWidget::~AdicionarItemBalancoEstoqueWidget() { disconnect(foco_); }

// The product field is locked while a product is chosen, so its text can't drift away from
// produtoSelecionado_. Any code that sets or clears produtoSelecionado_ must call this afterwards,
// as onSelectProduto(), onClearProduto() and resetCampos() do.
void AdicionarItemBalancoEstoqueWidget::atualizarHabilitados() {
    const bool pendente = controller_->balancoAguardandoFinalizacao();
    produto_->setEnabledField(pendente && !produtoSelecionado_);
    quantidade_->setEnabled(pendente);
    if (adicionar_) adicionar_->setEnabled(pendente);
}

void AdicionarItemBalancoEstoqueWidget::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The focus is set from the event loop, once showing has finished. mostrado_ limits this to
    // the first show, so a later one doesn't pull the focus away from where the user left it.
    if (!mostrado_) QTimer::singleShot(0, this, [this] { produto_->edit()->setFocus(); });
    mostrado_ = true;
}

bool AdicionarItemBalancoEstoqueWidget::algumCampoComFoco() const {
    // Asks the inner line edits, since they hold the focus and not the form fields around them.
    return produto_->edit()->hasFocus() || quantidade_->edit()->hasFocus();
}

void AdicionarItemBalancoEstoqueWidget::keyboardRequestFocus(QWidget *antes, QWidget *agora) {
    // The setFocus() at the end emits focusChanged again; the test on escuta_ ends that second
    // call here.
    if (!isVisible() || algumCampoComFoco() || escuta_->hasFocus()) return;
    // A focus that left a field for nothing, or for a plain part of this
    // window, comes back to the listener; a dialog keeps its own.
    const bool deUmCampo = antes && (antes == produto_->edit() || antes == quantidade_->edit());
    // Only a focus that leaves one of the two fields is redirected. A button of this window that
    // takes it from a field hands it on to the listener, while a move between two other widgets is
    // left alone.
    if (!deUmCampo) return;
    if (agora && agora->window() != window()) return;
    // Another text or number input keeps the focus, because the user means to type there.
    if (agora && (qobject_cast<QLineEdit *>(agora) || agora->inherits("QAbstractSpinBox"))) return;
    escuta_->setFocus(Qt::OtherFocusReason);
}

void AdicionarItemBalancoEstoqueWidget::handleKeyEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (QInputMethod *im = QGuiApplication::inputMethod()) im->hide();
        // A focused field submits on Enter through its own onSubmitted. Handling the key here as
        // well would submit twice, and this method is public, so it can't count on being called by
        // the listener alone.
        if (algumCampoComFoco()) {
            e->ignore();
            return;
        }
        e->accept();
        onSubmitted(produto_->text(), true);
        return;
    }
    if (algumCampoComFoco()) {
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        const QString t = produto_->text();
        if (!ext::isNullOrWhiteSpace(t)) produto_->setText(t.left(t.size() - 1));
        e->accept();
        return;
    }
    const QString texto = e->text();
    // A reader sends its code key by key: 7, 8 and 9 build "789" in the product field, and the
    // Enter that follows submits it. Control characters are kept out by isPrint(), and nothing is
    // appended while a product is chosen or once the count is no longer pending.
    if (!texto.isEmpty() && texto.at(0).isPrint() && !produtoSelecionado_ && controller_->balancoAguardandoFinalizacao()) {
        produto_->setText(produto_->text() + texto);
        e->accept();
        return;
    }
    // Keys not used here go up to the parent widgets; that is how Escape gets from the listener to
    // the page, where it means going back.
    e->ignore();
}

// "3*" before a code: the quantity of the next line.
void AdicionarItemBalancoEstoqueWidget::quantidadeAntesDoCodigo(const QString &texto) {
    // Acts at the moment the star is typed: "3*" sets the quantity to 3, while "3*7" has no
    // effect.
    if (!texto.endsWith(QLatin1Char('*'))) return;
    static const QRegularExpression numero(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    // Takes what stands before the first star, so "2*3*" yields 2.
    const QString antes = texto.section(QLatin1Char('*'), 0, 0);
    if (!numero.match(antes).hasMatch()) return;
    const double valor = antes.toDouble();
    if (valor < 0) return;
    // This runs inside the field's own change callback, so the text is replaced after that
    // callback has returned. Having this as context cancels the call if the widget is destroyed
    // first.
    QTimer::singleShot(0, this, [this, valor] {
        quantidade_->edit()->setTextSilently(ext::formatted(valor));
        quantidade_->setValue(valor);
        produto_->setText(QString());
    });
}

void AdicionarItemBalancoEstoqueWidget::onSubmitted(const QString &texto, bool leitorCodBarras) {
    produto_->edit()->setFocus();
    try {
        const auto encontrados = controller_->getSuggestions(texto);
        if (encontrados.size() == 1) {
            // Exactly one hit counts as a choice, so a full barcode needs no click on a
            // suggestion.
            onSelectProduto(*encontrados.front());
        } else if (encontrados.size() > 1) {
            // From a reader the text stays and the field asks to choose.
            if (!leitorCodBarras)
                throw AppException(QStringLiteral("Mais de um produto encontrado.\nSelecione qual deseja inserir."));
            produto_->edit()->setFocus();
        } else {
            throw AppException(QStringLiteral("Nenhum produto encontrado."));
        }
        // After several hits from a reader with no product chosen before, this call fails
        // validation, and that puts "Nenhum produto selecionado" on the field.
        adicionarProduto();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // Done again because the dialogs opened above may have taken the focus; the next code should
    // land in the product field.
    produto_->edit()->setFocus();
}

// The common end of Enter in either field, the inline button and the dialog's action. Each early
// return leaves the fields as they are, so the user can correct the entry and try again.
void AdicionarItemBalancoEstoqueWidget::adicionarProduto() {
    if (!form::validate(form_)) {
        form::setValidateAlways(form_, true);
        return;
    }
    try {
        form::save(form_);
        // The validator already demands a product; this test protects the dereferences below if
        // the selection is gone by now.
        if (!produtoSelecionado_) throw AppException(QStringLiteral("Produto não informado."));
        const double quantidade = ext::convertToDouble(quantidade_->text());
        // The limit itself passes: 10000 is added without a question, 10001 asks first.
        if (quantidade > 10000 &&
            !ConfirmDialog::confirm(this, QStringLiteral("Quantidade muito alta!"),
                                    QStringLiteral("A quantidade informada é muito alta, deseja continuar?"),
                                    QStringLiteral("CONTINUAR")))
            return;
        const auto grupos = controller_->balanco.value()->grupos.value();
        const QString idGrupo = produtoSelecionado_->prodGrupo.value().fields.id.value_or(QString());
        // A count without groups has no restriction, so every product fits. A product without a
        // group id is compared as an empty string.
        const bool noGrupo =
            grupos.isEmpty() || std::any_of(grupos.begin(), grupos.end(), [&](const auto &g) { return g->id == idGrupo; });
        const auto linhas = controller_->itensAdicionados();
        // One line of the product in the count is enough to skip the group question, so counting
        // more of it later doesn't ask again.
        const bool jaContado = std::any_of(linhas.begin(), linhas.end(), [&](const BalancoEstoqueItemPtr &i) {
            return i->produto->base.id == produtoSelecionado_->base.id;
        });
        if (!noGrupo && !jaContado &&
            !ConfirmDialog::confirm(this, QStringLiteral("Grupo não selecionado!"),
                                    QStringLiteral("O produto \"%1\" está em um grupo não selecionado:\n• Grupo: \"%2\"\n\n"
                                                   "Deseja adicionar o produto mesmo assim?")
                                        .arg(produtoSelecionado_->descricao.value(),
                                             produtoSelecionado_->prodGrupo.value().descricao.value_or(QString())),
                                    QStringLiteral("ADICIONAR PRODUTO")))
            return;
        // The add comes before the reset, which drops produtoSelecionado_. If the controller
        // throws, the reset is skipped and the entry stays on screen below the error.
        controller_->adicionarProduto(*produtoSelecionado_, quantidade);
        resetCampos();
        // Set by show() alone; inline it is null and the form stays open for the next product.
        if (janela_) {
            janela_->closeWith(true);
            return;
        }
        // The focus moves once the add has drawn: the keys typed meanwhile wait for it.
        teclas_adiantadas::depois(50, this, [this] { produto_->edit()->setFocus(); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void AdicionarItemBalancoEstoqueWidget::onSelectProduto(const ProdutoDto &produto) {
    // Choosing the same product again changes nothing, so onSubmitted() may resolve the text of a
    // product that is already chosen without building a new store.
    if (produtoSelecionado_ && produtoSelecionado_->base.id == produto.fields.id) return;
    produtoSelecionado_ = std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(produto));
    produto_->setText(produto.descricao);
    atualizarHabilitados();
}

void AdicionarItemBalancoEstoqueWidget::onClearProduto() {
    produtoSelecionado_.reset();
    produto_->setText(QString());
    // Has to come before setFocus(): the field is locked while a product is chosen, and Qt gives
    // no focus to a disabled widget.
    atualizarHabilitados();
    produto_->edit()->setFocus();
}

void AdicionarItemBalancoEstoqueWidget::resetCampos() {
    // Switched off before the fields are emptied, so the blank product field isn't marked as an
    // error right after a successful add.
    form::setValidateAlways(form_, false);
    form::reset(form_);
    produtoSelecionado_.reset();
    produto_->setText(QString());
    // Set after form::reset(), so that the next product starts from 1 and not from the field's
    // initial 0.
    quantidade_->edit()->setTextSilently(QStringLiteral("1"));
    quantidade_->setValue(1);
    atualizarHabilitados();
}

void AdicionarItemBalancoEstoqueWidget::show(QWidget *ctx, std::shared_ptr<BalancoEstoqueCadastroController> controller) {
    auto *painel = new AdicionarItemBalancoEstoqueWidget(std::move(controller), true);
    TelaCheiaDialog d(painel,
                      {.titulo = QStringLiteral("Adicionar produto"),
                       .dicaSair = QStringLiteral("Fechar"),
                       .dicaAcao = QStringLiteral("Salvar"),
                       .onAcao = [painel] { painel->adicionarProduto(); }},
                      DefaultDialog::hostFor(ctx));
    d.setObjectName(QStringLiteral("dialogo adicionar produto"));
    // Must be set before execAnswer(), which blocks until the window closes; adicionarProduto()
    // closes the dialog through this pointer. The dialog lives on the stack, and the QPointer
    // turns null when it goes.
    painel->janela_ = &d;
    d.execAnswer();
}
