#pragma once

#include <QString>

#include <optional>

// The local rules of a subdomain, checked on the text as typed: the first
// broken rule's message, or none.
struct ValidatorSubdominio {
    static std::optional<QString> validate(const QString &texto) {
        if (texto.size() < 3) return QStringLiteral("O subdomínio deve conter no mínimo 3 caracteres.");
        for (const QChar c : texto) {
            const ushort u = c.unicode();
            const bool permitido = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
            if (!permitido) return especial();
        }
        if (texto.contains(QLatin1Char('_'))) return especial();
        if (texto.contains(QLatin1String("http"))) return QStringLiteral("URL inválida.");
        return std::nullopt;
    }

private:
    static QString especial() {
        return QStringLiteral("O subdomínio não pode conter caracter especiais ou espaços em branco.");
    }
};
