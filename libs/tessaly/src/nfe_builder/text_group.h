#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

#include <span>
#include <string_view>
#include <vector>

namespace tessaly {

// A group that is a fixed row of text children (the tax variants): `parse`
// keeps each known child's text untouched, whatever order the input had;
// `build` writes the present ones in the row's order and nothing else.
class TextGroup : public XmlObjectBuilder {
public:
    virtual const char *groupTag() const = 0;
    virtual std::span<const char *const> tags() const = 0;

    // The text held for a tag of the row (nullopt when absent or unknown).
    const Texto &value(std::string_view tag) const;
    xml::Node build(const xmlNode *parent = nullptr) const override;

protected:
    void read(const xmlNode *element);
    void set(std::string_view tag, Texto text);

private:
    std::vector<Texto> values_;
};

template <class Derived, class Base = TextGroup>
class TextGroupOf : public Base {
public:
    static Derived parse(const xmlNode *element) {
        Derived d;
        d.read(element);
        return d;
    }
    const char *groupTag() const override { return Derived::kTag; }
    std::span<const char *const> tags() const override { return std::span<const char *const>(Derived::kTags); }
};

}  // namespace tessaly
