/*
 * Pins down how toNFe turns free text into a field value: outer blanks go, the type decides which
 * characters survive, then the length limits apply. Texts that are too long are cut, while blank
 * or too short ones raise different exceptions, which the later tests tell apart.
 */
#include "libs/tessaly/src/shared/campo_exceptions.h"
#include "libs/tessaly/src/shared/to_nfe.h"

#include "tests/tessaly/nfe_samples.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// min and max go to toNFe unchanged. A max of 0 sets no limit, as the x case shows.
struct Case {
    const char *value;
    Tipo tipo;
    int min, max;
    const char *expected;
};

}  // namespace

TEST(ToNFe, NormalisesByType) {
    // The emoji becomes two dashes because it takes two UTF-16 units in a QString, and each is
    // replaced separately.
    const Case cases[] = {
        {"  12.345.678/0001-95  ", Tipo::N, 14, 14, "12345678000195"},
        {"Açaí & Cia, Ltda.", Tipo::C, 1, 60, "Acai - Cia- Ltda."},
        {"1234567890", Tipo::N, 1, 3, "123"},
        {"x", Tipo::C, 0, 0, "x"},
        {"Linha 1\nLinha\t2 'a' nº/ç", Tipo::C, 1, 60, "Linha 1-Linha-2 -a- n--c"},
        {"Rua   com  espaços", Tipo::C, 1, 60, "Rua   com  espacos"},
        {"ÁÉÍÓÚ àèìòù âêîôû ãõ äëïöü Çç", Tipo::C, 1, 60, "AEIOU aeiou aeiou ao aeiou Cc"},
        {"1+1=2!", Tipo::C, 1, 60, "1+1=2!"},
        {"a\U0001F600b", Tipo::C, 1, 60, "a--b"},
        {" Fulano_de.Tal@Exemplo-Mail.com.br ", Tipo::E, 1, 60, "Fulano_de.Tal@Exemplo-Mail.com.br"},
        {"joão@ex.com, ", Tipo::E, 1, 60, "joao@ex.com-"},
    };
    for (const Case &c : cases) {
        const auto r = toNFe(QString::fromUtf8(c.value), c.tipo, true, c.min, c.max, "L");
        // ASSERT leaves the test here, since the next line dereferences the optional.
        ASSERT_TRUE(r.has_value()) << c.value;
        EXPECT_EQ(*r, QString::fromUtf8(c.expected)) << c.value;
    }
}

TEST(ToNFe, BlankValues) {
    for (const Texto &v : {Texto(), Texto(QStringLiteral("   "))}) {
        // The same blank value is simply absent when the field is optional.
        EXPECT_FALSE(toNFe(v, Tipo::C, false, 1, 60, "L").has_value());
        try {
            toNFe(v, Tipo::C, true, 1, 60, "Nome do emitente");
            FAIL();
        } catch (const CampoObrigatorioException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Campo obrigatório não informado.\nCampo: Nome do emitente"));
            EXPECT_EQ(e.campo(), QStringLiteral("Nome do emitente"));
        }
    }
}

TEST(ToNFe, TooShortAfterNormalising) {
    try {
        toNFe(QStringLiteral("abc"), Tipo::N, true, 1, 9, "CEP");
        FAIL();
    } catch (const CampoObrigatorioException &) {
        FAIL() << "a value without digits is too short, not missing";
    } catch (const CampoInvalidoException &e) {
        EXPECT_EQ(e.erro(), QStringLiteral("Valor informado é menor que o tamanho mínimo do campo.\nValor: \"\" - Tamanho mínimo: 1."));
        EXPECT_EQ(e.message(), e.erro() + QStringLiteral("\nCampo: CEP"));
        EXPECT_EQ(e.toString(), e.message());
    }
    // Optional or not, a value that is present must reach the minimum: 13 digits against 14.
    EXPECT_THROW(toNFe(QStringLiteral("1234567890123"), Tipo::N, false, 14, 14, "CNPJ"), CampoInvalidoException);
}

TEST(ToNFe, LettersAndDigitsAndTypeNames) {
    EXPECT_EQ(extractNumbersAndLetters(QStringLiteral("12.345.678-X")), QStringLiteral("12345678X"));
    // Letters survive here, where Tipo::N would leave nothing.
    EXPECT_EQ(extractNumbersAndLetters(QStringLiteral("ISENTO")), QStringLiteral("ISENTO"));
    EXPECT_EQ(replaceCaracteresInvalidos(QStringLiteral("São João/PR")), QStringLiteral("Sao Joao-PR"));
    EXPECT_EQ(tipoToString(Tipo::N), QStringLiteral("Tipo.N"));
    EXPECT_EQ(tipoToString(Tipo::C), QStringLiteral("Tipo.C"));
}
