/*
 * Checks the 44-digit access key of a note: 43 digits put together from its fields, followed by a
 * modulo 11 check digit. A second calculation of that digit, local to these tests, is compared
 * with the library's, first on bare strings and then on a constructed note. The remaining tests
 * cover a note that is changed or read back, and one that lacks a part of its key.
 */
#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_nfe.h"
#include "tests/tessaly/nfe_samples.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Written apart from the library's: weights 2..9 cycling from the right.
int modulo11(const QString &k) {
    static const int weights[] = {2, 3, 4, 5, 6, 7, 8, 9};
    int sum = 0;
    // i = 0 is the last digit, with weight 2; the ninth digit from the right starts again at 2.
    for (int i = 0; i < k.size(); ++i) sum += k[k.size() - 1 - i].digitValue() * weights[i % 8];
    // Remainders 0 and 1 give 11 and 10, and both become 0. Forty-three ones add up to 5 x 44 + 9
    // = 229, remainder 9, digit 2.
    const int dv = 11 - sum % 11;
    return dv >= 10 ? 0 : dv;
}

}  // namespace

TEST(ChaveAcesso, CheckDigitTable) {
    const struct {
        QString key43;
        // A value of -1 marks a row without a literal digit; modulo11 then supplies the expected
        // one.
        int dv;
    } cases[] = {
        {QString(43, u'0'), 0},                             // r = 0
        {QString(42, u'0') + u'6', 0},                      // r = 1
        {QString(42, u'0') + u'5', 1},                      // r = 10
        {QString(43, u'1'), 2},
        {u'1' + QString(42, u'0'), 7},                      // the first digit weighs 4
        {QStringLiteral("3515030082260200012455001000992346109923465"), 6},  // a published NF-e key
        {QStringLiteral("4124051234567800019565001000000123112345678"), -1},
        {QStringLiteral("4124059876543200019855002000004567187654321"), -1},
    };
    for (const auto &c : cases) {
        const int expected = c.dv >= 0 ? c.dv : modulo11(c.key43);
        EXPECT_EQ(InfNFe::calculaDigitoVerificador(c.key43), expected) << c.key43.toStdString();
        EXPECT_EQ(modulo11(c.key43), expected) << c.key43.toStdString();
    }
}

TEST(ChaveAcesso, KeyOfAConstructedNote) {
    const InfNFe inf = samples::infNfce(1);
    // cUF 41, May 2024, CNPJ, model 65, series 001, number 000000123, tpEmis 1, cNF.
    const QString key43 = QStringLiteral("4124051234567800019565001000000123112345678");
    EXPECT_EQ(inf.chaveAcesso(), key43 + QString::number(modulo11(key43)));
    EXPECT_EQ(inf.id(), QStringLiteral("NFe") + inf.chaveAcesso());
    EXPECT_EQ(inf.ide->cDV, QString::number(modulo11(key43)));
    const QString xml = samples::text(inf);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe") + inf.chaveAcesso() + u'"')) << xml.left(80).toStdString();
}

TEST(ChaveAcesso, ReadBackKeepsTheCheckDigitItCarries) {
    InfNFe inf = samples::infNfce(1);
    const QString chave = inf.chaveAcesso();
    // Changing the emission month changes the key, never the digit.
    inf.ide->setDhEmi(QDateTime(QDate(2025, 1, 2), QTime(8, 0), QTimeZone(-3 * 3600)));
    EXPECT_EQ(inf.chaveAcesso().mid(2, 4), QStringLiteral("2501"));
    // The digit worked out for 2405 is 6 and stays; calculated anew for 2501 it would be 3.
    EXPECT_EQ(inf.chaveAcesso().right(1), chave.right(1));

    // Renaming the tag hides cDV from the parser. The key then ends in 0, not in a newly
    // calculated digit.
    xml::Document doc = xml::parse(samples::text(inf).replace(QStringLiteral("<cDV>"), QStringLiteral("<cDVx>"))
                                       .replace(QStringLiteral("</cDV>"), QStringLiteral("</cDVx>"))
                                       .toUtf8());
    EXPECT_EQ(InfNFe::parse(xml::root(doc)).chaveAcesso().right(1), QStringLiteral("0"));
}

TEST(ChaveAcesso, MissingPartsStopTheNote) {
    InfNFeInput in;
    in.ide = samples::ideNfce();
    EXPECT_THROW(InfNFe(std::move(in)), AppException);  // no emitter: no CNPJ in the key
}
