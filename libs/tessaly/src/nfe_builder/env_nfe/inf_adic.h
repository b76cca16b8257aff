/*
 * Holds the infAdic group as texts and by-value lists, with parse and build to move it between
 * objects and XML.
 */
#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

#include <vector>

namespace tessaly {

// Taxpayer observation `obsCont` (and, read only, the fiscal one `obsFisco`).
class ObsCont : public XmlObjectBuilder {
public:
    ObsCont(const Texto &xCampo, const Texto &xTexto);
    static ObsCont parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;
    Texto xCampo, xTexto;

protected:
    // Protected rather than private because ObsFisco's default constructor needs it; parse starts
    // from it, so text that was read skips toNFe.
    ObsCont() = default;
    // Element name used by build; a subclass overrides it to reuse that build.
    virtual const char *tag() const { return "obsCont"; }
};

class ObsFisco : public ObsCont {
public:
    static ObsFisco parse(const xmlNode *element);

protected:
    ObsFisco() = default;
    const char *tag() const override { return "obsFisco"; }
};

class ProcRef : public XmlObjectBuilder {
public:
    static ProcRef parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;
    Texto nProc, indProc, tpAto;
};

// Additional information `infAdic`.
class InfAdic : public XmlObjectBuilder {
public:
    explicit InfAdic(const Texto &infCpl, std::vector<ObsCont> obsCont = {});
    static InfAdic parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto infAdFisco, infCpl;
    std::vector<ObsCont> obsCont;
    // Kept apart from obsCont: an ObsFisco stored by value among ObsCont objects would be sliced
    // and written back as obsCont.
    std::vector<ObsFisco> obsFisco;
    std::vector<ProcRef> procRef;

private:
    InfAdic() = default;
};

}  // namespace tessaly
