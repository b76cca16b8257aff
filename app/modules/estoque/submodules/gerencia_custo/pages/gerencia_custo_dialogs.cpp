/*
 * Shows the cost change of a row as rich text, lets the user type a sale price or a margin on a
 * keypad, and lists the differing costs of a repeated product. The keypad dialog works on its own
 * product copy: a key changes the price or the margin, the product recalculates the other, and
 * atualizar redraws both. Only the confirmed price leaves the dialog, as the answer of show, and
 * it is up to the caller to apply it.
 */
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_dialogs.h"

#include "app/app_controller.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

// Both results are HTML, also the plain price, so the label that shows them has to use rich text.
// A cost going from 8 to 12 has the 12 in red, one going from 12 to 8 has the 8 in blue.
QString textoPrecoCusto(const GerenciaCustoStore &l) {
    const QString antigo = ext::money(l.produto.value()->precoCusto.value()).toHtmlEscaped();
    if (!l.temAlteracaoPrecoCusto.value()) return antigo;
    const QString cor = l.aumentouPrecoCusto.value() ? QStringLiteral("#D32F2F") : QStringLiteral("#1565C0");
    return QStringLiteral("<s style=\"color:%1\">%2</s> &gt; <span style=\"color:%3\">%4</span>")
        .arg(AppTheme::disabledColor().name(), antigo, cor, ext::money(l.precoCusto.value()).toHtmlEscaped());
}

GerenciaCustoInformarPrecoVendaDialog::GerenciaCustoInformarPrecoVendaDialog(const GerenciaCustoStore &linha, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("GerenciaCustoInformarPrecoVendaDialog");
                        // The handlers only capture this while the base class is still being
                        // constructed; they run later, on user input.
                        o.onKey = [this](QKeyEvent *e) { onKey(e); };
                        o.scrollable = false;
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent) {
    // The working copy: the row's values on a product copy, the margin
    // computed from the price by the product register's rule.
    const auto copia = linha.clone();
    produto_ = copia->produto.value()->clone();
    {
        // The batch groups the four assignments, and the braces close it before the calculation
        // below, which needs all of them in place.
        observable::Action batch;
        produto_->precoVenda = linha.precoVenda.value();
        produto_->margem = linha.margem.value();
        produto_->precoCusto = linha.precoCusto.value();
        produto_->outrosCustos = linha.outrosCustos.value();
    }
    produto_->calcularPrecoVenda(EnumOrigemCalculoPrecoVenda::PrecoVenda);

    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    content()->setFixedWidth(350);
    auto *descricao = new QLabel(linha.produto.value()->descricao.value());
    descricao->setFont(AppTheme::font(TextStyle::bodyLarge));
    descricao->setWordWrap(true);
    col->addWidget(descricao);
    auto *custo = new QLabel(QStringLiteral("P. custo: ") + textoPrecoCusto(linha));
    custo->setObjectName(QStringLiteral("p custo"));
    custo->setTextFormat(Qt::RichText);
    col->addWidget(custo);
    // The two radio buttons sit in different parent widgets, so Qt would not make them exclusive
    // by itself; the group does.
    auto *grupo = new QButtonGroup(this);
    const ShortcutText titulos[2] = {{QStringLiteral("Preço de venda"), QStringLiteral("P")},
                                     {QStringLiteral("Margem"), QStringLiteral("M")}};
    for (int i = 0; i < 2; ++i) {
        auto *opcao = new dialogo_pecas::LinhaClicavel([this, i] { selecionar(i + 1); });
        opcao->setObjectName(i == 0 ? QStringLiteral("opcao P") : QStringLiteral("opcao M"));
        auto *row = new QHBoxLayout(opcao);
        row->setContentsMargins(0, 2, 0, 2);
        auto *radio = new QRadioButton;
        // Without this a click on a radio button would take the keyboard focus away from the
        // keypad.
        radio->setFocusPolicy(Qt::NoFocus);
        grupo->addButton(radio);
        // clicked is emitted for user clicks but not for setChecked, so the redraw in atualizar
        // does not call selecionar again. Index 0 or 1 becomes selection 1 or 2.
        connect(radio, &QRadioButton::clicked, this, [this, i] { selecionar(i + 1); });
        row->addWidget(radio, 0, Qt::AlignTop);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        auto *titulo = new QLabel(titulos[i].value());
        titulo->setFont(AppTheme::font(TextStyle::bodyMedium));
        auto *valor = new QLabel;
        valor->setObjectName(i == 0 ? QStringLiteral("valor P") : QStringLiteral("valor M"));
        valor->setFont(AppTheme::font(TextStyle::headlineSmall, 600));
        textos->addWidget(titulo);
        textos->addWidget(valor);
        row->addLayout(textos, 1);
        radios_[i] = radio;
        valores_[i] = valor;
        col->addWidget(opcao);
    }
    col->addSpacing(15);
    auto *teclado = new NumericKeyboardWidget([this](const std::optional<QString> &k) { digitar(k); }, 25, true, true);
    teclado->setObjectName(QStringLiteral("teclado"));
    setInitialFocus(teclado);
    col->addWidget(teclado);
    // Has to come after the loop above, which fills the radio and label pointers it uses.
    atualizar();
}

