#pragma once

#include "libs/tessaly/src/nfe_builder/env_evento/env_evento.h"
#include "libs/tessaly/src/nfe_builder/ret_env_evento/ret_env_evento.h"

namespace tessaly {

// The distribution document of an event, `procEventoNFe`: the signed event and its return.
class ProcEventoNFe : public XmlObjectBuilder {
public:
    ProcEventoNFe(QString versao, Evento evento, RetEvento retEvento)
        : versao(std::move(versao)), evento(std::move(evento)), retEvento(std::move(retEvento)) {}
    // A missing versao reads as ""; a missing evento or retEvento as an empty one.
    static ProcEventoNFe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    QString versao;
    Evento evento;
    RetEvento retEvento;
};

}  // namespace tessaly
