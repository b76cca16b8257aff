#pragma once

#include "libs/marquel/src/i_comprovante.h"

// The ESC/POS receipt: every call appends its commands to the byte stream.
class Comprovante : public IComprovante {
public:
    Comprovante(int colunas, ImpressoraConfig config);

    void initialize() override;
    void text(const QString &text, const TextOptions &options = {}) override;
    void textLeftAndRight(const QString &left, const QString &right, bool bold = false,
                          bool dobroAltura = false) override;
    void hr(const QString &character = QStringLiteral("-")) override;
    void line(int n = 1) override;
    void cut() override;
    void addImage(const QByteArray &image, const std::optional<QString> &caption) override;
    void qrCode(const QString &text, double sizeQrCode = 300) override;
    void clear() override;
    QByteArray getBytes() override;
    const ImpressoraConfig &impressoraConfig() const override { return config_; }

    int colunas() const { return colunas_; }

private:
    void alinhamentoDoTexto(QByteArray line, ComprovanteAlignment alignment, bool dobroLargura);

    QByteArray bytes_;
    int colunas_;
    ImpressoraConfig config_;
};

// Line-layout helper shared by both builders: the left text shortened so
// that left, at least one space and right fit `colunas` characters, padded
// to exactly `colunas` when shorter.
QString juntarEsquerdaDireita(QString left, const QString &right, int colunas, bool preencher);
