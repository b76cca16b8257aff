/*
 * Refuses status numbers and parent ids a count cannot use, and builds its groups text.
 */
#include "app/modules/estoque/submodules/balanco_estoque/dto/balanco_estoque_dto.h"

#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

EnumStatusBalancoEstoque statusBalancoEstoqueByValue(int valor) {
    if (auto s = enumGetByValue<EnumStatusBalancoEstoque>(valor)) return *s;
    // 0 and 1 have returned above; a 2, for example, is logged with the call stack and thrown.
    ErroEnumException erro(QString::fromUtf8(EnumInfo<EnumStatusBalancoEstoque>::nomeEnum), QString::number(valor));
    Logger::saveLogFile(erro.message() + QLatin1Char('\n') + erro.detail(), captureStackTrace());
    throw erro;
}

// Throws before assigning, so a refused line keeps its former parent id.
void BalancoEstoqueItemDto::setParentId(const std::optional<QString> &parentId) {
    if (!parentId) throw AppException(QStringLiteral("Identificador do balanço de estoque não informado."));
    idBalancoEstoque = *parentId;
}

// Groups A and B give "A, B"; an empty list stands for all groups.
QString BalancoEstoqueDto::gruposDisplay() const {
    if (grupos.empty()) return todosGrupos();
    QStringList d;
    for (const auto &g : grupos) d << g.descricao;
    return d.join(QStringLiteral(", "));
}
