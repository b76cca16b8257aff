#pragma once

// The official NF-e 4.00 schemas the tests validate documents against: the
// folder named by $ZANTREL_SCHEMAS_DIR when set, else the one the build was
// configured with (tests/schemas/nfe-4.00 of the checkout by default).
#include <QFileInfo>
#include <QString>

#ifndef ZANTREL_SCHEMAS_DIR
#error "ZANTREL_SCHEMAS_DIR names the schema folder (zantrel_test defines it)"
#endif

inline QString pastaEsquemasNFe() {
    const QString pasta = qEnvironmentVariable("ZANTREL_SCHEMAS_DIR");
    return pasta.isEmpty() ? QStringLiteral(ZANTREL_SCHEMAS_DIR) : pasta;
}

// Empty when the folder holds the schemas; else a message that names it, so
// that a test without them fails at once instead of waiting on a rejected note.
inline QString faltaEsquemasNFe() {
    const QString pasta = pastaEsquemasNFe();
    if (QFileInfo::exists(pasta + QStringLiteral("/nfe_v4.00.xsd"))) return {};
    return QStringLiteral("The official NF-e 4.00 schemas are missing: no nfe_v4.00.xsd in %1 (ZANTREL_SCHEMAS_DIR)").arg(pasta);
}
