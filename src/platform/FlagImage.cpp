#include "platform/FlagImage.h"

#include "platform/Flags.h"

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace pelmar {

namespace {

// A dragged window asks for a new height at every step: the cache is bounded by bytes, and a
// size not asked for in a while is drawn again if it comes back.
constexpr qsizetype CacheBytes = 24 * 1024 * 1024;
// Taller than any screen; a bigger request is a mistake that must not take the memory.
constexpr int MaxHeight = 4096;

struct Key {
    QString file;
    int height;
    bool operator==(const Key &) const = default;
};
size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.file, k.height); }

QMutex cacheLock;
QCache<Key, QImage> &cache()
{
    static QCache<Key, QImage> c(CacheBytes);
    return c;
}

QImage render(const QString &file, int height)
{
    QSvgRenderer svg(file);
    if (!svg.isValid())
        return {};
    QImage image(FlagWidth(height), height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The set's 4:3 pictures fill the whole box.
    svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
    svg.render(&p, QRectF(0, 0, image.width(), image.height()));
    return image;
}

} // namespace

int FlagWidth(int height) { return int(std::lround(height * 4.0 / 3.0)); }

QImage FlagImage(const QString &code, int height)
{
    if (height <= 0 || height > MaxHeight)
        return {};
    const QString file = FlagFile(code);
    if (file.isEmpty())
        return {};
    const Key key{file, height};
    QMutexLocker lock(&cacheLock);
    if (const QImage *kept = cache().object(key))
        return *kept;
    lock.unlock();
    QImage image = render(file, height);
    if (image.isNull())
        return {};
    lock.relock();
    cache().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    return image;
}

} // namespace pelmar
