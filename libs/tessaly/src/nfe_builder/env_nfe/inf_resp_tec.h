#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

#include <vector>

namespace tessaly {

// Marketplace through which the sale was ordered (iFood).
class InfIntermed : public XmlObjectBuilder {
public:
    explicit InfIntermed(const Texto &idCadIntTran);
    static InfIntermed parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto CNPJ, idCadIntTran;

private:
    InfIntermed() = default;
};

// Technical responsible for the issuing software. CNPJ, contact, e-mail and
// telephone come from the installation settings.
class InfRespTec : public XmlObjectBuilder {
public:
    InfRespTec(const Texto &hashCSRT, const Texto &idCSRT);
    static InfRespTec parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto CNPJ, xContato, email, fone, idCSRT, hashCSRT;

private:
    InfRespTec() = default;
};

enum class EnumAmbiente { producao, homologacao };

// A technical responsible's security code issued by one state for one environment.
struct CSRT {
    QString idCSRT;
    QString codigo;
    QString uf;
    EnumAmbiente ambiente;
};

// The shipped table: PR homologation "01" and PR production "02"; the codes are
// installation settings ("nfe_csrt_pr_homologacao", "nfe_csrt_pr_producao").
// Records whose code is not set are left out: no hash can be proved without it.
std::vector<CSRT> csrtTable();

// The first record for the emitter's state (any case) and the environment.
std::optional<CSRT> csrtPara(const QString &uf, EnumAmbiente ambiente);

// Base64 of SHA-1 over the code immediately followed by the 44-digit access key.
QString hashCSRT(const QString &codigo, const QString &chaveAcesso);

// The group for a note: with idCSRT and hashCSRT when the state demands a CSRT.
InfRespTec infRespTecPara(const QString &ufEmitente, EnumAmbiente ambiente, const QString &chaveAcesso);

}  // namespace tessaly
