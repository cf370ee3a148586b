#include "bout/ScoreText.h"

#include <cmath>

namespace pelmar {

float ParseScore(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool parsed = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&parsed);
    const bool good = parsed && std::isfinite(v);
    if (ok)
        *ok = good;
    return good ? float(v) : 0.0f;
}

QString FormatScore(float score)
{
    // Scores are multiples of 0.5, so one decimal is exact; -0 is written as 0.
    const double v = score == 0.0f ? 0.0 : double(score);
    QString s = QString::number(v, 'f', 1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace pelmar
