#pragma once

#include "app/modules/nota_fiscal/dtos/nota_fiscal_numero_usado_dto.h"

#include <QObject>

#include <vector>

// Hears each number the numbering passed over as soon as it is kept, on the
// UI thread, whatever thread the issue ran on.
class NumerosUsadosAviso : public QObject {
    Q_OBJECT
public:
    static NumerosUsadosAviso &instancia();
    // Any thread. `descartada`: the note of this file with that number was
    // dropped; the sale's next note takes the number after it.
    static void avisar(const NotaFiscalNumeroUsadoDto &registro, bool descartada = false);

signals:
    void registrado(const NotaFiscalNumeroUsadoDto &registro, bool descartada);

private:
    NumerosUsadosAviso() = default;
};

// What the shop reads of kept numbers: one paragraph per model and series,
// the numbers gathered in runs ("102 a 104, 107 e 110"), the keys the
// authority named.
namespace numeros_usados_texto {
QString descrever(const std::vector<NotaFiscalNumeroUsadoDto> &registros, bool comChaves = true);
// "102 a 104, 107 e 110".
QString faixas(std::vector<int> numeros);
}  // namespace numeros_usados_texto

Q_DECLARE_METATYPE(NotaFiscalNumeroUsadoDto)
