#pragma once

#include <QByteArray>

#include <optional>

// One exchange with the tax authority: what was sent, what came back (as
// the system wrote it out again) and the protocol number.
struct DadosEnvioNotaFiscal {
    std::optional<QByteArray> xmlEnviado;
    std::optional<QByteArray> xmlRetornado;
    std::optional<qlonglong> protocolo;

    bool operator==(const DadosEnvioNotaFiscal &) const = default;
};
