/*
 * Reads version text strictly into three numbers and a list of pre-release identifiers, then
 * orders two such values part by part. The update code bases its decisions on this order.
 */
#include "app/shared/plugins/auto_update/sem_version.h"

#include "app/shared/extensions/format_exception.h"

#include <QRegularExpression>

SemVersion SemVersion::parse(const QString &text) {
    // Leading zeros and missing parts are refused, so "1.02.0" and "1.2" throw. Build metadata is
    // matched but not kept.
    static const QRegularExpression re(QStringLiteral(
        "^(0|[1-9]\\d*)\\.(0|[1-9]\\d*)\\.(0|[1-9]\\d*)"
        "(?:-((?:0|[1-9]\\d*|\\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\\.(?:0|[1-9]\\d*|\\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?"
        "(?:\\+([0-9a-zA-Z-]+(?:\\.[0-9a-zA-Z-]+)*))?$"));
    auto m = re.match(text.trimmed());
    if (!m.hasMatch()) throw FormatException(QStringLiteral("Versão inválida: %1").arg(text));
    SemVersion v;
    bool ok1, ok2, ok3;
    v.major = m.captured(1).toInt(&ok1);
    v.minor = m.captured(2).toInt(&ok2);
    v.patch = m.captured(3).toInt(&ok3);
    // The pattern accepts any number of digits, so a part too large for int is caught only here.
    if (!ok1 || !ok2 || !ok3) throw FormatException(QStringLiteral("Versão inválida: %1").arg(text));
    if (!m.captured(4).isEmpty()) v.preRelease = m.captured(4).split('.');
    return v;
}

int SemVersion::compare(const SemVersion &o) const {
    if (major != o.major) return major < o.major ? -1 : 1;
    if (minor != o.minor) return minor < o.minor ? -1 : 1;
    if (patch != o.patch) return patch < o.patch ? -1 : 1;
    // A pre-release ranks below its release.
    if (preRelease.isEmpty() != o.preRelease.isEmpty()) return preRelease.isEmpty() ? 1 : -1;
    // Numeric identifiers compare as numbers, so beta.2 comes before beta.11, which a text
    // comparison would reverse. A number ranks below a word.
    for (int i = 0; i < preRelease.size() && i < o.preRelease.size(); ++i) {
        bool na, nb;
        qlonglong a = preRelease[i].toLongLong(&na), b = o.preRelease[i].toLongLong(&nb);
        if (na && nb) {
            if (a != b) return a < b ? -1 : 1;
        } else if (na != nb) {
            return na ? -1 : 1;
        } else if (int c = QString::compare(preRelease[i], o.preRelease[i], Qt::CaseSensitive); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    // When all shared identifiers are equal the longer list wins: alpha comes before alpha.1.
    if (preRelease.size() != o.preRelease.size()) return preRelease.size() < o.preRelease.size() ? -1 : 1;
    return 0;
}
