/*
 * Searches for products while the user types, lists the matches under the field and hands the
 * chosen one to the owner's callback. Each change of the text reaches atualizarSugestoes, which
 * refills resultados_ and the rows together, so that a product row's number is also its index in
 * resultados_. A click, the arrow keys with Enter, and the default submit all end in escolher,
 * which writes the description into the field and then calls onSelected. While the code itself
 * writes the text, escolhendo_ is raised so that no new search starts.
 */
#include "app/modules/estoque/components/buscar_produto_text_form_field.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

BuscarProdutoTextFormField::BuscarProdutoTextFormField(Params params, QWidget *parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("BuscarProdutoTextFormField"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    field_ = new FormTextField({.label = QStringLiteral("Produto"),
                                .required = true,
                                .validator = [this](const QString &t) -> std::optional<QString> {
                                    // The caller's validator runs only when the required check has
                                    // nothing to report.
                                    if (auto r = InputValidator::required(t)) return r;
                                    return params_.validator ? params_.validator(t) : std::nullopt;
                                },
                                .onChanged = [this](const QString &t) {
                                    // escolhendo_ holds back only the search inside this call; the
                                    // owner's callback still runs for every change the field
                                    // reports.
                                    atualizarSugestoes();
                                    if (params_.onChanged) params_.onChanged(t);
                                },
                                .objectName = QStringLiteral("campo produto")});
    if (params_.onCadastrar) {
        cadastrar_ = new QPushButton(QStringLiteral("Cadastrar"));
        cadastrar_->setObjectName(QStringLiteral("btn cadastrar"));
        cadastrar_->setFlat(true);
        // A click must not take the focus from the text field, since losing it hides the
        // suggestions.
        cadastrar_->setFocusPolicy(Qt::NoFocus);
        connect(cadastrar_, &QPushButton::clicked, this, [this] { params_.onCadastrar(); });
        field_->addTrailing(cadastrar_);
    }
    if (params_.onLimpar) {
        remover_ = new QToolButton;
        remover_->setObjectName(QStringLiteral("btn remover"));
        remover_->setToolTip(QStringLiteral("Remover"));
        remover_->setAutoRaise(true);
        remover_->setFocusPolicy(Qt::NoFocus);
        app_icons::setButtonIcon(remover_, AppIcon::close, 20);
        connect(remover_, &QToolButton::clicked, this, [this] { params_.onLimpar(); });
        field_->addTrailing(remover_);
    }
    col->addWidget(field_);
    sugestoes_ = new QListWidget;
    sugestoes_->setObjectName(QStringLiteral("sugestoes"));
    sugestoes_->setMaximumHeight(240);
    // Were the list to take the focus on a mouse press, the focusChanged handler below would hide
    // it before itemClicked arrives.
    sugestoes_->setFocusPolicy(Qt::NoFocus);
    sugestoes_->hide();
    connect(sugestoes_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int i = item->data(Qt::UserRole).toInt();
        // The note row carries -1 and fails this range check, so clicking it chooses nothing.
        if (i >= 0 && i < int(resultados_.size())) escolher(*resultados_[size_t(i)]);
    });
    col->addWidget(sugestoes_);
    edit()->installEventFilter(this);
    connect(edit(), &FormLineEdit::focusChanged, this, [this](bool foco) {
        if (!foco) sugestoes_->hide();
    });
    // Comes last because it touches the edit, the list and the buttons made above.
    setEnabledField(params_.enabled);
}

// The barcode shown is the first that contains the typed text, else the product's first one. With
// the codes "789" and "456", typing "45" shows "456", while typing a name shows "789". A product
// without codes gets no barcode line.
QStringList BuscarProdutoTextFormField::detalhes(const ProdutoDto &p, const QString &texto, bool mostrarEstoque) {
    QStringList out;
    out << p.prodGrupo.descricao.value_or(QString()) + QStringLiteral(" - ") + p.prodSubgrupo.descricao.value_or(QString());
    QString barras;
    for (const auto &c : p.codigosBarras)
        if (!texto.isEmpty() && c.codigoBarra.contains(texto)) {
            barras = c.codigoBarra;
            break;
        }
    if (barras.isEmpty() && !p.codigosBarras.empty()) barras = p.codigosBarras.front().codigoBarra;
    if (!ext::isNullOrWhiteSpace(barras)) out << barras;
    if (mostrarEstoque)
        out << QStringLiteral("Estoque: ") + p.estoqueDisplay();
    return out;
}

