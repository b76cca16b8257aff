#pragma once

#include <QList>
#include <QString>

#include <optional>

// One of the 27 federative units of Brazil, with its IBGE code. The list is part
// of the program, never stored.
class UF {
public:
    UF(int codigo, QString sigla, QString nome) : codigo_(codigo), sigla_(std::move(sigla)), nome_(std::move(nome)) {}

    int codigo() const { return codigo_; }
    const QString &sigla() const { return sigla_; }
    const QString &nome() const { return nome_; }

    // The 27 units in abbreviation order (a new list on every call).
    static QList<UF> values();
    // By abbreviation, case ignored; nullopt when none matches (or the text is null).
    static std::optional<UF> getBySigla(const QString &sigla);

    // A two-character text compares as the abbreviation, any other text as the
    // name (accents and case ignored); a null text is never equal.
    bool operator==(const QString &text) const;
    bool operator==(const char *text) const { return *this == QString::fromUtf8(text); }
    // The IBGE code.
    bool operator==(int codigo) const { return codigo_ == codigo; }
    bool operator==(const UF &other) const { return codigo_ == other.codigo_; }

    // "São Paulo (SP)".
    QString toString() const;

private:
    int codigo_;
    QString sigla_;
    QString nome_;
};
