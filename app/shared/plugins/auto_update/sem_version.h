#pragma once

#include <QString>
#include <QStringList>

// A version read as Semantic Versioning 2.0.0 and compared by its precedence
// (build metadata ignored). Throws FormatException for any other text.
struct SemVersion {
    int major = 0, minor = 0, patch = 0;
    QStringList preRelease;

    static SemVersion parse(const QString &text);
    int compare(const SemVersion &other) const;
    bool operator<(const SemVersion &o) const { return compare(o) < 0; }
    bool operator>(const SemVersion &o) const { return compare(o) > 0; }
};
