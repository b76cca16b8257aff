/*
 * Keeps account of records a sync could not read, store or send, and turns that account into a
 * notice in Portuguese. deixarDeFora writes the failure and the raw record to the log, then, for a
 * first load, adds a row to carga_inicial_deixado. tomarDeixadosDeFora later counts those rows by
 * description, builds the sentences and empties the table. The two recusado tests tell a failure
 * that lies in the record itself from one that a later try could get past.
 */
#include "app/modules/administrativo/sincronizacao/submodules/base/deixados_de_fora.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/database/erro_banco_codigo.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/logger.h"

#include <QStringList>

#include <sqlite3.h>

namespace sinc_base {

namespace {

// The text ends in an open parenthesis on purpose: deixarDeFora appends the end point and closes
// it.
QString origem(Deixado onde) {
    switch (onde) {
    case Deixado::download:
        return QStringLiteral("Registro da nuvem deixado de fora da carga inicial (");
    case Deixado::envio:
        return QStringLiteral("Registro deste dispositivo deixado de fora do envio da carga inicial (");
    case Deixado::passo:
        break;
    }
    return QStringLiteral("Registro da nuvem deixado de fora da sincronização (");
}

// "N de clientes, M de vendas", in the order they were met, and their sum.
QString partes(bool envio, int &total) {
    // Rows 1 clientes, 2 vendas, 3 clientes give "2 de clientes, 1 de vendas" and a total of 3,
    // since a group takes the place of its lowest id.
    QStringList out;
    // Reset here so that a caller can pass the same variable for downloads and then uploads
    // without adding them up.
    total = 0;
    for (const auto &r : SQFLiteHelper::getDb()->query(
             QStringLiteral("SELECT descricao, COUNT(*) AS n FROM carga_inicial_deixado WHERE envio = ? GROUP BY descricao "
                            "ORDER BY MIN(id_carga_inicial_deixado)"),
             {envio ? 1 : 0})) {
        const int n = r.value(QStringLiteral("n")).toInt();
        out << QString::number(n) + QStringLiteral(" de ") + r.value(QStringLiteral("descricao")).toString();
        total += n;
    }
    return out.join(QStringLiteral(", "));
}

// Begins with a space because it is appended right after a full stop.
const QString kDetalhes = QStringLiteral(" Os detalhes foram gravados no registro de erros do dia.");

}  // namespace

// Tries the types that carry more than what() first and falls back to what() for the rest. An
// ApiException with code 422 and the cloud's message "x" gives "HTTP 422: x"; with no code, the
// number becomes "?".
QString motivoTecnico(const std::exception &e) {
    if (const auto *r = dynamic_cast<const RegistroRecusado *>(&e)) return r->motivo();
    if (const auto *api = dynamic_cast<const ApiException *>(&e))
        return QStringLiteral("HTTP ") + (api->code() ? QString::number(*api->code()) : QStringLiteral("?")) + QStringLiteral(": ") +
               api->apiMessage().value_or(api->message());
    if (const auto *db = dynamic_cast<const DatabaseException *>(&e)) return db->fullText();
    if (const auto *b = dynamic_cast<const ErroBancoDados *>(&e)) return b->detalhes();
    return QString::fromUtf8(e.what());
}

bool recusadoPeloBanco(const std::exception &e) {
    const std::optional<int> codigo = codigoDoBanco(e);
    if (!codigo) return false;
    // These are SQLite's extended codes. A plain SQLITE_CONSTRAINT, a foreign key failure or a
    // busy file matches none of them and counts as not the record's own fault.
    switch (*codigo) {
    case SQLITE_CONSTRAINT_NOTNULL:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_CHECK:
        return true;
    default:
        return false;
    }
}

bool recusadoPelaNuvem(const std::exception &e) {
    // A transport failure's code is the transport's, never an answer.
    const auto *api = dynamic_cast<const ApiException *>(&e);
    if (!api || dynamic_cast<const FalhaDeTransporteException *>(&e) || !api->code()) return false;
    // The code is known to be present here, as the line above returned without one. A 500 or a 409
    // gives false.
    return *api->code() == 400 || *api->code() == 422;
}

// The log comes before the table, so the raw text is already handed to it if the insert throws.
// Dumping with the replace handler matters too: the default one throws on invalid UTF-8, which a
// broken record may well hold.
void deixarDeFora(Deixado onde, const QString &descricao, const QString &endPoint, const nlohmann::ordered_json &bruto,
                  const std::exception &motivo) {
    using Json = nlohmann::ordered_json;
    // The row as it came, so its copy can be mended from the log.
    Logger::saveLogFile(origem(onde) + endPoint + QStringLiteral("): ") + motivoTecnico(motivo) + QStringLiteral("\nRegistro: ") +
                            QString::fromStdString(bruto.dump(-1, ' ', false, Json::error_handler_t::replace)),
                        std::nullopt);
    if (onde == Deixado::passo) return;
    const auto id = bruto.is_object() ? bruto.find("id") : bruto.end();
    // Reading a non-string id as a string would throw, so a numeric or missing id, or a record
    // that is no object, gives a null key instead.
    const QVariant chave = id != bruto.end() && id->is_string() ? QVariant(QString::fromStdString(id->get<std::string>())) : QVariant();
    // Once each: an upload resumed after a close sends its entity again.
    SQFLiteHelper::getDb()->execute(
        QStringLiteral("INSERT OR IGNORE INTO carga_inicial_deixado (envio, descricao, chave) VALUES (?, ?, ?)"),
        {onde == Deixado::envio ? 1 : 0, descricao, chave});
}

QString tomarDeixadosDeFora() {
    // Reading and clearing share one transaction, so that a record set aside between the two is
    // not deleted without having been told.
    return SQFLiteHelper::getDb()->transaction([](Transaction &) {
    QStringList avisos;
    int total = 0;
    // partes runs before total is tested. With 3 clientes and 2 vendas the notice speaks of 5
    // records and lists "3 de clientes, 2 de vendas"; with a total of 0 this paragraph is left
    // out.
    if (const QString baixados = partes(false, total); total > 0)
        avisos << (total == 1 ? QStringLiteral("Um registro recebido da nuvem estava incompleto e ficou de fora deste dispositivo")
                              : QString::number(total) + QStringLiteral(" registros recebidos da nuvem estavam incompletos e "
                                                                        "ficaram de fora deste dispositivo")) +
                      QStringLiteral(" (") + baixados + QStringLiteral("). Os demais dados foram baixados.") + kDetalhes;
    if (const QString enviados = partes(true, total); total > 0)
        avisos << (total == 1 ? QStringLiteral("Um registro deste dispositivo não pôde ser enviado para a nuvem e ficou só neste "
                                               "dispositivo")
                              : QString::number(total) + QStringLiteral(" registros deste dispositivo não puderam ser enviados para "
                                                                        "a nuvem e ficaram só neste dispositivo")) +
                      QStringLiteral(" (") + enviados + QStringLiteral("). Os demais dados foram enviados.") + kDetalhes;
    // Must stay after both calls to partes, which read the rows this deletes.
    esquecerDeixadosDeFora();
    return avisos.join(QStringLiteral("\n\n"));
    });
}

// Clears downloads and uploads alike, whatever has not yet been taken.
void esquecerDeixadosDeFora() { SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM carga_inicial_deixado")); }

}  // namespace sinc_base