// Price and margin keep separate digit strings, so going back to one continues the digits typed
// there earlier.
void GerenciaCustoInformarPrecoVendaDialog::selecionar(int valor) {
    selecionado_ = valor;
    atualizar();
}

// Digits are read as hundredths: 1, 2, 5, 0 gives 12.50, and 00 after 125 gives 125.00. The
// strings start empty, so the first key replaces the value shown at opening instead of extending
// it: 7 gives 0.07.
void GerenciaCustoInformarPrecoVendaDialog::digitar(const std::optional<QString> &tecla) {
    QString &digitos = selecionado_ == 1 ? digitosPreco_ : digitosMargem_;
    try {
        if (!tecla) {
            // Backspace on the last digit leaves "0" and not an empty string; otherwise 1250
            // becomes 125, which is 1.25.
            if (digitos.size() < 2) digitos = QStringLiteral("0");
            else digitos.chop(1);
        } else {
            // Checked before the key is appended, so a refused key leaves the digits as they were.
            // Twelve nines give exactly kPrecoMaximo and pass; one more digit throws.
            if (selecionado_ == 1 && (digitos + *tecla).toDouble() / 100 > kPrecoMaximo)
                throw ValorMaximoException(999999999999);
            digitos += *tecla;
        }
        const double valor = digitos.toDouble() / 100;
        if (selecionado_ == 1) {
            produto_->precoVenda = valor;
            produto_->calcularPrecoVenda(EnumOrigemCalculoPrecoVenda::PrecoVenda);
        } else {
            produto_->margem = valor;
            produto_->calcularPrecoVenda(EnumOrigemCalculoPrecoVenda::Margem);
        }
    } catch (const std::exception &e) {
        // One error dialog at a time: keys typed while it is open are refused quietly.
        if (!erroAberto_) {
            erroAberto_ = true;
            ErrorDialog::show(this, exceptionText(e));
            erroAberto_ = false;
        }
    }
    // Also runs after an error, so the labels show what the product copy holds.
    atualizar();
}

