/*
 * Exports the register and the identified sales to disk through the service and checks the pair of
 * .txt and .xml files each export returns. Tests seed the shop, build a service whose clock and
 * certificate come from the fixture, and read the files back. The text is held against golden
 * files and a fixed width per register type. The XML is matched with its exact shape, its content
 * is decoded and compared with the text, and xmlsec1 checks the signature. One certificate serves
 * the whole suite, while the developer's details are set before each test and cleared after it.
 */
#include "app/modules/administrativo/paf/services/registros_paf_nfce_service.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/tessaly/src/nfe_builder/paf_nfce/menu_fiscal/menu_fiscal.h"
#include "platform/engine/engine.h"
#include "platform/os/installation_settings.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/paf/paf_fixture.h"
#include "tests/support/golden.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// Line width in bytes by register type, without the CR LF. A type that is not in this map makes
// tipos() fail, so a new register needs an entry here.
const std::map<QString, int> kLarguras{{"U1", 94}, {"A2", 72}, {"P2", 122}, {"E2", 127}, {"S2", 65}, {"S3", 176}, {"J1", 152},
                                       {"J2", 255}, {"Z1", 94}, {"Z2", 94}, {"Z3", 62}, {"Z4", 88}, {"Z9", 36}};

class Arquivos : public PAFFixture {
public:
    static void SetUpTestSuite() {
        CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
        // Loaded once for the suite and owned by this raw pointer until TearDownTestSuite deletes
        // it; the service receives copies.
        certificado_ = new ostrel::Certificate(
            ostrel::Certificate::load(TestCertificates::instance().bytes("aes.pfx"), TestCertificates::kPassword));
        engine::Engine::instance().shutdown();
    }
    static void TearDownTestSuite() { delete certificado_; }

    void SetUp() override {
        PAFFixture::SetUp();
        // The Z2 and Z9 lines and the golden files depend on these values, so changing one means
        // renewing the goldens.
        const std::pair<const char *, const char *> desenvolvedora[] = {
            {RegistroPAFNFCeRepository::kChaveCnpj, "98.765.432/0001-10"},
            {RegistroPAFNFCeRepository::kChaveInscricaoEstadual, "255.999.111"},
            {RegistroPAFNFCeRepository::kChaveRazaoSocial, "Softwares do Sul Ltda"},
            {RegistroPAFNFCeRepository::kChaveEndereco, "Rua das Flores, 100, Florianópolis - SC"}};
        // Values are read as UTF-8 because the address has an accented letter; the keys go through
        // Latin-1.
        for (const auto &[chave, valor] : desenvolvedora) os::InstallationSettings::setForTesting(QString::fromLatin1(chave), QString::fromUtf8(valor));
    }
    void TearDown() override {
        // The settings outlive the fixture object, so they are removed here to keep them from
        // reaching other tests.
        for (const char *chave : {RegistroPAFNFCeRepository::kChaveCnpj, RegistroPAFNFCeRepository::kChaveInscricaoEstadual,
                                  RegistroPAFNFCeRepository::kChaveRazaoSocial, RegistroPAFNFCeRepository::kChaveEndereco})
            os::InstallationSettings::setForTesting(QString::fromLatin1(chave), std::nullopt);
        PAFFixture::TearDown();
    }

