#pragma once

#include <QByteArray>

// ESC/POS command set of one printer mode.
class IImpressoraConfig {
public:
    virtual ~IImpressoraConfig() = default;

    QByteArray comandoInicializacao = QByteArray("\x1B\x40", 2);
    QByteArray comandoAvancoLinha = QByteArray("\x0A", 1);
    QByteArray comandoCorte = QByteArray("\x1B\x6D", 2);
    QByteArray comandoImagem = QByteArray("\x1B\x2A", 2);
    QByteArray densidadeImagem = QByteArray("\x21", 1);
    // Sets the smaller font bit in every print-mode byte.
    bool fonteReduzida = false;
    // A line feed follows each bit-image band.
    bool avancoLinhaImagem = true;
    // The USB transport writes everything at once (true) or byte by byte.
    bool envioRapido = true;

    // ESC ! n
    QByteArray comandoDeFonteAdaptativo(bool negrito = false, bool dobroAltura = false, bool dobroLargura = false) const;
    QByteArray comandoRetornaFontePadrao() const { return comandoDeFonteAdaptativo(); }
};

// The command set of a stored printer mode value (0 when none is stored).
class ImpressoraConfig : public IImpressoraConfig {
public:
    explicit ImpressoraConfig(int modo = 0);
};
