/*
 * Checks that a printer configuration survives storage, that incomplete printers are refused with
 * the right message, and that stored numbers and drawer command texts convert as expected. The
 * service runs over the local repository, so the fixture tests go through real SQL in a database
 * opened for each test. Raw statements through db_ read or alter the row behind the service, which
 * is how defaults and unknown values are brought about. The last two tests need no database and
 * call the lookup and conversion functions directly.
 */
#include "app/modules/administrativo/impressora_config/enums/enum_tamanho_bobina_impressora.h"
#include "app/modules/administrativo/impressora_config/services/impressora_config_service.h"
#include "app/modules/administrativo/impressora_config/utils/converte_comando_gaveta.h"
#include "app/shared/extensions/format_exception.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class ImpressoraConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The base directory has to be in place before getDb() is called, so that the database
        // opens under it.
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
    }
    // The handle held here goes first, then the helper closes the database, and only then is the
    // directory released. The cloud sync query is set through a static call by one of the tests,
    // so it is cleared here or it would carry over to later ones.
    void TearDown() override {
        db_.reset();
        SQFLiteHelper::closeDb();
        BaseDtoFields::setCloudSyncActiveQuery({});
        dir_.reset();
    }
    // A complete network printer that passes validation as it stands. The validation cases start
    // from it and break one thing.
    static ImpressoraConfigDto rede() {
        ImpressoraConfigDto r;
        r.tipoComunicacaoImpressora = EnumPrinterType::network;
        r.impressoraHabilitada = true;
        r.ipComunicacao = QStringLiteral("192.168.0.50:9100");
        r.numeroColunas = 48;
        r.tamanhoBobinaImpressora = 80;
        r.configuracao = EnumPrinterMode::modo1;
        return r;
    }
    // Turns a refusal into its message and a successful save into an empty string, so one value
    // tells both outcomes. Only AppException is caught; another kind of exception would escape and
    // fail the test.
    QString saveError(ImpressoraConfigDto r) {
        try {
            service_.saveOrUpdate(std::move(r));
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    ImpressoraConfigService service_{std::make_shared<ImpressoraConfigRepositoryLocal>()};
};

TEST_F(ImpressoraConfigTest, RoundTripOfEveryField) {
    EXPECT_FALSE(service_.getFirst());
    ImpressoraConfigDto r = rede();
    r.nomeImpressora = QStringLiteral("Caixa");
    r.aumentarFonteImpressao = true;
    r.isElginMiniPdv = true;
    r.gavetaDinheiroHabilitado = true;
    r.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::epson;
    r.gavetaComandoAbertura = QStringLiteral("27,112");
    const ImpressoraConfigDto saved = service_.saveOrUpdate(r);
    auto read = service_.getFirst();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->base().id, saved.base().id);
    // The row read back carries its own base fields, so they are copied into the expected record
    // before the two are compared as a whole.
    r.fields = read->fields;
    EXPECT_EQ(*read, r);

    // Updated in place, still one row; sync being on never reaches a cloud hook.
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    read->ipComunicacao = QStringLiteral("10.0.0.9:9100");
    service_.saveOrUpdate(*read);
    EXPECT_EQ(db_->query(QStringLiteral("SELECT COUNT(*) FROM impressora_config")).first().first().toInt(), 1);
    EXPECT_EQ(service_.getFirst()->ipComunicacao, QStringLiteral("10.0.0.9:9100"));
}

TEST_F(ImpressoraConfigTest, StoredValuesReadBack) {
    // Printing is left unset, so the missing USB port is not refused. The drawer model is unset
    // too, and both columns must come out as 0.
    ImpressoraConfigDto r;
    r.tipoComunicacaoImpressora = EnumPrinterType::usbSerial;
    r.tamanhoBobinaImpressora = 58;
    r.numeroColunas = 32;
    r.configuracao = EnumPrinterMode::modo3;
    service_.saveOrUpdate(r);
    auto column = [&](const char *name) {
        return db_->query(QStringLiteral("SELECT %1 FROM impressora_config").arg(name)).first().first().toInt();
    };
    EXPECT_EQ(column("tipo_comunicacao_impressora"), 1);
    // A mode is stored by its own code and not by the digit in its name: modo3 is written as 6.
    EXPECT_EQ(column("configuracao"), 6);
    EXPECT_EQ(column("impressora_habilitada"), 0);
    EXPECT_EQ(column("gaveta_modelo_impressora"), 0);
    const auto read = service_.getFirst();
    EXPECT_EQ(read->impressoraHabilitada, false);  // absent was stored as 0
    EXPECT_EQ(read->gavetaModeloImpressora, EnumGavetaDinheiroImpressora::personalizado);

    // Neither number belongs to a known entry. Reading must give empty optionals instead of
    // failing, and saving the record again turns the unknown 7 into 0.
    db_->execute(QStringLiteral("UPDATE impressora_config SET gaveta_modelo_impressora = 7, configuracao = 5"));
    auto unknown = service_.getFirst();
    EXPECT_FALSE(unknown->gavetaModeloImpressora);
    EXPECT_FALSE(unknown->configuracao);
    unknown->configuracao = EnumPrinterMode::desabilitado;
    service_.saveOrUpdate(*unknown);
    EXPECT_EQ(db_->query(QStringLiteral("SELECT gaveta_modelo_impressora FROM impressora_config")).first().first(), 0);
}

