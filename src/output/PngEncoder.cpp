// SPDX-License-Identifier: MIT
#include "output/PngEncoder.h"

#include "foundation/CapturoError.h"

#include <QIODevice>
#include <QThread>

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using TBytes = std::vector<unsigned char>;

// libdeflate's middle level. Measured on screenshots it gives files about 6 % smaller than zlib's
// default level (what Qt's writer uses) in about a third of the time; on noise, which no
// screenshot is, the files come within half a percent of zlib's (docs/benchmarks.md).
constexpr int CompressionLevel = 6;
// About this much filtered data per band at most, so that the processors share a picture
// evenly. Pictures below the smaller size are filtered in one piece.
constexpr size_t BandBytes = 4 * 1024 * 1024;
constexpr size_t SmallestCutBytes = 256 * 1024;
constexpr size_t MaxChunkBytes = 1024 * 1024;

enum TFilter : unsigned char
{
    FilterNone,
    FilterSub,
    FilterUp,
    FilterAverage,
    FilterPaeth,
    FilterCount
};

// The picture as the rows of the file: 8-bit R, G, B (and A) in that order.
class TPngRows
{
public:
    TPngRows(const QImage &image, bool opaque)
        : FImage(image)
        , FChannels(opaque ? 3 : 4)
    {
    }

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    int Channels() const { return FChannels; }
    size_t RowBytes() const { return size_t(FImage.width()) * size_t(FChannels); }

    void Pack(int y, unsigned char *out) const
    {
        const auto *line = reinterpret_cast<const QRgb *>(FImage.constScanLine(y));
        const int width = FImage.width();
        if (FChannels == 3) {
            for (int x = 0; x < width; ++x, out += 3) {
                out[0] = static_cast<unsigned char>(qRed(line[x]));
                out[1] = static_cast<unsigned char>(qGreen(line[x]));
                out[2] = static_cast<unsigned char>(qBlue(line[x]));
            }
        } else {
            for (int x = 0; x < width; ++x, out += 4) {
                out[0] = static_cast<unsigned char>(qRed(line[x]));
                out[1] = static_cast<unsigned char>(qGreen(line[x]));
                out[2] = static_cast<unsigned char>(qBlue(line[x]));
                out[3] = static_cast<unsigned char>(qAlpha(line[x]));
            }
        }
    }

private:
    const QImage &FImage;
    const int FChannels;
};

// How far a filtered byte is from zero, read as a signed byte: libpng's measure of a row. The
// smaller of v and 256 - v, written so that the compiler can sum a row with vector instructions.
inline unsigned ByteCost(unsigned char v)
{
    return std::min<unsigned>(v, static_cast<unsigned char>(0u - v));
}

inline unsigned char Paeth(int a, int b, int c)
{
    const int p = b - c;
    const int q = a - c;
    const int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
    return static_cast<unsigned char>((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c));
}

// Filters one row the way libpng does when every filter is allowed: each filter is tried in the
// order of their numbers and the one whose bytes are smallest in sum wins, the earlier on a tie.
// The loops handle the first pixel (no left neighbour) apart from the rest and keep no running
// state, so that each one is a straight pass the compiler vectorises; filtering costs as much as
// deflating otherwise.
class TRowFilter
{
public:
    TRowFilter(size_t rowBytes, int bytesPerPixel)
        : FRowBytes(rowBytes)
        , FBpp(std::min(size_t(bytesPerPixel), rowBytes))
    {
        for (TBytes &candidate : FCandidates)
            candidate.resize(rowBytes + 1);
    }

    // Row and Previous are packed rows (Previous all zeros above the first row). Returns the
    // filter byte followed by the filtered row.
    const TBytes &Filter(const unsigned char *row, const unsigned char *previous)
    {
        size_t best = RowCost(row);
        int chosen = FilterNone;
        for (int filter = FilterSub; filter < FilterCount; ++filter) {
            Apply(filter, row, previous);
            const size_t sum = RowCost(FCandidates[size_t(filter)].data() + 1);
            if (sum < best) {
                best = sum;
                chosen = filter;
            }
        }
        if (chosen == FilterNone) {
            TBytes &plain = FCandidates[FilterNone];
            plain[0] = FilterNone;
            std::memcpy(plain.data() + 1, row, FRowBytes);
        }
        return FCandidates[size_t(chosen)];
    }

private:
    size_t RowCost(const unsigned char *bytes) const
    {
        size_t sum = 0;
        for (size_t i = 0; i < FRowBytes; ++i)
            sum += ByteCost(bytes[i]);
        return sum;
    }

