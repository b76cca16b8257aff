#pragma once

// The counter of the program's window as the cashier reaches it: the
// catalogue's tiles, and the dialogs still on a handler's stack.
#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_produtos_page.h"
#include "tests/support/janela.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// The counter catalogue's view, when the tile of that product is where a click reaches it.
inline ProdutosGridView *telhaDoProduto(PdvPage *pdv, const QString &descricao, QRect *onde = nullptr) {
    ProdutosGridView *v = pdv->produtos() ? pdv->produtos()->produtosNormais() : nullptr;
    if (!v || !v->isVisible()) return nullptr;
    for (int i = 0; i < v->model()->rowCount(); ++i)
        if (const ProdutoDto *p = v->modelo()->produto(i); p && p->descricao == descricao) {
            const QRect r = v->visualRect(v->model()->index(i, 0));
            if (!r.isValid() || !pela_janela::alcancavel(v->viewport(), r.center())) return nullptr;
            if (onde) *onde = r;
            return v;
        }
    return nullptr;
}

// Once the tile is laid out where the pointer reaches it (a slow machine
// lays the grid out some time after the counter is ready).
inline void clicarTelha(PdvPage *pdv, const QString &descricao) {
    QRect r;
    ProdutosGridView *v = nullptr;
    if (!QTest::qWaitFor([&] { return pdv && (v = telhaDoProduto(pdv, descricao, &r)) != nullptr; }, espera(10000))) {
        ADD_FAILURE() << "no tile of " << descricao.toStdString() << " to click";
        return;
    }
    pela_janela::clicar(v->viewport(), r.center());
}

// A window of that object name that still exists, shown or not: a dialog on
// the stack of the handler that waits on it lives until its loop returned.
inline bool existe(const char *nome) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome)) return true;
    return false;
}

// While it lives, the question for the note's CPF/CNPJ is answered with none.
class SemDocumentoNaNota {
public:
    SemDocumentoNaNota() {
        vigia_.setInterval(50);
        QObject::connect(&vigia_, &QTimer::timeout, [] {
            QWidget *m = QApplication::activeModalWidget();
            if (m && m->isVisible() && QLatin1String(m->metaObject()->className()).contains(QLatin1String("InformarCpfCnpjNota")))
                QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
        });
        vigia_.start();
    }

private:
    QTimer vigia_;
};
