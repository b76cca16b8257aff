#pragma once

#include <QByteArray>
#include <QFont>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

// Drawing of PDF documents in points. Content is recorded first, page by page,
// and written afterwards, so that a page may be as tall as what it holds and a
// header may show the final page count.
namespace pdf {

// The shipped faces: metric-compatible Helvetica and Times (TrueType, embedded
// in every document). Throws AppException when an asset is missing.
QString helveticaFamily();
QString timesFamily();
QFont helvetica(double size, bool bold = false);
QFont times(double size);

// Height of a text set in a width (word wrapped unless flags say otherwise).
double textHeight(const QFont &font, double width, const QString &text, int flags = Qt::TextWordWrap);
double textWidth(const QFont &font, const QString &text);

using Op = std::function<void(QPainter &)>;

// A run of text in one font.
struct Span {
    QString text;
    QFont font;
};

// Spans broken into lines at blanks and "\n" within a width; a word wider than
// the width is broken too.
struct RichLayout {
    struct Piece {
        QString text;
        QFont font;
        double x;
    };
    struct Line {
        std::vector<Piece> pieces;
        double width = 0, height = 0, ascent = 0;
    };
    std::vector<Line> lines;
    double height(int maxLines = 0) const;
    double width() const;
};
RichLayout layoutRich(const std::vector<Span> &spans, double width);

class Canvas {
public:
    explicit Canvas(double width) : width_(width), pages_(1) {}

    double width() const { return width_; }
    double y = 0;  // next free line of the current page, from the top of the content

    void add(Op op) { pages_.back().push_back(std::move(op)); }
    void addTo(int page, Op op) { pages_.at(size_t(page)).push_back(std::move(op)); }
    void newPage() { pages_.emplace_back(), y = 0; }
    int pageCount() const { return int(pages_.size()); }
    // Draws the first page's content into another painter.
    void replay(QPainter &p) const {
        for (const auto &op : pages_.front()) op(p);
    }

    // Draws a text in a box; answers the box's height (the text's when h < 0).
    double text(const QRectF &box, const QFont &font, const QString &text, int flags = Qt::AlignLeft | Qt::TextWordWrap);
    // Rich text at (x, top) in a width, each line placed by the horizontal alignment;
    // at most maxLines lines when given. Answers the height.
    double rich(double x, double top, double width, const std::vector<Span> &spans, Qt::Alignment align = Qt::AlignLeft,
                int maxLines = 0);
    void rect(const QRectF &r, double lineWidth, const QColor &fill = Qt::transparent);
    void line(QPointF a, QPointF b, double lineWidth);

    // Writes every page with one size (landscape turns A4 sideways).
    QByteArray write(QSizeF page, QMarginsF margins, bool landscape = false) const;
    // Writes one page as tall as its content plus the margins.
    QByteArray writeTall(double pageWidth, QMarginsF margins) const;

private:
    QByteArray render(QSizeF page, QMarginsF margins, bool landscape) const;
    double width_;
    std::vector<std::vector<Op>> pages_;
};

// QR code of a text, modules as filled rectangles; ECC level L.
void drawQrCode(QPainter &p, const QRectF &box, const QString &text);
// Code 128 of an even number of digits (set C only), bars as rectangles, with its
// quiet zones inside the box.
void drawCode128C(QPainter &p, const QRectF &box, const QString &digits);

// Writes bytes to a file, replacing it. Throws AppException on failure.
void writeFile(const QString &path, const QByteArray &bytes);

}  // namespace pdf
