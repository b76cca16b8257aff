#pragma once

#include "libs/marquel/src/i_comprovante.h"

#include <QFont>
#include <QImage>

#include <vector>

// The receipt drawn as one picture (printers in the picture mode): every call
// adds a strip 400 dots wide; getBytes stacks them into one PNG.
class ComprovanteImagem : public IComprovante {
public:
    static constexpr int kLargura = 400;
    static constexpr int kAreaPrintavel = 360;
    static constexpr int kMargem = 20;

    ComprovanteImagem(int colunas, ImpressoraConfig config);

    void initialize() override { imagens_.clear(); }
    void text(const QString &text, const TextOptions &options = {}) override;
    void textLeftAndRight(const QString &left, const QString &right, bool bold = false,
                          bool dobroAltura = false) override;
    void hr(const QString &character = QStringLiteral("-")) override;
    void line(int n = 1) override;
    void cut() override { line(5); }
    // Fails on bytes that are no picture.
    void addImage(const QByteArray &image, const std::optional<QString> &caption) override;
    void qrCode(const QString &text, double sizeQrCode = 300) override;
    void clear() override { imagens_.clear(); }
    QByteArray getBytes() override;
    const ImpressoraConfig &impressoraConfig() const override { return config_; }

    int getTamanhoTexto(const QString &text) const;
    bool cabeNaLinha(const QString &text, bool dobroLargura) const;
    // Characters from the start that fit `limite` dots (at least 1 for a non-empty text).
    int numeroDeCaracteresPrintaveis(const QString &text, int limite = kAreaPrintavel) const;
    void criarImagemDeTexto(const QString &text, bool centered = false, int paddingAlinhamento = kMargem);
    void criarImagemLinhaHorizontal(int num = 1);

    const std::vector<QImage> &imagens() const { return imagens_; }

private:
    const QFont &fonte() const { return tamanhoGrande_ ? grande_ : normal_; }
    int alturaLinha() const;

    int colunas_;
    ImpressoraConfig config_;
    std::vector<QImage> imagens_;
    QFont normal_, grande_;
    bool tamanhoGrande_ = false;
};
