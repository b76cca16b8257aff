/*
 * Looks a product up online by barcode and offers the result for the form. buscar() validates the
 * code, lets the controller prepare the request and starts it asynchronously; encontrado() turns
 * the reply into a product and opens the summary dialog over this one. Accepting the summary makes
 * the controller apply the product, and the lookup then closes with true; declining closes it with
 * false. The controller's loading property ties the steps together: it blocks a second search and
 * switches the dialog between the form and the waiting page. Errors appear in a dialog and leave
 * the lookup open for another try.
 */
#include "app/modules/produto/components/cadastro_automatico_produto_dialog.h"

#include "app/modules/produto/components/adicionar_codigo_barras_dialog.h"
#include "app/modules/produto/components/foto_produto_widget.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_placement.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "platform/async/async.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// Called from the base-class initialiser, when input_ is not set yet, so self is stored in the
// lambdas and not used here.
DefaultDialogOptions opcoes(CadastroAutomaticoProdutoDialog *self) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Cadastro automático");
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("BUSCAR PRODUTO"), [self] { self->buscar(); },
                                                       QStringLiteral("BUSCAR PRODUTO"))};
    o.onKey = [self](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return;
        // The field's own returnPressed already starts the search.
        if (self->input()->campo()->edit()->hasFocus()) return;
        if (QWidget *f = self->focusWidget()) f->clearFocus();
        self->buscar();
    };
    o.objectName = QStringLiteral("CadastroAutomaticoProdutoDialog");
    // The field and the keypad always in full.
    o.scrollable = false;
    return o;
}

// The lookup's mark: a code being scanned.
QLabel *marca() {
    auto *l = new QLabel;
    l->setPixmap(app_icons::pixmap(AppIcon::barcode, 40, QColor(0x33, 0x33, 0x33)));
    return l;
}
}  // namespace

// Builds two stacked pages, the form and the waiting page, and lets the controller's loading value
// choose between them.
CadastroAutomaticoProdutoDialog::CadastroAutomaticoProdutoDialog(ProdutoCadastroController &controller, const QString &codigoBarras,
                                                                 QWidget *parent)
    : DefaultDialog(new QWidget, opcoes(this), parent), controller_(controller) {
    auto *pilha = new QStackedLayout(content());
    formulario_ = new QWidget;
    auto *col = new QVBoxLayout(formulario_);
    auto *linha = new QHBoxLayout;
    linha->addWidget(marca());
    auto *texto = new QLabel(QStringLiteral("Busque os dados do produto no nosso servidor online."));
    texto->setWordWrap(true);
    linha->addWidget(texto, 1);
    col->addLayout(linha);
    input_ = new InputCodigoBarrasComTeclado(
        {.validator = [](const QString &t) { return InputValidator::required(t); }, .apenasDigitos = true, .onSubmitted = [this] { buscar(); }});
    input_->setText(codigoBarras);
    col->addWidget(input_);
    pilha->addWidget(formulario_);
    carregando_ = new LoadWidget(true, QStringLiteral("Buscando produto no servidor, aguarde..."), true);
    carregando_->setMinimumSize(280, 160);
    pilha->addWidget(carregando_);
    // Shows the page that matches loading and hides the action buttons while a lookup runs. An
    // action may have no widget, hence the check.
    auto mostrar = [this, pilha] {
        const bool ocupado = controller_.loading.value();
        pilha->setCurrentWidget(ocupado ? static_cast<QWidget *>(carregando_) : formulario_);
        for (const auto &a : actions())
            if (a.widget()) a.widget()->setVisible(!ocupado);
    };
    // The notifier reports later changes and not the present value, so mostrar() is also called
    // once by hand. Keeping it as a member ends the subscription with the dialog, whose pointer
    // the lambda holds.
    notifier_ = controller_.loading.addNotifier(mostrar);
    mostrar();
    setInitialFocus(input_->campo()->edit());
}

void CadastroAutomaticoProdutoDialog::buscar() {
    // Enter, the keypad page and the button can all lead here, so a search already under way makes
    // further calls do nothing.
    if (controller_.loading.value()) return;
    if (!input_->campo()->validate()) return;
    const QString codigo = input_->text().trimmed();
    QString path;
    // Preparing can throw. As loading is not set yet, the form simply stays on screen behind the
    // error and there is nothing to undo.
    try {
        path = controller_.prepararConsulta(codigo);
    } catch (const std::exception &e) {
        if (QWidget *f = focusWidget()) f->clearFocus();
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        return;
    }
    // Set before the request starts, so that a second Enter is already refused by the check at the
    // top.
    controller_.loading = true;
    // The request lambda holds the controller and its own copy of the path, not the dialog; the
    // two callbacks that follow are the ones that touch the dialog.
    auto &c = controller_;
    async::run(
        this, [&c, path] { return c.consultar(path); },
        [this, codigo](const ProdutoCadastroController::Json &resposta) { encontrado(resposta, codigo); },
        async::Options().onError([this](std::exception_ptr e) {
            // Cleared before the error is shown, so the form is back underneath it and buscar()
            // accepts a new attempt.
            controller_.loading = false;
            ErrorDialog::show(this, currentExceptionText(e), std::nullopt);
        }));
}

