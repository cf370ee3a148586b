// The tournament as the bracket page gets it: every category's bouts, sides, results, pool
// table, placings and the call list, read back from the JSON and held against the brackets
// themselves; and the text kept of it, one category written again at a time.

#include "TournamentMaker.h"

#include "net/TournamentJson.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace pelmar;
using bracket::Format;
using test::MakeCategory;

namespace {

// Holds the tournament's JSON against the brackets it was made from. The tests build categories,
// move their bouts on, turn them into JSON with TournamentJson and compare field by field with
// what the bracket itself reports, finding bouts by number through boutOf. The last test keeps the
// JSON as text in a TournamentText, replaces one category after each change and compares the
// result with a JSON made afresh. JSON is taken after the bracket has changed, since it shows the
// state at that moment.
QJsonObject boutOf(const QJsonObject &category, int number)
{
    for (const QJsonValue &b : category.value(QStringLiteral("bouts")).toArray())
        if (b[QStringLiteral("number")].toInt() == number)
            return b.toObject();
    // The ASSERT macros return without a value and cannot stand in a function that returns an
    // object, so the failure is recorded and the caller goes on with an empty one.
    ADD_FAILURE() << "no bout " << number;
    return {};
}

struct Shape {
    const char *what;
    // A function and not a finished category, so that a case can play its bracket before handing
    // it over, and each category is made when its turn comes.
    std::function<tournamentdb::StoredCategory()> make;
    const char *format;
    bool drawn, ended;
    int standings, placings;
    QStringList stages; // every stage the bouts have, in bout order, each once
};

TEST(TournamentJson, EachFormatGivesItsShape)
{
    // Standings belong to the pools and are there from the start: the new pool already has four
    // rows but no placings. The elimination cases have no standings, and their placings wait for
    // the end. With one bronze bout, eight entries give three placings.
    const std::vector<Shape> cases{
        {"undrawn", [] { return test::UndrawnCategory(1, QStringLiteral("Open")); }, "", false, false, 0, 0, {}},
        {"pool of four, new", [] { return MakeCategory(2, QStringLiteral("Pool"), 4, Format::RoundRobin, 10); },
         "roundRobin", true, false, 4, 0, {QStringLiteral("pool")}},
        {"pool of four, played out",
         [] {
             // The bracket is played inside the category before that is returned, so the JSON and
             // the expected values both come from the finished state.
             auto c = MakeCategory(2, QStringLiteral("Pool"), 4, Format::RoundRobin, 10);
             test::DecideReady(*c.bracket);
             return c;
         },
         "roundRobin", true, true, 4, 4, {QStringLiteral("pool")}},
        {"sixteen with repechage, new",
         [] { return MakeCategory(3, QStringLiteral("Rep"), 16, Format::Repechage, 20); }, "repechage", true, false, 0, 0,
         {QStringLiteral("main"), QStringLiteral("repechage"), QStringLiteral("final")}},
        {"eight, one bronze, played out",
         [] {
             auto c = MakeCategory(4, QStringLiteral("Bronze"), 8, Format::OneBronze, 40);
             test::DecideReady(*c.bracket);
             return c;
         },
         "oneBronze", true, true, 0, 3, {QStringLiteral("main"), QStringLiteral("bronze"), QStringLiteral("final")}},
        {"two, one final", [] { return MakeCategory(5, QStringLiteral("Final"), 2, Format::Final, 50); }, "final", true,
         false, 0, 0, {QStringLiteral("final")}},
    };
    for (const Shape &c : cases) {
        SCOPED_TRACE(c.what);
        // Made once and used for both the JSON and the comparison; a second call would compare two
        // separate brackets.
        const tournamentdb::StoredCategory stored = c.make();
        const QJsonObject json = TournamentJson({stored});
        const QJsonObject cat = json[QStringLiteral("categories")][0].toObject();
        EXPECT_EQ(cat[QStringLiteral("id")].toInt(), stored.category.id);
        EXPECT_EQ(cat[QStringLiteral("name")].toString(), stored.category.name);
        EXPECT_EQ(cat[QStringLiteral("format")].toString(), QLatin1String(c.format));
        EXPECT_EQ(cat[QStringLiteral("drawn")].toBool(), c.drawn);
        EXPECT_EQ(cat[QStringLiteral("ended")].toBool(), c.ended);
        EXPECT_EQ(cat[QStringLiteral("standings")].toArray().size(), c.standings);
        EXPECT_EQ(cat[QStringLiteral("placings")].toArray().size(), c.placings);
        const QJsonArray bouts = cat[QStringLiteral("bouts")].toArray();
        // An undrawn category has no bracket and must give an empty list of bouts.
        ASSERT_EQ(bouts.size(), stored.bracket ? qsizetype(stored.bracket->bouts().size()) : 0);
        QStringList stages;
        // Keeps a stage where it first appears, so the list shows the order in which stages begin
        // even if their bouts are mixed later on.
        for (const QJsonValue &b : bouts)
            if (!stages.contains(b[QStringLiteral("stage")].toString()))
                stages << b[QStringLiteral("stage")].toString();
        EXPECT_EQ(stages, c.stages);
        // Placings and standings name who they are, in the bracket's order.
        if (stored.bracket) {
            const auto placings = stored.bracket->placings();
            // The number of placings was held against the table above. An element missing from the
            // JSON would read as 0 and fail here.
            for (size_t i = 0; i < placings.size(); ++i) {
                const QJsonObject p = cat[QStringLiteral("placings")][qsizetype(i)].toObject();
                EXPECT_EQ(p[QStringLiteral("place")].toInt(), placings[i].place);
                EXPECT_EQ(p[QStringLiteral("entry")].toInt(), placings[i].entry);
                EXPECT_FALSE(p[QStringLiteral("name")].toString().isEmpty());
            }
            const auto standings = stored.bracket->standings();
            for (size_t i = 0; i < standings.size(); ++i) {
                const QJsonObject s = cat[QStringLiteral("standings")][qsizetype(i)].toObject();
                EXPECT_EQ(s[QStringLiteral("entry")].toInt(), standings[i].entry);
                EXPECT_EQ(s[QStringLiteral("points")].toInt(), standings[i].points);
                EXPECT_EQ(s[QStringLiteral("wins")].toInt(), standings[i].wins);
                EXPECT_EQ(s[QStringLiteral("losses")].toInt(), standings[i].losses);
                EXPECT_EQ(s[QStringLiteral("scored")].toInt(), standings[i].scored);
            }
        }
    }
}

// Every bout's sides and result as the bracket has them, through a category with byes, a
// walkover, a started bout and bouts still waiting for their contestants.
TEST(TournamentJson, BoutsSayWhoStandsThereAndHowItEnded)
{
    auto stored = MakeCategory(7, QStringLiteral("Kumite"), 6, Format::Repechage, 100,
                               {QStringLiteral("HUN"), QStringLiteral("GER"), QStringLiteral("XYZ")});
    // A reference into the stored category, so the results entered through it are in the JSON made
    // from stored further down.
    bracket::Bracket &b = *stored.bracket;
    // A walkover, a win on points and a started bout among the ready ones.
    std::vector<int> ready;
    // The numbers are gathered before anything is decided, because a result can make further bouts
    // ready and the list should not change while it is being gone through.
    for (const auto &x : b.bouts())
        if (x.state == bracket::BoutState::Ready)
            ready.push_back(x.number);
    ASSERT_GE(ready.size(), 2u);
    // The entry handed over is the one that wins: side B is given here, and the end of the test
    // expects "b" as the winner.
    ASSERT_EQ(b.walkover(ready[0], b.bout(ready[0])->entryB), bracket::Refusal::None);
    ASSERT_EQ(b.decide(ready[1], {bracket::Outcome::Win, b.bout(ready[1])->entryA, {4, 2}, {}}), bracket::Refusal::None);
    for (const auto &x : b.bouts())
        if (x.state == bracket::BoutState::Ready) {
            // One started bout is enough, and the loop ends at once instead of going on through
            // bouts that have just been changed.
            b.start(x.number);
            break;
        }

    const QJsonObject cat = TournamentJson({stored})[QStringLiteral("categories")][0].toObject();
    // Many checks below sit in branches, which would pass unnoticed if no bout reached them; this
    // set is compared at the end to show that they ran.
    QSet<QString> kinds; // what kinds of side the category showed
    for (const bracket::BracketBout &x : b.bouts()) {
        SCOPED_TRACE(x.number);
        const QJsonObject j = boutOf(cat, x.number);
        EXPECT_EQ(j[QStringLiteral("round")].toInt(), x.round);
        EXPECT_EQ(j[QStringLiteral("ladder")].toInt(), x.ladder);
        EXPECT_EQ(j[QStringLiteral("started")].toBool(), x.started);
        // Indexed by the number behind the bout's state, so the texts must stand in the order of
        // BoutState. The outcomes further down depend on their enum in the same way.
        const char *const states[] = {"waiting", "ready", "decided", "notNeeded"};
        EXPECT_EQ(j[QStringLiteral("state")].toString(), QLatin1String(states[int(x.state)]));
        // Both sides go through the same checks, each with its JSON key, the entry standing there
        // and the slot it is filled from.
        for (const auto &[key, entry, slot] : {std::tuple{"a", x.entryA, x.a}, std::tuple{"b", x.entryB, x.b}}) {
            const QJsonObject side = j[QLatin1String(key)].toObject();
            EXPECT_EQ(side[QStringLiteral("entry")].toInt(), entry);
            // The entry is looked at before the slot: a side fed by an earlier bout shows its
            // contestant once that is known, and refers to the bout by number until then.
            if (entry > 0) {
                const auto row = std::find_if(stored.entries.begin(), stored.entries.end(),
                                              [&](const tournamentdb::EntryRow &e) { return e.id == entry; });
                // Must stop here, as the row is read in the next lines and the end of the list
                // cannot be.
                ASSERT_NE(row, stored.entries.end());
                EXPECT_EQ(side[QStringLiteral("name")].toString(), row->name);
                EXPECT_EQ(side[QStringLiteral("club")].toString(), row->club);
                EXPECT_EQ(side[QStringLiteral("country")].toString(), row->country);
                kinds << QStringLiteral("named");
            } else if (entry == bracket::NotKnown && slot.kind == bracket::SlotKind::WinnerOf) {
                EXPECT_EQ(side[QStringLiteral("from")].toString(), QStringLiteral("winnerOf"));
                EXPECT_EQ(side[QStringLiteral("ref")].toInt(), slot.ref);
                kinds << QStringLiteral("winnerOf");
            } else if (entry == bracket::Nobody) {
                // An empty side leaves the name out altogether; an empty name would fail.
                EXPECT_FALSE(side.contains(QStringLiteral("name")));
                kinds << QStringLiteral("nobody");
            }
        }
        // The result must be there exactly when the bracket has one. An undecided bout is left
        // after this check, so the optional is not read while empty.
        ASSERT_EQ(j.contains(QStringLiteral("result")), x.result.has_value());
        if (!x.result)
            continue;
        const QJsonObject r = j[QStringLiteral("result")].toObject();
        // The test for a positive number comes first, since a winner and a side that both hold the
        // same value for nobody would otherwise count as a match. Without a winner the text is
        // empty.
        const QString winner = x.result->winner > 0 && x.result->winner == x.entryA ? QStringLiteral("a")
                             : x.result->winner > 0 && x.result->winner == x.entryB ? QStringLiteral("b")
                                                                                   : QString();
        EXPECT_EQ(r[QStringLiteral("winner")].toString(), winner);
        EXPECT_EQ(r[QStringLiteral("score")], (QJsonArray{x.result->score[0], x.result->score[1]}));
        const char *const outcomes[] = {"win", "draw", "walkover", "noBout"};
        EXPECT_EQ(r[QStringLiteral("outcome")].toString(), QLatin1String(outcomes[int(x.result->outcome)]));
        kinds << r[QStringLiteral("outcome")].toString();
    }
    // The category really had every kind the checks above are for.
    for (const char *kind : {"named", "winnerOf", "nobody", "win", "walkover", "noBout"})
        EXPECT_TRUE(kinds.contains(QLatin1String(kind))) << kind;
    // Written out instead of derived from the bracket: the 4 to 2 win was given to side A and the
    // walkover to side B.
    EXPECT_TRUE(boutOf(cat, ready[1])[QStringLiteral("result")][QStringLiteral("winner")] == QStringLiteral("a"));
    EXPECT_EQ(boutOf(cat, ready[0])[QStringLiteral("result")][QStringLiteral("winner")].toString(), QStringLiteral("b"));
}

// The call list over several categories names each category by its place in the list, an
// undrawn category in front included, and calls only ready bouts.
TEST(TournamentJson, CallsNameTheCategoriesInTheList)
{
    // The undrawn categories stand at 0 and 2, so a place among the drawn ones differs from the
    // place in the whole list.
    const std::vector<tournamentdb::StoredCategory> all{
        test::UndrawnCategory(1, QStringLiteral("Later")),
        MakeCategory(2, QStringLiteral("Pool"), 4, Format::RoundRobin, 10),
        test::UndrawnCategory(3, QStringLiteral("Later too")),
        MakeCategory(4, QStringLiteral("Rep"), 8, Format::Repechage, 20),
    };
    const QJsonObject json = TournamentJson(all);
    const QJsonArray calls = json[QStringLiteral("calls")].toArray();
    // The pointers lead into the list above, which must outlive them and stay as it is. Bracket 0
    // is category 1 in the list, and bracket 1 is category 3.
    std::vector<const bracket::Bracket *> brackets{&*all[1].bracket, &*all[3].bracket};
    const auto expected = bracket::callOrder(brackets);
    ASSERT_EQ(calls.size(), qsizetype(expected.size()));
    // Without a call the loop below would check nothing and pass.
    ASSERT_FALSE(calls.isEmpty());
    QSet<int> categories;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const int category = calls[i][QStringLiteral("category")].toInt();
        // callOrder counts the brackets it was given, so its 0 has to appear in the JSON as 1 and
        // its 1 as 3.
        EXPECT_EQ(category, expected[size_t(i)].category == 0 ? 1 : 3);
        EXPECT_EQ(calls[i][QStringLiteral("bout")].toInt(), expected[size_t(i)].bout);
        const QJsonObject bout = boutOf(json[QStringLiteral("categories")][category].toObject(), calls[i][QStringLiteral("bout")].toInt());
        EXPECT_EQ(bout[QStringLiteral("state")].toString(), QStringLiteral("ready"));
        categories << category;
    }
    // Both drawn categories must have been called; calls from one alone would satisfy the loop.
    EXPECT_EQ(categories, (QSet<int>{1, 3}));
    EXPECT_TRUE(TournamentJson({})[QStringLiteral("calls")].toArray().isEmpty());
}

