#include "libs/marquel/src/impressora_config.h"

QByteArray IImpressoraConfig::comandoDeFonteAdaptativo(bool negrito, bool dobroAltura, bool dobroLargura) const {
    char n = 0;
    if (fonteReduzida) n |= 1;
    if (negrito) n |= 8;
    if (dobroAltura) n |= 16;
    if (dobroLargura) n |= 32;
    QByteArray command("\x1B\x21", 2);
    command.append(n);
    return command;
}

ImpressoraConfig::ImpressoraConfig(int modo) {
    switch (modo) {
    case 1:
        comandoInicializacao = QByteArray("\x0A\x1B\x21\x01", 4);
        comandoCorte = QByteArray("\x00", 1);
        densidadeImagem = QByteArray("\x33", 1);
        fonteReduzida = true;
        avancoLinhaImagem = false;
        envioRapido = false;
        break;
    case 2:
        envioRapido = false;
        break;
    case 3:
        comandoCorte = QByteArray("\x1D\x56\x01", 3);
        break;
    case 4:
    case 6:
        avancoLinhaImagem = false;
        break;
    default:
        break;
    }
}
