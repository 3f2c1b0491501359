// GIF writer of report pages (giflib): a fixed palette of a 6×6×6 colour cube
// and a 40-step grey ramp, which keeps black text on white sharp and gives the
// logo its colours near enough; pages are encoded row by row, never stacked
// into one huge picture in memory.
#include "reports/ReportExport.h"

#include <QSaveFile>

#include <array>
#include <gif_lib.h>

namespace {

constexpr int kCube = 6;
constexpr int kCubeColours = kCube * kCube * kCube; // 216
constexpr int kGreys = 256 - kCubeColours;          // 40

// Rounds a 0–255 channel to the nearest of 6 cube levels. For example, 127 gives (635+127)/255 =
// 2, 128 gives 3, and 255 gives 5.
int cubeLevel(int c)
{
    return (c * (kCube - 1) + 127) / 255;
}

/// The palette index of one pixel.
class Palette
{
public:
    // Maps each grey level to the nearest of the 40 ramp entries after the cube: 0 goes to index
    // 216 and 255 to index 255.
    Palette()
    {
        for (int v = 0; v < 256; ++v)
            m_grey[static_cast<std::size_t>(v)] =
                static_cast<GifByteType>(kCubeColours + (v * (kGreys - 1) + 127) / 255);
    }
    GifByteType index(QRgb px) const
    {
        const int r = qRed(px), g = qGreen(px), b = qBlue(px);
        // A pixel whose three channels are equal always takes the finer grey ramp, so black, white
        // and anti-aliased grey text avoid the coarse cube. Other pixels use index (r·6+g)·6+b
        // over the cube levels.
        if (r == g && g == b) return m_grey[static_cast<std::size_t>(r)];
        return static_cast<GifByteType>((cubeLevel(r) * kCube + cubeLevel(g)) * kCube + cubeLevel(b));
    }
    static void fill(ColorMapObject& map)
    {
        for (int i = 0; i < kCubeColours; ++i) {
            // Entry i holds levels i/36, i/6%6 and i%6, each scaled by 51 (255/5). This is the
            // same ordering index() produces, so both stay in step.
            map.Colors[i].Red = static_cast<GifByteType>(i / 36 * 51);
            map.Colors[i].Green = static_cast<GifByteType>(i / 6 % 6 * 51);
            map.Colors[i].Blue = static_cast<GifByteType>(i % 6 * 51);
        }
        for (int i = 0; i < kGreys; ++i) {
            // Ramp entry i is i·255/39 rounded. For example, i=39 gives (9945+19)/39 = 255, so
            // index 255 is pure white.
            const auto v = static_cast<GifByteType>((i * 255 + (kGreys - 1) / 2) / (kGreys - 1));
            map.Colors[kCubeColours + i] = {v, v, v};
        }
    }

private:
    std::array<GifByteType, 256> m_grey{};
};

// giflib's output callback. It writes through the QSaveFile stored as the GIF's user data and
// returns the byte count that QIODevice::write reports.
int writeToSaveFile(GifFileType* gif, const GifByteType* data, int length)
{
    auto* file = static_cast<QSaveFile*>(gif->UserData);
    return static_cast<int>(file->write(reinterpret_cast<const char*>(data), length));
}

bool fail(QString* error, const QString& text)
{
    if (error) *error = text;
    return false;
}

bool encode(GifFileType* gif, const std::vector<QImage>& pages, int width, int height)
{
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) return false;
    Palette::fill(*map);
    // Passing true selects the GIF89 version header.
    EGifSetGifVersion(gif, true);
    const bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
                    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    GifFreeMapObject(map);
    if (!ok) return false;
    const Palette palette;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (const QImage& source : pages) {
        // RGB32 lets each scanline be read directly as QRgb values.
        const QImage page =
            source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < page.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            for (int x = 0; x < width; ++x)
                line[static_cast<std::size_t>(x)] = x < page.width() ? palette.index(row[x]) : 255;
            if (EGifPutLine(gif, line.data(), width) != GIF_OK) return false;
        }
    }
    return true;
}

} // namespace

namespace kv {

bool WriteReportGif(const std::vector<QImage>& pages, const QString& path, QString* error)
{
    if (pages.empty() || pages.front().isNull())
        return fail(error, QStringLiteral("There are no pages to save"));
    const int width = pages.front().width();
    // The heights are summed in a long long, so many pages cannot overflow before the limit check.
    // For example, 20 pages of 3508 px make 70160, which exceeds 65535 and is refused.
    long long height = 0;
    for (const QImage& p : pages)
        height += p.height();
    if (width > kMaxGifSide || height > kMaxGifSide)
        return fail(
            error, QStringLiteral("The report is too long for one GIF picture (%1 pages)").arg(pages.size()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Unable to write to %1").arg(path));
    int err = 0;
    GifFileType* gif = EGifOpen(&file, writeToSaveFile, &err);
    if (!gif) return fail(error, QStringLiteral("Unable to write to %1").arg(path));
    const bool encoded = encode(gif, pages, width, static_cast<int>(height));
    const bool closed = EGifCloseFile(gif, &err) == GIF_OK;
    // QSaveFile commits only after encoding and closing both succeed. Otherwise cancelWriting
    // discards the temporary file and the target is left as it was.
    if (!encoded || !closed || !file.commit()) {
        file.cancelWriting();
        return fail(error, QStringLiteral("Unable to write to %1").arg(path));
    }
    return true;
}

} // namespace kv
