#include "app/shared/components/menu/menu_busca_page.h"

#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/menu/menu_grupo_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

MenuBuscaPage::MenuBuscaPage(const QString &title, const QString &hint,
                             std::function<void(const std::optional<QString> &)> onSearch, QWidget *parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    appBarController_ = new AppBarController(this);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    searchBar_ = new SearchBarWidget(title, hint, std::move(onSearch), {}, appBarController_);
    col->addWidget(searchBar_);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *body = new QWidget;
    auto *bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 15, 0, 15);
    bodyCol->setSpacing(0);
    auto *menu = new QWidget;
    menuLayout_ = new QVBoxLayout(menu);
    menuLayout_->setContentsMargins(0, 0, 0, 0);
    menuLayout_->setSpacing(0);
    bodyCol->addWidget(menu);
    rodape_ = new QVBoxLayout;
    bodyCol->addLayout(rodape_);
    bodyCol->addStretch(1);
    scroll->setWidget(body);
    col->addWidget(scroll, 1);

    // When the search field lets go of the focus, the page takes it so typed
    // keys keep arriving; where Tab or a click puts it (an entry) it stays,
    // and the keys an entry does not use come up to the page all the same.
    focoConexao_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!isVisible() || searchFieldFocused()) return;
        if (now == nullptr || now == this || !isAncestorOf(now)) return;
        if (!old || old != searchBar_->searchAppBar()->field()) return;
        if (!qobject_cast<QLineEdit *>(now) && !qobject_cast<menu::MenuItemWidget *>(now)) setFocus(Qt::OtherFocusReason);
    });
    setFocus(Qt::OtherFocusReason);
}

// Focus moves while the children are destroyed: the page must not hear them.
MenuBuscaPage::~MenuBuscaPage() { disconnect(focoConexao_); }

bool MenuBuscaPage::searchFieldFocused() const {
    QLineEdit *field = searchBar_->searchAppBar()->field();
    return field && field->hasFocus();
}

void menu_busca::mostrarGrupos(QVBoxLayout *coluna, const QList<MenuGrupo> &grupos, const QStringList &words) {
    limparLista(coluna);
    for (const MenuGrupo &g : grupos) {
        auto *w = new MenuGrupoWidget(g, words);
        // Each group takes the height its width needs (the scroll area asks the
        // column's height for its width); a fixed height pinned it to its hint
        // at the narrowest width, and the column ran a page past its end.
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        coluna->addWidget(w);
    }
}

void menu_busca::digitar(QWidget *pagina, QKeyEvent *e, AppBarController &busca, bool campoComFoco) {
    e->ignore();
    if (e->type() != QEvent::KeyPress || e->isAutoRepeat()) return;
    try {
        const QString atual = busca.lastValue().value_or(QString());
        if (e->key() == Qt::Key_Backspace) {
            if (atual.trimmed().isEmpty() || campoComFoco) return;
            busca.send(atual.left(atual.size() - 1));
            e->accept();
            return;
        }
        const QString texto = e->text();
        if (texto.isEmpty() || !texto.at(0).isPrint()) return;
        if (campoComFoco) return;
        busca.send(atual + texto);
        e->accept();
    } catch (const std::exception &ex) {
        ErrorDialog::show(pagina, QString::fromUtf8(ex.what()));
    }
}

void MenuBuscaPage::mostrarGrupos(const QList<MenuGrupo> &grupos, const QStringList &words) {
    menu_busca::mostrarGrupos(menuLayout_, grupos, words);
}

void MenuBuscaPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!searchFieldFocused()) setFocus(Qt::OtherFocusReason);
}

void MenuBuscaPage::keyPressEvent(QKeyEvent *e) {
    handleKeyEvent(e);
    if (!e->isAccepted()) QWidget::keyPressEvent(e);
}

void MenuBuscaPage::handleKeyEvent(QKeyEvent *e) { menu_busca::digitar(this, e, *appBarController_, searchFieldFocused()); }
