/*
 * Pins the message each exception shows to the user, including default texts, texts passed in and
 * texts built from a product or an amount. It also checks the technical detail kept apart from
 * that message, and that the concrete type survives a catch by base class.
 */
#include "app/shared/exceptions/shared_exceptions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
struct Produto {
    std::optional<QString> descricao;
};
}  // namespace

TEST(SharedExceptions, TextsAreWhatTheUserSees) {
    struct Case {
        QString text;
        QString expected;
    };
    // The amount 1500.5 comes out as "1.500,5": dot for thousands, comma for decimals, and no zero
    // added to fill two places.
    const Case cases[] = {
        {ErroEnumException("EnumModelo", "99").toString(), "Erro ao converter valores."},
        {ErroDbCorrompidoException().toString(), "Banco de dados corrompido."},
        {ErroDbCorrompidoException(QStringLiteral("database disk image is malformed")).toString(),
         "database disk image is malformed"},
        {NoNcmException(Produto{"Coca-Cola 2L"}).toString(), "NCM não informado para o produto \"Coca-Cola 2L\""},
        {NoCestException(QStringLiteral("Pão")).toString(), "CEST não informado para o produto \"Pão\""},
        {NcmXmlException("Sem NCM no XML").toString(), "Sem NCM no XML"},
        {ExpiredCertificateException("Certificado vencido").toString(), "Certificado vencido"},
        {OperationCanceledException().toString(), "Operação cancelada."},
        {ValorMaximoException(1500.5).toString(), "O valor máximo é 1.500,5"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.text, c.expected);
    // The enum name and the rejected value appear only in detail(); toString() keeps to the
    // general message.
    EXPECT_EQ(ErroEnumException("EnumModelo", "99").detail(), "Enum: \"EnumModelo\", Value: \"99\".");
    EXPECT_EQ(QString::fromUtf8(OperationCanceledException().what()), "Operação cancelada.");
    // A product without a description yields an empty name instead of failing.
    EXPECT_EQ(NoNcmException(Produto{}).descricaoProduto(), "");
    try {
        throw OperationCanceledException();
    } catch (const AppException &e) {  // callers catch the base and branch on the type
        EXPECT_NE(dynamic_cast<const OperationCanceledException *>(&e), nullptr);
    }
}
