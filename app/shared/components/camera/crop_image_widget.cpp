/*
 * Runs the cropper page from file choice to result. start() reads the chosen files into stores of
 * the controller, selects the first and builds the thumbnails and an ImageCropper for it. The
 * cropper's signals feed the controller and the selected store, and a finished crop leads to a new
 * cropper over the new bytes. Reactions on the controller switch between the loading and content
 * views, refresh the buttons and rebuild the views when the image list changes. Saving, cancelling
 * and dropping the last image end in close(), which delivers the result once.
 */
#include "app/shared/components/camera/crop_image_widget.h"

#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/camera/image_cropper.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/file_dialogs.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "platform/modular/modular.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kFiltroImagens = QStringLiteral("Imagens (*.bmp *.jpeg *.jpg *.png *.webp)");
// One picker shared by all pages, created empty on first use; while it is empty, start() uses the
// normal file dialogs.
CropImageWidget::FilePicker &filePicker() {
    static CropImageWidget::FilePicker p;
    return p;
}
QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw AppException(QStringLiteral("Não foi possível ler o arquivo %1.").arg(path));
    return f.readAll();
}
}  // namespace

void CropImageWidget::setFilePicker(FilePicker picker) { filePicker() = std::move(picker); }

CropImageWidget::CropImageWidget(std::shared_ptr<CropImageController> controller, std::function<void(int)> onFilesChosen,
                                 bool multiple, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), onFilesChosen_(std::move(onFilesChosen)), multiple_(multiple) {
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget;
    // the back action never closes the page by itself
    root->addWidget(new PopScopeWidget(false, [this](bool popped) {
        // Queued so that the back handling returns before a dialog opens or the page goes. With
        // this as context, Qt drops the call if the widget is destroyed first.
        if (!popped) QMetaObject::invokeMethod(this, [this] { pedirSaida(); }, Qt::QueuedConnection);
    }, page, this));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(15, 8, 15, 8);
    auto *title = new QLabel(QStringLiteral("Imagem"), page);
    title->setFont(AppTheme::font(TextStyle::titleLarge));
    bar->addWidget(title, 1);
    auto *save = new QToolButton(page);
    app_icons::setButtonIcon(save, AppIcon::check);
    save->setObjectName(QStringLiteral("btn salvar imagem"));
    connect(save, &QToolButton::clicked, this, &CropImageWidget::salvar);
    bar->addWidget(save);
    outer->addLayout(bar);

    auto *stackHost = new QWidget(page);
    stack_ = new QStackedLayout(stackHost);
    // The order of insertion matters: the loading view is index 0 and the content index 1, as the
    // loading reaction below expects.
    stack_->addWidget(new LoadWidget(true, controller_->mensagem, true, stackHost));
    auto *content = new QWidget(stackHost);
    auto *col = new QVBoxLayout(content);
    strip_ = new QScrollArea(content);
    strip_->setFixedHeight(60);
    strip_->setWidgetResizable(true);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *thumbsHost = new QWidget(strip_);
    thumbs_ = new QHBoxLayout(thumbsHost);
    thumbs_->setContentsMargins(0, 0, 0, 0);
    strip_->setWidget(thumbsHost);
    col->addWidget(strip_);
    editorHost_ = new QWidget(content);
    // Installs itself on editorHost_; rebuildEditor() reaches it through layout().
    new QVBoxLayout(editorHost_);
    col->addWidget(editorHost_, 1);

    auto *modesRow = new QHBoxLayout;
    modesRow->addStretch();
    const QList<QPair<EnumCropImage, QString>> modes = {
        {EnumCropImage::crop_8_16, "8:16"}, {EnumCropImage::crop_7_5, "7:5"},  {EnumCropImage::crop_16_9, "16:9"},
        {EnumCropImage::crop_5_4, "5:4"},   {EnumCropImage::crop_square, "1:1"}, {EnumCropImage::circulo, "◯"},
        {EnumCropImage::livre, "Livre"}};
    for (const auto &[mode, label] : modes) {
        auto *b = new QToolButton(content);
        b->setText(label);
        b->setObjectName(QStringLiteral("modo ") + toString(mode));
        // The mode is copied into the lambda because the loop variable is gone by the time of a
        // click.
        connect(b, &QToolButton::clicked, this, [this, m = mode] { setModo(m); });
        modesRow->addWidget(b);
        modes_ << qMakePair(mode, b);
    }
    modesRow->addStretch();
    col->addLayout(modesRow);
    auto *buttons = new QHBoxLayout;
    reverter_ = new QPushButton(QStringLiteral("Reverter"), content);
    connect(reverter_, &QPushButton::clicked, this, [this] {
        // The cropper holds its own decoded picture, so restoring the store's bytes shows only
        // after the editor is rebuilt.
        if (auto s = controller_->imagemSelecionado()) s->reverter();
        rebuildEditor();
    });
    cortar_ = new QPushButton(QStringLiteral("Cortar"), content);
    connect(cortar_, &QPushButton::clicked, this, [this] {
        auto s = controller_->imagemSelecionado();
        if (!s || !cropper_ || controller_->status.value() != CropStatus::ready) return;
        // Set before crop(), which emits cropped before it returns; that handler sets the flag
        // back to false.
        controller_->setCropping(true);
        cropper_->crop(s->isCircleUi());
    });
    buttons->addWidget(reverter_, 1);
    buttons->addWidget(cortar_, 1);
    col->addLayout(buttons);
    stack_->addWidget(content);
    outer->addWidget(stackHost, 1);

    reactions_ << observable::react(controller_->loading, [this](bool l) { stack_->setCurrentIndex(l ? 0 : 1); })
               << observable::react(controller_->status, [this] { refreshButtons(); })
               << observable::react(controller_->images, [this] {
                      rebuildThumbnails();
                      rebuildEditor();
                  });
    stack_->setCurrentIndex(controller_->loading.value() ? 0 : 1);
}

