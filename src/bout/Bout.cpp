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
    // The bout's own course ends it; a disqualification or the referees call it.
    const bool called = how == Decision::Shikkaku || how == Decision::Referees;
    return decideAs(how, winner, called ? Phase::Called : Phase::Ended);
}

Bout::Refusal Bout::decideAs(Decision how, Contestant winner, Phase phase)
{
    if (m_decided)
        return Refusal::Decided;
    // Nothing of the bout may tick on: a clock or a count left running would write lines under
    // the result and sound horns nobody asked for.
    m_clockRuns = m_countRuns = false;
    m_endOffered = m_extensionOffered = m_countOffered = false;
    m_phase = phase;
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
    // The clock's time and its pause mark stay: the next Start loads both afresh. A count ends
    // with the bout it belonged to.
    m_phase = Phase::Idle;
    m_clockRuns = m_countRuns = false;
    m_tenSecond = m_twoMinute = false;
    m_endOffered = m_extensionOffered = m_countOffered = false;
    m_waitOffered = true;
    m_clockShown.clear();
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

// ---- the clock and the counts -------------------------------------------------------------

Phase Bout::clockPhase() const
{
    if (m_clock <= 0)
        return Phase::TimeOut;
    return m_paused ? Phase::Paused : Phase::Running;
}

Bout::Refusal Bout::start(const QString &names)
{
    if (m_decided)
        return Refusal::Decided;
    if (m_phase != Phase::Idle)
        return Refusal::NotNow;
    m_paused = false;
    m_tenSecond = false;
    m_waitOffered = false;
    // No times confirmed yet: the operator confirms them and presses Start again.
    if (m_clockShown.isEmpty() || m_times.match < SecondMs) {
        emit changed();
        return Refusal::NoTimes;
    }
    m_clock = m_times.match;
    m_clockRuns = true;
    emit clockLoaded();
    m_phase = Phase::Running;
    m_startedAt = QDateTime::currentDateTime();
    say(lang::pick(lang::story::Header, m_language));
    say(m_clockShown + lang::u(lang::story::Start));
    if (!names.isEmpty())
        say(names);
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::pause()
{
    if (m_decided)
        return Refusal::Decided;
    if (m_phase != Phase::Running && m_phase != Phase::Paused && m_phase != Phase::TimeOut)
        return Refusal::NotNow;
    if (m_paused) {
        // After time out the clock stays at 00:00: only the extension runs it again.
        m_clockRuns = m_clock > 0;
        m_paused = false;
        m_countOffered = false;
    } else {
        m_clockRuns = false;
        say(m_clockShown + lang::pick(lang::story::ClockStop, m_language));
        m_paused = true;
        m_countOffered = true;
    }
    m_phase = clockPhase();
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::tick()
{
    // A tick already on its way when the clock ran out or the bout was decided.
    if (m_decided || m_clock <= 0 || !m_clockRuns) {
        m_clockRuns = false;
        return m_decided ? Refusal::Decided : Refusal::NotNow;
    }
    m_clock -= SecondMs;
    m_clockShown = ClockText(m_clock);
    if (m_clock == m_times.warning)
        emit horn(Horn::Short);
    if (m_clock == 0) {
        // Time out: the clock is held at 00:00. A level score with the extension on grants it,
        // once; otherwise End waits to decide by the scores.
        m_clockRuns = false;
        if (compare() == 0 && m_times.extensionOn && !m_extensionGranted) {
            m_extensionGranted = true;
            m_extensionOffered = true;
        } else {
            m_endOffered = true;
        }
        emit horn(Horn::Long);
        m_phase = Phase::TimeOut;
    }
    emit changed();
    return Refusal::None;
}

void Bout::startExtension()
{
    say(lang::pick(lang::story::ExtensionStarted, m_language));
    // A never-confirmed extension would never reach 00:00 again: one minute serves then.
    m_clock = m_times.extension >= SecondMs ? m_times.extension : 60 * SecondMs;
    m_clockRuns = true;
    m_paused = false;
    m_clockShown = ClockText(m_clock);
    emit clockLoaded();
    m_phase = Phase::Running;
}

void Bout::decideByScores()
{
    const int comparison = compare();
    if (comparison != 0) {
        decideAs(Decision::Time, comparison > 0 ? Contestant::Shiro : Contestant::Aka, Phase::Ended);
        writeResult(lang::pick(comparison > 0 ? lang::story::ShiroWins : lang::story::AkaWins, m_language));
    } else if (m_drawAllowed) {
        decideAs(Decision::Draw, Contestant::None, Phase::Ended);
        writeResult(lang::pick(lang::story::Draw, m_language));
    } else if (m_questions.chooseWinner) {
        // The time out stays as it is (End offered) until the referees have chosen.
        m_questions.chooseWinner();
    }
}

Bout::Refusal Bout::end()
{
    if (m_decided)
        return Refusal::Decided;
    if (!m_endOffered)
        return Refusal::NotNow;
    m_extensionOffered = false;
    if (compare() == 0 && m_times.extensionOn && !m_extensionGranted) {
        // End stays offered through the extension it granted.
        m_extensionGranted = true;
        emit notice(Notice::ExtraTime);
        startExtension();
    } else {
        decideByScores();
    }
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::extend()
{
    if (m_decided)
        return Refusal::Decided;
    if (!m_extensionOffered)
        return Refusal::NotNow;
    // Whether it starts the extension or names the leader, it has done its one job.
    m_extensionOffered = false;
    if (const int comparison = compare(); comparison != 0) {
        // The scores changed after the time out (an undo, say): the leader wins.
        decideAs(Decision::Time, comparison > 0 ? Contestant::Shiro : Contestant::Aka, Phase::Called);
        writeResult(lang::pick(comparison > 0 ? lang::story::ShiroWins : lang::story::AkaWins, m_language));
    } else {
        m_extensionGranted = true;
        startExtension();
    }
    emit changed();
    return Refusal::None;
}

void Bout::leaveCount(bool runClock)
{
    m_tenSecond = false;
    m_countRuns = false;
    m_count = 0;
    m_countOffered = false;
    m_clockShown = ClockText(m_clock);
    m_paused = !runClock;
    m_clockRuns = runClock && m_clock > 0;
    m_phase = clockPhase();
}

Bout::Refusal Bout::tenSecond()
{
    if (m_decided)
        return Refusal::Decided;
    if (m_tenSecond) {
        // The contestant goes on: the count stops, and once the operator has read it the bout
        // clock runs again from where it was paused.
        m_countRuns = false;
        emit notice(Notice::ContestantContinues);
        leaveCount(true);
        emit changed();
        return Refusal::None;
    }
    if (!m_countOffered)
        return Refusal::NotNow;
    m_tenSecond = true;
    say(m_clockShown + lang::pick(lang::story::TenSecondCount, m_language));
    m_count = TenSecondCount;
    m_countRuns = true;
    m_clockShown = ClockText(m_count);
    m_phase = Phase::TenSecond;
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::tenSecondTick()
{
    if (m_decided || !m_tenSecond || !m_countRuns || m_count <= 0) {
        m_countRuns = false;
        return m_decided ? Refusal::Decided : Refusal::NotNow;
    }
    m_count -= SecondMs;
    m_clockShown = ClockText(m_count);
    if (m_count == 3 * SecondMs)
        emit horn(Horn::Short);
    if (m_count > 0) {
        emit changed();
        return Refusal::None;
    }
    m_countRuns = false;
    emit horn(Horn::Long);
    // The count stands at 00:00 on every screen while the referees are asked.
    emit changed();
    if (m_questions.endAfterCount && m_questions.endAfterCount()) {
        // The referees end the bout; the scoring stays locked until Reset.
        if (m_questions.chooseWinner)
            m_questions.chooseWinner();
        if (!m_decided)
            emit changed();
    } else {
        leaveCount(false);
        emit changed();
    }
    return Refusal::None;
}

Bout::Refusal Bout::choose(Contestant winner)
{
    if (winner == Contestant::None)
        return Refusal::NoSuchAward;
    // A bout already decided keeps its decision and its story.
    if (decideAs(Decision::Referees, winner, Phase::Called) != Refusal::None)
        return Refusal::Decided;
    say(m_clockShown + lang::u(winner == Contestant::Shiro ? lang::story::ChosenShiro : lang::story::ChosenAka));
    emit changed();
    return Refusal::None;
}

void Bout::endWaiting()
{
    m_twoMinute = false;
    m_countRuns = false;
    m_count = 0;
    m_clockShown.clear();
    m_phase = Phase::Idle;
}

Bout::Refusal Bout::twoMinute()
{
    if (m_twoMinute) {
        m_countRuns = false;
        emit notice(Notice::ContestantArrived);
        endWaiting();
        emit changed();
        return Refusal::None;
    }
    if (m_phase != Phase::Idle || !m_waitOffered)
        return Refusal::NotNow;
    m_twoMinute = true;
    say(m_clockShown + lang::pick(lang::story::TwoMinuteCount, m_language));
    m_count = TwoMinuteCount;
    m_countRuns = true;
    m_clockShown = ClockText(m_count);
    m_phase = Phase::Waiting;
    emit changed();
    return Refusal::None;
}

Bout::Refusal Bout::twoMinuteTick()
{
    if (!m_twoMinute || !m_countRuns || m_count <= 0) {
        m_countRuns = false;
        return Refusal::NotNow;
    }
    m_count -= SecondMs;
    m_clockShown = ClockText(m_count);
    if (m_count == 0) {
        emit horn(Horn::Short);
        endWaiting();
    }
    emit changed();
    return Refusal::None;
}

void Bout::setClockState(const ClockState &state)
{
    m_phase = state.phase;
    m_clock = state.clock;
    m_count = state.count;
    m_paused = state.paused;
    m_tenSecond = state.tenSecond;
    m_twoMinute = state.twoMinute;
    m_clockRuns = false;
    m_countRuns = state.countRuns;
    m_endOffered = state.endOffered;
    m_extensionOffered = state.extensionOffered;
    m_countOffered = state.countOffered;
    m_waitOffered = state.waitOffered;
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
