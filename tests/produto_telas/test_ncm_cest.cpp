#include "app/modules/produto/components/editar_ncm_cest_dialog.h"
#include "dialog_driver.h"
#include "telas_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>

namespace {

QString erros(QWidget *d) {
    QStringList out;
    for (auto *l : d->findChildren<QLabel *>())
        if (l->text().contains("dígitos") || l->text().contains("obrigatório")) out << l->text();
    return out.join("|");
}
void tecla(QWidget *d, const QString &t) { d->findChild<QAbstractButton *>("tecla " + t)->click(); }

}  // namespace

TEST(CodigoFiscal, KeypadNeverPassesTheLimit) {
    using codigo_fiscal::teclar;
    EXPECT_EQ(teclar("1234567", "00", 8), "1234567");  // "00" would make 9: ignored whole
    EXPECT_EQ(teclar("1234567", "5", 8), "12345675");
    EXPECT_EQ(teclar("123456", "00", 7), "123456");
    EXPECT_EQ(teclar("12345", "00", 7), "1234500");
    EXPECT_EQ(teclar("1", "⌫", 8), "");
    EXPECT_EQ(teclar("", "⌫", 8), "");
    EXPECT_EQ(teclar("123", "⌫", 8), "12");
}

TEST(CodigoFiscal, NcmRefusesShortOrEmptyAndAnswersEightDigits) {
    QWidget host;
    host.show();
    QString curto, vazio, texto;
    testing_ui::whenModal([&](QWidget *d) {
        auto *campo = d->findChild<QLineEdit *>();
        texto = campo->text();
        tecla(d, "⌫");
        d->findChild<QAbstractButton *>("Btn Confirmar")->click();
        curto = erros(d);
        campo->clear();
        d->findChild<QAbstractButton *>("Btn Confirmar")->click();
        vazio = erros(d);
        for (const char *t : {"2", "2", "0", "2", "1", "0", "0"}) tecla(d, t);
        tecla(d, "00");  // would make 9
        tecla(d, "0");
        TelasFixture::screenshot(d, QStringLiteral("ncm_dialog"));
        QTest::keyClick(campo, Qt::Key_Return);
    });
    const auto r = EditarNcmDialog::show(&host, QStringLiteral("22021000"));
    EXPECT_EQ(texto, "22021000");
    EXPECT_EQ(curto, "NCM deve conter 8 dígitos.");
    EXPECT_EQ(vazio, "Campo obrigatório");
    EXPECT_EQ(r, std::optional<QString>("22021000"));
}

TEST(CodigoFiscal, CestAcceptsEmptyAndCancelAnswersNothing) {
    QWidget host;
    host.show();
    QString curto;
    testing_ui::whenModal([&](QWidget *d) {
        for (const char *t : {"1", "2", "3", "4", "5", "6"}) tecla(d, t);
        d->findChild<QAbstractButton *>("Btn Confirmar")->click();
        curto = erros(d);
        d->findChild<QLineEdit *>()->clear();
        d->findChild<QAbstractButton *>("Btn Confirmar")->click();
    });
    EXPECT_EQ(EditarCestDialog::show(&host, std::nullopt), std::optional<QString>(""));
    EXPECT_EQ(curto, "CEST deve conter 7 dígitos.");
    testing_ui::whenModal([&](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
    EXPECT_EQ(EditarCestDialog::show(&host, QStringLiteral("0100100")), std::nullopt);
}
