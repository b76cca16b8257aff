/*
 * Exercises image cropping at three levels: the ratio table with the cropper, the store behind one
 * image, and the page that joins them to buttons and a file picker. Images are generated in
 * memory, and the ones the page opens are written to a temporary folder first. A stub picker hands
 * their paths to the page, start() loads them into the controller, and the outcome returns through
 * the finished signal. The picker is static state shared by the page tests, so each sets it before
 * start() and resets it at the end.
 */
#include "app/shared/components/camera/crop_image_store.h"
#include "app/shared/components/camera/crop_image_widget.h"
#include "app/shared/components/camera/image_cropper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/custom_temp_folder_utils.h"

#include "dialog_driver.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// Random pixels barely compress, so a noisy PNG stays large, while a flat fill shrinks to very
// little. The flag thus decides whether a big image also means many bytes.
QByteArray encoded(int w, int h, bool noise, const char *format = "PNG") {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    if (noise) {
        auto *rng = QRandomGenerator::global();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, rng->generate());
    }
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return out;
}
// Bytes that can't be decoded leave the QImage null and give 0x0, so a broken result fails the
// size comparison.
QSize sizeOf(const QByteArray &bytes) {
    QImage img;
    img.loadFromData(bytes);
    return img.size();
}
}  // namespace

TEST(CropImage, RatiosAreTheOnesTheButtonsShow) {
    EXPECT_DOUBLE_EQ(*aspectRatio(EnumCropImage::crop_16_9), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(*aspectRatio(EnumCropImage::crop_7_5), 7.0 / 5.0);
    EXPECT_DOUBLE_EQ(*aspectRatio(EnumCropImage::crop_5_4), 5.0 / 4.0);
    EXPECT_DOUBLE_EQ(*aspectRatio(EnumCropImage::crop_8_16), 0.5);
    EXPECT_DOUBLE_EQ(*aspectRatio(EnumCropImage::crop_square), 1.0);
    // These two modes have no fixed ratio, so the result is empty and must be tested before it is
    // dereferenced.
    EXPECT_FALSE(aspectRatio(EnumCropImage::livre));
    EXPECT_FALSE(aspectRatio(EnumCropImage::circulo));
    EXPECT_EQ(toString(EnumCropImage::crop_16_9), "EnumCropImage.crop_16_9");

    ImageCropper cropper(encoded(1600, 900, false), 1, false);
    for (auto mode : {EnumCropImage::crop_16_9, EnumCropImage::crop_7_5, EnumCropImage::crop_5_4}) {
        cropper.setAspectRatio(aspectRatio(mode));
        EXPECT_NEAR(cropper.area().width() / cropper.area().height(), *aspectRatio(mode), 0.01) << toString(mode).toStdString();
    }
}

TEST(CropImage, SizeFactorReductionAndPrivateTemporaryFile) {
    QTemporaryDir dir;
    const QString portrait = dir.filePath("p.png");
    QFile f(portrait);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encoded(900, 1600, false));
    // Closing flushes the buffered bytes, which getAspectRatio needs because it gets only the
    // path.
    f.close();
    CropImageStore s(encoded(10, 10, false));
    s.getAspectRatio(portrait);
    // Width over height: 900 / 1600 = 0.5625.
    EXPECT_DOUBLE_EQ(s.sizeFactor, 0.5625);

    const QByteArray small = encoded(100, 60, false, "JPG");
    // Keeps the sample honest: the next check expects the very same bytes back, which holds only
    // for small input.
    ASSERT_LT(small.size(), 25 * 1024);
    EXPECT_EQ(CropImageStore(small).imagemComprimida(), small);
    // The width comes down to 600 and the height follows: 2000x1000 scales by 0.3 to 600x300.
    // Noise matters, since a flat image could be small enough to come back untouched.
    EXPECT_EQ(sizeOf(CropImageStore(encoded(2000, 1000, true)).imagemComprimida()), QSize(600, 300));
    EXPECT_EQ(sizeOf(CropImageStore(encoded(1000, 1000, true)).imagemComprimida()), QSize(600, 600));
    EXPECT_THROW(CropImageStore(QByteArray(30 * 1024, 'x')).imagemComprimida(), AppException);

    // a crop goes through the temp folder and leaves nothing behind there or here
    const QStringList here = QDir::current().entryList(QDir::Files);
    CropImageStore image(encoded(400, 200, false));
    image.areaMoved(QRectF(0, 0, 10, 10));
    image.areaMoved(QRectF(5, 0, 10, 10));
    // The two flags track different things: alterado reports a moved area not yet applied and
    // clears once the crop is applied, while imagemAlterada stays set from the crop until
    // reverter().
    EXPECT_TRUE(image.alterado());
    image.aplicarCorte(encoded(100, 200, false));
    // The factor follows the cropped bytes: 100 / 200 = 0.5, where the 400x200 source would give
    // 2.
    EXPECT_DOUBLE_EQ(image.sizeFactor, 0.5);
    EXPECT_TRUE(image.imagemAlterada());
    EXPECT_FALSE(image.alterado());
    EXPECT_TRUE(getCustomTemporaryDirectory().entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir::current().entryList(QDir::Files), here);
    image.reverter();
    EXPECT_FALSE(image.imagemAlterada());
}

