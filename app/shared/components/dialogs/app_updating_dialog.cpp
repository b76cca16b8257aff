#include "app/shared/components/dialogs/app_updating_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_placement.h"
#include "app/shared/components/dialogs/rounded_window.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/values/styles/app_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

AppUpdatingDialog::AppUpdatingDialog(UpdateProgressStream *stream, QWidget *parent)
    : QDialog(DefaultDialog::hostFor(parent)) {
    setObjectName(QStringLiteral("app updating dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    rounded_window::install(this, [](const QRectF &r) { return rounded_window::roundedRect(r, 20); });
    setModal(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(0);
    col->addSpacing(10);
    col->addWidget(new ProgressRing(40), 0, Qt::AlignHCenter);
    col->addSpacing(10 + 20);
    auto *box = new QWidget;
    box->setFixedWidth(500);
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(5);
    inner->addWidget(new QLabel(QStringLiteral("Baixando atualizador")));
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("update bar"));
    bar_->setFixedHeight(20);
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    bar_->setAlignment(Qt::AlignCenter);
    QColor back = AppTheme::primary();
    back.setAlpha(120);
    bar_->setStyleSheet(QStringLiteral("QProgressBar{background:%1;border:none;color:black;}"
                                       "QProgressBar::chunk{background:%2;}")
                            .arg(AppTheme::css(back), AppTheme::css(AppTheme::primary())));
    bar_->setFormat(percentText());
    inner->addWidget(bar_);
    col->addWidget(box);
    if (stream) {
        connect(stream, &UpdateProgressStream::record, this, [this](double p, qint64 downloaded, qint64 size) {
            if (!listening_) return;
            progress_ = p;
            downloaded_ = downloaded;
            size_ = size;
            bar_->setValue(int(qBound(0.0, p, 1.0) * 1000));
            bar_->setFormat(percentText());
        });
        connect(stream, &UpdateProgressStream::error, this, [this] { listening_ = false; });
        connect(stream, &UpdateProgressStream::closed, this, [stream] { stream->close(); });
    }
}

int AppUpdatingDialog::percent(qint64 downloaded, qint64 size) {
    if (size == 0) return 0;
    return int(std::round(double(downloaded) / double(size) * 100.0));
}

QString AppUpdatingDialog::percentText() const { return QString::number(percent(downloaded_, size_)) + "%"; }

void AppUpdatingDialog::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void AppUpdatingDialog::paintEvent(QPaintEvent *) {
    QPainter p(this);
    rounded_window::paint(this, p, Qt::white, QColor(0, 0, 0, 40));
}

void AppUpdatingDialog::showEvent(QShowEvent *e) {
    if (!e->spontaneous()) dialog_placement::centre(this);
    QDialog::showEvent(e);
    dialog_placement::takeKeyboard(this);
}