    void Apply(int filter, const unsigned char *row, const unsigned char *previous)
    {
        unsigned char *out = FCandidates[size_t(filter)].data();
        out[0] = static_cast<unsigned char>(filter);
        ++out;
        const size_t bpp = FBpp, n = FRowBytes;
        switch (filter) {
        case FilterSub:
            for (size_t i = 0; i < bpp; ++i)
                out[i] = row[i];
            for (size_t i = bpp; i < n; ++i)
                out[i] = static_cast<unsigned char>(row[i] - row[i - bpp]);
            break;
        case FilterUp:
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<unsigned char>(row[i] - previous[i]);
            break;
        case FilterAverage:
            for (size_t i = 0; i < bpp; ++i)
                out[i] = static_cast<unsigned char>(row[i] - (previous[i] >> 1));
            for (size_t i = bpp; i < n; ++i)
                out[i] = static_cast<unsigned char>(
                    row[i] - ((unsigned(row[i - bpp]) + unsigned(previous[i])) >> 1));
            break;
        case FilterPaeth:
            // Without a left neighbour the predictor is the byte above.
            for (size_t i = 0; i < bpp; ++i)
                out[i] = static_cast<unsigned char>(row[i] - previous[i]);
            for (size_t i = bpp; i < n; ++i)
                out[i] = static_cast<unsigned char>(
                    row[i] - Paeth(row[i - bpp], previous[i], previous[i - bpp]));
            break;
        default:
            break;
        }
    }

    const size_t FRowBytes;
    const size_t FBpp;
    std::array<TBytes, FilterCount> FCandidates;
};

// Rows [First, Last) of the picture, filtered into their place in the whole filtered data.
struct TBand
{
    int First = 0;
    int Last = 0;
};

void FilterBand(const TPngRows &rows, const TBand &band, unsigned char *filtered)
{
    const size_t rowBytes = rows.RowBytes();
    TBytes previous(rowBytes, 0), current(rowBytes);
    if (band.First > 0)
        rows.Pack(band.First - 1, previous.data());
    TRowFilter filter(rowBytes, rows.Channels());
    unsigned char *out = filtered + size_t(band.First) * (rowBytes + 1);
    for (int y = band.First; y < band.Last; ++y, out += rowBytes + 1) {
        rows.Pack(y, current.data());
        const TBytes &row = filter.Filter(current.data(), previous.data());
        std::memcpy(out, row.data(), row.size());
        std::swap(previous, current);
    }
}

