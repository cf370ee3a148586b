#pragma once
// One decided bout as the results store keeps it: who fought where, who won and how, the
// final scores and penalties, the times, and the full story. Built from the bout's snapshot
// only, so the store never reads the console's controls or repeats the bout's rules.

#include "match/BoutSnapshot.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <array>

namespace pelmar {

struct BoutResult {
    // The result's key: the console that decided it and the bout's own id. The same bout
    // stored again (its story grew, or it was decided again before Reset) updates this row.
    QString consoleId, boutId;
    // Counts the stores of this bout; a copy elsewhere never replaces a newer one.
    qint64 revision = 0;

    QString tournament, area, category, boutNumber;
    QString shiroName, shiroClub, shiroCountry;
    QString akaName, akaClub, akaCountry;
    QString winner;    // "shiro", "aka", or empty for a draw
    QString decidedBy; // "points", "penalty", "shikkaku", "time", "draw", "referees"
    QString shiroScore, akaScore; // as shown on the console
    QString penalties;            // the penalties given, in table order, e.g. "SHIRO J-1, AKA K-2"
    int boutType = 0;             // 0 "1 pont", 1 "3 pont"
    QString matchTime, warningTime, extensionTime; // "MM:SS" as confirmed
    bool extension = false;       // the extension was run
    QString clockAtEnd;           // the bout clock when it was decided
    QDateTime startedAt, decidedAt;
    QString story;                // every story line, LF between them

    bool operator==(const BoutResult &) const = default;

    QJsonObject toJson() const;
    static BoutResult fromJson(const QJsonObject &object);
};

// The result of the bout in the snapshot (which must be decided).
BoutResult MakeResult(const BoutSnapshot &bout, const QString &consoleId, const QString &boutId);

// Every text field with its name in the fallback file and the database.
struct ResultTextField {
    const char *name;
    QString BoutResult::*field;
};
extern const std::array<ResultTextField, 22> ResultTextFields;

QString DecisionName(Decision how);
QString ContestantName(Contestant who);

} // namespace pelmar
