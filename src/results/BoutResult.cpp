/*
 * Builds the flat record of a decided bout from its snapshot and carries it to and from JSON. One
 * table of names and member pointers drives the text fields in both directions, while the
 * revision, type, flag and dates are handled one by one. Records from a snapshot and records from
 * JSON pass through the same normalising step, so times and scores end in one form whichever way
 * they came.
 */
#include "results/BoutResult.h"

#include "bout/Penalties.h"
#include "bout/BoutTime.h"

#include <QRegularExpression>
#include <QStringList>

namespace pelmar {

QString DecisionName(Decision how)
{
    switch (how) {
    case Decision::Points: return QStringLiteral("points");
    case Decision::Penalty: return QStringLiteral("penalty");
    case Decision::Shikkaku: return QStringLiteral("shikkaku");
    case Decision::Time: return QStringLiteral("time");
    case Decision::Draw: return QStringLiteral("draw");
    case Decision::Referees: return QStringLiteral("referees");
    // No decision gives the empty string below. With no default label, the compiler can still warn
    // about an enumerator left out here.
    case Decision::None: break;
    }
    return {};
}

QString ContestantName(Contestant who)
{
    switch (who) {
    case Contestant::Shiro: return QStringLiteral("shiro");
    case Contestant::Aka: return QStringLiteral("aka");
    case Contestant::None: break;
    }
    return {};
}

BoutResult MakeResult(const BoutSnapshot &s, const QString &consoleId, const QString &boutId)
{
    BoutResult r;
    r.consoleId = consoleId;
    r.boutId = boutId;
    r.tournament = s.card.tournament;
    r.area = s.card.area;
    r.category = s.card.category;
    r.boutNumber = s.card.boutNumber;
    r.shiroName = s.card.shiro.name;
    r.shiroClub = s.card.shiro.club;
    r.shiroCountry = s.card.shiro.country;
    r.akaName = s.card.aka.name;
    r.akaClub = s.card.aka.club;
    r.akaCountry = s.card.aka.country;
    r.winner = ContestantName(s.winner);
    r.decidedBy = DecisionName(s.how);
    r.shiroScore = s.shiroText;
    r.akaScore = s.akaText;
    QStringList given;
    // The flags in the snapshot run parallel to PenaltySteps: flag i belongs to step i, so both
    // must keep one order and length.
    for (size_t i = 0; i < PenaltySteps.size(); ++i) {
        if (!s.penalties[i])
            continue;
        const PenaltyStep &p = PenaltySteps[i];
        // The row picks a letter from "JKM" and must be 0, 1 or 2. Shiro's row 0, step 1 reads
        // "SHIRO J-1".
        given << QStringLiteral("%1 %2-%3")
                     .arg(p.shiro ? QStringLiteral("SHIRO") : QStringLiteral("AKA"))
                     .arg(QLatin1Char("JKM"[p.row]))
                     .arg(p.step);
    }
    r.penalties = given.join(QStringLiteral(", "));
    r.boutType = s.boutType;
    r.matchTime = ClockText(s.matchMinutes, s.matchSeconds);
    r.warningTime = ClockText(s.warningMinutes, s.warningSeconds);
    r.extensionTime = s.extensionSwitch ? ClockText(s.extensionMinutes, s.extensionSeconds) : QString();
    // Must follow the times and scores set above, since it rewrites them and fills the board
    // texts, which the snapshot does not set here.
    NormalizeForms(r);
    r.extension = s.extensionGranted;
    r.clockAtEnd = s.clockText;
    r.startedAt = s.startedAt.toUTC();
    r.decidedAt = s.decidedAt.toUTC();
    r.story = s.story.join(QLatin1Char('\n'));
    return r;
}

// The names are the JSON keys in both directions: after a rename, a file written earlier would
// load that field as empty. A new text field needs a row here and a larger array size here and in
// the header.
const std::array<ResultTextField, 24> ResultTextFields{{
    {"console_id", &BoutResult::consoleId},     {"bout_id", &BoutResult::boutId},
    {"tournament", &BoutResult::tournament},     {"area", &BoutResult::area},
    {"category", &BoutResult::category},         {"bout_number", &BoutResult::boutNumber},
    {"shiro_name", &BoutResult::shiroName},      {"shiro_club", &BoutResult::shiroClub},
    {"shiro_country", &BoutResult::shiroCountry}, {"aka_name", &BoutResult::akaName},
    {"aka_club", &BoutResult::akaClub},          {"aka_country", &BoutResult::akaCountry},
    {"winner", &BoutResult::winner},             {"decided_by", &BoutResult::decidedBy},
    {"shiro_score", &BoutResult::shiroScore},    {"aka_score", &BoutResult::akaScore},
    {"penalties", &BoutResult::penalties},       {"match_time", &BoutResult::matchTime},
    {"warning_time", &BoutResult::warningTime},  {"extension_time", &BoutResult::extensionTime},
    {"clock_at_end", &BoutResult::clockAtEnd},   {"story", &BoutResult::story},
    {"shiro_board", &BoutResult::shiroBoard},    {"aka_board", &BoutResult::akaBoard},
}};

QString OperatorTime(const QString &text)
{
    // Only the clock's own form is read: m - 1 minutes and 60 seconds for m whole minutes.
    static const QRegularExpression clock(QStringLiteral("^(-?\\d+):60$"));
    const QRegularExpressionMatch m = clock.match(text);
    if (!m.hasMatch())
        return text;
    // "02:60" gives 2 + 1 = 3 whole minutes. "-01:60" gives -1 + 1 = 0 and so an empty text, while
    // "02:45" never matched and was returned above.
    const int minutes = m.captured(1).toInt() + 1;
    return minutes <= 0 ? QString() : ClockText(minutes, 0);
}

QString ScoreForm(const QString &text)
{
    bool number = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    if (!number)
        return text;
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

void NormalizeForms(BoutResult &r)
{
    for (QString BoutResult::*time : {&BoutResult::matchTime, &BoutResult::warningTime, &BoutResult::extensionTime})
        r.*time = OperatorTime(r.*time);
    const std::pair<QString BoutResult::*, QString BoutResult::*> scores[] = {
        {&BoutResult::shiroScore, &BoutResult::shiroBoard}, {&BoutResult::akaScore, &BoutResult::akaBoard}};
    for (const auto &[score, board] : scores) {
        // A score already in form is skipped with its board text untouched, which makes a second
        // run harmless: "08" becomes "8,0" once, and "8,0" then equals its own form.
        const QString form = ScoreForm(r.*score);
        if (form == r.*score)
            continue;
        // The board text is taken before the score is overwritten, and one already there is kept.
        if ((r.*board).isEmpty())
            r.*board = r.*score;
        r.*score = form;
    }
}

QJsonObject BoutResult::toJson() const
{
    QJsonObject o;
    for (const auto &[name, field] : ResultTextFields)
        o.insert(QLatin1String(name), this->*field);
    // Stored as a JSON number by way of a double, which is exact for whole numbers up to 2^53.
    o.insert(QLatin1String("revision"), double(revision));
    o.insert(QLatin1String("bout_type"), boutType);
    o.insert(QLatin1String("extension"), extension);
    o.insert(QLatin1String("started_at"), startedAt.toString(Qt::ISODateWithMs));
    o.insert(QLatin1String("decided_at"), decidedAt.toString(Qt::ISODateWithMs));
    return o;
}

// Reports no failure: a missing key or one of the wrong type leaves an empty text, 0, false or an
// invalid date.
BoutResult BoutResult::fromJson(const QJsonObject &o)
{
    BoutResult r;
    for (const auto &[name, field] : ResultTextFields)
        r.*field = o.value(QLatin1String(name)).toString();
    r.revision = qint64(o.value(QLatin1String("revision")).toDouble());
    r.boutType = o.value(QLatin1String("bout_type")).toInt();
    r.extension = o.value(QLatin1String("extension")).toBool();
    r.startedAt = QDateTime::fromString(o.value(QLatin1String("started_at")).toString(), Qt::ISODateWithMs);
    r.decidedAt = QDateTime::fromString(o.value(QLatin1String("decided_at")).toString(), Qt::ISODateWithMs);
    // A file kept aside by an older version holds the older forms.
    NormalizeForms(r);
    return r;
}

} // namespace pelmar
