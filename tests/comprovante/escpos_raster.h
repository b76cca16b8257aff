#pragma once

// Turns the ESC/POS bit images of a receipt back into pictures: each run of
// consecutive 24-dot bands becomes one picture (black dots on white).

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>

#include <vector>

inline std::vector<QImage> bitImages(const QByteArray &bytes) {
    std::vector<QImage> images;
    std::vector<QByteArray> bands;
    int width = 0;
    auto flush = [&] {
        if (bands.empty()) return;
        QImage image(width, int(bands.size()) * 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (size_t b = 0; b < bands.size(); ++b)
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 24; ++k)
                    if (uchar(bands[b][3 * x + k / 8]) & (0x80 >> (k % 8))) image.setPixel(x, int(b) * 24 + k, qRgb(0, 0, 0));
        images.push_back(image);
        bands.clear();
    };
    const QByteArray start = QByteArray::fromHex("1b33101b2a");
    qsizetype i = 0;
    while ((i = bytes.indexOf(start, i)) >= 0) {
        const int h = uchar(bytes[i + 6]) | (uchar(bytes[i + 7]) << 8);
        if (!bands.empty() && h != width) flush();
        width = h;
        bands.push_back(bytes.mid(i + 8, 3 * h));
        qsizetype next = i + 8 + 3 * h;
        if (next < bytes.size() && bytes[next] == '\n') ++next;
        next += 2;  // ESC 2
        if (bytes.mid(next, 5) != start) flush();
        i = next;
    }
    flush();
    return images;
}

// What zbarimg reads in a picture (saved with a white margin, as paper has).
inline QString zbarRead(const QImage &image, const QString &path) {
    QImage paper(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    paper.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) paper.setPixel(x + 20, y + 20, image.pixel(x, y));
    paper.save(path, "PNG");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    zbar.waitForFinished(20000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
