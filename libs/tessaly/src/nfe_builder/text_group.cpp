/*
 * Keeps a group's texts in a vector parallel to the derived class's tag row, so value i belongs to
 * tag i.
 */
#include "libs/tessaly/src/nfe_builder/text_group.h"

namespace tessaly {

const Texto &TextGroup::value(std::string_view tag) const {
    // Static, so the returned reference stays valid after the call.
    static const Texto kAbsent;
    const auto row = tags();
    for (size_t i = 0; i < row.size() && i < values_.size(); ++i)
        if (tag == row[i]) return values_[i];
    return kAbsent;
}

// A tag outside the row is ignored without an error.
void TextGroup::set(std::string_view tag, Texto text) {
    const auto row = tags();
    // The vector is empty until the first `set` or `read`.
    if (values_.size() != row.size()) values_.resize(row.size());
    for (size_t i = 0; i < row.size(); ++i)
        if (tag == row[i]) {
            values_[i] = std::move(text);
            return;
        }
}

void TextGroup::read(const xmlNode *element) {
    const auto row = tags();
    values_.assign(row.size(), std::nullopt);
    for (size_t i = 0; i < row.size(); ++i) values_[i] = xml::childText(element, row[i]);
}

xml::Node TextGroup::build(const xmlNode *) const {
    xml::Node e = xml::element(groupTag());
    const auto row = tags();
    for (size_t i = 0; i < row.size() && i < values_.size(); ++i) xml::appendText(e.get(), row[i], values_[i]);
    return e;
}

}  // namespace tessaly
