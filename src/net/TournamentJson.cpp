/*
 * Turns stored tournament categories into the JSON the bracket page draws, and keeps that JSON as
 * ready text. The builders go from a category down to its bouts and their two sides, looking
 * people up by entry id, while the calling order is worked out over the drawn categories together.
 * TournamentText holds each category's text apart: set fills it and replace swaps one piece, after
 * which join puts the whole together again, so an update serialises one category and the call list
 * but not the other categories. The message builders only glue kept text together.
 */
#include "net/TournamentJson.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace pelmar {

namespace {

using namespace bracket;

QString FormatName(Format f)
{
    switch (f) {
    case Format::Walkover: return QStringLiteral("walkover");
    case Format::Final: return QStringLiteral("final");
    case Format::BestOfThree: return QStringLiteral("bestOfThree");
    case Format::RoundRobin: return QStringLiteral("roundRobin");
    case Format::Repechage: return QStringLiteral("repechage");
    case Format::OneBronze: return QStringLiteral("oneBronze");
    }
    return {};
}

QString StageName(Stage s)
{
    switch (s) {
    case Stage::Main: return QStringLiteral("main");
    case Stage::Repechage: return QStringLiteral("repechage");
    case Stage::Bronze: return QStringLiteral("bronze");
    case Stage::Final: return QStringLiteral("final");
    case Stage::Pool: return QStringLiteral("pool");
    case Stage::Decider: return QStringLiteral("decider");
    }
    return {};
}

QString StateName(BoutState s)
{
    switch (s) {
    case BoutState::Waiting: return QStringLiteral("waiting");
    case BoutState::Ready: return QStringLiteral("ready");
    case BoutState::Decided: return QStringLiteral("decided");
    case BoutState::NotNeeded: return QStringLiteral("notNeeded");
    }
    return {};
}

QString OutcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Win: return QStringLiteral("win");
    case Outcome::Draw: return QStringLiteral("draw");
    case Outcome::Walkover: return QStringLiteral("walkover");
    case Outcome::NoBout: return QStringLiteral("noBout");
    }
    return {};
}

// Empty for a slot that no earlier bout feeds; SideJson relies on that to decide whether a side
// gets "from" and "ref".
QString FromName(SlotKind k)
{
    switch (k) {
    case SlotKind::WinnerOf: return QStringLiteral("winnerOf");
    case SlotKind::LoserOf: return QStringLiteral("loserOf");
    case SlotKind::BeatenByFinalist: return QStringLiteral("beatenByFinalist");
    case SlotKind::Line:
    case SlotKind::Bye: break;
    }
    return {};
}

// An entry's name, club and country by its id, for one category.
class People {
public:
    explicit People(const QList<tournamentdb::EntryRow> &entries)
    {
        // Only pointers into the caller's list are kept, so the list must outlive this object and
        // stay unchanged. Should two entries share an id, the later one is found.
        for (const tournamentdb::EntryRow &e : entries)
            m_rows.insert(e.id, &e);
    }
    // Into `o`: the entry and, when the category knows it, who that is.
    void describe(QJsonObject &o, int entry) const
    {
        o.insert(QStringLiteral("entry"), entry);
        // An id the category does not know gives a null pointer here, and the object then carries
        // the id alone.
        if (const tournamentdb::EntryRow *e = m_rows.value(entry)) {
            o.insert(QStringLiteral("name"), e->name);
            o.insert(QStringLiteral("club"), e->club);
            o.insert(QStringLiteral("country"), e->country);
        }
    }

private:
    QHash<int, const tournamentdb::EntryRow *> m_rows;
};

// A positive entry is a contestant and gets a name. A side not known yet says which bout it comes
// from, provided its slot is fed by one. Whatever remains keeps NotKnown if it was that, and any
// other value becomes Nobody, so the page meets no further special ids.
QJsonObject SideJson(const People &people, int entry, const Slot &slot)
{
    QJsonObject o;
    if (entry > 0)
        people.describe(o, entry);
    else if (entry == NotKnown && !FromName(slot.kind).isEmpty())
        o = {{QStringLiteral("entry"), NotKnown}, {QStringLiteral("from"), FromName(slot.kind)}, {QStringLiteral("ref"), slot.ref}};
    else
        o = {{QStringLiteral("entry"), entry == NotKnown ? NotKnown : Nobody}};
    return o;
}

