#pragma once

#include "libs/tessaly/src/nfe_builder/nfe_proc/nfe_proc.h"
#include "libs/tessaly/src/nfe_builder/res_evento/res_evento.h"
#include "libs/tessaly/src/nfe_builder/res_nfe/res_nfe.h"

#include <vector>

namespace tessaly {

// One compressed document of a distribution batch. Summaries and full notes
// are decoded; event documents are checked by reading and then dropped; any
// other schema is left undecoded. The inflated bytes are kept as the service
// sent them: a full note is stored from them, never written back from the model.
class DocZip {
public:
    // Throws on content that is not Base64, gzip, UTF-8 or XML, and on a
    // document inflating past GZipUtils::kMaxInflatedSize.
    static DocZip parse(const xmlNode *element);

    // The schema's base name ("resNFe" of "resNFe_v1.01.xsd"), or none.
    Texto schemaSemVersao() const;

    Texto schema;
    Texto NSU;
    // The document as inflated (empty when it could not be inflated).
    QByteArray documento;
    // Why the document could not be read, in a batch that went on without it.
    std::optional<QString> erro;
    std::optional<ResNfe> resNFe;
    std::optional<NFeProc> procNFe;
    std::optional<ResEvento> resEvento;
};

class LoteDistDFeInt {
public:
    // Never throws for one document: one that cannot be read stays in the
    // list with its schema, its NSU and `erro`, so the rest of the batch and
    // its ultNSU still count.
    static LoteDistDFeInt parse(const xmlNode *element);
    std::vector<DocZip> docZip;
};

// The distribution service's return, `retDistDFeInt`.
class RetDistDFeInt {
public:
    static RetDistDFeInt parse(const xmlNode *element);

    Texto cStat, xMotivo, ultNSU, maxNSU;
    LoteDistDFeInt loteDistDFeInt;
};

}  // namespace tessaly
