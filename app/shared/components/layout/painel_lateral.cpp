#include "app/shared/components/layout/painel_lateral.h"

#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace painel_lateral {

namespace {

// Watches the keys of the whole program: Esc first reaches the widget with
// the keyboard, which may lie anywhere in the page (and the page's own Esc
// runs after its children's).
class Voltar : public QObject {
public:
    Voltar(QWidget *painel, std::function<void()> fechar, std::function<bool()> aberto)
        : QObject(painel), painel_(painel), fechar_(std::move(fechar)), aberto_(std::move(aberto)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Escape || k->isAutoRepeat() || !painel_ || !aberto()) return false;
        auto *w = static_cast<QWidget *>(o);
        if (!daPagina(w)) return false;
        fechar_();
        return true;
    }

private:
    // A panel on its way out (hidden, kept until a loop ends) is closed already.
    bool aberto() const { return painel_->isVisible() && (!aberto_ || aberto_()); }
    // Whether Esc reaching `w` is the back request of the panel's page: it
    // reached the page or a widget in it, or, with the keyboard on none of
    // them, what holds the page on top (where Esc closes the page on top).
    bool daPagina(QWidget *w) const {
        modular::Navigator *nav = modular::Modular::navigator();
        QWidget *pagina = nav ? nav->pageOf(painel_) : nullptr;
        if (!pagina) pagina = painel_->window();
        if (w == pagina || pagina->isAncestorOf(w)) return true;
        return nav && nav->currentPage() == pagina && w->isAncestorOf(pagina);
    }

    QPointer<QWidget> painel_;
    std::function<void()> fechar_;
    std::function<bool()> aberto_;
};

}  // namespace

void fecharAoVoltar(QWidget *painel, std::function<void()> fechar, std::function<bool()> aberto) {
    if (!painel || !qobject_cast<QApplication *>(QCoreApplication::instance())) return;
    new Voltar(painel, std::move(fechar), std::move(aberto));
}

}  // namespace painel_lateral