// Reads text back into an object. Text that does not parse records a failure showing its first 80
// bytes and gives an empty object, so the comparison at the caller fails too.
QJsonObject parsed(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument d = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.left(80).toStdString();
    return d.object();
}

// Bouts decided a few at a time round the categories until every one has ended: after each,
// the kept text with that category replaced is the tournament made whole again, and the
// message holds that category, where it stands, and the call list, which changes with the
// other categories' bouts too.
TEST(TournamentJson, TheKeptTextTakesOneCategoryAtATimeAndStaysTheWhole)
{
    std::vector<tournamentdb::StoredCategory> all{
        test::UndrawnCategory(1, QStringLiteral("Later")),
        MakeCategory(2, QStringLiteral("Pool"), 4, Format::RoundRobin, 10),
        MakeCategory(3, QStringLiteral("Rep"), 8, Format::Repechage, 20),
        MakeCategory(4, QStringLiteral("Bronze"), 6, Format::OneBronze, 40),
    };
    TournamentText kept;
    // Before a tournament is set, the text is still valid JSON to put into a message.
    EXPECT_EQ(kept.whole(), QByteArray("null"));
    kept.set(TournamentJson(all));
    // Compared as objects, so spacing and the order of keys in the text do not matter.
    EXPECT_EQ(parsed(kept.whole()), TournamentJson(all));

    int replaced = 0;
    QSet<QString> seen; // what the categories went through: the checks below met each
    // Counts replacements, not turns: a turn that meets an ended category moves on without adding
    // one. The limit of 100 stops the loop if the brackets fail to end.
    for (size_t turn = 0; replaced < 100; ++turn) {
        // Goes round places 1, 2, 3 and back to 1, leaving out the undrawn category at 0, which
        // has no bracket to play.
        const size_t i = 1 + turn % 3;
        bracket::Bracket &b = *all[i].bracket;
        // Has to come before ended categories are skipped. Once all have ended, the skip would
        // repeat for ever, as nothing would be replaced any more.
        if (std::all_of(all.begin() + 1, all.end(), [](const auto &c) { return c.bracket->ended(); }))
            break;
        if (b.ended())
            continue;
        // The amount and the score change with the turn: turn 5 takes the category at place 3 and
        // passes 2 and the score 4 to 1.
        test::DecideReady(b, int(turn % 2) + 1, {2 + int(turn % 3), 1});
        // Starts at a value that is no place in the list, so the check below passes only if
        // replace has filled it in. The calls are made from all categories, since one result can
        // move the calls of the others.
        qsizetype index = -1;
        ASSERT_TRUE(kept.replace(TournamentCategoryJson(all[i]), TournamentCallsJson(all), &index));
        ++replaced;
        EXPECT_EQ(index, qsizetype(i));
        const QJsonObject whole = TournamentJson(all);
        // Stops at the first difference; the text is carried from turn to turn, so later turns
        // would repeat the same failure.
        ASSERT_EQ(parsed(kept.whole()), whole) << "after " << replaced << " categories";
        const QJsonObject message = parsed(kept.categoryMessage(index));
        EXPECT_EQ(message[QStringLiteral("type")].toString(), QStringLiteral("category"));
        EXPECT_EQ(message[QStringLiteral("index")].toInt(), int(i));
        EXPECT_EQ(message[QStringLiteral("category")].toObject(), whole[QStringLiteral("categories")][qsizetype(i)].toObject());
        EXPECT_EQ(message[QStringLiteral("calls")].toArray(), whole[QStringLiteral("calls")].toArray());
        // The number passed in comes back as the language, beside the whole tournament.
        const QJsonObject page = parsed(kept.tournamentMessage(2));
        EXPECT_EQ(page[QStringLiteral("language")].toInt(), 2);
        EXPECT_EQ(page[QStringLiteral("tournament")].toObject(), whole);
        if (b.ended())
            seen << QStringLiteral("ended");
        if (!b.standings().empty())
            seen << QStringLiteral("standings");
        if (whole[QStringLiteral("calls")].toArray().isEmpty())
            seen << QStringLiteral("no calls");
    }
    // Guards against brackets that end after a few turns and leave the replacing hardly tested.
    EXPECT_GE(replaced, 10);
    EXPECT_EQ(seen, (QSet<QString>{QStringLiteral("ended"), QStringLiteral("standings"), QStringLiteral("no calls")}));

    // A category it does not keep, or one without an id, is refused and changes nothing.
    const QByteArray before = kept.whole();
    // The kept categories have the ids 1 to 4, so 9 is unknown. The empty call list passed along
    // must not get into the text either.
    EXPECT_FALSE(kept.replace(TournamentCategoryJson(MakeCategory(9, QStringLiteral("Other"), 4, Format::RoundRobin, 90)), {}));
    EXPECT_FALSE(kept.replace(QJsonObject{{QStringLiteral("name"), QStringLiteral("no id")}}, {}));
    EXPECT_EQ(kept.whole(), before);
    kept.set({});
    EXPECT_EQ(kept.whole(), QByteArray("null"));
    // The same category was accepted while the tournament was kept; after clearing there is
    // nothing left to replace it in.
    EXPECT_FALSE(kept.replace(TournamentCategoryJson(all[1]), TournamentCallsJson(all)));
}

} // namespace
