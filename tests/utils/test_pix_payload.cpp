/*
 * Checks the text of a Pix payment code by taking it apart again. decode splits it into id and
 * value pairs, asMap makes the values easy to look up, and field 26 can be decoded a second time
 * because its value holds fields of the same form. The payload tests start from sample() and
 * change what they examine. Checksums are compared with referenceCrc over the UTF-8 bytes.
 */
#include "app/shared/utils/pix_payload.h"

#include "app/shared/exceptions/shared_exceptions.h"
#include "tests/utils/qstring_printer.h"

#include <QMap>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <typeinfo>

namespace {

// Table-driven CRC-16/CCITT-FALSE, written apart from the production one.
quint16 referenceCrc(const QByteArray &bytes) {
    // Built once, on the first call; each entry is what one byte value leaves in the register
    // after eight shift steps.
    static const auto table = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 v = quint16(i << 8);
            for (int b = 0; b < 8; ++b) v = (v & 0x8000) ? quint16((v << 1) ^ 0x1021) : quint16(v << 1);
            t[i] = v;
        }
        return t;
    }();
    quint16 crc = 0xFFFF;
    // The top byte of the register, mixed with the input byte, picks the entry; the cast drops the
    // bits shifted above 16.
    for (unsigned char c : bytes) crc = quint16((crc << 8) ^ table[((crc >> 8) ^ c) & 0xFF]);
    return crc;
}

using Tlv = QList<QPair<QString, QString>>;

// Splits ID + two-digit length + value fields; fails the test on a malformed text.
Tlv decode(const QString &text) {
    Tlv out;
    int p = 0;
    while (p < text.size()) {
        EXPECT_LE(p + 4, text.size()) << "truncated field at " << p;
        // EXPECT_LE only records the failure and lets the code go on, so the loop has to stop
        // itself here.
        if (p + 4 > text.size()) break;
        const QString id = text.mid(p, 2);
        bool ok = false;
        const int len = text.mid(p + 2, 2).toInt(&ok);
        EXPECT_TRUE(ok) << "bad length at " << p;
        EXPECT_LE(p + 4 + len, text.size()) << "field " << id.toStdString() << " overruns";
        out.append({id, text.mid(p + 4, len)});
        // A length that can't be read counts as 0, so p still moves past the four header
        // characters.
        p += 4 + len;
    }
    return out;
}

QMap<QString, QString> asMap(const Tlv &tlv) {
    QMap<QString, QString> m;
    // A repeated id keeps only its last value and the field order is lost, so a check on order
    // needs the list from decode.
    for (const auto &f : tlv) m.insert(f.first, f.second);
    return m;
}

PixDataPayload sample() {
    PixDataPayload d;
    d.chave = "12345678909";
    d.valor = 5;
    d.cidade = QString::fromUtf8("São Paulo");
    d.nomeRecebedor = QString::fromUtf8("Padaria São João");
    d.txid = "PDV0001";
    return d;
}

}  // namespace

TEST(PixPayload, Crc16CcittFalse) {
    EXPECT_EQ(referenceCrc("123456789"), 0x29B1);
    EXPECT_EQ(PixPayload::computeCRC16("123456789"), "29B1");
    EXPECT_EQ(PixPayload::computeCRC16(""), "FFFF");
    const QString text = QString::fromUtf8("çãé 00020126");
    EXPECT_EQ(PixPayload::computeCRC16(text), QStringLiteral("%1").arg(referenceCrc(text.toUtf8()), 4, 16, QLatin1Char('0')).toUpper());
}

TEST(PixPayload, KnownKeyAndAmountDecodes) {
    const QString payload = PixPayload::generate(sample());
    const Tlv fields = decode(payload);
    QStringList ids;
    for (const auto &f : fields) ids << f.first;
    EXPECT_EQ(ids, (QStringList{"00", "26", "52", "53", "54", "58", "59", "60", "62", "63"}));
    const auto m = asMap(fields);
    EXPECT_EQ(m["00"], "01");
    // Two inner fields: 00 with 14 characters and 01 with the 11 of the key. With four header
    // characters each they make 18 + 15 = 33, the length seen after 26 in the full text.
    EXPECT_EQ(m["26"], "0014br.gov.bcb.pix011112345678909");
    EXPECT_EQ(m["52"], "0000");
    EXPECT_EQ(m["53"], "986");
    // The whole part has at least two digits, so 5 is written 05.00.
    EXPECT_EQ(m["54"], "05.00");
    EXPECT_EQ(m["58"], "BR");
    EXPECT_EQ(m["59"], "Padaria Sao Joao");
    EXPECT_EQ(m["60"], "Sao Paulo");
    EXPECT_EQ(m["62"], "0507PDV0001");
    // The CRC covers everything before it, "6304" included.
    const QString body = payload.left(payload.size() - 4);
    ASSERT_TRUE(body.endsWith("6304"));
    EXPECT_EQ(m["63"], QStringLiteral("%1").arg(referenceCrc(body.toUtf8()), 4, 16, QLatin1Char('0')).toUpper());
    EXPECT_EQ(payload,
              "00020126330014br.gov.bcb.pix0111123456789095204000053039865405" "05.005802BR5916Padaria Sao Joao6009Sao Paulo62110507PDV00016304" +
                  m["63"]);

    // Any change of a character changes the CRC.
    PixDataPayload other = sample();
    other.valor = 5.01;
    EXPECT_NE(asMap(decode(PixPayload::generate(other)))["63"], m["63"]);
}

