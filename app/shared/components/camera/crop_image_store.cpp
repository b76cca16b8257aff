/*
 * Holds the images being cropped and prepares them for export. A store keeps the bytes as read
 * beside the current bytes: a crop replaces the current ones, a revert copies the original back,
 * and the export takes the current ones. The controller owns the list and marks the shown image
 * through the stores' selecionado flag, which trocar moves from one store to another.
 */
#include "app/shared/components/camera/crop_image_store.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "platform/observable/observable.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>

QString toString(EnumCropImage e) {
    // Indexed by the enum's value, so the names must stay in the order of the enumerators.
    static const char *names[] = {"livre", "circulo", "crop_square", "crop_5_4", "crop_7_5", "crop_16_9", "crop_8_16"};
    return QStringLiteral("EnumCropImage.") + QString::fromLatin1(names[int(e)]);
}

std::optional<double> aspectRatio(EnumCropImage e) {
    switch (e) {
    case EnumCropImage::crop_8_16: return 8.0 / 16.0;
    case EnumCropImage::crop_7_5: return 7.0 / 5.0;
    case EnumCropImage::crop_16_9: return 16.0 / 9.0;
    case EnumCropImage::crop_5_4: return 5.0 / 4.0;
    case EnumCropImage::crop_square: return 1.0;
    default: return std::nullopt;
    }
}

CropImageStore::CropImageStore(QByteArray bytes) : imagem(bytes), imagemCortadaBytes(bytes) {}

// The first report is the baseline and later ones overwrite lastArea, so alterado() needs at least
// two reports.
void CropImageStore::areaMoved(const QRectF &area) {
    if (!firstArea) firstArea = area;
    else lastArea = area;
}

void CropImageStore::reverter() {
    firstArea.reset();
    setImagemCortada(imagem.value());
    lastArea.reset();
}

void CropImageStore::getAspectRatio(const QString &path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.height() == 0) throw AppException(QStringLiteral("Não foi possível ler a imagem."));
    // A 600x800 image gives 0.75; an 800x600 one would give 1.33 and is held at 1.
    sizeFactor = std::min(1.0, double(size.width()) / size.height());
}

void CropImageStore::aplicarCorte(const QByteArray &png) {
    // a private file with an unpredictable name, removed when it goes
    QTemporaryFile file(getCustomTemporaryDirectory().filePath(QStringLiteral("corte_XXXXXX.png")));
    if (!file.open() || file.write(png) != png.size() || !file.flush())
        throw AppException(QStringLiteral("Não foi possível gravar a imagem cortada."));
    file.close();
    // Measured before any state changes: if the PNG cannot be read, this throws and the current
    // image and areas stay as they were.
    getAspectRatio(file.fileName());
    firstArea.reset();
    setImagemCortada(png);
    lastArea.reset();
}

QByteArray CropImageStore::imagemComprimida() const {
    const QByteArray bytes = imagemCortada();
    // Integer division: 25599 bytes count as 24 and go out untouched, 25600 count as 25 and are
    // encoded again.
    if (bytes.size() / 1024 < 25) return bytes;
    QImage image;
    if (!image.loadFromData(bytes)) throw AppException(QStringLiteral("Erro ao decodificar a imagem."));
    const int w = image.width(), h = image.height();
    // The longer side decides, and a square takes the first branch: 1200x900 becomes 600x450. An
    // image already within 600 pixels keeps its size but is still encoded as PNG below.
    if (w >= h && w > 600) image = image.scaledToWidth(600, Qt::SmoothTransformation);
    else if (h >= w && h > 600) image = image.scaledToHeight(600, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Qt's PNG quality runs 0 (most compression) to 100: level 5 of 9
    image.save(&buffer, "PNG", 100 - 5 * 100 / 9);
    return out;
}

QString CropImageStore::toString() const {
    return observable::Describe(QStringLiteral("CropImageStore"))
        .field(QStringLiteral("isCircleUi"), isCircleUi())
        .field(QStringLiteral("isLivre"), isLivre())
        .field(QStringLiteral("cropImage"), ::toString(cropImage.value()))
        .field(QStringLiteral("imagemOriginal"), imagemOriginal().size())
        .field(QStringLiteral("imagemCortada"), imagemCortada().size())
        .field(QStringLiteral("imagemAlterada"), imagemAlterada())
        .field(QStringLiteral("selecionado"), selecionado.value())
        .text();
}

std::shared_ptr<CropImageStore> CropImageController::imagemSelecionado() const {
    for (const auto &s : images.value())
        if (s->selecionado.value()) return s;
    return nullptr;
}

int CropImageController::posicaoSelecionada() const {
    const auto l = images.value();
    for (int i = 0; i < l.size(); ++i)
        if (l[i]->selecionado.value()) return i;
    return -1;
}

bool CropImageController::ultimaImagemSelecionada() const {
    const auto l = images.value();
    return !l.isEmpty() && l.last()->selecionado.value();
}

void CropImageController::addImage(std::shared_ptr<CropImageStore> s) {
    // The list is copied, extended and assigned back, because the assignment is what notifies
    // observers of images.
    auto l = images.value();
    l << std::move(s);
    images = l;
}

// An index out of range leaves the selection alone. The flags live in the stores, so images does
// not notify here and a view has to redraw itself after the call.
void CropImageController::trocar(int i) {
    const auto l = images.value();
    if (i < 0 || i >= l.size()) return;
    if (auto s = imagemSelecionado()) {
        s->forgetAreas();
        s->setSelecionado(false);
    }
    l[i]->setSelecionado(true);
}

bool CropImageController::excluir(int i) {
    auto l = images.value();
    if (i < 0 || i >= l.size()) return true;
    if (l.size() == 1) {
        perguntarAoSair = false;
        return false;
    }
    // The neighbour is selected while the old indexes still hold, so observers of images find a
    // selected store when the shorter list arrives. With three images, dropping 2 selects 1;
    // dropping 0 selects 1, which then moves to position 0.
    trocar(i == l.size() - 1 ? i - 1 : i + 1);
    l.removeAt(i);
    images = l;
    return true;
}

// Keeps the list's order; one image that fails to decode throws and no partial list is returned.
QList<QByteArray> CropImageController::resultado() const {
    QList<QByteArray> out;
    for (const auto &s : images.value()) out << s->imagemComprimida();
    return out;
}

QString CropImageController::toString() const {
    return observable::Describe(QStringLiteral("CropImageController"))
        .field(QStringLiteral("status"), int(status.value()))
        .field(QStringLiteral("images"), images.value())
        .field(QStringLiteral("isCropping"), isCropping.value())
        .field(QStringLiteral("loading"), loading.value())
        .field(QStringLiteral("ultimaImagemSelecionada"), ultimaImagemSelecionada())
        .field(QStringLiteral("imagemSelecionado"), imagemSelecionado())
        .text();
}