    // Both callbacks read the fixture when they are called, so a test may change agora or
    // comCertificado at any time before that. They hold this, so the service must not outlive the
    // test.
    RegistroPAFNFCeService service() {
        ContextoRegistroPAFNFCeService c;
        c.certificado = [this]() -> std::optional<ostrel::Certificate> {
            if (!comCertificado) return std::nullopt;
            return *certificado_;
        };
        c.agora = [this] { return agora; };
        return RegistroPAFNFCeService(std::make_shared<RegistroPAFNFCeRepository>(contexto()), c);
    }
    // The export most tests share: the whole of day 5 and the stock of all products.
    QList<QFileInfo> registro() {
        return service().getArquivosRegistroPAFNFCe(em(5, 0), QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999)),
                                                    EnumFiltroOpcaoEstoque::total, {});
    }

    static QByteArray ler(const QFileInfo &f) {
        QFile arquivo(f.filePath());
        // A fatal assertion cannot be used in a function that returns a value, so a failed open is
        // recorded and the read goes on.
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << f.filePath().toStdString();
        return arquivo.readAll();
    }
    static QStringList arquivosNaPasta() {
        QStringList nomes;
        // Lists the files directly in the temp folder. The iterator promises no order, hence the
        // sort.
        for (QDirIterator it(os::Paths::tempDir(), QDir::Files); it.hasNext();) nomes << QFileInfo(it.next()).fileName();
        nomes.sort();
        return nomes;
    }
    static void golden(const QString &nome, const QByteArray &bytes) {
        compararComGolden(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/paf/golden/") + nome, bytes);
    }
    // Every line has its register's width in bytes, all ASCII, and ends in CR LF; the register types in order.
    static QStringList tipos(const QByteArray &texto) {
        EXPECT_TRUE(texto.endsWith("\r\n"));
        QStringList out;
        // With a line feed put in front and the split made at CR, each piece has to begin with the
        // LF of the line end before it. "U1..CRLF A2..CRLF" gives LF U1.., LF A2.. and a last lone
        // LF, which is dropped. A CR without its LF is caught this way.
        QList<QByteArray> linhas = (QByteArray("\n") + texto).split('\r');
        linhas.removeLast();  // after the last CR LF
        for (const QByteArray &l : linhas) {
            EXPECT_TRUE(l.startsWith('\n')) << l.toStdString();
            const QByteArray linha = l.mid(1);
            const QString tipo = QString::fromLatin1(linha.left(2));
            EXPECT_TRUE(kLarguras.count(tipo)) << linha.toStdString();
            // The check above does not stop the test, so this keeps at() from throwing on an
            // unknown type.
            if (kLarguras.count(tipo)) {
                EXPECT_EQ(linha.size(), kLarguras.at(tipo)) << linha.toStdString();
            }
            // The range also rejects a stray line feed or tab inside a line and bytes above ASCII,
            // whether char is signed or not.
            EXPECT_TRUE(std::all_of(linha.begin(), linha.end(), [](char b) { return b >= 0x20 && b < 0x7F; })) << linha.toStdString();
            // Only neighbouring repeats are merged, so a type that came back later would appear
            // twice and show the wrong order.
            if (out.isEmpty() || out.last() != tipo) out << tipo;
        }
        return out;
    }
    // The amounts of the day's payment totals, at positions 37-48.
    static double somaA2(const QByteArray &texto) {
        double soma = 0;
        for (const QByteArray &l : texto.split('\n'))
            if (l.startsWith("A2")) soma += l.mid(36, 12).toLongLong() / 100.0;
        return ext::toRound(soma, 2);
    }
    // Has an outside program, xmlsec1, check the signature against the test CA, so the signing
    // code is not judged by itself. The XML must go to a file first, and the program's error
    // output is handed back through log to explain a failure.
    static bool verifica(const QByteArray &xml, QString *log = nullptr) {
        const QString arquivo = TestCertificates::instance().path(QStringLiteral("menu_fiscal.xml"));
        QFile out(arquivo);
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(xml);
        out.close();
        QProcess p;
        p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                            TestCertificates::instance().path(QStringLiteral("ca.pem")), arquivo});
        p.waitForFinished(30000);
        if (log) *log = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // When false, the service's certificate callback answers with nullopt.
    bool comCertificado = true;
    static ostrel::Certificate *certificado_;
};

ostrel::Certificate *Arquivos::certificado_ = nullptr;

