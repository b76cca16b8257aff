/*
 * Builds the distribution query, making a temporary DistNsu for the nested distNSU element.
 */
#include "libs/tessaly/src/nfe_builder/dist_dfe_int/dist_dfe_int.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

xml::Node DistNsu::build(const xmlNode *) const {
    xml::Node e = xml::element("distNSU");
    xml::appendText(e.get(), "ultNSU", ultNSU);
    return e;
}

xml::Node DistDFeInt::build(const xmlNode *) const {
    if (!CNPJ && !CPF) throw AppException(QStringLiteral("CNPJ ou CPF do interessado não informado."));
    xml::Node e = xml::element("distDFeInt");
    xml::setAttribute(e.get(), "versao", QString::fromLatin1(kVersao));
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "cUFAutor", cUFAutor);
    // Only the CNPJ is written when both are given. The check at the top tests presence, not
    // content, and guarantees that the CPF is there when the CNPJ is not.
    if (CNPJ) xml::appendText(e.get(), "CNPJ", CNPJ);
    else xml::appendText(e.get(), "CPF", CPF);
    xml::append(e.get(), DistNsu(ultNSU).build(e.get()));
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
