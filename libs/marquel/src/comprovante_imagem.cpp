#include "libs/marquel/src/comprovante_imagem.h"

#include "app/shared/extensions/string_extensions.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/marquel/src/comprovante.h"
#include "libs/marquel/src/comprovante_texto.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QtConcurrent>

#include <algorithm>

namespace {
QImage faixa(int altura) {
    QImage image(ComprovanteImagem::kLargura, std::max(altura, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Stacks the strips under a top margin and encodes the PNG (off the caller's thread).
QByteArray empilhar(int margemTopo, std::vector<QImage> imagens) {
    int altura = margemTopo;
    for (const auto &i : imagens) altura += i.height();
    QImage out = faixa(altura);
    {
        QPainter painter(&out);
        int y = margemTopo;
        for (const auto &i : imagens) {
            painter.drawImage(0, y, i);
            y += i.height();
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    out.save(&buffer, "PNG");
    return png;
}
}  // namespace

ComprovanteImagem::ComprovanteImagem(int colunas, ImpressoraConfig config)
    : colunas_(colunas), config_(std::move(config)), normal_(comprovante_texto::fonteNormal()),
      grande_(comprovante_texto::fonteGrande()) {}

int ComprovanteImagem::alturaLinha() const { return QFontMetrics(fonte()).height(); }

int ComprovanteImagem::getTamanhoTexto(const QString &text) const {
    const QFontMetrics metrics(fonte());
    const QFontMetrics raw(fonte());
    int width = 0;
    for (const QChar ch : text) width += metrics.inFont(ch) ? metrics.horizontalAdvance(ch) : raw.ascent() / 2;
    return width;
}

bool ComprovanteImagem::cabeNaLinha(const QString &text, bool dobroLargura) const {
    return getTamanhoTexto(text) <= (dobroLargura ? kAreaPrintavel / 2 : kAreaPrintavel);
}

int ComprovanteImagem::numeroDeCaracteresPrintaveis(const QString &text, int limite) const {
    const QFontMetrics metrics(fonte());
    int width = 0, count = 0;
    for (const QChar ch : text) {
        const bool known = metrics.inFont(ch);
        width += known ? metrics.horizontalAdvance(ch) : metrics.ascent() / 2;
        if (known && width > limite) break;
        if (known) ++count;
    }
    return text.isEmpty() ? 0 : std::max(count, 1);
}

void ComprovanteImagem::criarImagemDeTexto(const QString &text, bool centered, int padding) {
    QImage strip = faixa(alturaLinha());
    QPainter painter(&strip);
    painter.setFont(fonte());
    painter.setPen(Qt::black);
    const int x = centered ? (kLargura - getTamanhoTexto(text)) / 2 : padding;
    painter.drawText(x, QFontMetrics(fonte()).ascent(), text);
    painter.end();
    imagens_.push_back(strip);
}

void ComprovanteImagem::text(const QString &raw, const TextOptions &o) {
    QString text = raw;
    text.replace('(', '[').replace(')', ']');
    tamanhoGrande_ = o.dobroAltura || o.dobroLargura;
    // A double-width line wraps at half the printable width, and what fits
    // is counted against that same limit, so no empty strip is left behind.
    const int limite = o.dobroLargura ? kAreaPrintavel / 2 : kAreaPrintavel;
    QStringList linhas;
    auto cabe = [this, limite](const QString &s) { return getTamanhoTexto(ext::removerAcentos(s)) <= limite; };
    for (const QString &line : text.split('\n'))
        linhas << comprovante_texto::quebrarLinha(line, o.quebrarEntrePartes, o.quebrarEntrePalavras, cabe);
    for (const QString &part : linhas) {
        QString rest = ext::removerAcentos(part);
        while (getTamanhoTexto(rest) > limite) {
            const int n = numeroDeCaracteresPrintaveis(rest, limite);
            criarImagemDeTexto(rest.left(n));
            rest = rest.mid(n);
        }
        switch (o.alignment) {
        case ComprovanteAlignment::left:
            criarImagemDeTexto(rest);
            break;
        case ComprovanteAlignment::center:
            criarImagemDeTexto(rest, true);
            break;
        case ComprovanteAlignment::right:
            criarImagemDeTexto(rest, false, kLargura - kMargem - getTamanhoTexto(rest));
            break;
        }
    }
}

void ComprovanteImagem::textLeftAndRight(const QString &left, const QString &right, bool bold, bool dobroAltura) {
    tamanhoGrande_ = dobroAltura;
    const QString esquerda = juntarEsquerdaDireita(left, right, colunas_, false).chopped(right.size());
    if (!cabeNaLinha(esquerda + ' ' + right, false)) {
        text(esquerda, {.bold = bold, .dobroAltura = dobroAltura});
        text(right, {.alignment = ComprovanteAlignment::right, .bold = bold, .dobroAltura = dobroAltura});
        return;
    }
    QImage strip = faixa(alturaLinha());
    QPainter painter(&strip);
    painter.setFont(fonte());
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(fonte()).ascent();
    painter.drawText(kMargem, ascent, ext::removerAcentos(esquerda));
    painter.drawText(kLargura - kMargem - getTamanhoTexto(right), ascent, ext::removerAcentos(right));
    painter.end();
    imagens_.push_back(strip);
}

void ComprovanteImagem::criarImagemLinhaHorizontal(int num) {
    QImage strip = faixa(8 * num);
    QPainter painter(&strip);
    painter.setPen(Qt::black);
    for (int i = 0; i < num; ++i) painter.drawLine(kMargem, i * 8, kLargura - kMargem, i * 8);
    painter.end();
    imagens_.push_back(strip);
}

void ComprovanteImagem::hr(const QString &character) {
    criarImagemLinhaHorizontal(character.startsWith('=') ? 2 : 1);
}

void ComprovanteImagem::line(int n) { imagens_.push_back(faixa(n * QFontMetrics(normal_).height())); }

void ComprovanteImagem::addImage(const QByteArray &bytes, const std::optional<QString> &caption) {
    const QImage decoded = QImage::fromData(bytes);
    if (decoded.isNull()) throw AppException(QStringLiteral("O logo da empresa não é uma imagem válida."));
    QImage logo(decoded.size(), QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter(&logo).drawImage(0, 0, decoded);
    logo = logo.scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QString legenda = ext::removerAcentos(caption.value_or(QString()));
    const QStringList lines = comprovante_texto::quebrarTexto(legenda, 20);
    const int shown = std::min<int>(int(lines.size()), 3);
    const QFontMetrics metrics(normal_);
    const int lh = metrics.height();
    QImage texto(int(comprovante_texto::larguraPapel(colunas_) * 4.99), std::max(shown * lh, 1), QImage::Format_RGB32);
    texto.fill(Qt::white);
    {
        QPainter painter(&texto);
        painter.setFont(normal_);
        painter.setPen(Qt::black);
        for (int i = 0; i < shown; ++i) painter.drawText(4, i * lh + metrics.ascent(), lines[i]);
    }
    QImage combinada(96 + texto.width(), std::max(96, shown * lh) + 20, QImage::Format_RGB32);
    combinada.fill(Qt::white);
    QPainter painter(&combinada);
    painter.drawImage(0, 0, logo);
    // Without caption lines there is nothing to place.
    if (!lines.isEmpty()) painter.drawImage(96 + 14, 40 / int(lines.size()), texto);
    painter.end();
    imagens_.push_back(combinada);
}

void ComprovanteImagem::qrCode(const QString &text, double sizeQrCode) {
    const int s = std::max(300, int(sizeQrCode));
    const QImage qr = comprovante_texto::pintarQrCode(text, s);
    if (qr.isNull()) return;
    QImage strip = faixa(300);
    QPainter painter(&strip);
    painter.drawImage((kLargura - s) / 2, 0, qr);
    painter.end();
    imagens_.push_back(strip);
}

QByteArray ComprovanteImagem::getBytes() {
    return QtConcurrent::run(empilhar, QFontMetrics(normal_).height(), imagens_).result();
}
