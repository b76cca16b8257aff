/*
 * Records drawing operations per page and replays them through a QPainter into a PDF held in
 * memory. Text is measured on a 72 dpi image and the PDF is written at 72 dpi, so measured sizes,
 * layout positions and page points are one unit. Canvas methods measure at once and return the
 * height used, while their lambdas run later in render() and therefore capture everything by
 * value. layoutRich() breaks styled spans into lines for Canvas::rich(). The QR code and barcode
 * functions draw directly on a painter, and writeFile() stores finished bytes.
 */
#include "libs/tessaly/src/danfe/pdf/pdf_canvas.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/os/paths.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <qrencode.h>
#include <zint.h>

#include <algorithm>
#include <map>
#include <memory>

namespace pdf {

namespace {

// Registers a font file once and answers its family name from the cache afterwards. The lock is
// held during loading, so two threads cannot register the same file twice. A failure is not
// cached, and the next call tries again.
QString family(const QString &asset) {
    static QMutex mutex;
    static std::map<QString, QString> loaded;
    QMutexLocker lock(&mutex);
    if (auto it = loaded.find(asset); it != loaded.end()) return it->second;
    const int id = QFontDatabase::addApplicationFont(os::Paths::asset(asset));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) throw AppException(QStringLiteral("Não foi possível carregar a fonte %1.").arg(asset));
    loaded[asset] = families.front();
    return families.front();
}

// A 72 dpi device: one pixel is one point, as on the PDF pages.
const QImage &measureDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        // 72 dots per inch / 0.0254 metres per inch = 2834.6, rounded to 2835.
        i.setDotsPerMeterX(2835);
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return image;
}

}  // namespace

QString helveticaFamily() {
    const QString regular = family(QStringLiteral("font/helvetica/Helvetica.ttf"));
    // Loaded only so that the bold face is registered before helvetica() asks for it. Its family
    // name is dropped, so both files must share one family for setBold() to find it.
    family(QStringLiteral("font/helvetica/Helvetica-Bold.ttf"));
    return regular;
}

QString timesFamily() { return family(QStringLiteral("font/times/Times.ttf")); }

QFont helvetica(double size, bool bold) {
    QFont f(helveticaFamily());
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setKerning(false);
    return f;
}

QFont times(double size) {
    QFont f(timesFamily());
    f.setPointSizeF(size);
    f.setKerning(false);
    return f;
}

// Empty text still takes the height of one line. The width matters only when the flags ask for
// wrapping; 1e6 is just a height large enough not to limit the text.
double textHeight(const QFont &font, double width, const QString &text, int flags) {
    QFontMetricsF fm(font, const_cast<QImage *>(&measureDevice()));
    if (text.isEmpty()) return fm.height();
    return fm.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
}

double textWidth(const QFont &font, const QString &text) {
    QFontMetricsF fm(font, const_cast<QImage *>(&measureDevice()));
    return fm.horizontalAdvance(text);
}

double Canvas::text(const QRectF &box, const QFont &font, const QString &value, int flags) {
    QRectF r = box;
    // A negative box height means "as tall as the text needs"; the returned height lets the caller
    // move down by it.
    if (r.height() < 0) r.setHeight(textHeight(font, r.width(), value, flags));
    add([r, font, value, flags](QPainter &p) {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(r, flags, value);
    });
    return r.height();
}

// A maxLines of zero or less means no limit: lines of 10, 10 and 12 give 20 with maxLines 2 and 32
// with 0.
double RichLayout::height(int maxLines) const {
    double h = 0;
    for (size_t i = 0; i < lines.size() && (maxLines <= 0 || int(i) < maxLines); ++i) h += lines[i].height;
    return h;
}

double RichLayout::width() const {
    double w = 0;
    for (const auto &l : lines) w = std::max(w, l.width);
    return w;
}

