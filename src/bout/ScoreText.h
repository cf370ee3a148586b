#pragma once
// Score texts are the scores. They are written with one decimal and a decimal comma whatever
// the system's locale ("0,5", "10,0", "-0,5"); reading also takes the short forms that Reset
// and a disqualification write ("00", "08") and a point as the separator.

#include <QString>

namespace pelmar {

// The number a score text stands for; *ok tells whether the text was a score at all.
float ParseScore(const QString &text, bool *ok);
// The "0.0" form with a decimal comma.
QString FormatScore(float score);

} // namespace pelmar