// Receives the reply with loading still true. Both ways out of the conversion clear it: a reply
// that cannot be converted shows the error and keeps the lookup open, a good one goes on to the
// summary.
void CadastroAutomaticoProdutoDialog::encontrado(const ProdutoCadastroController::Json &resposta, const QString &codigo) {
    ProdutoEncontrado achado;
    try {
        achado = controller_.produtoFromResponse(resposta, codigo);
    } catch (const std::exception &e) {
        controller_.loading = false;
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        return;
    }
    controller_.loading = false;
    bool usar = false;
    {
        // The inner block destroys the summary before the product is applied, so its destructor
        // has already cleared the check date when usarProdutoEncontrado runs.
        CadastroAutomaticoResumoProduto resumo(controller_, *controller_.produto.value(), achado, this);
        usar = DefaultDialog::runModal(&resumo) == QDialog::Accepted;
    }
    if (usar) {
        try {
            controller_.usarProdutoEncontrado(achado);
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e), captureStackTrace());
            // The form did not take the data, so the lookup stays open instead of answering true.
            return;
        }
    }
    // Reached after a declined summary too: "Entendi" or closing the summary leaves usar false and
    // closes the lookup as well.
    closeWith(usar);
}

bool CadastroAutomaticoProdutoDialog::show(QWidget *parent, ProdutoCadastroController &controller, const QString &codigoBarras) {
    CadastroAutomaticoProdutoDialog d(controller, codigoBarras, parent);
    runModal(&d);
    // Closing the lookup without an answer leaves an invalid QVariant, which reads as false.
    return d.answer().toBool();
}

// ---- summary ------------------------------------------------------------------

namespace {
enum class Estilo { simples, italico, alerta, negrito };

QWidget *item(const QString &titulo, const QString &valor, Estilo estilo) {
    auto *w = new QWidget;
    w->setObjectName(titulo);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // alert tint would not appear.
    w->setAutoFillBackground(estilo == Estilo::alerta);
    if (estilo == Estilo::alerta) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(0xff, 0xec, 0xb3));
        w->setPalette(p);
    }
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(12, 6, 12, 6);
    col->setSpacing(2);
    auto *t = new QLabel(titulo);
    QFont ft = t->font();
    ft.setBold(true);
    t->setFont(ft);
    auto *v = new QLabel(valor);
    v->setWordWrap(true);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont fv = v->font();
    fv.setBold(estilo == Estilo::negrito);
    // The weight has the last word over setBold: values other than negrito end up Light rather
    // than Normal.
    fv.setWeight(estilo == Estilo::negrito ? QFont::Bold : QFont::Light);
    fv.setItalic(estilo == Estilo::italico);
    v->setFont(fv);
    col->addWidget(t);
    col->addWidget(v);
    return w;
}
}  // namespace