// Greedy line breaking: tokens join the current line until one no longer fits. Each piece keeps
// its x offset within the line, and each line takes the largest height and ascent of its pieces.
RichLayout layoutRich(const std::vector<Span> &spans, double width) {
    RichLayout out;
    RichLayout::Line line;
    auto metrics = [](const QFont &f) { return QFontMetricsF(f, const_cast<QImage *>(&measureDevice())); };
    auto close = [&](const QFont &font) {
        // A line without pieces, as between two line breaks, takes its height from the current
        // font; otherwise it would collapse to zero.
        if (line.pieces.empty()) {
            const auto fm = metrics(font);
            line.height = std::max(line.height, fm.height());
            line.ascent = std::max(line.ascent, fm.ascent());
        }
        // Blanks at the end of a line take no room.
        while (!line.pieces.empty() && line.pieces.back().text == u" ") {
            line.width -= metrics(line.pieces.back().font).horizontalAdvance(QStringLiteral(" "));
            line.pieces.pop_back();
        }
        out.lines.push_back(line);
        line = {};
    };
    QFont last = spans.empty() ? QFont() : spans.front().font;
    for (const auto &span : spans) {
        last = span.font;
        const auto fm = metrics(span.font);
        // The word is local to its span, so a change of font ends it and a line may break there
        // even without a blank.
        QString word;
        auto put = [&](const QString &token) {
            const double w = fm.horizontalAdvance(token);
            // Blanks at the start of a line are dropped, except on the first line, where they act
            // as an indent.
            if (token == u" " && line.pieces.empty() && !out.lines.empty()) return;
            // The 0.01 absorbs rounding in the summed widths. With width 100, a line holding 60
            // plus a blank of 5 cannot take a word of 40, so it closes, loses the blank and ends
            // 60 wide. A token on an empty line is placed even if too wide, and a blank does not
            // cause a break.
            if (line.width + w > width + 0.01 && !line.pieces.empty() && token != u" ") close(span.font);
            line.pieces.push_back({token, span.font, line.width});
            line.width += w;
            line.height = std::max(line.height, fm.height());
            line.ascent = std::max(line.ascent, fm.ascent());
        };
        // A word wider than the whole width (an address without blanks) goes over
        // several lines instead of past the edges: each piece as long as fits,
        // ending after a "/", "." or "-" when one is in its second half.
        auto putWord = [&](QString rest) {
            while (rest.size() > 1 && fm.horizontalAdvance(rest) > width + 0.01) {
                qsizetype fit = 1;
                while (fit < rest.size() && fm.horizontalAdvance(rest.left(fit + 1)) <= width + 0.01) ++fit;
                // Steps back so that a cut does not fall inside a surrogate pair, which would
                // spoil the character.
                if (fit < rest.size() && rest.at(fit).isLowSurrogate() && fit > 1) --fit;
                qsizetype cut = fit;
                // For "abcde/fghijk" with fit 8, k goes 8, 7, 6 and finds the "/" at index 5, so
                // the piece is "abcde/". The cut is at least 1, so the outer loop always advances.
                for (qsizetype k = fit; k > fit / 2; --k)
                    if (QStringView(u"/.-").contains(rest.at(k - 1))) {
                        cut = k;
                        break;
                    }
                put(rest.left(cut));
                rest = rest.mid(cut);
            }
            put(rest);
        };
        for (const QChar ch : span.text) {
            if (ch == u' ' || ch == u'\n') {
                if (!word.isEmpty()) putWord(word), word.clear();
                if (ch == u' ') put(QStringLiteral(" "));
                else close(span.font);
            } else {
                word += ch;
            }
        }
        if (!word.isEmpty()) putWord(word);
    }
    // A final line break adds no empty line: "a\n" gives one line. Input without any text still
    // gives one line, so the height is not zero.
    if (!line.pieces.empty() || out.lines.empty()) close(last);
    return out;
}

double Canvas::rich(double x, double top, double width, const std::vector<Span> &spans, Qt::Alignment align, int maxLines) {
    const RichLayout layout = layoutRich(spans, width);
    double y0 = top;
    for (size_t i = 0; i < layout.lines.size() && (maxLines <= 0 || int(i) < maxLines); ++i) {
        const auto &l = layout.lines[i];
        double dx = x;
        if (align & Qt::AlignHCenter) dx += (width - l.width) / 2;
        else if (align & Qt::AlignRight) dx += width - l.width;
        // Pieces of different sizes share one baseline, set by the tallest ascent in the line.
        const double baseline = y0 + l.ascent;
        add([pieces = l.pieces, dx, baseline](QPainter &p) {
            p.setPen(Qt::black);
            for (const auto &piece : pieces) {
                // Blanks need no drawing because the offsets of the following pieces already
                // include them.
                if (piece.text == u" ") continue;
                p.setFont(piece.font);
                p.drawText(QPointF(dx + piece.x, baseline), piece.text);
            }
        });
        y0 += l.height;
    }
    return y0 - top;
}

