#pragma once

#include "app/shared/database/sqflite_helper.h"

#include <optional>

// ErroBancoDados of a failing statement, with SQLite's extended result code:
// what a caller reads to tell a row the file refuses (a required value
// missing, a key held twice) from the file's own trouble.
class ErroBancoDadosComCodigo : public ErroBancoDados {
public:
    ErroBancoDadosComCodigo(QString message, QString detalhes, int codigo)
        : ErroBancoDados(std::move(message), std::move(detalhes)), codigo_(codigo) {}
    int codigo() const { return codigo_; }

private:
    int codigo_;
};

// The extended result code a database failure carries, if any.
inline std::optional<int> codigoDoBanco(const std::exception &e) {
    if (const auto *db = dynamic_cast<const DatabaseException *>(&e)) return db->extendedCode();
    if (const auto *b = dynamic_cast<const ErroBancoDadosComCodigo *>(&e)) return b->codigo();
    return std::nullopt;
}
