#pragma once

#include <QString>

// The digital-account token at rest: AES-256-GCM under a random key kept in a
// file only this user may read (mode 0600) in the program's base folder.
// A token written in the clear by an earlier version still reads.
class TokenProtegido {
public:
    // "" stays "".
    static QString proteger(const QString &token);
    // The clear token; AppException when a protected value does not open
    // (other key, damaged data).
    static QString abrir(const QString &guardado);
    static bool isProtegido(const QString &guardado);
    // The key file (created on first use).
    static QString caminhoChave();
};