void CropImageWidget::start() {
    controller_->setLoading(true);
    try {
        const QStringList files =
            filePicker() ? filePicker()(this, multiple_)
                         : (multiple_ ? file_dialogs::openFileNames(this, QStringLiteral("Selecione o arquivo"), kFiltroImagens)
                                      : QStringList{file_dialogs::openFileName(this, QStringLiteral("Selecione o arquivo"),
                                                                               kFiltroImagens)});
        QStringList chosen;
        // A cancelled single-file dialog yields a list with one empty path, so empty entries are
        // removed before the test for nothing chosen.
        for (const QString &f : files)
            if (!f.isEmpty()) chosen << f;
        if (chosen.isEmpty()) {
            close(std::nullopt);
            return;
        }
        // Reports how many files were chosen, before any is read; a later read error does not take
        // the number back.
        if (onFilesChosen_) onFilesChosen_(int(chosen.size()));
        for (const QString &path : chosen) {
            auto store = std::make_shared<CropImageStore>(readAll(path));
            store->setImagemCortada(readAll(path));
            // The ratio only sets the initial crop area. If the size cannot be read, sizeFactor
            // keeps its default of 1 and the image is added all the same.
            try {
                store->getAspectRatio(path);
            } catch (...) {
            }
            controller_->addImage(store);
        }
        controller_->trocar(0);
        controller_->setLoading(false);
        // The images reaction ran while nothing was selected yet, and trocar(0) does not trigger
        // it, so the selection border and the editor need this explicit rebuild.
        rebuildThumbnails();
        rebuildEditor();
    } catch (const std::exception &e) {
        // One unreadable file ends the whole page without a result, even if earlier files were
        // read.
        ErrorDialog::show(this, exceptionText(e));
        close(std::nullopt);
    }
}

QToolButton *CropImageWidget::modeButton(EnumCropImage mode) const {
    for (const auto &[m, b] : modes_)
        if (m == mode) return b;
    return nullptr;
}

void CropImageWidget::setModo(EnumCropImage mode) {
    auto s = controller_->imagemSelecionado();
    if (!s) return;
    s->setModoCorte(mode);
    if (cropper_) {
        cropper_->setCircle(mode == EnumCropImage::circulo);
        // For the free mode aspectRatio() gives nullopt, which lifts the fixed ratio. The cropper
        // refits its area and emits moved, so a change of ratio reaches the store like a drag
        // does.
        if (mode != EnumCropImage::circulo) cropper_->setAspectRatio(aspectRatio(mode));
    }
    refreshButtons();
}

void CropImageWidget::refreshButtons() {
    auto s = controller_->imagemSelecionado();
    for (const auto &[m, b] : modes_) {
        QColor c = AppTheme::secondary();
        // Modes other than the selected one are drawn at half opacity; HexArgb is needed below
        // because the plain colour name drops the alpha.
        if (!s || s->cropImage.value() != m) c.setAlphaF(0.5);
        b->setStyleSheet(QStringLiteral("color:%1;").arg(c.name(QColor::HexArgb)));
    }
    reverter_->setEnabled(s && s->imagemAlterada());
    cortar_->setEnabled(controller_->status.value() == CropStatus::ready);
}

