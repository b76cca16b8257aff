#pragma once

#include "libs/marquel/src/impressora_config.h"

#include <QByteArray>
#include <QString>

#include <optional>

enum class ComprovanteAlignment { left = 0, center = 1, right = 2 };

struct TextOptions {
    ComprovanteAlignment alignment = ComprovanteAlignment::left;
    bool bold = false;
    bool dobroAltura = false;
    bool dobroLargura = false;
    // Accepted for the documents that pass it; no builder reads it.
    bool lineBreak = false;
    // A line that does not fit breaks between its parts (an address: "CEP"
    // stays with its number), not at the last column.
    bool quebrarEntrePartes = false;
    // A line that does not fit breaks between its words (a notice).
    bool quebrarEntrePalavras = false;
};

// What every printed document writes through, in reading order.
class IComprovante {
public:
    virtual ~IComprovante() = default;

    virtual void initialize() = 0;
    virtual void text(const QString &text, const TextOptions &options = {}) = 0;
    virtual void textLeftAndRight(const QString &left, const QString &right, bool bold = false,
                                  bool dobroAltura = false) = 0;
    virtual void hr(const QString &character = QStringLiteral("-")) = 0;
    virtual void line(int n = 1) = 0;
    virtual void cut() = 0;
    // A logo (any common picture file format) with its caption beside it.
    virtual void addImage(const QByteArray &image, const std::optional<QString> &caption) = 0;
    virtual void qrCode(const QString &text, double sizeQrCode = 300) = 0;
    virtual void clear() = 0;
    virtual QByteArray getBytes() = 0;
    virtual const ImpressoraConfig &impressoraConfig() const = 0;
};
