// A 60-line receipt with logo and QR code, laid out and turned into bytes.
// Targets: under 15 ms for ESC/POS, under 150 ms for the picture.
#include "libs/marquel/src/comprovante.h"
#include "libs/marquel/src/comprovante_imagem.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// Draws a white 200x200 square with a dark 120x120 one in its centre (pixels 40 to 159 on both
// axes) and returns it as PNG bytes held in memory.
QByteArray logo() {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 40; y < 160; ++y)
        for (int x = 40; x < 160; ++x) image.setPixel(x, y, qRgb(20, 20, 20));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Both benchmarks share this body, so the two builders get exactly the same calls and differ only
// in their type and in modo.
template <class Builder>
void receipt(benchmark::State &state, int modo) {
    // The PNG is encoded once, ahead of the loop, so making the logo is not part of the measured
    // time.
    const QByteArray picture = logo();
    for (auto _ : state) {
        // A new builder for each pass keeps the content of one receipt from piling up in the next.
        Builder c(48, ImpressoraConfig(modo));
        c.addImage(picture, QStringLiteral("Mercado Bom Preço Ltda\nCNPJ: 12.345.678/0001-99"));
        for (int i = 0; i < 60; ++i)
            c.textLeftAndRight(QStringLiteral("%1 Café com pão de queijo").arg(i), QStringLiteral("2UN X 10,00 20,00"));
        c.qrCode(QStringLiteral("https://www.exemplo.fazenda.gov.br/nfce/qrcode?p=35241212345678000199650010000000011000000011|2|1"));
        c.cut();
        benchmark::DoNotOptimize(c.getBytes());
    }
}

void BM_EscPos(benchmark::State &state) { receipt<Comprovante>(state, 0); }
void BM_Imagem(benchmark::State &state) { receipt<ComprovanteImagem>(state, 4); }

BENCHMARK(BM_EscPos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Imagem)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // QGuiApplication picks its platform plugin while it is constructed, so the variable has to be
    // set first. A value already in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
