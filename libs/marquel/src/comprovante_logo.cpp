#include "libs/marquel/src/comprovante_logo.h"

#include "app/shared/extensions/string_extensions.h"
#include "libs/marquel/src/bit_image.h"
#include "libs/marquel/src/comprovante_texto.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

ComprovanteLogo::ComprovanteLogo(QImage logo, QString legenda, int colunas, const IImpressoraConfig &config)
    : logo_(std::move(logo)), legenda_(ext::removerAcentos(legenda)), colunas_(colunas), config_(config) {}

QImage ComprovanteLogo::combinada() const {
    const int papel = comprovante_texto::larguraPapel(colunas_);
    const int larguraLegenda = int(papel * 4.99) + (papel == 80 ? 79 : 0);
    const QStringList lines = comprovante_texto::quebrarTexto(legenda_, papel == 58 ? 20 : 30);
    const QFont font = comprovante_texto::fonteNormal();
    const QFontMetrics metrics(font);
    const int lh = metrics.height();

    const int shown = std::min<int>(int(lines.size()), 3);
    const int alturaLegenda = lines.size() > 3 ? 3 * lh : 2 * int(lines.size()) * lh;
    const int offset = lines.size() > 3 ? 0 : 20;
    QImage legenda(larguraLegenda, std::max(alturaLegenda, 1), QImage::Format_RGB32);
    legenda.fill(Qt::white);
    {
        QPainter painter(&legenda);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < shown; ++i) painter.drawText(4, i * lh + offset + metrics.ascent(), lines[i]);
    }

    QImage combinada(96 + larguraLegenda, std::max(96, alturaLegenda), QImage::Format_RGB32);
    combinada.fill(Qt::white);
    QPainter painter(&combinada);
    painter.drawImage(0, 0, logo_.convertToFormat(QImage::Format_ARGB32).scaled(96, 96, Qt::IgnoreAspectRatio,
                                                                                Qt::SmoothTransformation));
    // A caption without lines has nothing to place (and no line count to divide by).
    if (!lines.isEmpty()) {
        const int y = lines.size() < 3 ? 20 / int(lines.size()) : 10;
        painter.drawImage(96 + 7, y, legenda);
    }
    return combinada;
}

QByteArray ComprovanteLogo::builder() const { return bit_image::codificar(combinada(), config_); }
