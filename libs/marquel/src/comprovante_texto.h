#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace comprovante_texto {

// Text as the printer receives it with no code page selected: accents
// removed, then one ASCII byte per character (º -> o, ª -> a, no-break
// space -> space, anything else outside ASCII -> ?), so a line cut by byte
// count never splits a character. Control characters (below 0x20, and 0x7F)
// are dropped: text never carries a printer command.
QByteArray paraEscPos(const QString &text);

// Caption lines of a logo: split at line breaks; a line holding "CNPJ: "
// stays whole, any other is cut into pieces of `limite` characters.
QStringList quebrarTexto(const QString &text, int limite);

// A line laid out part by part (a part ends after ", ", or before the dash of
// " - ") so that no part is split where the whole does not fit: a new line
// starts before the part that would overflow. A part wider than a line is
// left whole for the builder's own cut. `cabe` tells whether a text fits one line.
QStringList juntarPartes(const QString &linha, const std::function<bool(const QString &)> &cabe);
// The same with every word a part: a notice breaks between words.
QStringList juntarPalavras(const QString &linha, const std::function<bool(const QString &)> &cabe);
// The lines of one line of text as the options ask (by parts, by words or
// whole for the builder's own cut).
QStringList quebrarLinha(const QString &linha, bool entrePartes, bool entrePalavras,
                         const std::function<bool(const QString &)> &cabe);

// Paper width of a column count: 58 mm under 48 columns, else 80 mm.
int larguraPapel(int colunas);

// The bitmap-like fonts of the pictures (24 and 48 pixels).
QFont fonteNormal();
QFont fonteGrande();

// A QR code of the text painted as a size x size picture: black modules on
// a transparent ground, no quiet zone; null when the text cannot be encoded.
QImage pintarQrCode(const QString &text, int size);

}  // namespace comprovante_texto
