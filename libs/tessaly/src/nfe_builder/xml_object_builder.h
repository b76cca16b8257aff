#pragma once

#include "libs/tessaly/src/shared/to_nfe.h"
#include "libs/tessaly/src/shared/xml.h"

namespace tessaly {

// Base of every fiscal group and message record. A record is made either by
// its validating constructor (the groups this system composes) or by its
// reading constructor `parse`, which keeps the texts exactly as read; `build`
// writes the group's element in the order of the layout.
//
// `build` is synchronous here: nothing in it waits on I/O except the signer,
// which the caller hands in already able to sign.
class XmlObjectBuilder {
public:
    virtual ~XmlObjectBuilder() = default;
    // `parent` is the element the caller will place the result into; only
    // the NFC-e supplementary group reads it.
    virtual xml::Node build(const xmlNode *parent = nullptr) const = 0;
};

}  // namespace tessaly
