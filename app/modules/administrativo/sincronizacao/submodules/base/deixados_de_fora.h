#pragma once

// Records a sync had to set aside so that the rest could go on: one the cloud
// sent that this terminal cannot read or store, or one of this terminal that
// cannot go up. Each goes to the day's log with its raw text and reason. Those
// of a first load are also kept in the file (carga_inicial_deixado), in the
// transaction that stores their table where there is one, so that the person
// who joins the terminal is told of them however the load ends: on the sync
// screen, by its retry, or resumed at a later start.

#include "app/shared/exceptions/app_exception.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <exception>

namespace sinc_base {

enum class Deixado {
    download,  // of a first download
    envio,     // of a first upload
    passo,     // of a pull of the 20 s pass: logged only
};

// A record of the cloud that can never be stored here as it came: its reader
// refuses it, or the file's own rules do (a required value missing, a key
// held twice, a value out of its range). `bruto` is the record, `motivo` the
// technical reason; the message is the one a person would read.
class RegistroRecusado : public AppException {
public:
    RegistroRecusado(QString message, QString endPoint, nlohmann::ordered_json bruto, QString motivo)
        : AppException(std::move(message)), endPoint_(std::move(endPoint)), bruto_(std::move(bruto)), motivo_(std::move(motivo)) {}
    const QString &endPoint() const { return endPoint_; }
    const nlohmann::ordered_json &bruto() const { return bruto_; }
    const QString &motivo() const { return motivo_; }

private:
    QString endPoint_;
    nlohmann::ordered_json bruto_;
    QString motivo_;
};
// Whether a failure to store a record is the record's own, that no later try
// would mend: a required value missing, a key or a unique value held twice, a
// check refused. A link to a record not here yet, a trigger's rule, the
// file's own trouble (full, locked) are not.
bool recusadoPeloBanco(const std::exception &e);
// Whether the cloud refused a sending for what it holds (400, 422), not for
// its own trouble or the connection's.
bool recusadoPelaNuvem(const std::exception &e);
// The technical text of a failure, for the log: SQLite's own, the cloud's
// status and message.
QString motivoTecnico(const std::exception &e);

// Sets the record aside: to the log, and, for a first load, to the file (in
// the transaction the calling thread holds open, if any).
void deixarDeFora(Deixado onde, const QString &descricao, const QString &endPoint, const nlohmann::ordered_json &bruto,
                  const std::exception &motivo);
// What the first loads left out since the last call, for the person, in
// Portuguese ("" when nothing); taken: the next call starts anew.
QString tomarDeixadosDeFora();
// A new first upload starts with none (a new download empties the file).
void esquecerDeixadosDeFora();

}  // namespace sinc_base
