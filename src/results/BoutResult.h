#pragma once
// One decided bout as the results store keeps it: who fought where, who won and how, the
// final scores and penalties, the times, and the full story. Built from the bout's snapshot
// only, so the store never reads the console's controls or repeats the bout's rules.

#include "bout/BoutSnapshot.h"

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
    // The scores in one form ("0,0", "1,5", "8,0"), and the board's own text beside each
    // where it reads otherwise ("08"/"00" after Shikkaku, "00" after Reset); empty where not.
    QString shiroScore, akaScore;
    QString shiroBoard, akaBoard;
    QString penalties;            // the penalties given, in table order, e.g. "SHIRO J-1, AKA K-2"
    int boutType = 0;             // 0 "1 pont", 1 "3 pont"
    // "MM:SS" as the operator set them; the extension's is empty when it was switched off.
    QString matchTime, warningTime, extensionTime;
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
extern const std::array<ResultTextField, 24> ResultTextFields;

// A time as the operator set it, from the clock's own form ("02:60" is "03:00"); the form of
// no time at all ("-01:60", an extension switched off) is empty. Any other text stays.
QString OperatorTime(const QString &text);
// A score in the one form of the results ("08" is "8,0"); a text that is no score stays.
QString ScoreForm(const QString &text);
// Brings a result written in the older forms (times in the clock's form, scores as the board
// read) to today's; a result already in them is left as it is.
void NormalizeForms(BoutResult &result);

QString DecisionName(Decision how);
QString ContestantName(Contestant who);

} // namespace pelmar
