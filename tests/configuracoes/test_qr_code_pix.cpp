// The checkout QR dialog: each page's QR decodes to its payload (CRC checked),
// the key cleaned by type, F8/F9/F10 with one and three amounts (a release acting only
// after its press was made there), and the copy.
#include "app/modules/administrativo/pix_config/components/qr_code_pix_dialog.h"
#include "platform/os/desktop.h"
#include "tests/configuracoes/shots.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

PixConfigDto config(EnumTipoChave tipo, const QString &chave) {
    PixConfigDto c;
    c.tipoChave = tipo;
    c.chavePix = chave;
    c.caixaHabilitado = true;
    c.titularConta = QStringLiteral("Loja do Zé");
    c.cidade = QStringLiteral("São Paulo");
    return c;
}

TEST(QrCodePixDialog, KeyIsCleanedByType) {
    EXPECT_EQ(QrCodePixDialog::chaveLimpa(EnumTipoChave::telefone, QStringLiteral("(41) 999998888")), "+5541999998888");
    EXPECT_EQ(QrCodePixDialog::chaveLimpa(EnumTipoChave::telefone, std::nullopt), "+55");
    EXPECT_EQ(QrCodePixDialog::chaveLimpa(EnumTipoChave::cpfOuCnpj, QStringLiteral("11.222.333/0001-81")), "11222333000181");
    EXPECT_EQ(QrCodePixDialog::chaveLimpa(EnumTipoChave::email, QStringLiteral("a.b@c.com")), "a.b@c.com");
}

TEST(QrCodePixDialog, EachPageQrDecodesToItsPayload) {
    QrCodePixDialog d(config(EnumTipoChave::cpfOuCnpj, "11.222.333/0001-81"), {10.5, 20, 30.25}, "VENDA");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (int i = 0; i < 3; ++i) {
        const QString png = shot(QStringLiteral("qr_pix_%1.png").arg(i));
        d.grab().save(png);
        QProcess z;
        z.start("zbarimg", {"--raw", "-q", png});
        ASSERT_TRUE(z.waitForFinished(20000));
        const QString lido = QString::fromUtf8(z.readAllStandardOutput()).trimmed();
        EXPECT_EQ(lido, d.payload(i));
        EXPECT_TRUE(lido.contains("br.gov.bcb.pix0114" "11222333000181"));
        EXPECT_EQ(lido.right(4), PixPayload::computeCRC16(lido.left(lido.size() - 4)));
        d.avancar();
    }
}

TEST(QrCodePixDialog, KeysWithThreeAmountsAndWithOne) {
    QrCodePixDialog d(config(EnumTipoChave::email, "loja@x.com"), {1, 2, 3}, "VENDA");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.anterior()->isEnabled());
    QTest::keyPress(&d, Qt::Key_F8);
    EXPECT_EQ(d.pageActive(), 0);
    QTest::keyRelease(&d, Qt::Key_F9);
    EXPECT_EQ(d.pageActive(), 0) << "the release of the F9 pressed before it opened (the one that opened it)";
    QTest::keyPress(&d, Qt::Key_F9);
    EXPECT_EQ(d.pageActive(), 0) << "the press alone does nothing";
    QTest::keyRelease(&d, Qt::Key_F9);
    EXPECT_EQ(d.pageActive(), 1);
    QTest::keyClick(&d, Qt::Key_F10);
    EXPECT_TRUE(d.isVisible()) << "F10 only on the last page";
    QTest::keyClick(&d, Qt::Key_F9);
    EXPECT_EQ(d.pageActive(), 2);
    EXPECT_EQ(d.proximo()->text(), QStringLiteral("F10 - CONFIRMAR"));
    QTest::keyClick(&d, Qt::Key_F9);
    EXPECT_EQ(d.pageActive(), 2);
    QTest::keyPress(&d, Qt::Key_F8);
    EXPECT_EQ(d.pageActive(), 1);
    QTest::keyClick(&d, Qt::Key_F9);
    QTest::keyClick(&d, Qt::Key_F10);
    EXPECT_EQ(d.answer(), QVariant(true));

    QrCodePixDialog um(config(EnumTipoChave::telefone, "(41) 999998888"), {5}, "DELIVERY");
    EXPECT_FALSE(um.anterior()->isVisibleTo(&um));
    EXPECT_EQ(um.proximo()->text(), QStringLiteral("F10 - CONFIRMAR"));
    EXPECT_TRUE(um.payload(0).contains("+5541999998888"));
    um.copiar(0)->click();
    EXPECT_EQ(os::clipboardText(), um.payload(0));
    EXPECT_EQ(um.copiar(0)->text(), QStringLiteral("Código copiado!"));
    um.proximo()->click();
    EXPECT_EQ(um.answer(), QVariant(true));
}

}  // namespace
