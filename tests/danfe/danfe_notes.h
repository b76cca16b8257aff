#pragma once

// Notes for the DANFE tests and benchmark, read back from their XML as the
// note service does.
#include "libs/tessaly/src/danfe/pdf/danfe_pdf.h"
#include "libs/tessaly/src/shared/xml.h"
#include "tests/tessaly/nfe_samples.h"

#include <functional>

namespace danfe_notes {

inline tessaly::NFe readBack(const tessaly::NFe &nfe) {
    tessaly::EnviNFe lote;
    lote.versao = QStringLiteral("4.00");
    lote.idLote = QStringLiteral("1");
    lote.indSinc = QStringLiteral("1");
    lote.nfe.push_back(nfe);
    const QString text = samples::text(lote);
    tessaly::xml::Document doc = tessaly::xml::parse(text.toUtf8());
    return tessaly::EnviNFe::parse(tessaly::xml::root(doc)).nfe.front();
}

// An NFC-e of n items, changed by `edit` before it is signed.
inline tessaly::NFe nfce(int itens, const QString &tpEmis = QStringLiteral("1"),
                         const std::function<void(tessaly::InfNFe &)> &edit = {}) {
    tessaly::InfNFe inf = samples::infNfce(itens, tpEmis);
    if (edit) edit(inf);
    return readBack(tessaly::NFe(inf, samples::supl(), std::make_shared<samples::FakeSigner>()));
}

inline tessaly::InfProt protocolo() {
    tessaly::InfProt p;
    p.nProt = QStringLiteral("141240000123456");
    p.dhRecbto = QStringLiteral("2024-05-31T14:03:20-03:00");
    p.cStat = QStringLiteral("100");
    return p;
}

}  // namespace danfe_notes

namespace danfe_notes {

// The delivery NF-e of the samples (carrier: the company, freight mode 3) with n items.
inline tessaly::NFe nfe(int itens) {
    tessaly::InfNFe inf = samples::infNfe();
    const tessaly::Det modelo = inf.det.front();
    inf.det.clear();
    for (int i = 0; i < itens; ++i) inf.det.push_back(modelo);
    return readBack(tessaly::NFe(inf, std::nullopt, std::make_shared<samples::FakeSigner>()));
}

}  // namespace danfe_notes