TEST_F(Arquivos, RegisterAndIdentifiedSalesFilesMatchTheirGoldenFiles) {
    loja();
    const auto arquivos = registro();
    ASSERT_EQ(arquivos.size(), 2);
    // The name carries the day of the export, 6 March, and not the day 5 that the register covers.
    EXPECT_EQ(arquivos[0].fileName(), QStringLiteral("Registro PAF-NFC-e 06032026.txt"));
    EXPECT_EQ(arquivos[1].fileName(), QStringLiteral("Registro PAF-NFC-e 06032026.xml"));
    const QByteArray texto = ler(arquivos[0]);
    golden(QStringLiteral("registro_paf_nfce.txt"), texto);
    EXPECT_EQ(tipos(texto), QStringList({"U1", "A2", "P2", "E2", "S2", "S3", "J1", "J2"}));
    // After the type come three fields of 14: the CNPJ as digits, the state registration padded
    // with five spaces and the empty municipal one as blanks. The name follows with its accents
    // removed.
    EXPECT_TRUE(texto.startsWith("U112345678000190255123456     " + QByteArray(14, ' ') + "Acai & Cia Ltda"));
    // Read as the sign, nine digits with three decimals (000002500 is 2.5) and the date 06032026.
    EXPECT_TRUE(texto.contains("-00000250006032026"));  // Pão de Queijo: minus 2.5 in stock
    // Curly quotes, the ordinal sign and the long dash each turn into one plain character.
    EXPECT_TRUE(texto.contains("Cerveja \"Serrana\" no 2 - 350ml"));
    // A sale paid in two forms with change: the day's payment lines add up to its sales.
    EXPECT_DOUBLE_EQ(somaA2(texto), 7 + 140.85 + 22 + 5);

    const auto vendas = service().getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(2026, 3, QString());
    ASSERT_EQ(vendas.size(), 2);
    EXPECT_EQ(vendas[0].fileName(), QStringLiteral("Vendas identificadas pelo CPF CNPJ PAF-NFC-e 06032026.txt"));
    EXPECT_EQ(vendas[1].fileName(), QStringLiteral("Vendas identificadas pelo CPF CNPJ PAF-NFC-e 06032026.xml"));
    const QByteArray cpfCnpj = ler(vendas[0]);
    golden(QStringLiteral("vendas_identificadas_pelo_cpf_cnpj.txt"), cpfCnpj);
    EXPECT_EQ(tipos(cpfCnpj), QStringList({"Z1", "Z2", "Z3", "Z4", "Z9"}));
    // The CPF has 11 digits and is padded to the 14 of a CNPJ; the total of 140.85 is rounded to
    // 141.
    EXPECT_TRUE(cpfCnpj.contains("\r\nZ411144477735   00000000000141"));
    // The closing line repeats the developer's CNPJ and state registration and counts the Z4
    // lines, two buyers in March.
    EXPECT_TRUE(cpfCnpj.endsWith("Z998765432000110255999111     000002\r\n"));

    // A month without identified sales: the identification and a Z9 of zero lines.
    const QByteArray vazio = ler(service().getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(2026, 2, QString())[0]);
    EXPECT_EQ(tipos(vazio), QStringList({"Z1", "Z2", "Z3", "Z9"}));
    EXPECT_TRUE(vazio.endsWith("000000\r\n"));
}

