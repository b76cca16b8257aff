#pragma once

#include <QByteArray>
#include <QList>
#include <QProperty>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

enum class EnumCropImage { livre, circulo, crop_square, crop_5_4, crop_7_5, crop_16_9, crop_8_16 };
// "EnumCropImage.crop_16_9"
QString toString(EnumCropImage e);
// Width over height that a mode fixes: the ratio its button shows (16:9 is
// 16 / 9, 7:5 is 7 / 5, ...); none for the free and circle modes.
std::optional<double> aspectRatio(EnumCropImage e);

// Status reported by the crop control.
enum class CropStatus { nothing, loading, ready, cropping };

// One image of the cropper: its bytes as read, its current (cropped) bytes,
// the crop mode and the crop areas the control reported.
class CropImageStore {
public:
    explicit CropImageStore(QByteArray imagem);
    CropImageStore(const CropImageStore &) = delete;
    CropImageStore &operator=(const CropImageStore &) = delete;

    QProperty<EnumCropImage> cropImage{EnumCropImage::livre};
    QProperty<QByteArray> imagem;
    QProperty<std::optional<QByteArray>> imagemCortadaBytes;
    QProperty<bool> selecionado{false};
    std::optional<QRectF> firstArea;
    std::optional<QRectF> lastArea;
    // Initial crop area as a fraction of the image: width / height, at most 1.
    double sizeFactor = 1;

    QByteArray imagemOriginal() const { return imagem.value(); }
    QByteArray imagemCortada() const { return imagemCortadaBytes.value().value_or(imagem.value()); }
    bool imagemAlterada() const { return imagemOriginal() != imagemCortada(); }
    bool isCircleUi() const { return cropImage.value() == EnumCropImage::circulo; }
    bool isLivre() const { return cropImage.value() == EnumCropImage::livre; }
    // The user moved or resized the area since the image was shown.
    bool alterado() const { return lastArea && firstArea && *lastArea != *firstArea; }

    void setImage(QByteArray bytes) { imagem = std::move(bytes); }
    void setImagemCortada(std::optional<QByteArray> bytes) { imagemCortadaBytes = std::move(bytes); }
    void setModoCorte(EnumCropImage modo) { cropImage = modo; }
    void setSelecionado(bool v) { selecionado = v; }
    // A move of the crop area: the first one becomes the first area.
    void areaMoved(const QRectF &area);
    void forgetAreas() { firstArea.reset(), lastArea.reset(); }
    void reverter();

    // Reads width and height of the image file; throws AppException when the
    // file cannot be read as an image.
    void getAspectRatio(const QString &path);
    // The crop control's result (PNG): measured through a private temporary
    // file of the application's temp folder, then kept as the current image.
    void aplicarCorte(const QByteArray &png);
    // The current image, as is under 25 KiB, otherwise at most 600 pixels on
    // its longer side, as PNG. Throws "Erro ao decodificar a imagem.".
    QByteArray imagemComprimida() const;

    QString toString() const;
};

// The images chosen in the cropper page.
class CropImageController {
public:
    QProperty<QList<std::shared_ptr<CropImageStore>>> images;
    QProperty<CropStatus> status{CropStatus::nothing};
    QProperty<bool> loading{false};
    QProperty<bool> isCropping{false};
    const QString mensagem = QStringLiteral("Processando imagem...");
    bool perguntarAoSair = true;

    std::shared_ptr<CropImageStore> imagemSelecionado() const;
    int posicaoSelecionada() const;
    bool ultimaImagemSelecionada() const;
    void addImage(std::shared_ptr<CropImageStore> s);
    void setLoading(bool v) { loading = v; }
    void setCropping(bool v) { isCropping = v; }

    // Makes image i the one shown (forgetting the areas of the one shown before).
    void trocar(int i);
    // Drops image i; false when it was the only one (the page closes then).
    bool excluir(int i);
    QList<QByteArray> resultado() const;
    QString toString() const;
};
