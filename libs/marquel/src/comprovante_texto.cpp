#include "libs/marquel/src/comprovante_texto.h"

#include "app/shared/extensions/string_extensions.h"

#include <QPainter>

#include <qrencode.h>

#include <cmath>
#include <memory>
#include <vector>

namespace comprovante_texto {

QByteArray paraEscPos(const QString &text) {
    const QString plain = ext::removerAcentos(text);
    QByteArray out;
    out.reserve(plain.size());
    for (const QChar ch : plain) {
        const char16_t u = ch.unicode();
        // Names and notes come from the cloud, iFood and the catalogue: a control
        // byte among them would reach the printer as a command (reset, cut, drawer).
        if (u < 0x20 || u == 0x7F) continue;
        if (u < 0x80) out.append(static_cast<char>(u));
        else if (u == 0x00BA) out.append('o');
        else if (u == 0x00AA) out.append('a');
        else if (u == 0x00A0 || u == 0x202F) out.append(' ');
        else if (ch.isLowSurrogate()) continue;  // its high half already gave one '?'
        else out.append('?');
    }
    return out;
}

QStringList quebrarTexto(const QString &text, int limite) {
    QStringList lines;
    for (const QString &line : text.split('\n')) {
        if (line.contains(QStringLiteral("CNPJ: "))) {
            lines << line;
            continue;
        }
        for (qsizetype i = 0; i < line.size(); i += limite) lines << line.mid(i, limite);
    }
    return lines;
}

namespace {

// A separator and where in it one part ends and the next begins.
struct Separador {
    QString texto;
    qsizetype corte;
};

// The parts of a line, each ending at the cut of one of the separators.
QStringList partesDe(const QString &linha, const std::vector<Separador> &separadores) {
    QStringList partes;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const Separador *achado = nullptr;
        for (const Separador &sep : separadores)
            if (!achado && linha.mid(i, sep.texto.size()) == sep.texto) achado = &sep;
        if (!achado) continue;
        partes << linha.mid(inicio, i + achado->corte - inicio);
        inicio = i + achado->corte;
        i += achado->texto.size() - 1;
    }
    if (inicio < linha.size() || partes.isEmpty()) partes << linha.mid(inicio);
    return partes;
}

QStringList juntar(const QStringList &partes, const std::function<bool(const QString &)> &cabe) {
    QStringList linhas;
    QString atual;
    for (const QString &parte : partes) {
        if (!atual.isEmpty() && !cabe((atual + parte).trimmed())) {
            linhas << atual.trimmed();
            atual.clear();
        }
        atual += parte;
    }
    linhas << atual.trimmed();
    return linhas;
}

}  // namespace

QStringList juntarPartes(const QString &linha, const std::function<bool(const QString &)> &cabe) {
    // The dash goes with what follows it ("- CEP: ..."): a line never ends in one.
    return juntar(partesDe(linha, {{QStringLiteral(", "), 2}, {QStringLiteral(" - "), 1}}), cabe);
}

QStringList juntarPalavras(const QString &linha, const std::function<bool(const QString &)> &cabe) {
    return juntar(partesDe(linha, {{QStringLiteral(" "), 1}}), cabe);
}

QStringList quebrarLinha(const QString &linha, bool entrePartes, bool entrePalavras,
                         const std::function<bool(const QString &)> &cabe) {
    if (entrePartes) return juntarPartes(linha, cabe);
    if (entrePalavras) return juntarPalavras(linha, cabe);
    return {linha};
}

int larguraPapel(int colunas) { return colunas < 48 ? 58 : 80; }

namespace {
QFont fonte(int pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
}  // namespace

QFont fonteNormal() { return fonte(24); }
QFont fonteGrande() { return fonte(48); }

QImage pintarQrCode(const QString &text, int size) {
    const QByteArray data = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(data.constData(), 0, QR_ECLEVEL_L), &QRcode_free);
    if (!code || code->width <= 0 || size <= 0) return {};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int n = code->width;
    const double module = double(size) / n;
    QPainter painter(&image);
    for (int y = 0; y < n; ++y) {
        const int top = int(std::floor(y * module)), bottom = int(std::floor((y + 1) * module));
        for (int x = 0; x < n; ++x) {
            if (!(code->data[y * n + x] & 1)) continue;
            const int left = int(std::floor(x * module)), right = int(std::floor((x + 1) * module));
            painter.fillRect(left, top, right - left, bottom - top, Qt::black);
        }
    }
    return image;
}

}  // namespace comprovante_texto
