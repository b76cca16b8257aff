#include "app/modules/produto/exceptions/produto_exceptions.h"

#include "app/shared/database/sqflite_helper.h"

namespace {
// A database abort carrying the CSOSN sentence reaches callers as its type.
const bool registered = [] {
    SQFLiteHelper::registerTypedMessage(CSOSNInvalidoException::texto(),
                                        [](const QString &) { throw CSOSNInvalidoException(); });
    return true;
}();
}  // namespace
