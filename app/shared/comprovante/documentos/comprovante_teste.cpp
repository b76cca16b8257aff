/*
 * Builds a sample receipt from fixed texts that exercises alignment, bold, double height,
 * two-column lines and a QR code. layout() only fills the receipt object, and build() runs it
 * before imprimir(), so the same sample can be had without printing.
 */
#include "app/shared/comprovante/documentos/comprovante_teste.h"

#include "app/shared/comprovante/blocos/comprovante_blocos.h"

IComprovante &ComprovanteTeste::layout() {
    IComprovante &c = comprovante();
    const TextOptions centro{.alignment = ComprovanteAlignment::center};
    // Below 48 columns the two-column samples are replaced by single-column ones.
    const bool largo = colunas() >= 48;
    c.text(QStringLiteral("TESTE DE IMPRESSÃO"), centro);
    c.hr();
    ComprovanteCabecalhoBloco(c, dadosEmpresa_, logoHabilitada_, false).build();
    c.hr(QStringLiteral("="));
    c.text(QStringLiteral("TEXTO CENTRALIZADO"), centro);
    c.text(QStringLiteral("TEXTO EM NEGRITO"), {.alignment = ComprovanteAlignment::center, .bold = true});
    c.text(QStringLiteral("TEXTO COM FONTE AUMENTADA"), {.alignment = ComprovanteAlignment::center, .dobroAltura = true});
    c.hr(QStringLiteral("-"));
    if (largo) c.textLeftAndRight(QStringLiteral("TEXTO A ESQUERDA"), QStringLiteral("TEXTO A DIREITA"));
    else c.text(QStringLiteral("Impressão em duas linhas"));
    c.hr();
    // The same sample item goes on one line or is split in two, with the amounts right-aligned.
    // Its figures agree with the total below: 5 x 30.00 = 150.00.
    if (largo) {
        c.textLeftAndRight(QStringLiteral("Impressão teste"), QStringLiteral("5 UN X 30.00 150.00"), false, fonteAumentada_);
    } else {
        c.text(QStringLiteral("Impressão teste"), {.dobroAltura = fonteAumentada_});
        c.text(QStringLiteral("5 UN X 30.00 150.00"), {.alignment = ComprovanteAlignment::right, .dobroAltura = fonteAumentada_});
    }
    c.hr();
    c.textLeftAndRight(QStringLiteral("TOTAL R$"), QStringLiteral("150.00"));
    c.textLeftAndRight(QStringLiteral("Forma pagamento"), QStringLiteral("Valor Pago"));
    c.textLeftAndRight(QStringLiteral("Dinheiro"), QStringLiteral("150.00"));
    c.hr();
    c.qrCode(QStringLiteral("QR Code de exemplo."));
    ComprovanteRodapeBloco(c, true, QString(), fonteAumentada_).build();
    return c;
}

// layout() must come first, since imprimir() sends what it wrote; both work on the object that
// comprovante() returns.
IComprovante &ComprovanteTeste::build() {
    layout();
    imprimir();
    return comprovante();
}