// Builds one of two layouts. When the form's product already matches the found one there is just a
// message and a button that rejects; otherwise a scrolling list of the found data and a button
// that accepts. encontrado.produto must not be null, as it is dereferenced at once.
CadastroAutomaticoResumoProduto::CadastroAutomaticoResumoProduto(ProdutoCadastroController &controller, const ProdutoStore &atual,
                                                                 const ProdutoEncontrado &encontrado, QWidget *parent)
    : QDialog(DefaultDialog::hostFor(parent)), controller_(controller) {
    setObjectName(QStringLiteral("CadastroAutomaticoResumoProduto"));
    setModal(true);
    // Takes the size of the window it opens over, with 420x640 as the minimum for each side:
    // 400x800 becomes 420x800.
    if (QWidget *janela = DefaultDialog::hostFor(parent)) resize(janela->window()->size().expandedTo(QSize(420, 640)));
    else resize(420, 720);
    const ProdutoStore &p = *encontrado.produto;
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new AppBarWidget(QStringLiteral("Dados encontrados")));

    // A child of the dialog, so it lives as long as the photo widget that is given a reference to
    // it.
    auto *fotoController = new FotoProdutoController({}, this);
    // No photo set is treated like an empty one, and the first visible photo is the one shown.
    const auto fotos = encontrado.fotos ? encontrado.fotos->fotosVisiveis() : FotosProdutoCadastro::Fotos();
    fotoController->setFoto(fotos.isEmpty() ? std::nullopt : std::optional<QByteArray>(fotos.first()->foto.value()));
    auto *foto = new FotoProdutoWidget(*fotoController, 8, 150, 150);

    atualizado_ = atual.compare(p);
    if (atualizado_) {
        col->addStretch(1);
        col->addWidget(foto, 0, Qt::AlignHCenter);
        auto *texto = new QLabel(QStringLiteral("O produto já está atualizado de acordo com o nosso banco de dados."));
        texto->setWordWrap(true);
        texto->setAlignment(Qt::AlignCenter);
        col->addWidget(texto);
        // The message is recorded with an empty title, so itens() is not empty in this layout
        // either.
        itens_ << qMakePair(QString(), texto->text());
        col->addStretch(1);
        auto *ok = new ButtonWidget([this] { reject(); }, QStringLiteral("Entendi"), {.objectName = QStringLiteral("Entendi")});
        auto *box = new QWidget;
        (new QVBoxLayout(box))->addWidget(ok);
        col->addWidget(box);
        return;
    }

    auto *lista = new QWidget;
    auto *l = new QVBoxLayout(lista);
    l->addWidget(foto, 0, Qt::AlignHCenter);
    const QString semInfo = QStringLiteral("- Sem informação");
    // Records and shows each item in one step, which keeps itens() in the same order as the list
    // on screen.
    auto add = [&](const QString &titulo, const QString &valor, Estilo estilo) {
        itens_ << qMakePair(titulo, valor);
        l->addWidget(item(titulo, valor, estilo));
    };
    // A missing value and a blank one both show the "Sem informação" text in italics, so the row
    // is never dropped.
    auto opcional = [&](const QString &titulo, const std::optional<QString> &v) {
        const bool vazio = !v || ext::isNullOrWhiteSpace(*v);
        add(titulo, vazio ? semInfo : *v, vazio ? Estilo::italico : Estilo::simples);
    };
    add(QStringLiteral("Atenção"), QStringLiteral("* Confirme os dados com seu responsável fiscal"), Estilo::alerta);
    add(QStringLiteral("Descrição"), p.descricao.value(), Estilo::simples);
    opcional(QStringLiteral("Unidade"), p.prodUnidade.value().descricao);
    opcional(QStringLiteral("Grupo"), p.prodGrupo.value().descricao);
    opcional(QStringLiteral("Subgrupo"), p.prodSubgrupo.value().descricao);
    opcional(QStringLiteral("Código NCM"), p.ncm.value());
    opcional(QStringLiteral("EX TIPI"), p.exTipi.value());
    opcional(QStringLiteral("Código CEST"), p.cest.value());
    const auto icms = p.sitTribIcms.value();
    if (icms) add(QStringLiteral("CSOSN ICMS"), icms->display(), Estilo::simples);
    else
        add(QStringLiteral("CSOSN ICMS"), QStringLiteral("Não foram encontradas informações de ICMS no nosso banco de dados."),
            Estilo::alerta);
    // The two effective ICMS rows appear for code 500 alone; a rate that is not set is shown as
    // zero.
    if (icms && icms->codigo == QLatin1String("500")) {
        add(QStringLiteral("Redução da base de cálculo efetiva"),
            QStringLiteral("% ") + ext::numberFormat(p.pRedBcEfetIcms.value().value_or(0), 2), Estilo::simples);
        add(QStringLiteral("Alíquota do ICMS efetiva"), QStringLiteral("% ") + ext::numberFormat(p.pAliqEfetIcms.value().value_or(0), 2),
            Estilo::simples);
    }
    if (const auto pis = p.sitTribPisCofins.value()) add(QStringLiteral("CST PIS/COFINS"), pis->display(), Estilo::simples);
    else
        add(QStringLiteral("CST PIS/COFINS"),
            QStringLiteral("Não foram encontradas informações de PIS/COFINS no nosso banco de dados."), Estilo::alerta);
    // Read while the list is built, so the controller must have stored the date before this dialog
    // is constructed.
    const auto data = controller_.dataUltimaVerificacao.value();
    add(QStringLiteral("Situação"), data ? QStringLiteral("Conferido em ") + *data : QStringLiteral("Não conferido"), Estilo::negrito);
    l->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(lista);
    col->addWidget(scroll, 1);
    auto *usar = new ButtonWidget([this] { accept(); }, QStringLiteral("Utilizar dados"), {.objectName = QStringLiteral("Utilizar dados")});
    auto *box = new QWidget;
    (new QVBoxLayout(box))->addWidget(usar);
    col->addWidget(box);
}

// Runs however the summary was closed, so a date from this lookup cannot show up in the next one's
// "Situação".
CadastroAutomaticoResumoProduto::~CadastroAutomaticoResumoProduto() { controller_.dataUltimaVerificacao = std::nullopt; }

void CadastroAutomaticoResumoProduto::showEvent(QShowEvent *e) {
    // Placed by the program before it is mapped, as every dialog is: a window
    // manager left to choose puts it off the middle of the lookup it came from.
    if (!e->spontaneous()) dialog_placement::centre(this);
    QDialog::showEvent(e);
    dialog_placement::takeKeyboard(this);
}

void CadastroAutomaticoResumoProduto::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    // The resize in the constructor happens before the dialog is visible; showEvent does the
    // placing for that one.
    if (isVisible()) dialog_placement::centre(this);
}
