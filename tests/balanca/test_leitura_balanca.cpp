/*
 * Drives LeituraBalanca::lerPeso against a pseudo-terminal that plays the scale, then compares the
 * weight or error text, the requests received, the waits asked for and the descriptors left open.
 * The fixture replaces the device's wait function with one that records and shortens pauses, so
 * retries are counted by the length asked for and not by elapsed time. Fixture tests load replies
 * into the fake first and then read through a config that names its port. Two plain tests at the
 * end cover weight text and enum codes without a port.
 */
#include "libs/pivelle/src/exceptions/balanca_exceptions.h"
#include "libs/pivelle/src/helper/leitura_balanca.h"
#include "libs/pivelle/src/serial/dispositivo/dispositivo_serial.h"
#include "libs/pivelle/src/serial/serial_plugin.h"
#include "tests/support/pty_balanca.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace pivelle;

namespace {

// Shared ending of three different cases: unstable, silent and zero replies all give this text
// after the fourth request.
const char *kSemPeso =
    "Não foi possível obter o peso da balança.\nVerifique se existe peso sobre a balança e tente novamente.";
// Expected for a byte above 0x7F, which ends the reading on the first request with no retry.
const char *kBaudRate =
    "Não foi possível interpretar a resposta da balança.\n\nVerifique:\n- Se a velocidade de comunicação (baud rate) "
    "está correto.";

// The end byte is a parameter because frames close with 0x03 or CR: quadro("00150", '\x03') gives
// the seven bytes 02 30 30 31 35 30 03.
QByteArray quadro(const char *campo, char fim) { return QByteArray("\x02") + campo + fim; }

// Pauses are noted and shortened; the fake answers within a few ms anyway.
class LeituraBalancaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook is static and captures this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        DispositivoSerial::setEsperaParaTeste([this](int ms) {
            {
                // Held for the push alone; the sleep below runs unlocked, so a count is not
                // blocked for the length of a pause.
                std::lock_guard lock(mutex_);
                pausas_.push_back(ms);
            }
            // A 300 ms pause is stored as 300 but lasts 30 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 30)));
        });
    }
    void TearDown() override {
        DispositivoSerial::setEsperaParaTeste(nullptr);
        // The automatic-port test installs a list function that refers to its own local fakes, so
        // it must not outlive that test. The cast is unchecked and relies on instance() being a
        // SerialPluginImpl.
        static_cast<SerialPluginImpl &>(SerialPlugin::instance()).setListador(nullptr);
    }
    int pausasDe(int ms) {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(pausas_.begin(), pausas_.end(), ms));
    }
    BalancaConfig config(const QString &porta, EnumModeloBalanca modelo = EnumModeloBalanca::toledo) {
        BalancaConfig c;
        c.modelo = modelo;
        c.porta = porta;
        c.baudRate = 4800;
        c.bits = 8;
        c.parity = EnumParity::none;
        c.stopBits = EnumStopBits::one;
        // Differs from the 300 and 400 ms pauses that the tests count, so a wait of this length
        // cannot be mistaken for either.
        c.sleep = 100;
        return c;
    }

    std::mutex mutex_;
    std::vector<int> pausas_;
};

struct Caso {
    const char *nome;
    EnumModeloBalanca modelo;
    // Used up first, one per request; ultima then answers every further request. With IIIII here
    // and 00500 in ultima, the second request gets the weight. With both empty the scale stays
    // silent.
    std::vector<QByteArray> respostas;
    std::optional<QByteArray> ultima;
    double peso;            // 0 when the reading must fail
    const char *erro;       // start of the error text
    int pedidos;
    // Counts pauses of 300 ms only. Unstable and silent replies pause after each of the four
    // requests, while zero replies are asked again without that pause: 4 requests, 0 pauses.
    int pausasDeRetentativa;
};

