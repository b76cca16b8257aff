#include "app/shared/routing/pagina_sobre_dialogo.h"

#include "app/shared/components/dialogs/dialog_placement.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window that holds the page while it is on the navigator.
class JanelaDaPagina : public QDialog {
public:
    JanelaDaPagina(QWidget *dialogo, modular::Navigator *nav) : QDialog(dialogo), nav_(nav) {
        setObjectName(QStringLiteral("janela da pagina"));
        setModal(true);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
    }

    void hospedar(QWidget *pagina) {
        pagina_ = pagina;
        // As large as the main window, less a margin, so the page reads as it does there.
        const QWidget *principal = pagina->window() != pagina ? pagina->window() : nullptr;
        const QSize tamanho = principal ? principal->size() : QSize(1000, 700);
        resize(std::max(600, tamanho.width() - 80), std::max(480, tamanho.height() - 80));
        // Titled as the program's window, unless the page names itself.
        setWindowTitle(!pagina->windowTitle().isEmpty() ? pagina->windowTitle()
                       : principal                     ? principal->windowTitle()
                                                       : QString());
        // Out of the main window's stack, which would show it behind the dialog.
        if (auto *pilha = qobject_cast<QStackedWidget *>(pagina->parentWidget())) pilha->removeWidget(pagina);
        layout()->addWidget(pagina);
        pagina->show();
    }

    // The page left the navigator: the window goes with it.
    void fecharSemVoltar() {
        fechando_ = true;
        done(QDialog::Accepted);
        modular::Modular::discard(this);
    }

    void reject() override {
        if (fechando_) return QDialog::reject();
        // The page decides, as Esc on the main window lets it.
        if (pagina_ && nav_ && nav_->currentPage() == pagina_ && PopScopeWidget::mayPop(pagina_)) nav_->popPage(pagina_);
    }

protected:
    void showEvent(QShowEvent *e) override {
        if (!e->spontaneous()) dialog_placement::centre(this);
        QDialog::showEvent(e);
        dialog_placement::takeKeyboard(this);
        // The page's own field keeps the keyboard when it took it (a search bar).
        if (pagina_ && !pagina_->focusWidget()) pagina_->setFocus(Qt::OtherFocusReason);
    }

private:
    QPointer<modular::Navigator> nav_;
    QPointer<QWidget> pagina_;
    bool fechando_ = false;
};

}  // namespace

namespace pagina_sobre_dialogo {

bool push(const QString &path, const QVariant &data, modular::ResultCallback onResult) {
    modular::Navigator *nav = modular::Modular::navigator();
    QWidget *dialogo = QApplication::activeModalWidget();
    if (!nav || !dialogo) return modular::Modular::to().push(path, data, std::move(onResult));
    QPointer<JanelaDaPagina> janela(new JanelaDaPagina(dialogo, nav));
    bool aberta = false;
    try {
        aberta = nav->push(path, data, [janela, onResult = std::move(onResult)](const QVariant &r) {
            if (janela) janela->fecharSemVoltar();
            if (onResult) onResult(r);
        });
    } catch (...) {
        modular::Modular::discard(janela);
        throw;
    }
    if (!aberta || !nav->currentPage()) {
        modular::Modular::discard(janela);
        return aberta;
    }
    janela->hospedar(nav->currentPage());
    janela->open();
    return true;
}

}  // namespace pagina_sobre_dialogo