void CropImageWidget::rebuildEditor() {
    if (cropper_) modular::Modular::discard(cropper_);
    auto s = controller_->imagemSelecionado();
    if (!s) return;
    // Starts from the current bytes, not the original, so successive crops build on each other
    // until a revert.
    cropper_ = new ImageCropper(s->imagemCortada(), s->sizeFactor, s->isCircleUi(), editorHost_);
    editorHost_->layout()->addWidget(cropper_);
    if (!s->isCircleUi()) cropper_->setAspectRatio(aspectRatio(s->cropImage.value()));
    // Areas are in pixels of the picture being shown, so those from an earlier cropper cannot be
    // compared with the new one's.
    s->forgetAreas();
    // The cropper already emitted its first statuses in its constructor, before the connections
    // below exist, so the value is fetched once by hand.
    controller_->status = cropper_->status();
    connect(cropper_, &ImageCropper::moved, this, [this](const QRectF &a) {
        if (auto sel = controller_->imagemSelecionado()) sel->areaMoved(a);
    });
    connect(cropper_, &ImageCropper::statusChanged, this, [this](CropStatus st) { controller_->status = st; });
    connect(cropper_, &ImageCropper::cropped, this, [this](const QByteArray &png) {
        auto sel = controller_->imagemSelecionado();
        try {
            if (sel) sel->aplicarCorte(png);
        } catch (const std::exception &e) {
            // aplicarCorte() throws before it touches the store, so after the dialog the previous
            // image is still current and the editor is rebuilt from it.
            ErrorDialog::show(this, exceptionText(e));
        }
        controller_->setCropping(false);
        refreshButtons();
        // the control that sent this must not go inside its own signal
        QMetaObject::invokeMethod(this, [this] { rebuildEditor(); }, Qt::QueuedConnection);
    });
    refreshButtons();
}

// Thumbnails show the original bytes, so a crop does not alter them. Their click handlers carry a
// list position, which makes a rebuild necessary after images are added or dropped.
void CropImageWidget::rebuildThumbnails() {
    limparLista(thumbs_);
    const auto list = controller_->images.value();
    for (int i = 0; i < list.size(); ++i) {
        auto *b = new QToolButton(strip_->widget());
        b->setFixedSize(60, 60);
        b->setObjectName(QStringLiteral("miniatura %1").arg(i));
        QPixmap pix;
        pix.loadFromData(list[i]->imagemOriginal());
        b->setIcon(QIcon(pix));
        b->setIconSize(QSize(42, 42));
        b->setStyleSheet(list[i]->selecionado.value()
                             ? QStringLiteral("background: rgba(97,97,97,153); border: 2px solid %1;")
                                   .arg(AppTheme::primary().name())
                             : QStringLiteral("border: 1px solid black;"));
        connect(b, &QToolButton::clicked, this, [this, i] { tapThumbnail(i); });
        thumbs_->addWidget(b);
    }
    thumbs_->addStretch();
}

void CropImageWidget::tapThumbnail(int i) {
    const int s = controller_->posicaoSelecionada();
    auto sel = controller_->imagemSelecionado();
    if (i != s) {
        // Switching loses an area that was moved but not cut, so it is confirmed first; a refusal
        // leaves selection and editor untouched.
        if (sel && sel->alterado() &&
            !ConfirmDialog::confirm(this, QStringLiteral("Descartar alterações"),
                                    QStringLiteral("Deseja descartar as alterações?"), QStringLiteral("DESCARTAR")))
            return;
        controller_->trocar(i);
    } else {
        const bool excluir = ConfirmDialog::confirm(this, QStringLiteral("Excluir imagem"),
                                                    QStringLiteral("Deseja excluir a imagem?"), QStringLiteral("EXCLUIR"));
        controller_->trocar(i);
        // false means this was the only image: nothing is left to edit, and the page closes
        // without a result.
        if (excluir && !controller_->excluir(i)) {
            close(std::nullopt);
            return;
        }
    }
    // Brings the tapped thumbnail towards view, 50 pixels per position: image 3 scrolls to 150.
    // The scroll bar limits the value to its range.
    strip_->horizontalScrollBar()->setValue(i * 50);
    rebuildThumbnails();
    rebuildEditor();
}

void CropImageWidget::salvar() {
    controller_->perguntarAoSair = false;
    try {
        // The list is built before close() runs, so an image that fails to decode shows the error
        // while the page stays open and nothing is emitted.
        close(controller_->resultado());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void CropImageWidget::close(const std::optional<QList<QByteArray>> &result) {
    // Several paths lead here; the flag makes finished fire and the page pop at most once.
    if (closed_) return;
    closed_ = true;
    controller_->perguntarAoSair = false;
    emit finished(result);
    // Listeners of finished have the result before the page is popped. No result becomes an
    // invalid QVariant, which differs from an empty list.
    modular::Modular::popPage(this, result ? QVariant::fromValue(*result) : QVariant());
}

void CropImageWidget::pedirSaida() {
    // The request arrives queued, so the page may have closed in the meantime.
    if (!controller_->perguntarAoSair || closed_) return;
    bool salvarEscolhido = false;
    const bool descartar = FormConfirmationWidget::show(this, [&] { salvarEscolhido = true; });
    // Saving takes precedence over discarding; with neither chosen the page simply stays.
    if (salvarEscolhido) salvar();
    else if (descartar) close(std::nullopt);
}
