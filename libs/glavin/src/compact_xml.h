#pragma once

#include <libxml/tree.h>

#include <string>

namespace glavin {

// Fiscal XML is stored, signed and sent compactly: every text trimmed, inner
// white-space runs reduced to one space, white-space-only texts dropped and
// adjacent texts joined with one space. This changes the tree in place.
void compactInPlace(xmlNode *element);

// The element written compactly, as one line with nothing between tags.
// The element itself is left as it is.
std::string compactXml(const xmlNode *element);

} // namespace glavin
