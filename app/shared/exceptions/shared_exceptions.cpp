/*
 * Builds the fixed Portuguese messages of the shared exceptions and keeps the raw value beside
 * each one where a caller may need it.
 */
#include "app/shared/exceptions/shared_exceptions.h"

#include "app/shared/extensions/number_extensions.h"

ErroEnumException::ErroEnumException(const QString &enumName, const QString &value)
    : AppException(QStringLiteral("Erro ao converter valores.")),
      detail_(QStringLiteral("Enum: \"%1\", Value: \"%2\".").arg(enumName, value)) {}

// The base is initialised before erro_, so the text is read before it is moved. Without a text the
// message is the default one and erro() stays empty.
ErroDbCorrompidoException::ErroDbCorrompidoException(std::optional<QString> erro)
    : AppException(erro ? *erro : QStringLiteral("Banco de dados corrompido.")), erro_(std::move(erro)) {}

ErroDbCorrompidoException::ErroDbCorrompidoException(const std::exception &erro)
    : ErroDbCorrompidoException(std::optional<QString>(exceptionText(erro))) {}

NoNcmException::NoNcmException(const QString &descricaoProduto)
    : AppException(QStringLiteral("NCM não informado para o produto \"%1\"").arg(descricaoProduto)),
      descricao_(descricaoProduto) {}

NoCestException::NoCestException(const QString &descricaoProduto)
    : AppException(QStringLiteral("CEST não informado para o produto \"%1\"").arg(descricaoProduto)),
      descricao_(descricaoProduto) {}

OperationCanceledException::OperationCanceledException() : AppException(QStringLiteral("Operação cancelada.")) {}

// The limit goes through ext::formatted, so 1500.5 reads "O valor máximo é 1.500,5", while
// maximo() keeps the number.
ValorMaximoException::ValorMaximoException(double maximo)
    : AppException(QStringLiteral("O valor máximo é ") + ext::formatted(maximo)), maximo_(maximo) {}
