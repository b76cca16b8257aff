/*
 * Checks the form field validators and the InputValidator that chains them. A validator reports
 * through hasError and getMessage, while InputValidator returns the message of the first failure,
 * or nullopt when the value is accepted. Most validators let an empty field pass and leave that
 * case to the required flag. The numeric limits parse their text and throw when it is not a
 * number, so the order in a chain matters.
 */
#include "app/shared/extensions/format_exception.h"
#include "app/shared/utils/validators.h"

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

namespace {
// Wraps the text in an optional so that it compares directly with the result of validate.
std::optional<QString> msg(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TEST(Validators, InputValidatorOrderAndRequired) {
    // DoubleValidator has to come first: it stops "abc" with a message before the maximum check,
    // which would throw on it. The required check runs ahead of both.
    const InputValidator price({std::make_shared<DoubleValidator>(), std::make_shared<ValorMaximoValidator>(100)}, true);
    EXPECT_EQ(price.validate(""), msg("Campo obrigatório"));
    EXPECT_EQ(price.validate("   "), msg("Campo obrigatório"));
    EXPECT_EQ(price.validate(QString()), msg("Campo obrigatório"));
    EXPECT_EQ(price.validate("abc"), msg("Formato inválido"));
    EXPECT_EQ(price.validate("100"), std::nullopt);
    EXPECT_EQ(price.validate("100,01"), msg("O valor máximo é 100"));
    // The dot groups thousands, so this is one thousand and exceeds the limit. The callback
    // applies the same rules as validate.
    EXPECT_EQ(price.callback()("1.000"), msg("O valor máximo é 100"));

    InputValidator custom({std::make_shared<CpfValidator>()}, true, QString::fromUtf8("Informe o CPF"));
    EXPECT_EQ(custom.validate(""), msg("Informe o CPF"));
    EXPECT_EQ(custom.validate("123"), msg("CPF inválido"));

    EXPECT_EQ(InputValidator::required(" "), msg("Campo obrigatório"));
    EXPECT_EQ(InputValidator::required("", QStringLiteral("Nome?")), msg("Nome?"));
    EXPECT_EQ(InputValidator::required("x"), std::nullopt);
    // With no validators and no required flag, even empty text is accepted.
    EXPECT_EQ(InputValidator().validate(""), std::nullopt);
}

TEST(Validators, EmptyOptionalFieldPassesAllButRequiredAndDouble) {
    const std::vector<ValidatorPtr> all{
        std::make_shared<EmailValidator>(),       std::make_shared<CpfValidator>(),
        std::make_shared<CnpjValidator>(),        std::make_shared<CnpjCpfValidator>(),
        std::make_shared<ValorMaximoValidator>(1), std::make_shared<GreaterThanValidator>(5),
    };
    for (const auto &v : all) {
        EXPECT_FALSE(v->hasError("")) << v->getMessage().toStdString();
        EXPECT_FALSE(v->hasError(QString())) << v->getMessage().toStdString();
    }
    EXPECT_TRUE(RequiredValidator().hasError(""));
    EXPECT_TRUE(DoubleValidator().hasError(""));
    // DoubleValidator tells null from empty: null passes, while "" is an error.
    EXPECT_FALSE(DoubleValidator().hasError(QString()));
}

TEST(Validators, CpfAndCnpj) {
    struct Case {
        const char *value;
        // Whether each validator should accept the value. For 529.982.247-25 the first nine
        // digits, weighted 10 down to 2, sum to 295; 295 mod 11 is 9 and 11 - 9 = 2. With that 2
        // appended and weights from 11 down, the sum is 347, the remainder 6 and the second digit
        // 5.
        bool cpf, cnpj, either;
    } cases[] = {
        {"529.982.247-25", true, false, true},
        {"52998224725", true, false, true},
        {"111.444.777-35", true, false, true},
        {"529.982.247-24", false, false, false},
        {"52998224752", false, false, false},
        {"11111111111", false, false, false},  // check digits add up, still invalid
        {"00000000000", false, false, false},
        {"5299822472", false, false, false},
        {"529982247250", false, false, false},  // 12 digits
        {"11.222.333/0001-81", false, true, true},
        {"11222333000181", false, true, true},
        {"45.997.418/0001-53", false, true, true},
        {"11.222.333/0001-82", false, false, false},
        {"00000000000000", false, false, false},
        {"1122233300018", false, false, false},  // 13 digits
        {"abc", false, false, true},             // no digits: nothing to check for the combined field
    };
    for (const auto &c : cases) {
        // hasError is negated because the table holds acceptance, not failure.
        EXPECT_EQ(!CpfValidator().hasError(c.value), c.cpf) << c.value;
        EXPECT_EQ(!CnpjValidator().hasError(c.value), c.cnpj) << c.value;
        EXPECT_EQ(!CnpjCpfValidator().hasError(c.value), c.either) << c.value;
    }
    EXPECT_EQ(CnpjCpfValidator().getMessage(), QString::fromUtf8("CPF/CNPJ inválido"));
    EXPECT_EQ(CnpjValidator().getMessage(), QString::fromUtf8("CNPJ inválido"));
}

TEST(Validators, NumericLimits) {
    // The maximum is inclusive: 100 passes and 100,01 does not.
    const ValorMaximoValidator max(100);
    EXPECT_FALSE(max.hasError("100"));
    EXPECT_TRUE(max.hasError("100,01"));
    EXPECT_EQ(max.getMessage(), QString::fromUtf8("O valor máximo é 100"));
    EXPECT_EQ(ValorMaximoValidator(999999999999).getMessage(), QString::fromUtf8("O valor máximo é 999.999.999.999"));
    // Text that is not a number throws instead of counting as an error, so a field needs
    // DoubleValidator in front of this one.
    EXPECT_THROW(max.hasError("abc"), FormatException);

    const GreaterThanValidator positive(0);
    // The bound is exclusive, so 0 itself is rejected.
    EXPECT_TRUE(positive.hasError("0"));
    EXPECT_TRUE(positive.hasError("-1"));
    EXPECT_FALSE(positive.hasError("0,01"));
    EXPECT_EQ(positive.getMessage(), "O valor deve ser maior que 0");
    // Messages write numbers the Brazilian way, with a decimal comma here and dots between
    // thousands above.
    EXPECT_EQ(GreaterThanValidator(2.5).getMessage(), "O valor deve ser maior que 2,5");

    const QString senha = "abc";
    // The function returns true when the value is wrong. It holds senha by reference, so senha
    // must outlive the validator.
    const CustomValidator confirm([&](const QString &v) { return v != senha; }, "Senha de confirmação errada");
    EXPECT_TRUE(confirm.hasError("abd"));
    EXPECT_FALSE(confirm.hasError("abc"));
    EXPECT_EQ(confirm.getMessage(), "Senha de confirmação errada");
}

TEST(Validators, EmailGrammar) {
    // 64 characters is the longest local part accepted; the table also tries 65.
    const QString local64(64, u'a');
    // A domain needs a dot, unless it is an address in brackets. There the text after "IPv6:" must
    // be a full address: [IPv6:::1] leaves ::1, which is valid, but [IPv6::1] leaves only :1.
    // Without :: all eight groups are required. Dots may not open, close or double up in a local
    // part, though quotes allow blanks in it.
    struct Case {
        QString address;
        bool valid;
    } cases[] = {
        {"a@b.cd", true},
        {"joao.silva+loja@mercado.com.br", true},
        {"a@localhost", false},
        {"a@exemplo-.com", false},
        {"a@exemplo.com-", false},
        {"a@exemplo.c0m1", false},
        {"a@exemplo.1com", true},
        {"a@123.456", false},
        {"a.@b.com", false},
        {"a..b@b.com", false},
        {".a@b.com", false},
        {"\"joao silva\"@b.com", true},
        {"\"a\\\"b\"@b.com", true},
        {"\"aberto@b.com", false},
        {"a@[192.168.0.1]", true},
        {"a@[192.168.0.256]", false},
        {"a@[192.168.0]", false},
        {"a@[IPv6:::1]", true},
        {"a@[ipv6:::1]", true},
        {"a@[IPv6::1]", false},
        {"a@[IPv6:2001:db8::1]", true},
        {"a@[IPv6:1:2:3:4:5:6:7:8]", true},
        {"a@[IPv6:1:2:3:4:5:6:7]", false},
        {"a@[IPv6:1:::2]", false},
        {"a@[IPv6:::ffff:192.168.0.1]", true},
        {local64 + "@b.com", true},
        {local64 + "a@b.com", false},
        {"a@b.com.", false},
        {"a@", false},
        {"@b.com", false},
        {"ab.com", false},
        {QString::fromUtf8("joão@café.com.br"), true},
        {"a@b.com" + QString(250, u'm'), false},
    };
    for (const auto &c : cases) EXPECT_EQ(EmailValidator::isValidAddress(c.address), c.valid) << c.address.toStdString();
    EXPECT_FALSE(EmailValidator::isValidAddress(""));
    // The static validate accepts blank text, as suits an optional field, while isValidAddress
    // rejects the empty string.
    EXPECT_TRUE(EmailValidator::validate("  "));
    EXPECT_TRUE(EmailValidator().hasError("a@b"));
    EXPECT_EQ(EmailValidator().getMessage(), QString::fromUtf8("E-mail inválido"));
}
