#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

#include <vector>

namespace tessaly {

// The return of one event, `retEvento`.
class RetEvento : public XmlObjectBuilder {
public:
    // The return side's `infEvento` (unrelated to the request's).
    class InfEvento : public XmlObjectBuilder {
    public:
        InfEvento(Texto Id, Texto tpAmb, Texto verAplic, Texto cOrgao, Texto cStat, Texto xMotivo, Texto chNFe,
                  Texto tpEvento, Texto xEvento, Texto nSeqEvento, Texto emailDest, Texto dhRegEvento, Texto nProt);
        static InfEvento parse(const xmlNode *element);
        xml::Node build(const xmlNode *parent = nullptr) const override;

        Texto Id, tpAmb, verAplic, cOrgao, cStat, xMotivo, chNFe, tpEvento, xEvento, nSeqEvento, emailDest,
            dhRegEvento, nProt;
    };

    RetEvento(Texto versao, std::optional<InfEvento> infEvento)
        : versao(std::move(versao)), infEvento(std::move(infEvento)) {}
    // Throws AppException when the group has no infEvento.
    static RetEvento parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao;
    std::optional<InfEvento> infEvento;
};

// The return of an event batch, `retEnvEvento`.
class RetEnvEvento : public XmlObjectBuilder {
public:
    static RetEnvEvento parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao, idLote, tpAmb, verAplic, cOrgao, cStat, xMotivo;
    std::vector<RetEvento> retEvento;
};

}  // namespace tessaly