TEST_F(ImpressoraConfigTest, ValidationRefusesIncompleteEnabledPrinters) {
    // The cases show when a rule applies as well as what it says: a blank IP is refused only while
    // printing is enabled, but a missing link type is refused even with printing disabled.
    struct Case {
        const char *name;
        std::function<void(ImpressoraConfigDto &)> change;
        QString message;  // empty: stored
    } cases[] = {
        {"ip blank", [](auto &r) { r.ipComunicacao = "   "; }, "IP de comunicação da impressora é obrigatório."},
        {"ip blank, disabled", [](auto &r) { r.ipComunicacao = "   "; r.impressoraHabilitada = false; }, ""},
        {"bluetooth without both",
         [](auto &r) { r.tipoComunicacaoImpressora = EnumPrinterType::bluetooth; },
         "Nome da impressora bluetooth é obrigatório."},
        {"bluetooth without address",
         [](auto &r) { r.tipoComunicacaoImpressora = EnumPrinterType::bluetooth; r.nomeImpressora = "MPT"; },
         "Serial da impressora bluetooth é obrigatório."},
        {"usb without port", [](auto &r) { r.tipoComunicacaoImpressora = EnumPrinterType::usbSerial; },
         "Porta de comunicação da impressora é obrigatório."},
        {"no columns", [](auto &r) { r.numeroColunas.reset(); }, "Número de colunas da impressora é obrigatório."},
        {"drawer on, personalised, no command",
         [](auto &r) { r.gavetaDinheiroHabilitado = true; r.gavetaComandoAbertura = " "; },
         "Comando padrão da impressora é obrigatório."},
        {"drawer off, personalised, no command",
         [](auto &r) { r.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::personalizado; }, ""},
        {"drawer on, bematech", [](auto &r) {
             // A fixed drawer model needs no typed command, unlike the personalised one above.
             r.gavetaDinheiroHabilitado = true;
             r.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::bematech;
         }, ""},
        {"no link type",
         [](auto &r) { r.tipoComunicacaoImpressora.reset(); r.impressoraHabilitada = false; },
         "configurações de impressão"},
    };
    for (const auto &c : cases) {
        // Each case starts from an empty table, so the final getFirst() tells whether this case
        // stored a row and not an earlier one.
        db_->execute(QStringLiteral("DELETE FROM impressora_config"));
        ImpressoraConfigDto r = rede();
        c.change(r);
        const QString error = saveError(r);
        // An accepted case must give no error at all; a refused one only has to contain the text,
        // whatever stands around it.
        if (c.message.isEmpty()) { EXPECT_EQ(error, QString()) << c.name; }
        else EXPECT_TRUE(error.contains(c.message)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(service_.getFirst().has_value(), c.message.isEmpty()) << c.name;
    }
}

TEST(ImpressoraConfigEnums, LookupsByStoredValue) {
    using namespace EnumTamanhoBobinaImpressoraInfo;
    EXPECT_EQ(getByValue(58), EnumTamanhoBobinaImpressora::bobina58MM);
    EXPECT_EQ(getByValue(80), EnumTamanhoBobinaImpressora::bobina80MM);
    // A width without an entry gives nothing; it is not rounded to the nearest known one.
    EXPECT_FALSE(getByValue(76));
    EXPECT_EQ(colunas(EnumTamanhoBobinaImpressora::bobina80MM), 48);
    EXPECT_EQ(EnumGavetaDinheiroImpressoraInfo::comando(*EnumGavetaDinheiroImpressoraInfo::getByValue(3)),
              "27,112,0,25,250");
    EXPECT_FALSE(EnumPrinterModeInfo::getByValue(5));
    EXPECT_EQ(EnumPrinterModeInfo::getByDescription("Modo 3"), EnumPrinterMode::modo3);
    EXPECT_EQ(EnumPrinterModeInfo::toString(EnumPrinterMode::modo1), "EnumPrinterMode.modo1");
}

TEST(ConverteComandoGaveta, BytesOfTheCommand) {
    EXPECT_EQ(converteComandoAbrirGavetaEmBytes("27,118,140"), QByteArray::fromHex("1b768c"));
    EXPECT_EQ(converteComandoAbrirGavetaEmBytes(" 27 , 112 "), QByteArray::fromHex("1b70"));
    // The array is built with a length because a zero byte taken from a C string would end it and
    // leave it empty.
    EXPECT_EQ(converteComandoAbrirGavetaEmBytes("0"), QByteArray(1, '\0'));
    // Each number keeps only its low byte: 256 becomes 00, 300 becomes 2c (300 - 256 = 44) and -1
    // becomes ff. A 0x prefix is read as hexadecimal.
    EXPECT_EQ(converteComandoAbrirGavetaEmBytes("256,300,-1,0x1B"), QByteArray::fromHex("002cff1b"));
    // Spaces around a number are accepted above, but a space inside one, an empty part or another
    // separator is refused.
    for (const char *bad : {"", "27,", ",27", "27,,112", "27;112", "1 2", "x"})
        EXPECT_THROW(converteComandoAbrirGavetaEmBytes(bad), FormatException) << bad;
}

}  // namespace
