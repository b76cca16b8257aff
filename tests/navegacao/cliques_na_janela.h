#pragma once

// Clicks made through the X server on the program's window, the dialogs they
// open noted and closed by a quick hand, and where the program stands once
// nothing waits.
#include "tests/navegacao/teclado_com_comandas.h"

#include "app/shared/utils/shared_utils.h"

#include <QStyleHints>

class CliquesNaJanela : public TecladoComMesas {
protected:
    // The repeated presses each case is pressed with: double clicks 1, 80
    // and 250 ms apart, a triple click 80 ms apart.
    struct Mao {
        int n, ms;
    };
    static constexpr Mao kMaos[] = {{2, 1}, {2, 80}, {2, 250}, {3, 80}};
    static int intervaloDuplo() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }
    // `n` presses of the left button at `p`, `ms` apart, begun past the
    // double click's interval since the last click.
    static void cliques(QPoint p, int n, int ms) {
        QTest::qWait(intervaloDuplo() + 50);
        xdotoolSemParar({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                         QStringLiteral("--repeat"), QString::number(n), QStringLiteral("--delay"), QString::number(ms), QStringLiteral("1")});
    }
    // A dialog a press opened (its own loop then runs the test) is noted and
    // closed as soon as it is up and ready, as by a quick hand, so that a
    // second one opened behind it shows too.
    QStringList abertos_;
    void vigiarDialogos(QTimer &t) {
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [this] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || !teclas_adiantadas::assentada()) return;
            abertos_ << QString::fromLatin1(d->metaObject()->className());
            if (auto *dd = qobject_cast<DefaultDialog *>(d)) dd->closeWith({});
            else d->reject();
        });
        t.start();
    }
    // Once nothing waits and no work is counted: the pages on the stack, the
    // dialogs opened and closed, the dialog in front, the counter's lines (and
    // the payment page's forms), the sounds since `bipes` and the errors.
    std::string deixadoNoFim(int bipes) {
        EXPECT_TRUE(pela_janela::emRepouso()) << "still busy, guard " << (performActionPending() ? "closed" : "open") << ", waiting "
                                              << teclas_adiantadas::esperando();
        QStringList rotas;
        for (const modular::Route &r : nav().routes()) rotas << r.name;
        QWidget *m = QApplication::activeModalWidget();
        QString linhas;
        if (PdvPage *pdv = balcao()) linhas = QStringLiteral(" | lines ") + QString::number(pdv->controller().venda.value()->itensNaoCancelados().size());
        if (QWidget *pg = pagina(); pg && pg->objectName() == QLatin1String("pdv pagamento page")) {
            int formas = 0;
            for (QWidget *w : pg->findChildren<QWidget *>())
                if (w->objectName().startsWith(QLatin1String("forma ")) && w->isVisible()) ++formas;
            linhas += QStringLiteral(" | forms ") + QString::number(formas);
        }
        return (rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | opened ") + std::exchange(abertos_, {}).join(u',') + QStringLiteral(" | dialog ") +
                (m ? QString::fromLatin1(m->metaObject()->className()) : QStringLiteral("none")) + linhas + QStringLiteral(" | sounds ") +
                QString::number(bipes_ - bipes) + QStringLiteral(" | errors ") + fechaErros_->tomar().join(QStringLiteral(" / ")))
            .toStdString();
    }
    // The presses made with the dialogs they open watched, and what they left.
    std::string clicadoNoFim(QPoint p, int n, int ms, int bipes) {
        abertos_.clear();
        QTimer vigia;
        vigiarDialogos(vigia);
        cliques(p, n, ms);
        std::string deixado = deixadoNoFim(bipes);
        // A dialog still to come once all is at rest shows as one more.
        (void)pela_janela::emRepouso();
        if (!abertos_.isEmpty()) deixado += " | then " + abertos_.join(u',').toStdString();
        return deixado;
    }
};
