#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

#include <QDateTime>

#include <exception>
#include <memory>
#include <vector>

namespace tessaly {

// Details of an event, `detEvento`. Always versao "1.00".
struct DetEventoInput {
    Texto descEvento;
    Texto cOrgaoAutor, chNFeRef, nProt, tpAutor, verAplic, xJust;
};

class DetEvento : public XmlObjectBuilder {
public:
    // Normalises each field; throws the field errors.
    explicit DetEvento(const DetEventoInput &in);
    static DetEvento parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao, descEvento, cOrgaoAutor, tpAutor, verAplic, nProt, xJust, chNFeRef;

private:
    DetEvento() = default;
};

struct InfEventoInput {
    Texto CNPJ, cOrgao, chNFe;
    std::optional<DetEvento> detEvento;
    QDateTime dhEvento;
    Texto id, tpAmb, tpEvento;
    Texto CPF;
};

// The signed body of an event (request side), `infEvento`.
class InfEvento : public XmlObjectBuilder {
public:
    // Throws CampoObrigatorioException "CPF/CNPJ do autor do evento" when
    // neither document is given, then the field errors in the order of the layout.
    explicit InfEvento(const InfEventoInput &in);
    static InfEvento parse(const xmlNode *element);
    // Writes CNPJ when present, otherwise CPF; throws AppException with neither.
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto Id, cOrgao, tpAmb, CNPJ, CPF, chNFe, dhEvento, tpEvento, nSeqEvento, verEvento;
    std::optional<DetEvento> detEvento;

private:
    InfEvento() = default;
};

// One event, `evento`: its body and signature. Given a signer, the event is
// signed once, when constructed; a failed signing is kept and raised by build.
class Evento : public XmlObjectBuilder {
public:
    Evento(Texto versao, std::optional<InfEvento> infEvento, std::shared_ptr<const NFeSigner> signatureProcessor = nullptr);
    static Evento parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // The kept XML-DSig Signature element, or null.
    const xmlNode *signature() const { return signature_.get(); }

    Texto versao;
    std::optional<InfEvento> infEvento;

private:
    Evento() = default;
    xml::Node buildUnsigned() const;
    std::shared_ptr<xmlNode> signature_;
    std::exception_ptr signingError_;
};

// The event batch `envEvento`.
class EnvEvento : public XmlObjectBuilder {
public:
    EnvEvento(Texto versao, Texto idLote, std::vector<Evento> evento)
        : versao(std::move(versao)), idLote(std::move(idLote)), evento(std::move(evento)) {}
    static EnvEvento parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao, idLote;
    std::vector<Evento> evento;
};

}  // namespace tessaly