TEST(PixPayload, AmountText) {
    struct Case {
        double valor;
        const char *text;
    } cases[] = {{5, "05.00"}, {12.5, "12.50"}, {1234.567, "1234.57"}, {0, "00.00"}, {0.125, "00.13"}, {1000000, "1000000.00"}};
    for (const auto &c : cases) {
        PixDataPayload d = sample();
        d.valor = c.valor;
        EXPECT_EQ(asMap(decode(PixPayload::generate(d)))["54"], c.text) << c.valor;
    }
}

TEST(PixPayload, AbsurdAmountIsRefusedWithTheMaximum) {
    PixDataPayload d = sample();
    d.valor = PixPayload::kMaxValor;
    EXPECT_EQ(asMap(decode(PixPayload::generate(d)))["54"], "9999999999.99");
    // The limit applies to the size of the amount, so -1e10 is refused like 1e10.
    for (const double valor : {1e10, -1e10, 1e300, std::numeric_limits<double>::max()}) {
        d.valor = valor;
        try {
            PixPayload::generate(d);
            ADD_FAILURE() << valor << " was accepted";
        } catch (const ValorMaximoException &e) {
            EXPECT_EQ(e.maximo(), PixPayload::kMaxValor);
        } catch (const std::exception &e) {
            ADD_FAILURE() << valor << ": " << typeid(e).name() << " " << e.what();
        }
    }
}

TEST(PixPayload, DescriptionUsesOnlyTheRoomLeft) {
    PixDataPayload d = sample();
    d.descricao = "";
    EXPECT_EQ(asMap(decode(PixPayload::generate(d)))["26"], "0014br.gov.bcb.pix011112345678909");
    d.descricao = "Mesa 5";
    EXPECT_EQ(asMap(decode(PixPayload::generate(d)))["26"], "0014br.gov.bcb.pix0111123456789090206Mesa 5");

    d.descricao = QString(200, u'x');
    const QString field26 = asMap(decode(PixPayload::generate(d)))["26"];
    EXPECT_LE(field26.size(), 99);
    const auto sub = asMap(decode(field26));
    // Key and description share 69 characters, so an 11-digit key leaves 58. The field is then 18
    // + 15 + 62 = 95 long, within the 99 that two length digits can express.
    EXPECT_EQ(sub["02"].size(), 69 - 11);

    // A key that leaves no room drops the description instead of overrunning.
    d.chave = QString(70, u'k');
    // A 70-character key exceeds the shared 69 by itself, so subfield 02 is missing as a whole,
    // not present and empty.
    const auto sub2 = asMap(decode(asMap(decode(PixPayload::generate(d)))["26"]));
    EXPECT_FALSE(sub2.contains("02"));
    EXPECT_EQ(sub2["01"].size(), 70);
}

TEST(PixPayload, OverLongFieldsAreCutToTheirLimits) {
    PixDataPayload d = sample();
    d.nomeRecebedor = QString::fromUtf8("Comércio de Alimentos e Bebidas Açaí do Norte Ltda");
    d.cidade = QString::fromUtf8("São José dos Campos do Sul");
    d.txid = QString(40, u'T');
    const QString payload = PixPayload::generate(d);
    const auto m = asMap(decode(payload));
    // Accents go and the name stops at 25 characters, even in the middle of a word; the city below
    // stops at 15.
    EXPECT_EQ(m["59"], "Comercio de Alimentos e B");
    EXPECT_EQ(m["60"], "Sao Jose dos Ca");
    EXPECT_EQ(m["62"], "0525" + QString(25, u'T'));
    EXPECT_EQ(m["63"], PixPayload::computeCRC16(payload.left(payload.size() - 4)));

    d.txid = "";
    // An empty txid is replaced by three asterisks, so field 62 still carries a value.
    EXPECT_EQ(asMap(decode(PixPayload::generate(d)))["62"], "0503***");
}