TEST_F(LeituraBalancaTest, RepliesOfTheScaleGiveWeightOrTheirError) {
    // A field without a separator is in grams, so 00150 gives 0.15, while 01.500 is already kilos.
    // With several frames the last complete one counts: 100, 200, 250 and an unfinished 003 give
    // 0.25. That literal is split after \x02 because a hex escape would otherwise swallow the
    // digits that follow. 1e308 fits in a double, so its row needs the notation itself refused;
    // 400 nines exceed what a double can hold.
    const std::vector<Caso> casos{
        {"gramas", EnumModeloBalanca::toledo, {quadro("00150", '\x03')}, {}, 0.15, nullptr, 1, 0},
        {"quilos com CR", EnumModeloBalanca::filizola, {quadro("01.500", '\r')}, {}, 1.5, nullptr, 1, 0},
        {"varios quadros, o ultimo", EnumModeloBalanca::upx,
         {quadro("00100", '\x03') + quadro("00200", '\x03') + quadro("00250", '\x03') + "\x02" "003"},
         {}, 0.25, nullptr, 1, 0},
        {"instavel quatro vezes", EnumModeloBalanca::elgin, {}, quadro("IIIII", '\x03'), 0, kSemPeso, 4, 4},
        {"instavel e depois peso", EnumModeloBalanca::toledo, {quadro("IIIII", '\x03')}, quadro("00500", '\x03'),
         0.5, nullptr, 2, 1},
        {"negativo", EnumModeloBalanca::toledo, {}, quadro("NNNNN", '\x03'), 0,
         "Peso negativo.\nValor retornado pela balança: \"NNNNN\"\nValor retornado pela balança: \"\x02NNNNN\x03\"", 1, 0},
        {"acima", EnumModeloBalanca::toledo, {}, quadro("SSSSS", '\x03'), 0, "Peso acima", 1, 0},
        {"CR e depois IIIII falha como numero", EnumModeloBalanca::toledo,
         {quadro("01.500", '\r') + quadro("IIIII", '\x03')}, {}, 0, "Valor de peso inválido", 1, 0},
        {"byte acima de 0x7F", EnumModeloBalanca::toledo, {}, QByteArray("\xFF"), 0, kBaudRate, 1, 0},
        {"silencio", EnumModeloBalanca::toledo, {}, {}, 0, kSemPeso, 4, 4},
        {"zero quatro vezes", EnumModeloBalanca::toledo, {}, quadro("000.0", '\x03'), 0, kSemPeso, 4, 0},
        {"urano PESO L", EnumModeloBalanca::urano, {QByteArray("PESO L: 0,150 kg\r\n")}, {}, 0.15, nullptr, 1, 0},
        {"urano gramas", EnumModeloBalanca::urano, {QByteArray("PESO: 150 g\r\n")}, {}, 0.15, nullptr, 1, 0},
        {"urano milhar", EnumModeloBalanca::urano, {QByteArray("PESO: 1.500 kg\r\n")}, {}, 1.5, nullptr, 1, 0},
        {"urano sem peso", EnumModeloBalanca::urano, {QByteArray("TARA: 0\r\n")}, {}, 0, "Resposta da balança sem o peso", 1, 0},
        // Numbers no scale sends never become a weight.
        {"nan", EnumModeloBalanca::toledo, {QByteArray("\x02 nan \x03")}, {}, 0, "Valor de peso inválido", 1, 0},
        {"infinito", EnumModeloBalanca::toledo, {QByteArray("   inf\r")}, {}, 0, "Valor de peso inválido", 1, 0},
        {"expoente", EnumModeloBalanca::toledo, {quadro("1e308", '\x03')}, {}, 0, "Valor de peso inválido", 1, 0},
        {"sinal de menos", EnumModeloBalanca::toledo, {quadro("-0500", '\x03')}, {}, 0,
         "Peso negativo.\nValor retornado pela balança: \"-0500\"", 1, 0},
        {"menos zero e zero", EnumModeloBalanca::toledo, {}, quadro("-0000", '\x03'), 0, kSemPeso, 4, 0},
        {"urano negativo", EnumModeloBalanca::urano, {QByteArray("PESO: -1,500 kg\r\n")}, {}, 0,
         "Peso negativo.\nValor retornado pela balança: \"-1,500\"", 1, 0},
        {"urano nan", EnumModeloBalanca::urano, {QByteArray("PESO: nan kg\r\n")}, {}, 0, "Valor de peso inválido", 1, 0},
        {"urano alem do maior numero", EnumModeloBalanca::urano, {QByteArray("PESO: ") + QByteArray(400, '9') + " g\r\n"}, {},
         0, "Valor de peso inválido", 1, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // All rows share one fixture, so pauses left from the previous row would be added to this
        // one's count.
        pausas_.clear();
        PtyBalanca balanca;
        balanca.responder(caso.respostas, caso.ultima);
        // Zero can mark a failing row because a zero weight is itself never returned as a reading.
        if (caso.peso != 0) {
            EXPECT_DOUBLE_EQ(LeituraBalanca::lerPeso(config(balanca.porta(), caso.modelo)), caso.peso);
        } else {
            try {
                LeituraBalanca::lerPeso(config(balanca.porta(), caso.modelo));
                // Records the failure without throwing, so the checks below the branch still run
                // for this row.
                ADD_FAILURE() << "leu um peso";
            } catch (const std::exception &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(caso.erro))) << e.what();
            }
        }
        EXPECT_EQ(balanca.pedidos(), caso.pedidos);
        EXPECT_EQ(pausasDe(300), caso.pausasDeRetentativa);
        // Checked after errors as well as weights: the failing paths must release the port too.
        EXPECT_EQ(balanca.descritoresAbertosDeOutros(), 0);
        EXPECT_TRUE(balanca.livre());
    }
}