QJsonObject BoutJson(const People &people, const BracketBout &b)
{
    QJsonObject o{
        {QStringLiteral("number"), b.number},
        {QStringLiteral("stage"), StageName(b.stage)},
        {QStringLiteral("round"), b.round},
        {QStringLiteral("ladder"), b.ladder},
        {QStringLiteral("a"), SideJson(people, b.entryA, b.a)},
        {QStringLiteral("b"), SideJson(people, b.entryB, b.b)},
        {QStringLiteral("state"), StateName(b.state)},
        {QStringLiteral("started"), b.started},
    };
    // A bout without a result has no "result" key at all, so the page can test for the key.
    if (b.result) {
        const Result &r = *b.result;
        // The winner as a side: the page marks a side, and a bye's "winner" is nobody's id.
        const QString side = r.winner > 0 && r.winner == b.entryA ? QStringLiteral("a")
                           : r.winner > 0 && r.winner == b.entryB ? QStringLiteral("b")
                                                                  : QString();
        // With no winner, as in a draw, the side is an empty string and the key is still there.
        // The score is in the order a, b.
        o.insert(QStringLiteral("result"), QJsonObject{{QStringLiteral("winner"), side},
                                                       {QStringLiteral("outcome"), OutcomeName(r.outcome)},
                                                       {QStringLiteral("score"), QJsonArray{r.score[0], r.score[1]}}});
    }
    return o;
}

} // namespace

QJsonObject TournamentCategoryJson(const tournamentdb::StoredCategory &c)
{
    const People people(c.entries);
    QJsonObject o{{QStringLiteral("id"), c.category.id}, {QStringLiteral("name"), c.category.name}};
    // Null before the draw. Every key is written even then, with an empty format, false flags and
    // empty arrays, so the page reads one shape in both cases.
    const Bracket *b = c.bracket ? &*c.bracket : nullptr;
    o.insert(QStringLiteral("format"), b ? FormatName(b->draw().format) : QString());
    o.insert(QStringLiteral("drawn"), b != nullptr);
    o.insert(QStringLiteral("ended"), b && b->ended());
    QJsonArray bouts, standings, placings;
    if (b) {
        for (const BracketBout &bout : b->bouts())
            bouts.append(BoutJson(people, bout));
        for (const Standing &s : b->standings()) {
            QJsonObject row{{QStringLiteral("points"), s.points}, {QStringLiteral("wins"), s.wins},
                            {QStringLiteral("draws"), s.draws},   {QStringLiteral("losses"), s.losses},
                            {QStringLiteral("scored"), s.scored}, {QStringLiteral("penalties"), s.penalties},
                            {QStringLiteral("tied"), s.tied}};
            people.describe(row, s.entry);
            standings.append(row);
        }
        for (const Placing &p : b->placings()) {
            QJsonObject row{{QStringLiteral("place"), p.place}};
            people.describe(row, p.entry);
            placings.append(row);
        }
    }
    o.insert(QStringLiteral("bouts"), bouts);
    o.insert(QStringLiteral("standings"), standings);
    o.insert(QStringLiteral("placings"), placings);
    return o;
}

QJsonArray TournamentCallsJson(const std::vector<tournamentdb::StoredCategory> &categories)
{
    std::vector<const Bracket *> brackets;
    std::vector<int> indexOf; // the category's index for each bracket given to callOrder
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i].bracket) {
            brackets.push_back(&*categories[i].bracket);
            indexOf.push_back(int(i));
        }
    QJsonArray calls;
    // callOrder sees only the drawn categories and numbers them by their place in the vector it
    // gets. With categories 0 and 2 drawn and 1 not, indexOf is {0, 2}, and a call for bracket 1
    // is written as category 2, which is its place in "categories".
    for (const Call &call : callOrder(brackets))
        calls.append(QJsonObject{{QStringLiteral("category"), indexOf[size_t(call.category)]},
                                 {QStringLiteral("bout"), call.bout}});
    return calls;
}

