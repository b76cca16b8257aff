#pragma once

#include "app/shared/components/camera/crop_image_store.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ImageCropper;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;

// The page "Imagem": choose image files, crop each (free, circle or a fixed
// ratio), revert, drop, and hand the images back as byte arrays, reduced when
// large. It closes with the list (QVariant of QList<QByteArray>) or nothing.
class CropImageWidget : public QWidget {
    Q_OBJECT
public:
    // The file dialog; tests put their own in place. Answers the chosen paths
    // (empty when cancelled).
    using FilePicker = std::function<QStringList(QWidget *parent, bool multiple)>;
    static void setFilePicker(FilePicker picker);

    CropImageWidget(std::shared_ptr<CropImageController> controller,
                    std::function<void(int)> onFilesChosen = {}, bool multiple = false, QWidget *parent = nullptr);

    // Opens the file picker and reads the files (run once the page shows).
    void start();
    CropImageController &controller() { return *controller_; }
    ImageCropper *cropper() const { return cropper_; }
    QToolButton *modeButton(EnumCropImage mode) const;
    QPushButton *reverterButton() const { return reverter_; }
    QPushButton *cortarButton() const { return cortar_; }
    void setModo(EnumCropImage mode);
    void tapThumbnail(int i);
    void salvar();
    // Any attempt to leave: asks first while unsaved ("Suas alterações não
    // foram salvas."), then saves, discards or stays.
    void pedirSaida();

signals:
    // The page is done: the images, or nothing.
    void finished(const std::optional<QList<QByteArray>> &result);

private:
    void close(const std::optional<QList<QByteArray>> &result);
    void rebuildEditor();
    void rebuildThumbnails();
    void refreshButtons();

    std::shared_ptr<CropImageController> controller_;
    std::function<void(int)> onFilesChosen_;
    bool multiple_;
    bool closed_ = false;
    QStackedLayout *stack_;
    QScrollArea *strip_;
    QHBoxLayout *thumbs_;
    QWidget *editorHost_;
    QPointer<ImageCropper> cropper_;
    QList<QPair<EnumCropImage, QToolButton *>> modes_;
    QPushButton *reverter_;
    QPushButton *cortar_;
    observable::Reactions reactions_;
};