// A pty keeps baud rate and stop bits but forces 8 bits without parity, so
// those two are checked on the settings the device applies.
TEST_F(LeituraBalancaTest, LineSettingsReachThePort) {
    PtyBalanca balanca;
    balanca.responder({}, quadro("00150", '\x03'));
    BalancaConfig c = config(balanca.porta());
    // 2400 and two stop bits differ from what config() fills in, so finding them on the line shows
    // that the caller's values were applied.
    c.baudRate = 2400;
    c.stopBits = EnumStopBits::two;
    EXPECT_DOUBLE_EQ(LeituraBalanca::lerPeso(c), 0.15);
    const auto linha = balanca.linhaNoUltimoPedido();
    ASSERT_TRUE(linha);
    EXPECT_EQ(cfgetospeed(&*linha), B2400);
    EXPECT_EQ(cfgetispeed(&*linha), B2400);
    EXPECT_TRUE(linha->c_cflag & CSTOPB);
    EXPECT_EQ(pausasDe(400), 1);  // the settling wait after configuring

    struct Linha {
        int bits, parity;
        tcflag_t tamanho, paridade;
    };
    // The parity codes map to flags as follows: 2 is even (PARENB alone), 1 is odd (PARODD added),
    // 0 is none, and 4 is space parity, which Linux expresses as PARENB with CMSPAR and no PARODD.
    for (const Linha &l : {Linha{7, 2, CS7, PARENB}, Linha{7, 1, CS7, PARENB | PARODD}, Linha{8, 0, CS8, 0},
                           Linha{5, 4, CS5, PARENB | CMSPAR}}) {
        termios t{};
        aplicarLinha(t, 9600, l.bits, l.parity, 1);
        EXPECT_EQ(t.c_cflag & CSIZE, l.tamanho);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), l.paridade);
        EXPECT_EQ(cfgetospeed(&t), B9600);
    }
    termios t{};
    EXPECT_THROW(aplicarLinha(t, 9600, 8, 0, 3), SerialLibraryException);  // 1.5 stop bits: no such tty setting
}

TEST_F(LeituraBalancaTest, PortInUseOrMissingFailsAtOnceWithThePortText) {
    PtyBalanca balanca;
    // A reply is ready, so a reading that wrongly got through would return 0.15 instead of failing
    // quietly for another reason.
    balanca.responder({}, quadro("00150", '\x03'));
    // Keeps the port open until the test ends, which makes the first pass of the loop the "in use"
    // case.
    DispositivoSerial outro(balanca.porta());
    ASSERT_TRUE(outro.openReadWrite());
    for (const QString &porta : {balanca.porta(), QStringLiteral("/dev/ttyUSB_nao_existe")}) {
        SCOPED_TRACE(porta.toStdString());
        EXPECT_THROW(LeituraBalanca::lerPeso(config(porta)), LeituraBalancaErroPorta);
    }
    // The refusal must come before anything is written to the scale that the other device holds.
    EXPECT_EQ(balanca.pedidos(), 0);
}

TEST_F(LeituraBalancaTest, AutomaticPortFindsTheScaleThatSends) {
    PtyBalanca calada, enviando;
    // Would answer 0.999 if asked, so the 0.32 below can only come from the other port, and zero
    // requests here show that the search listens without asking.
    calada.responder({}, quadro("00999", '\x03'));
    enviando.enviarSozinha(quadro("00320", '\x03'));
    enviando.responder({}, quadro("00320", '\x03'));
    static_cast<SerialPluginImpl &>(SerialPlugin::instance()).setListador([&] {
        // The missing port comes first to show that one failing candidate does not end the search.
        return QStringList{QStringLiteral("/dev/ttyS_nao_existe"), calada.porta(), enviando.porta()};
    });
    EXPECT_DOUBLE_EQ(LeituraBalanca::lerPeso(config(BalancaConfig::kPortaAutomatica)), 0.32);
    EXPECT_EQ(calada.pedidos(), 0);
    EXPECT_EQ(calada.descritoresAbertosDeOutros(), 0);
    EXPECT_EQ(enviando.descritoresAbertosDeOutros(), 0);

    // With only the silent port listed, no candidate qualifies and the search ends in the port
    // error, not the no-weight text.
    static_cast<SerialPluginImpl &>(SerialPlugin::instance()).setListador([&] { return QStringList{calada.porta()}; });
    EXPECT_THROW(LeituraBalanca::lerPeso(config(BalancaConfig::kPortaAutomatica)), LeituraBalancaErroPorta);
}

TEST(PesoTexto, ShortestTextWithOneDecimal) {
    // Digits are not padded to a fixed width, but a whole number keeps one decimal: 1.0 and not 1.
    EXPECT_EQ(formatarPeso(0.15), QStringLiteral("0.15"));
    EXPECT_EQ(formatarPeso(1.0), QStringLiteral("1.0"));
    EXPECT_EQ(formatarPeso(1.5), QStringLiteral("1.5"));
}

TEST(EnumsBalanca, CodesLookUpAndUnknownGivesNothing) {
    // Code 3 means one and a half stop bits, not three. An unknown code and an absent one both
    // give an empty optional.
    EXPECT_EQ(stop_bits::getByValue(3), EnumStopBits::onePointFive);
    EXPECT_EQ(stop_bits::getByValue(2), EnumStopBits::two);
    EXPECT_EQ(modelo_balanca::getByValue(4), EnumModeloBalanca::urano);
    EXPECT_FALSE(parity::getByValue(9));
    EXPECT_FALSE(parity::getByValue(std::nullopt));
}

}  // namespace