void BuscarProdutoTextFormField::atualizarSugestoes() {
    if (escolhendo_) return;
    // Rows and results are emptied together before the search, so one that throws leaves no row
    // pointing at an old result.
    sugestoes_->clear();
    resultados_.clear();
    const QString texto = text();
    if (!params_.enabled || ext::isNullOrWhiteSpace(texto)) {
        sugestoes_->hide();
        return;
    }
    try {
        resultados_ = params_.buscar(texto);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    if (resultados_.empty()) {
        auto *nota = new QListWidgetItem(QStringLiteral("Nenhum produto encontrado."), sugestoes_);
        // The index -1 belongs to no product, and without the selectable flag the row cannot be
        // picked like a match.
        nota->setData(Qt::UserRole, -1);
        nota->setFlags(Qt::ItemIsEnabled);
    }
    for (int i = 0; i < int(resultados_.size()); ++i) {
        const ProdutoDto &p = *resultados_[size_t(i)];
        auto *item = new QListWidgetItem(sugestoes_);
        item->setData(Qt::UserRole, i);
        auto *w = new QWidget;
        auto *c = new QVBoxLayout(w);
        c->setContentsMargins(8, 4, 8, 4);
        c->setSpacing(0);
        auto *titulo = new QLabel(p.descricao);
        titulo->setFont(AppTheme::font(TextStyle::bodyMedium, 600));
        c->addWidget(titulo);
        for (const QString &d : detalhes(p, texto, params_.mostrarEstoque)) {
            auto *l = new QLabel(d);
            l->setFont(AppTheme::font(TextStyle::bodySmall));
            c->addWidget(l);
        }
        // The text is kept for textosSugestoes but painted transparent, as the labels of the row's
        // widget already show it.
        item->setText(p.descricao);
        item->setForeground(Qt::transparent);
        // The list sizes a row by its item, not by the widget set on it, so the widget's height
        // has to be passed on.
        item->setSizeHint(w->sizeHint());
        sugestoes_->setItemWidget(item, w);
    }
    sugestoes_->show();
}

// A hidden list counts as having no suggestions, even if its rows still exist. When nothing
// matched, the note's text is returned.
QStringList BuscarProdutoTextFormField::textosSugestoes() const {
    QStringList out;
    if (!sugestoes_->isVisible()) return out;
    for (int i = 0; i < sugestoes_->count(); ++i) out << sugestoes_->item(i)->text();
    return out;
}

void BuscarProdutoTextFormField::escolher(const ProdutoDto &escolhido) {
    const ProdutoDto produto = escolhido;  // the suggestions may be rebuilt meanwhile
    sugestoes_->hide();
    try {
        // The flag covers only the write of the description. It is lowered before onSelected and
        // again in the catch, because a flag left up would silence every later search.
        escolhendo_ = true;
        field_->setText(produto.descricao);
        escolhendo_ = false;
        params_.onSelected(produto);
    } catch (const std::exception &e) {
        escolhendo_ = false;
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Searches again instead of reading the list, so it also works when the suggestions are hidden. No
// match and several matches are thrown inside the try, so they share the dialog and the return of
// focus with a failing search.
void BuscarProdutoTextFormField::submeter() {
    if (params_.onSubmitted) {
        params_.onSubmitted();
        return;
    }
    try {
        const auto encontrados = params_.buscar(text());
        if (encontrados.size() == 1) {
            escolher(*encontrados.front());
            return;
        }
        if (encontrados.size() > 1)
            throw AppException(QStringLiteral("Mais de um produto encontrado.\nSelecione qual deseja inserir."));
        throw AppException(QStringLiteral("Nenhum produto encontrado."));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        edit()->setFocus();
    }
}

bool BuscarProdutoTextFormField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edit() && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // False when only the note row is showing, so Enter then goes on to the submit.
        const bool lista = sugestoes_->isVisible() && !resultados_.empty();
        switch (k->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (!lista) return false;
            // Without a current row the index is -1, so Down gives 0 and Up gives -2, clamped to
            // 0. At the last of three rows, Down gives 3, clamped to 2.
            sugestoes_->setCurrentRow(std::clamp(sugestoes_->currentRow() + (k->key() == Qt::Key_Down ? 1 : -1), 0,
                                                 sugestoes_->count() - 1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A read-only edit still receives keys, so Enter has to be swallowed here.
            if (!params_.enabled) return true;
            if (lista && sugestoes_->currentRow() >= 0) {
                escolher(*resultados_[size_t(sugestoes_->currentRow())]);
                return true;
            }
            submeter();
            return true;
        case Qt::Key_Escape:
            // The first Escape only closes the list and goes no further; with the list closed, the
            // key passes on, for instance to an enclosing dialog.
            if (sugestoes_->isVisible()) {
                sugestoes_->hide();
                return true;
            }
            return false;
        default: return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Fills the field without a search and closes a list left from earlier typing.
void BuscarProdutoTextFormField::setText(const QString &text) {
    escolhendo_ = true;
    field_->setText(text);
    escolhendo_ = false;
    sugestoes_->hide();
}

void BuscarProdutoTextFormField::setEnabledField(bool enabled) {
    params_.enabled = enabled;
    edit()->setReadOnly(!enabled);
    if (!enabled) sugestoes_->hide();
    refreshBotoes();
}

// The two buttons exclude each other: registering is offered while the field can be edited,
// removing once it is locked. Either pointer is null when its callback was not given.
void BuscarProdutoTextFormField::refreshBotoes() {
    if (cadastrar_) cadastrar_->setVisible(params_.enabled);
    if (remover_) remover_->setVisible(!params_.enabled);
}