TEST_F(Arquivos, SignedXmlCarriesTheTextAndVerifiesAgainstTheCa) {
    loja();
    // A day with one digit and an early hour show the two formats apart: the date is written
    // 1112025 without a leading zero, the time 090507 with one.
    agora = QDateTime(QDate(2025, 11, 1), QTime(9, 5, 7));
    const auto arquivos = registro();
    const QByteArray texto = ler(arquivos[0]);
    const QByteArray xml = ler(arquivos[1]);
    // The XML must have no declaration, line break or blank between tags; the shape below is
    // matched from first to last character.
    EXPECT_FALSE(xml.startsWith("<?xml"));
    EXPECT_FALSE(xml.contains('\n'));
    EXPECT_FALSE(QString::fromUtf8(xml).contains(QRegularExpression(QStringLiteral(">\\s+<"))));
    // Fixes the order of the attributes as well as their values. The single capture is the Base64
    // text inside the CDATA section.
    const QRegularExpression forma(QStringLiteral(
        R"(^<menuFiscal xmlns="http://www\.sef\.sc\.gov\.br/nfce"><arquivo nroArquivo="II" data="1112025" hora="090507" )"
        R"(arqBD="Banco de dados interno" arqSist="PAF-NFC-e Local"><!\[CDATA\[([A-Za-z0-9+/=]+)\]\]></arquivo>)"
        R"(<Signature xmlns="http://www\.w3\.org/2000/09/xmldsig#"><SignedInfo>.*<Reference><Transforms>.*</Signature></menuFiscal>$)"));
    const auto m = forma.match(QString::fromUtf8(xml));
    // Must stop here on a mismatch, since the capture and the altered copy below rely on the
    // match.
    ASSERT_TRUE(m.hasMatch()) << xml.toStdString();
    // The decoded content has to equal the .txt byte for byte, line ends included.
    EXPECT_EQ(QByteArray::fromBase64(m.captured(1).toLatin1()), texto);

    QString log;
    EXPECT_TRUE(verifica(xml, &log)) << log.toStdString();
    QByteArray alterado = xml;
    const qsizetype at = alterado.indexOf("data=\"1112025\"");
    // data=" has six characters, so this is the first digit of the date: 1112025 becomes 2112025,
    // and that one digit must break the signature.
    alterado[at + 6] = '2';
    EXPECT_FALSE(verifica(alterado));

    const QByteArray vendas = ler(service().getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(2026, 3, QString())[1]);
    // The sales export is file III, the register file II; the rest is built the same way.
    EXPECT_TRUE(vendas.contains("<arquivo nroArquivo=\"III\" data=\"1112025\""));
    EXPECT_TRUE(verifica(vendas, &log)) << log.toStdString();
}

TEST_F(Arquivos, NothingIsWrittenWithoutACertificateOrWhenAReadFails) {
    loja();
    comCertificado = false;
    for (const auto &f : std::vector<std::function<void()>>{
             [&] { registro(); }, [&] { service().getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(2026, 3, QString()); }}) {
        try {
            f();
            // Reached only if the export did not throw.
            ADD_FAILURE();
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Certificado digital não encontrado."));
        }
    }
    comCertificado = true;
    // Now the certificate is there but reading the products fails, so the export breaks off at
    // another stage.
    db_->execute(QStringLiteral("UPDATE produto SET cst_icms = '101' WHERE id_produto = 'agua'"));
    EXPECT_THROW(registro(), AppException);
    // Checked after all three failed exports: none may leave a file behind, not even the .txt
    // alone.
    EXPECT_TRUE(arquivosNaPasta().isEmpty()) << arquivosNaPasta().join(QLatin1Char(',')).toStdString();
}

TEST_F(Arquivos, ASecondExportOfTheDayReplacesBothFiles) {
    produtos();
    const QByteArray antes = ler(registro()[0]);
    // The price is part of the product lines, so the second text must differ from the first.
    db_->execute(QStringLiteral("UPDATE produto SET preco_venda = 4 WHERE id_produto = 'agua'"));
    // A minute later on the same day, the time inside the XML moves on to 183100 while the file
    // names, which carry only the date, stay the same.
    agora = agora.addSecs(60);
    const auto depois = registro();
    EXPECT_NE(ler(depois[0]), antes);
    EXPECT_TRUE(ler(depois[1]).contains("hora=\"183100\""));
    // Exactly two names: the second export overwrote the first and left no extra copies.
    EXPECT_EQ(arquivosNaPasta(), QStringList({"Registro PAF-NFC-e 06032026.txt", "Registro PAF-NFC-e 06032026.xml"}));
    // Without sales in the period: the establishment and the products.
    EXPECT_EQ(tipos(ler(depois[0])), QStringList({"U1", "P2", "E2"}));
}

}  // namespace
