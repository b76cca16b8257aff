/*
 * Joins an event and its return in one document and reads them back. Unlike NFeProc::parse, the
 * reading here supplies empty parts in place of missing ones instead of throwing.
 */
#include "libs/tessaly/src/nfe_builder/proc_evento_nfe/proc_evento_nfe.h"

namespace tessaly {

ProcEventoNFe ProcEventoNFe::parse(const xmlNode *e) {
    const xmlNode *ev = xml::firstChild(e, "evento");
    const xmlNode *ret = xml::firstChild(e, "retEvento");
    return ProcEventoNFe(xml::attribute(e, "versao").value_or(QString()),
                         ev ? Evento::parse(ev) : Evento(std::nullopt, std::nullopt),
                         ret ? RetEvento::parse(ret) : RetEvento(std::nullopt, std::nullopt));
}

xml::Node ProcEventoNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("procEventoNFe");
    xml::setAttribute(e.get(), "versao", versao);
    // Both parts are appended unconditionally, even when parse had to supply an empty one.
    xml::append(e.get(), evento.build(e.get()));
    xml::append(e.get(), retEvento.build(e.get()));
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
