#include "bout/Bout.h"

#include "bout/ScoreText.h"
#include "lang/Texts.h"

namespace pelmar {

namespace {

// The four point awards. Story and undo texts count half points and are the same in every
// language; AKA's have a blank before the "p".
struct AwardText {
    bool shiro;
    int halves;
    const char *storyText;
    const char *undoText;
};

constexpr AwardText AwardTexts[] = {
    {true, 1, " -> SHIRO +1p //", " -> SHIRO +1p"},
    {true, 2, " -> SHIRO +2p //", " -> SHIRO +2p"},
    {false, 1, " -> AKA +1 p //", " -> AKA +1 p"},
    {false, 2, " -> AKA +2 p //", " -> AKA +2 p"},
};

const AwardText *awardText(bool shiro, int halves)
{
    for (const AwardText &a : AwardTexts)
        if (a.shiro == shiro && a.halves == halves)
            return &a;
    return nullptr;
}

Contestant other(Contestant side) { return side == Contestant::Shiro ? Contestant::Aka : Contestant::Shiro; }

} // namespace

QString Score::text() const
{
    if (shortForm)
        return QStringLiteral("%1").arg(halves / 2, 2, 10, QLatin1Char('0'));
    return FormatScore(value());
}

bool Score::fromText(const QString &text, Score *score)
{
    bool ok = false;
    const float v = ParseScore(text, &ok);
    const float twice = v * 2.0f;
    if (!ok || twice != float(int(twice)))
        return false;
    // The two-digit forms have no decimal separator.
    const QString t = text.trimmed();
    *score = Score{int(twice), !t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.'))};
    return true;
}

Bout::Bout(QObject *parent) : QObject(parent) {}

int Bout::compare() const
{
    return m_shiro.halves > m_aka.halves ? 1 : m_shiro.halves < m_aka.halves ? -1 : 0;
}

QString Bout::scorePair() const { return m_aka.text() + QLatin1Char(':') + m_shiro.text(); }

bool Bout::wins(const Score &own, const Score &other) const
{
    // One point ("1 pont") or three ("3 pont") wins, as does reaching it with a half to spare,
    // an eight-point lead, and any point once the extension is granted.
    const int target = m_boutType == 1 ? 6 : 2;
    return m_extensionGranted || own.halves - other.halves >= 16 || own.halves == target || own.halves == target + 1;
}

Bout::Refusal Bout::award(Contestant side, int halves)
{
    if (m_decided)
        return Refusal::Decided;
    const bool shiro = side == Contestant::Shiro;
    const AwardText *text = awardText(shiro, halves);
    if (!text)
        return Refusal::NoSuchAward;
    // Every award needs its undo entry; past the record's end the award is refused outright so
    // that the list and the record stay in step.
    if (m_undo.size() >= UndoCapacity)
        return Refusal::UndoFull;
    Score &own = shiro ? m_shiro : m_aka;
    const Score &otherScore = shiro ? m_aka : m_shiro;
    own = Score{own.halves + halves, false};
    say(m_clockShown + QLatin1String(text->storyText) + scorePair());
    const QString undoLine = m_clockShown + QLatin1String(text->undoText);
    m_undo.append(UndoEntry{shiro ? halves : 0, shiro ? 0 : halves, undoLine, false});
    emit undoLineAdded(undoLine);
    if (wins(own, otherScore)) {
        decide(Decision::Points, side);
        const QString line = lang::pick(shiro ? lang::story::ShiroWins : lang::story::AkaWins, m_language);
        if (!line.isEmpty()) {
            say(m_clockShown + line);
            emit horn(Horn::Long);
        }
    }
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::penalty(int index, bool marked)
{
    if (m_decided)
        return Refusal::Decided;
    if (index < 0 || index >= PenaltyCount)
        return Refusal::NoSuchAward;
    const PenaltyStep &p = PenaltySteps[size_t(index)];
    const auto line = [this](const QString &text) { say(m_clockShown + text + scorePair()); };
    const auto release = [&] {
        line(lang::pick(lang::story::UndoWord, m_language) + QLatin1String(p.releaseText));
    };
    switch (p.step) {
    case 1:
        m_penalties[size_t(index)] = marked;
        // Taking back step 1 takes back the whole row; only step 1's release is written.
        if (!marked)
            m_penalties[size_t(index + 1)] = false;
        marked ? line(QLatin1String(p.text)) : release();
        break;
    case 2:
        m_penalties[size_t(index)] = marked;
        if (marked)
            m_penalties[size_t(index - 1)] = true;
        marked ? line(QLatin1String(p.text)) : release();
        break;
    default: {
        // Ends the bout whatever the button's state: the row is fully marked and the other
        // contestant wins. Scores stay as they are.
        for (int i = index - 2; i <= index; ++i)
            m_penalties[size_t(i)] = true;
        emit horn(Horn::Long);
        decide(Decision::Penalty, p.shiro ? Contestant::Aka : Contestant::Shiro);
        const QString won = lang::pick(lang::story::WonSuffix, m_language);
        if (!won.isEmpty())
            line(QLatin1String(p.text) + won);
        break;
    }
    }
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::disqualify(Contestant side)
{
    if (m_decided)
        return Refusal::Decided;
    const bool shiro = side == Contestant::Shiro;
    decide(Decision::Shikkaku, other(side));
    // The short forms a disqualification has always written; the next change rewrites them.
    m_shiro = Score{shiro ? 0 : 16, true};
    m_aka = Score{shiro ? 16 : 0, true};
    emit horn(Horn::Long);
    const QString line = lang::pick(shiro ? lang::story::ShiroShikkaku : lang::story::AkaShikkaku, m_language);
    if (!line.isEmpty())
        say(m_clockShown + line + scorePair());
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::undo(int item, bool takeBack)
{
    if (item < 0 || item >= m_undo.size())
        return Refusal::NoSuchAward;
    // The scores of a decided bout are its result.
    if (m_decided)
        return Refusal::Decided;
    if (!m_questions.confirmUndo || !m_questions.confirmUndo())
        return Refusal::NotConfirmed;
    UndoEntry &entry = m_undo[item];
    const int sign = takeBack ? -1 : 1;
    m_shiro = Score{m_shiro.halves + sign * entry.shiroHalves, false};
    m_aka = Score{m_aka.halves + sign * entry.akaHalves, false};
    entry.takenBack = takeBack;
    const QString line = lang::pick(lang::story::Undo, m_language);
    if (!line.isEmpty())
        say(m_clockShown + line);
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::decide(Decision how, Contestant winner)
{
    if (m_decided)
        return Refusal::Decided;
    m_decided = true;
    m_how = how;
    m_winner = winner;
    m_decidedAt = QDateTime::currentDateTime();
    emit decidedNow();
    return Refusal::None;
}

void Bout::writeResult(const QString &resultLine)
{
    say(m_clockShown + resultLine);
    say(lang::pick(lang::story::FinalResult, m_language) + scorePair());
}

void Bout::reset()
{
    m_extensionGranted = false;
    m_shiro = m_aka = Score{0, true};
    m_penalties.fill(false);
    m_undo.clear();
    m_decided = false;
    m_how = Decision::None;
    m_winner = Contestant::None;
    m_startedAt = m_decidedAt = QDateTime();
    emit changed();
}

void Bout::setScores(const Score &shiro, const Score &aka)
{
    m_shiro = shiro;
    m_aka = aka;
}

void Bout::setUndoEntries(const QList<UndoEntry> &entries) { m_undo = entries.mid(0, UndoCapacity); }

void Bout::setDecision(bool decided, Decision how, Contestant winner, const QDateTime &at)
{
    m_decided = decided;
    m_how = how;
    m_winner = winner;
    m_decidedAt = at;
}

} // namespace pelmar
