#pragma once

#include <QString>

#include <ostream>

// Readable QString values in failed expectations.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
