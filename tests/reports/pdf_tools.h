#pragma once

// Independent readers of the files under test: poppler, zbar and Python's csv.
#include "tests/support/pasta_saida.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

inline QString runTool(const QString &program, const QStringList &args, const QByteArray &input = {}) {
    QProcess p;
    p.start(program, args);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfText(const QString &path, bool layout = false) {
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

inline int pdfPages(const QString &path) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Python's csv module reads the file back; answers rows of cells.
inline std::vector<QStringList> readCsv(const QString &path) {
    const QString out = runTool(QStringLiteral("python3"),
                                {QStringLiteral("-c"), QStringLiteral("import csv,json,sys\n"
                                                                      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                                                      "    print(json.dumps(list(csv.reader(f))))"),
                                 path});
    std::vector<QStringList> rows;
    for (const auto &row : QJsonDocument::fromJson(out.toUtf8()).array()) {
        QStringList cells;
        for (const auto &cell : row.toArray()) cells << cell.toString();
        rows.push_back(cells);
    }
    return rows;
}

inline QString pdfInfo(const QString &path) { return runTool(QStringLiteral("pdfinfo"), {path}); }
inline QString pdfFonts(const QString &path) { return runTool(QStringLiteral("pdffonts"), {path}); }

// Renders the pages as PNG next to the PDF (kept for looking at); answers the files.
inline QStringList renderPages(const QString &pdf, int dpi = 100) {
    const QString prefix = pdf.left(pdf.size() - 4);
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    const QFileInfo info(pdf);
    QStringList out;
    for (const auto &f : QDir(info.absolutePath()).entryInfoList({info.completeBaseName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        out << f.absoluteFilePath();
    return out;
}

// What zbarimg reads in an image, one symbol a line ("QR-Code:..." without the type).
inline QStringList readCodes(const QString &png) {
    QStringList out;
    for (const auto &line : runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png}).split(QLatin1Char('\n')))
        if (!line.isEmpty()) out << line;
    return out;
}

// Where a test program keeps files for looking at later (pasta_saida.h).
inline QString testOutputDir() { return pastaDeSaida(); }

// Copies a file into the build tree for looking at later.
inline QString keepCopy(const QString &path, const QString &name) {
    const QString dir = testOutputDir();
    QDir().mkpath(dir);
    const QString target = dir + QStringLiteral("/") + name;
    QFile::remove(target);
    QFile::copy(path, target);
    return target;
}

