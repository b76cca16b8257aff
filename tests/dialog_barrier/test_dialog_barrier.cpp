// A dialog with its dimmed area, destroyed while it is on screen or after it
// was closed: the area goes with it, and nothing reads the dialog as a
// dialog once its own destructor has run (the dialog still gets events
// then, its layout leaving it; the sanitizer this program is built with
// stops at such a read).
#include "app/shared/components/dialogs/dialog_barrier.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QWidget *areaDe(QWidget *dialog) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("dialog barrier") && w->parentWidget() == dialog) return w;
    return nullptr;
}

}  // namespace

TEST(DialogBarrier, GoesWithItsDialogWhetherTheDialogIsOnScreenOrClosed) {
    for (const bool fechaAntes : {false, true}) {
        SCOPED_TRACE(fechaAntes ? "closed, then destroyed" : "destroyed while on screen");
        QWidget janela;
        janela.resize(600, 400);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        auto *dialog = new QDialog(&janela);
        (new QVBoxLayout(dialog))->addWidget(new QLabel(QStringLiteral("Deseja continuar?")));
        dialog_barrier::install(dialog);
        dialog->resize(200, 100);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QPointer<QWidget> area = areaDe(dialog);
        ASSERT_TRUE(area);
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->isVisible(); }));
        dialog->resize(260, 120);
        dialog->move(dialog->pos() + QPoint(5, 5));
        QApplication::processEvents();
        if (fechaAntes) {
            dialog->reject();
            EXPECT_FALSE(area->isVisible());
        }
        delete dialog;
        QApplication::processEvents();
        EXPECT_FALSE(area);
    }
}