// Each row's filter needs only the row above it, so the bands are filtered side by side.
void FilterBands(
    const TPngRows &rows, const std::vector<TBand> &bands, unsigned char *filtered, int threads)
{
    std::atomic<size_t> next {0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (size_t i = next++; i < bands.size(); i = next++) {
            try {
                FilterBand(rows, bands[i], filtered);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                failure = std::current_exception();
                next = bands.size();
            }
        }
    };
    std::vector<std::thread> helpers;
    const int helperCount = std::min(threads, int(bands.size())) - 1;
    try {
        for (int i = 0; i < helperCount; ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error &) {
        // Fewer threads than asked for: the ones there are share the bands.
    }
    work();
    for (std::thread &helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

struct TCompressorDeleter
{
    void operator()(libdeflate_compressor *compressor) const
    {
        libdeflate_free_compressor(compressor);
    }
};

// The whole filtered data as one zlib stream (header, deflate data, Adler-32).
TBytes Deflate(const TBytes &filtered)
{
    const std::unique_ptr<libdeflate_compressor, TCompressorDeleter> compressor(
        libdeflate_alloc_compressor(CompressionLevel));
    if (!compressor)
        throw ECapturoError(QStringLiteral("Not enough memory to save the image."));
    TBytes stream(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    const size_t size = libdeflate_zlib_compress(
        compressor.get(), filtered.data(), filtered.size(), stream.data(), stream.size());
    if (size == 0)
        throw ECapturoError(QStringLiteral("The PNG encoder failed."));
    stream.resize(size);
    return stream;
}

void PutUInt32(TBytes &out, uint32_t value)
{
    const unsigned char bytes[4]
        = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.insert(out.end(), bytes, bytes + 4);
}

void WriteBytes(QIODevice &device, const unsigned char *data, size_t size)
{
    if (size > 0
        && device.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        throw ECapturoError(device.errorString());
}

void WriteChunk(QIODevice &device, const char type[4], const TBytes &head, const TBytes &body = {},
    const TBytes &tail = {})
{
    TBytes header;
    PutUInt32(header, uint32_t(head.size() + body.size() + tail.size()));
    header.insert(header.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
    for (const TBytes *part : {&head, &body, &tail})
        if (!part->empty())
            crc = crc32(crc, part->data(), uInt(part->size()));
    WriteBytes(device, header.data(), header.size());
    for (const TBytes *part : {&head, &body, &tail})
        WriteBytes(device, part->data(), part->size());
    TBytes trailer;
    PutUInt32(trailer, uint32_t(crc));
    WriteBytes(device, trailer.data(), trailer.size());
}

bool IsOpaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// The picture as 32-bit words whose colour bytes are straight (not premultiplied), and whether
// the alpha channel says anything. An opaque premultiplied picture is already straight.
QImage AsWords(const QImage &image, bool &opaque)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
        opaque = true;
        return image;
    case QImage::Format_ARGB32:
        opaque = IsOpaque(image);
        return image;
    case QImage::Format_ARGB32_Premultiplied:
        opaque = IsOpaque(image);
        return opaque ? image : image.convertToFormat(QImage::Format_ARGB32);
    default: {
        const QImage words = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        opaque = IsOpaque(words);
        return words;
    }
    }
}

} // namespace

void WritePng(const QImage &image, QIODevice &device, int threads)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        throw ECapturoError(QStringLiteral("There is no image to save."));
    bool opaque = true;
    const QImage words = AsWords(image, opaque);
    if (words.isNull())
        throw ECapturoError(QStringLiteral("Not enough memory to save the image."));
    const TPngRows rows(words, opaque);

    if (threads <= 0)
        threads = std::max(1, QThread::idealThreadCount());
    // Bands of equal height, as many as there are processors or a multiple of that, so that
    // they finish together.
    const size_t total = (rows.RowBytes() + 1) * size_t(rows.Height());
    size_t count = 1;
    if (total >= SmallestCutBytes) {
        count = (total + BandBytes - 1) / BandBytes;
        count = (count + size_t(threads) - 1) / size_t(threads) * size_t(threads);
    }
    count = std::min(count, size_t(rows.Height()));
    const int bandRows = int((size_t(rows.Height()) + count - 1) / count);
    std::vector<TBand> bands;
    for (int first = 0; first < rows.Height(); first += bandRows)
        bands.push_back({first, std::min(rows.Height(), first + bandRows)});
    TBytes filtered(total);
    FilterBands(rows, bands, filtered.data(), threads);
    const TBytes stream = Deflate(filtered);
    TBytes().swap(filtered);

    static const unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    WriteBytes(device, Signature, sizeof Signature);
    TBytes header;
    PutUInt32(header, uint32_t(rows.Width()));
    PutUInt32(header, uint32_t(rows.Height()));
    // 8 bits a sample; colour type 2 (RGB) or 6 (RGBA); deflate, adaptive filters, no interlace.
    const unsigned char layout[]
        = {8, static_cast<unsigned char>(rows.Channels() == 4 ? 6 : 2), 0, 0, 0};
    header.insert(header.end(), layout, layout + sizeof layout);
    WriteChunk(device, "IHDR", header);
    // The resolution, as Qt's writer records it.
    if (words.dotsPerMeterX() > 0 && words.dotsPerMeterY() > 0) {
        TBytes resolution;
        PutUInt32(resolution, uint32_t(words.dotsPerMeterX()));
        PutUInt32(resolution, uint32_t(words.dotsPerMeterY()));
        resolution.push_back(1); // per metre
        WriteChunk(device, "pHYs", resolution);
    }
    // The stream in chunks of at most MaxChunkBytes: one chunk may hold up to 2 GiB, but readers
    // that check a chunk's length before reading it do better with smaller ones.
    for (size_t at = 0; at < stream.size(); at += MaxChunkBytes) {
        const size_t size = std::min(MaxChunkBytes, stream.size() - at);
        WriteChunk(device, "IDAT",
            TBytes(
                stream.begin() + std::ptrdiff_t(at), stream.begin() + std::ptrdiff_t(at + size)));
    }
    WriteChunk(device, "IEND", {});
}