TEST(CropImage, PageCropsRevertsSavesAndDeletes) {
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        files << dir.filePath(QString("f%1.png").arg(i));
        QFile f(files.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encoded(320, 180, false));
    }
    CropImageWidget::setFilePicker([&](QWidget *, bool) { return files; });
    int chosen = 0;
    CropImageWidget page(std::make_shared<CropImageController>(), [&](int n) { chosen = n; }, true);
    // The outer optional tells whether finished was emitted, the inner one whether it carried
    // images or nothing.
    std::optional<std::optional<QList<QByteArray>>> result;
    QObject::connect(&page, &CropImageWidget::finished, [&](const auto &r) { result = r; });
    page.resize(480, 640);
    page.show();
    page.start();
    EXPECT_EQ(chosen, 2);
    ASSERT_EQ(page.controller().images.value().size(), 2);
    EXPECT_EQ(page.controller().posicaoSelecionada(), 0);
    ASSERT_TRUE(page.cropper());

    page.setModo(EnumCropImage::crop_16_9);
    EXPECT_NEAR(*page.cropper()->aspectRatio(), 16.0 / 9.0, 1e-9);
    page.setModo(EnumCropImage::crop_square);
    EXPECT_FALSE(page.reverterButton()->isEnabled());
    ASSERT_TRUE(page.cortarButton()->isEnabled());
    QTest::mouseClick(page.cortarButton(), Qt::LeftButton);
    auto sel = page.controller().imagemSelecionado();
    // The largest square inside 320x180 has the shorter side as its edge, hence 180x180.
    EXPECT_EQ(sizeOf(sel->imagemCortada()), QSize(180, 180));
    EXPECT_TRUE(page.reverterButton()->isEnabled());
    QTest::mouseClick(page.reverterButton(), Qt::LeftButton);
    EXPECT_FALSE(sel->imagemAlterada());

    page.salvar();
    ASSERT_TRUE(result && *result);
    // Saving returns both images, although one was reverted and the other never cropped.
    EXPECT_EQ((*result)->size(), 2);
    CropImageWidget::setFilePicker({});
}

TEST(CropImage, CancelledPickerOrLastImageDeletedGivesNothing) {
    CropImageWidget::setFilePicker([](QWidget *, bool) { return QStringList(); });
    CropImageWidget page(std::make_shared<CropImageController>());
    std::optional<std::optional<QList<QByteArray>>> result;
    QObject::connect(&page, &CropImageWidget::finished, [&](const auto &r) { result = r; });
    page.start();
    // A cancelled picker still ends the page: the signal arrives, but with an empty inner value.
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);

    CropImageController c;
    c.addImage(std::make_shared<CropImageStore>(encoded(10, 10, false)));
    c.addImage(std::make_shared<CropImageStore>(encoded(10, 10, false)));
    c.trocar(1);
    EXPECT_TRUE(c.ultimaImagemSelecionada());
    // Deleting the selected image at index 1 moves the selection back to 0, so it never points
    // past the end. With one image left, excluir returns false instead.
    EXPECT_TRUE(c.excluir(1));
    EXPECT_EQ(c.images.value().size(), 1);
    EXPECT_EQ(c.posicaoSelecionada(), 0);
    EXPECT_FALSE(c.excluir(0));
    CropImageWidget::setFilePicker({});
}

TEST(CropImage, LeavingAsksWhileUnsaved) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.png");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encoded(64, 64, false));
    }
    CropImageWidget::setFilePicker([&](QWidget *, bool) { return QStringList{file}; });
    CropImageWidget page(std::make_shared<CropImageController>());
    std::optional<std::optional<QList<QByteArray>>> result;
    QObject::connect(&page, &CropImageWidget::finished, [&](const auto &r) { result = r; });
    page.show();
    page.start();
    QStringList choices;
    // The handler is registered before pedirSaida() because it has to act while the question is
    // open. It stops right after the click, as the dialog's buttons may not outlive it.
    testing_ui::whenModal([&](QWidget *modal) {
        for (auto *b : modal->findChildren<QAbstractButton *>()) {
            choices << b->text();
            if (b->text().contains("Descartar")) {
                b->click();
                return;
            }
        }
    });
    page.pedirSaida();
    EXPECT_TRUE(choices.join(",").contains("Descartar")) << choices.join(",").toStdString();
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    CropImageWidget::setFilePicker({});
}