QJsonObject TournamentJson(const std::vector<tournamentdb::StoredCategory> &categories)
{
    QJsonArray list;
    for (const tournamentdb::StoredCategory &c : categories)
        list.append(TournamentCategoryJson(c));
    return QJsonObject{{QStringLiteral("categories"), list}, {QStringLiteral("calls"), TournamentCallsJson(categories)}};
}

namespace {
QByteArray Compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
QByteArray Compact(const QJsonArray &a) { return QJsonDocument(a).toJson(QJsonDocument::Compact); }
} // namespace

// Replaces everything kept before. The ids and the texts are filled side by side, so one index
// serves both vectors; replace and categoryMessage depend on that.
void TournamentText::set(const QJsonObject &tournament)
{
    m_ids.clear();
    m_categories.clear();
    m_rest = tournament;
    m_rest.remove(QStringLiteral("categories"));
    m_calls = Compact(m_rest.value(QStringLiteral("calls")).toArray());
    // Without a tournament the whole is the JSON literal null, and join is passed over because it
    // would write an object with an empty category list.
    if (tournament.isEmpty()) {
        m_whole = "null";
        return;
    }
    for (const QJsonValue &c : tournament.value(QStringLiteral("categories")).toArray()) {
        m_ids.push_back(c[QStringLiteral("id")].toInt());
        m_categories.push_back(Compact(c.toObject()));
    }
    join();
}

bool TournamentText::replace(const QJsonObject &category, const QJsonArray &calls, qsizetype *index)
{
    // The search is by id, since the caller need not know the position. An object without an id
    // looks for -1, whereas set reads a missing id as 0, so the two do not match.
    const auto at = std::find(m_ids.begin(), m_ids.end(), category.value(QStringLiteral("id")).toInt(-1));
    if (at == m_ids.end())
        return false;
    const qsizetype i = at - m_ids.begin();
    m_categories[size_t(i)] = Compact(category);
    // The call list is kept twice and both copies must change together: join writes the one in
    // m_rest, categoryMessage the text in m_calls.
    m_rest.insert(QStringLiteral("calls"), calls);
    m_calls = Compact(calls);
    join();
    if (index)
        *index = i;
    return true;
}

void TournamentText::join()
{
    QByteArray whole = Compact(m_rest);
    // The 16 is exact: the key with its comma and opening bracket takes 15 characters and the
    // ending 2, less the one brace cut off below. Each category adds its own length and a comma,
    // so the appends need no reallocation.
    qsizetype size = whole.size() + 16;
    for (const QByteArray &c : m_categories)
        size += c.size() + 1;
    whole.reserve(size);
    whole.chop(1); // its closing brace: the categories go in before it
    // A size of 1 means only the opening brace is left, so no comma may come first. With a call
    // list the text so far is {"calls":[...] and needs one.
    whole += whole.size() > 1 ? R"(,"categories":[)" : R"("categories":[)";
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (i > 0)
            whole += ',';
        whole += m_categories[i];
    }
    whole += "]}";
    m_whole = std::move(whole);
}

// The kept text goes in as it is, so without a tournament the message carries "tournament":null.
QByteArray TournamentText::tournamentMessage(int language) const
{
    return R"({"type":"tournament","language":)" + QByteArray::number(language) + R"(,"tournament":)" + m_whole + "}";
}

// The index is the one replace gives back. It must lie within the kept categories, and it holds
// until set is called again.
QByteArray TournamentText::categoryMessage(qsizetype index) const
{
    return R"({"type":"category","index":)" + QByteArray::number(index) + R"(,"category":)" +
           m_categories[size_t(index)] + R"(,"calls":)" + m_calls + "}";
}

} // namespace pelmar