void Canvas::rect(const QRectF &r, double lineWidth, const QColor &fill) {
    add([r, lineWidth, fill](QPainter &p) {
        // Filled before the outline, so the fill does not cover the inner half of the border.
        if (fill.alpha()) p.fillRect(r, fill);
        // Needed because a Qt pen of width 0 still draws a thin line; here 0 means no border. In
        // line() below, width 0 does give that hairline.
        if (lineWidth > 0) {
            p.setPen(QPen(Qt::black, lineWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    });
}

void Canvas::line(QPointF a, QPointF b, double lineWidth) {
    add([a, b, lineWidth](QPainter &p) {
        p.setPen(QPen(Qt::black, lineWidth));
        p.drawLine(a, b);
    });
}

// The page margins given to Qt are zero, and the real ones are applied by moving the origin, so
// operations use coordinates relative to the body.
QByteArray Canvas::render(QSizeF page, QMarginsF margins, bool landscape) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Zantrel"));
        // ExactMatch keeps Qt from snapping a custom size to a nearby standard one.
        const QPageSize size(page, QPageSize::Point, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                         QPageLayout::Point));
        QPainter p(&writer);
        // Without it the painter rounds shapes to whole points, which breaks thin bars.
        p.setRenderHint(QPainter::Antialiasing, true);
        for (size_t i = 0; i < pages_.size(); ++i) {
            // The writer already starts on its first page, so only later pages ask for a new one.
            if (i) writer.newPage();
            // Restoring after each page undoes the translation, which would otherwise add up from
            // page to page.
            p.save();
            p.translate(margins.left(), margins.top());
            for (const auto &op : pages_[i]) op(p);
            p.restore();
        }
        p.end();
    }
    return bytes;
}

QByteArray Canvas::write(QSizeF page, QMarginsF margins, bool landscape) const {
    return render(page, margins, landscape);
}

// The page height comes from y, so y must already be at the bottom of the content: y 500 with
// margins of 10 and 10 gives 520. The minimum of 1 keeps an empty canvas from having no height.
QByteArray Canvas::writeTall(double pageWidth, QMarginsF margins) const {
    return render(QSizeF(pageWidth, std::max(1.0, y) + margins.top() + margins.bottom()), margins, false);
}

void drawQrCode(QPainter &p, const QRectF &box, const QString &text) {
    const QByteArray data = text.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode *)> code(QRcode_encodeString8bit(data.constData(), 0, QR_ECLEVEL_L), QRcode_free);
    if (!code) throw AppException(QStringLiteral("Não foi possível gerar o QR code."));
    const int n = code->width;
    // Square modules sized by the shorter side and aligned to the top left: 25 modules in a 100 x
    // 120 box are 4 wide. No quiet zone is added, so the caller has to leave blank space around
    // it.
    const double m = std::min(box.width(), box.height()) / n;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n;) {
            if (!(code->data[row * n + col] & 1)) { ++col; continue; }
            // Neighbouring dark modules become one rectangle, since separate antialiased ones
            // could show seams. Bit 0 of each byte marks a dark module.
            int end = col;
            while (end < n && (code->data[row * n + end] & 1)) ++end;
            p.drawRect(QRectF(box.left() + col * m, box.top() + row * m, (end - col) * m, m));
            col = end;
        }
    }
    p.restore();
}

void drawCode128C(QPainter &p, const QRectF &box, const QString &digits) {
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_CODE128;
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->height = 1;
    s->scale = 0.5f;  // one pixel per module
    const QByteArray data = digits.toLatin1();
    // Results below ZINT_ERROR are warnings and are accepted.
    if (ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0) >=
            ZINT_ERROR ||
        !s->bitmap || s->bitmap_width <= 0)
        throw AppException(QStringLiteral("Não foi possível gerar o código de barras."));
    // The modules of one row, drawn as rectangles so that the page keeps vectors.
    // Ten modules of quiet zone on each side, inside the box, or scanners miss it.
    const int n = s->bitmap_width;
    // The 20 extra modules are the two quiet zones: with n 277 and a box 297 wide, a module is 1
    // wide and the bars start 10 from the left edge.
    const double m = box.width() / (n + 20);
    const double left = box.left() + 10 * m;
    // The bitmap has three bytes per pixel. The first row is enough because the bars are the same
    // all the way down, and one channel is enough for black and white.
    auto dark = [&](int x) { return s->bitmap[3 * x] < 128; };
    QPainterPath bars;
    for (int x = 0; x < n;) {
        if (!dark(x)) { ++x; continue; }
        int end = x;
        while (end < n && dark(end)) ++end;
        bars.addRect(QRectF(left + x * m, box.top(), (end - x) * m, box.height()));
        x = end;
    }
    p.fillPath(bars, Qt::black);
}

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed write
// throws and leaves an existing file as it was.
void writeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo em %1.").arg(path));
}

}  // namespace pdf