void GerenciaCustoInformarPrecoVendaDialog::confirmar() {
    try {
        const double preco = produto_->precoVenda.value();
        // Choosing VOLTAR returns to the open dialog with the typed values kept.
        if (preco <= 0 && !ConfirmDialog::confirm(this, QStringLiteral("Item com valor zerado"),
                                                  QStringLiteral("O item está com o preço de venda zerado.\nDeseja continuar?"),
                                                  QStringLiteral("CONTINUAR"), QStringLiteral("VOLTAR")))
            return;
        closeWith(preco);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void GerenciaCustoInformarPrecoVendaDialog::onKey(QKeyEvent *e) {
    // A key held down counts once, so a long press on Enter does not confirm repeatedly.
    if (e->isAutoRepeat()) return;
    switch (e->key()) {
    case Qt::Key_P: selecionar(1); break;
    case Qt::Key_M: selecionar(2); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: confirmar(); break;
    default: break;
    }
}

void GerenciaCustoInformarPrecoVendaDialog::atualizar() {
    const QString textos[2] = {ext::money(produto_->precoVenda.value()), ext::percent(produto_->margem.value())};
    // The dialog also works without an AppController, using the theme's primary colour for the
    // selected value.
    auto app = modular::Modular::tryGet<AppController>();
    const QColor destaque = app ? QColor::fromRgba(app->customizacaoApp.value().primaryColor) : AppTheme::primary();
    for (int i = 0; i < 2; ++i) {
        const bool escolhido = selecionado_ == i + 1;
        // An exclusive group ignores unchecking its checked button; the old choice is cleared when
        // the other one is checked.
        radios_[i]->setChecked(escolhido);
        valores_[i]->setText(textos[i]);
        QPalette p = valores_[i]->palette();
        p.setColor(QPalette::WindowText, escolhido ? destaque : AppTheme::fontColor());
        valores_[i]->setPalette(p);
    }
}

// Empty when the dialog closes without an answer. A confirmed zero price comes back as 0, so
// callers have to test for presence and not for a non-zero number.
std::optional<double> GerenciaCustoInformarPrecoVendaDialog::show(QWidget *ctx, const GerenciaCustoStore &linha) {
    GerenciaCustoInformarPrecoVendaDialog d(linha, DefaultDialog::hostFor(ctx));
    const QVariant r = d.execAnswer();
    if (!r.isValid()) return std::nullopt;
    return r.toDouble();
}

// The widget is returned without a parent, so the caller has to take ownership. An empty list
// gives an empty product name and no price lines.
QWidget *ProdutosIguaisGerenciaCustoDialog::conteudo(const QList<GerenciaCustoPtr> &linhas) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    const QString descricao = linhas.isEmpty() ? QString() : linhas.first()->produto.value()->descricao.value();
    auto *texto = new QLabel(QStringLiteral("O produto \"%1\" aparece mais de uma vez com preços de custo distintos.\n"
                                            "O sistema utiliza automaticamente o preço de custo mais alto para o cálculo "
                                            "do preço de venda.")
                                 .arg(descricao));
    texto->setObjectName(QStringLiteral("explicacao"));
    texto->setWordWrap(true);
    texto->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(texto);
    col->addSpacing(8);
    col->addWidget(new QLabel(QStringLiteral("Preços de custo:")));
    // The highest cost, compared pairwise in order; every row at it is marked.
    double maior = linhas.isEmpty() ? 0 : linhas.first()->precoCusto.value();
    for (const auto &l : linhas)
        if (l->precoCusto.value() > maior) maior = l->precoCusto.value();
    // maior is copied from one of the rows, so exact comparison works: costs 10, 12 and 12 mark
    // both 12s.
    for (const auto &l : linhas) {
        auto *linha = new QLabel(ext::money(l->precoCusto.value()) +
                                 (l->precoCusto.value() == maior ? QStringLiteral(" (Utilizado)") : QString()));
        linha->setObjectName(QStringLiteral("preco custo"));
        col->addWidget(linha);
    }
    return w;
}

void ProdutosIguaisGerenciaCustoDialog::show(QWidget *ctx, const QList<GerenciaCustoPtr> &linhas) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Diferença nos Preços de Custo");
    o.width = 500;
    o.actions = QList<DialogAction>{};
    o.textCancelButton = QStringLiteral("VOLTAR");
    o.objectName = QStringLiteral("ProdutosIguaisGerenciaCustoDialog");
    DefaultDialog d(conteudo(linhas), o, DefaultDialog::hostFor(ctx));
    // The dialog only informs, so its answer is dropped.
    d.execAnswer();
}
