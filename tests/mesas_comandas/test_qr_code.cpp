/*
 * Checks the QR codes made for tables: the picture, the address inside it, the zip for several
 * tables and the refusals. A share double keeps the generated files so that they can be opened
 * afterwards. The picture is read back with zbarimg and the zip listed with unzip, so both
 * programs must be installed where the tests run. The fixture sets the domain before each test
 * because the address is built from it.
 */
#include "app/modules/administrativo/config_mesas_comandas/controllers/numeracao_controller.h"
#include "app/modules/administrativo/config_mesas_comandas/utils/qr_code_mesas_comandas_utils.h"
#include "tests/mesas_comandas/mesas_fixture.h"

#include <QImage>
#include <QProcess>

namespace {

struct ShareGravado : SharePlugin {
    QList<QFileInfo> arquivos;
    QString titulo;
    std::optional<SharePluginResponse> shareFiles(const QList<QFileInfo> &f, const QString &t,
                                                  std::optional<EnumSharingMode>) override {
        arquivos = f;
        titulo = t;
        return std::nullopt;
    }
};

class QRCodes : public MesasFixture {
protected:
    // The base fixture is set up first and torn down last, so the domain is set and cleared while
    // the base is in place.
    void SetUp() override {
        MesasFixture::SetUp();
        os::InstallationSettings::setForTesting(QRCodeMesasComandasUtils::chaveDominio(), QStringLiteral("menu.exemplo.com.br"));
    }
    void TearDown() override {
        os::InstallationSettings::setForTesting(QRCodeMesasComandasUtils::chaveDominio(), std::nullopt);
        MesasFixture::TearDown();
    }
    // Builds the tables in memory only. The generator works from the list it is given, so no rows
    // need to be stored.
    static QList<std::shared_ptr<MesaConfigStore>> mesas(std::initializer_list<int> numeros) {
        QList<std::shared_ptr<MesaConfigStore>> out;
        for (int n : numeros) out << MesaConfigStoreFactory::novo(n);
        return out;
    }
    // Waits at most 20 seconds and returns standard output only. A program that cannot be started
    // gives empty text, which makes the caller's comparison fail.
    static QString rodar(const QString &programa, const QStringList &args) {
        QProcess p;
        p.start(programa, args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(QRCodes, ImagemComMargemBrancaQueOLeitorLe) {
    ShareGravado share;
    QRCodeMesasComandasUtils::gerarQRCodeMesas(mesas({12}), QStringLiteral("loja"), share);
    ASSERT_EQ(share.arquivos.size(), 1);
    EXPECT_EQ(share.arquivos[0].fileName(), QStringLiteral("Mesa_12.png"));
    EXPECT_EQ(share.titulo, QStringLiteral("QR Codes"));
    const QImage img(share.arquivos[0].absoluteFilePath());
    // The 500-pixel code with a 40-pixel margin on each side makes 580.
    ASSERT_EQ(img.size(), QSize(580, 580));
    bool bordaBranca = true, codigoNaBorda = false;
    for (int i = 0; i < 580; ++i)
        for (int j = 0; j < 580; ++j) {
            // Pixels 0 to 39 and 540 to 579 are margin on both axes and must be white. The code
            // therefore spans 40 to 539, and a dark pixel on one of those outer lines shows that
            // it reaches the margin.
            const bool borda = i < 40 || j < 40 || i >= 540 || j >= 540;
            const bool branco = img.pixel(i, j) == qRgb(255, 255, 255);
            if (borda && !branco) bordaBranca = false;
            if ((i == 40 || i == 539 || j == 40 || j == 539) && !branco) codigoNaBorda = true;
        }
    EXPECT_TRUE(bordaBranca);
    EXPECT_TRUE(codigoNaBorda) << "the code fills its 500-pixel square up to the margin";
    // zbarimg puts the kind of code before the text it read. The menu's name becomes the first
    // part of the host, in front of the domain, and the table number ends the address.
    EXPECT_EQ(rodar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), share.arquivos[0].absoluteFilePath()}).trimmed(),
              QStringLiteral("QR-Code:https://loja.menu.exemplo.com.br/#/mesa/12"));

    // With false as the last value the address points to a tab instead of a table.
    EXPECT_TRUE((_QRCodeContent{QStringLiteral("loja"), 7, false}.montarUrl().endsWith(QStringLiteral("/#/comanda/7"))));
}

TEST_F(QRCodes, VariasMesasEmUmZipNaOrdem) {
    ShareGravado share;
    QRCodeMesasComandasUtils::gerarQRCodeMesas(mesas({1, 2, 3}), QStringLiteral("loja"), share);
    ASSERT_EQ(share.arquivos.size(), 1);
    EXPECT_EQ(share.arquivos[0].fileName(), QStringLiteral("QR Codes.zip"));
    const QString lista = rodar(QStringLiteral("unzip"), {QStringLiteral("-l"), share.arquivos[0].absoluteFilePath()});
    const int a = lista.indexOf(QStringLiteral("Mesa_1.png")), b = lista.indexOf(QStringLiteral("Mesa_2.png")),
              c = lista.indexOf(QStringLiteral("Mesa_3.png"));
    // The listing follows the order of entries in the zip, so rising positions prove the order. A
    // missing name gives -1: a >= 0 catches it for the first, and the comparisons catch it for the
    // other two.
    EXPECT_TRUE(a >= 0 && a < b && b < c) << lista.toStdString();
}

TEST_F(QRCodes, RecusasAntesDeGerar) {
    os::InstallationSettings::setForTesting(QRCodeMesasComandasUtils::chaveDominio(), QStringLiteral(""));
    ShareGravado share;
    EXPECT_EQ(erro([&] { QRCodeMesasComandasUtils::gerarQRCodeMesas(mesas({1}), QStringLiteral("loja"), share); }),
              QStringLiteral("Domínio do Menu Digital não configurado nesta instalação."));

    // The test can change c between loads. It starts empty, which the controller refuses in the
    // same way as a menu that is not enabled.
    struct Menu : IMenuDigitalConfigSource {
        std::optional<MenuDigitalConfig> c;
        std::optional<MenuDigitalConfig> getFirstMenuDigital() const override { return c; }
    };
    auto menu = std::make_shared<Menu>();
    ComandaConfigController c(std::make_shared<ComandaConfigService>(std::make_shared<ComandaConfigRepositoryLocal>()), menu);
    c.load();
    EXPECT_EQ(erro([&] { c.validarGerarQRCode(); }), QStringLiteral("Habilite o Menu Digital para gerar os QR Codes."));
    menu->c = MenuDigitalConfig{true, QStringLiteral("loja")};
    // Loaded again with the menu now enabled, so the next check gets past the menu refusal. There
    // were no tabs the first time either, which shows that the menu is checked before the list.
    c.load();
    EXPECT_EQ(erro([&] { c.validarGerarQRCode(); }), QStringLiteral("Cadastre pelo menos uma comanda para gerar o QR Code."));
    c.adicionar(1, 10);
    EXPECT_EQ(erro([&] { c.ativosNaFaixa(50, 60); }),
              QStringLiteral("Nenhuma comanda encontrada nessa faixa de numeração."));
    // The range may run past the last number: of tabs 1 to 10, only 9 and 10 fall within 9 to 60.
    // Only a range that meets none, such as 50 to 60, is refused.
    EXPECT_EQ(c.ativosNaFaixa(9, 60).size(), 2);
}

}  // namespace
