// The delivery customer panel on a desktop (X server and window manager),
// driven by clicks and keys through its window: the answer of the phone
// look-up moves nothing under the operator's pointer.
#include "app/modules/pdv/components/cliente_delivery/telefone_auto_complete_cliente_form_field.h"
#include "tests/pdv_nota_fiscal/cliente_delivery_fixture.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// A phone not on file is typed and "Nome" is clicked where it stood, at once:
// before the look-up answers ("Nenhum cliente encontrado" comes after the
// click) and after it. The name typed next is the name field's.
TEST_F(ClienteDelivery, ClickingNameAsTheEmptyHintAppearsKeepsTheTypedName) {
    registrar(QStringLiteral("Ana"), QStringLiteral("(41) 99999-1111"));
    for (const bool depois : {false, true}) {
        SCOPED_TRACE(depois ? "after the look-up" : "before the look-up");
        PdvClienteDeliveryWidget w(params());
        w.setGeometry(200, 40, 480, 640);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 5000));
        auto *tel = w.telefone();
        const Guardado<QLineEdit> nome = w.nome()->edit();
        // The top of the name's box, as the page opened.
        const QPoint alvo = nome->mapTo(&w, QPoint(nome->width() / 2, 6));
        window_input::click(tel->edit());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tel->edit()->hasFocus(); }, 5000));
        window_input::type(&w, QStringLiteral("4133334444"));
        if (depois) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !tel->textoVazio().isEmpty(); }, 5000));
        }
        window_input::click(&w, alvo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tel->textoVazio() == QStringLiteral("Nenhum cliente encontrado"); }, 5000));
        QApplication::processEvents();
        EXPECT_EQ(nome->mapTo(&w, QPoint(nome->width() / 2, 6)), alvo) << "the hint moved the name field";
        EXPECT_EQ(QApplication::focusWidget(), nome);
        window_input::type(&w, QStringLiteral("Ze"));
        EXPECT_EQ(w.nome()->text(), QStringLiteral("Ze"));
        EXPECT_EQ(tel->text(), QStringLiteral("(41) 33334444"));
        if (depois) screenshot::save(&w, pastaDeSaida() + QStringLiteral("/cliente_delivery_dica_nome.png"));
    }
}

}  // namespace
