/*
 * Registers a rethrow handler keyed by the exception's own message, so both share one text, once
 * per process however often called.
 */
#include "app/modules/produto/exceptions/produto_exceptions.h"

#include "app/shared/database/sqflite_helper.h"

#include <mutex>

void registrarExcecoesProduto() {
    static std::once_flag once;
    std::call_once(once, [] {
        SQFLiteHelper::registerTypedMessage(CSOSNInvalidoException().message(),
                                            [](const QString &) { throw CSOSNInvalidoException(); });
    });
}
