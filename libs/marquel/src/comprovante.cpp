#include "libs/marquel/src/comprovante.h"

#include "libs/marquel/src/comprovante_logo.h"
#include "libs/marquel/src/comprovante_qr_code.h"
#include "libs/marquel/src/comprovante_texto.h"

#include <QImage>

#include <algorithm>
#include <cmath>

Comprovante::Comprovante(int colunas, ImpressoraConfig config) : colunas_(colunas), config_(std::move(config)) {
    initialize();
}

void Comprovante::initialize() { bytes_.append(config_.comandoInicializacao); }

void Comprovante::text(const QString &text, const TextOptions &o) {
    if (o.bold || o.dobroAltura || o.dobroLargura)
        bytes_.append(config_.comandoDeFonteAdaptativo(o.bold, o.dobroAltura, o.dobroLargura));
    const int w = std::max(o.dobroLargura ? int(std::lround(colunas_ / 2.0)) : colunas_, 1);
    auto cabe = [w](const QString &s) { return comprovante_texto::paraEscPos(s).size() <= w; };
    for (const QString &line : text.split('\n')) {
        for (const QString &part : comprovante_texto::quebrarLinha(line, o.quebrarEntrePartes, o.quebrarEntrePalavras, cabe)) {
            alinhamentoDoTexto(comprovante_texto::paraEscPos(part), o.alignment, o.dobroLargura);
            bytes_.append(config_.comandoAvancoLinha);
        }
    }
    bytes_.append(config_.comandoRetornaFontePadrao());
}

void Comprovante::alinhamentoDoTexto(QByteArray line, ComprovanteAlignment alignment, bool dobroLargura) {
    int w = dobroLargura ? int(std::lround(colunas_ / 2.0)) : colunas_;
    w = std::max(w, 1);
    while (line.size() > w) {
        bytes_.append(line.left(w));
        bytes_.append(config_.comandoAvancoLinha);
        line = line.mid(w);
    }
    const int free = w - int(line.size());
    if (alignment == ComprovanteAlignment::center) bytes_.append(QByteArray(int(std::lround(free / 2.0)), ' '));
    else if (alignment == ComprovanteAlignment::right) bytes_.append(QByteArray(free, ' '));
    bytes_.append(line);
}

QString juntarEsquerdaDireita(QString left, const QString &right, int c, bool preencher) {
    if (left.size() + right.size() >= c - 1) left = right.size() > c - 1 ? QString() : left.left(c - right.size() - 1);
    if (preencher && left.size() + right.size() < c) left += QString(c - left.size() - right.size(), ' ');
    return left + right;
}

void Comprovante::textLeftAndRight(const QString &left, const QString &right, bool, bool) {
    // Style flags are accepted but the joined line is written plain.
    text(juntarEsquerdaDireita(left, right, colunas_, true));
}

void Comprovante::hr(const QString &character) {
    const QChar ch = character.isEmpty() ? QChar('-') : character.at(0);
    text(QString(colunas_, ch));
}

void Comprovante::line(int n) {
    for (int i = 0; i < n; ++i) bytes_.append(config_.comandoAvancoLinha);
}

void Comprovante::cut() {
    line(5);
    bytes_.append(config_.comandoCorte);
}

void Comprovante::addImage(const QByteArray &image, const std::optional<QString> &caption) {
    const QImage picture = QImage::fromData(image);
    if (picture.isNull()) return;
    bytes_.append(ComprovanteLogo(picture, caption.value_or(QString()), colunas_, config_).builder());
}

void Comprovante::qrCode(const QString &text, double) {
    bytes_.append(ComprovanteQrCode(text, colunas_, config_).builder());
}

void Comprovante::clear() { bytes_.clear(); }

QByteArray Comprovante::getBytes() { return bytes_; }
