// The bracket page in a real headless Chromium, served by the console's board server: the
// tournament set on the server shows at once and follows every change, pools show their
// table, flags load for known codes only, and the board's own pages are left as they were.
// A change of one category reaches the pages alone and is merged there. The flag route and
// the bracket socket are tried from plain clients too, and the console's own tournament
// through its switch.
//
// Without a Chromium the browser tests skip, unless PELMAR_CHROMIUM_REQUIRED=1.

#include "NetClient.h"
#include "ScoringFixture.h"
#include "TournamentMaker.h"

#include "competition/Competition.h"
#include "kit/Chromium.h"
#include "lang/NetTexts.h"
#include "net/BoardServer.h"
#include "net/TournamentJson.h"
#include "platform/Flags.h"
#include "tournament/Contestants.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTcpServer>

using pelmar::browser::Chromium;
using pelmar::bracket::Format;
using pelmar::test::MakeCategory;

namespace {

// Gives a string as a JavaScript literal, for building it into a script. A JSON document holds an
// array or an object, not a bare string, so the string goes in as a one-element array and the
// brackets are cut off again: a"b becomes ["a\"b"] and then "a\"b", with quotes and backslashes
// escaped on the way.
QString quoted(const QString &s)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Looks a key up in the table of page texts, so the tests compare with the wording in use and not
// with a copy of it. Language 1 is what SetUp switches the console to; 0 is the one after
// MagyarClick. An unknown key fails the test but lets it run on with an empty string.
QString pageText(const char *key, int language = 1)
{
    for (const auto &t : pelmar::lang::net::PageTexts)
        if (qstrcmp(t.key, key) == 0)
            return pelmar::lang::pick(t.text, language);
    ADD_FAILURE() << "no page text " << key;
    return {};
}

// Holds a board server on a free local port, a browser started on demand and a tournament kept by
// the test. A test changes the brackets in its own tournament and then sends them with publish()
// or publishCategory(); until then neither the server nor a page knows of the change.
class BracketPageTest : public pelmar::test::ScoringTest {
protected:
    std::unique_ptr<pelmar::TBoardServer> server;
    // Empty until a test opens a page, so the tests with plain sockets start no browser.
    std::unique_ptr<Chromium> browser;
    std::unique_ptr<pelmar::test::MessageBoxRecorder> boxes;
    // The test's own model. The server is handed JSON made from it, so the expected values can be
    // worked out from the same brackets after each change.
    std::vector<pelmar::tournamentdb::StoredCategory> tournament;

    void SetUp() override
    {
        // The base comes first: the lines below already use f.
        ScoringTest::SetUp();
        boxes = std::make_unique<pelmar::test::MessageBoxRecorder>();
        // Puts the console into language 1, the default of pageText() and the number the bracket
        // socket is expected to report.
        f->AngolClick();
        server = std::make_unique<pelmar::TBoardServer>(*f);
        // Port 0 lets the system choose a free port, so tests can run side by side; url() and the
        // clients ask the server which one it got.
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0)) << server->errorString().toStdString();
        // Sixteen entries share four country codes in turn, and XYZ is there as a code without a
        // flag. The ids 11 and 12 are what the page's picker and its #c= address use, while the
        // tests reach the categories by their places 0 and 1.
        tournament.push_back(MakeCategory(11, QStringLiteral("Kumite -67 kg"), 16, Format::Repechage, 100,
                                          {QStringLiteral("HUN"), QStringLiteral("GER"), QStringLiteral("XYZ"),
                                           QStringLiteral("AUT")}));
        tournament.push_back(MakeCategory(12, QStringLiteral("Kumite -50 kg"), 4, Format::RoundRobin, 200,
                                          {QStringLiteral("NED"), QStringLiteral("SUI")}));
    }
    void TearDown() override
    {
        // The page goes before the server it is connected to, and the server before the base's
        // TearDown, because it was built on *f.
        browser.reset();
        server.reset();
        ScoringTest::TearDown();
    }
    // Tells whether a browser test can run. The skip itself stays with the caller, because
    // GTEST_SKIP returns from the function it stands in. Where Chromium is required the failure is
    // recorded first, and a test with a failure counts as failed even if it then skips.
    bool needChromium()
    {
        if (Chromium::available())
            return true;
        if (qEnvironmentVariable("PELMAR_CHROMIUM_REQUIRED") == QLatin1String("1"))
            ADD_FAILURE() << "no chromium, and PELMAR_CHROMIUM_REQUIRED=1";
        return false;
    }
    // Sends the whole tournament as it stands now, to be called again after a change to a bracket.
    void publish() { server->setTournament(pelmar::TournamentJson(tournament)); }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path); }
    // Opens a page and waits until it has drawn what the server sent it.
    void openBrackets(const QString &hash = {}, QSize size = QSize(1920, 1080), bool mobile = false)
    {
        // Started once in a test and used again by later calls, so a second openBrackets() loads
        // the page in the same browser.
        if (!browser) {
            browser = std::make_unique<Chromium>(size);
            ASSERT_TRUE(browser->start()) << browser->error().toStdString();
        }
        // Set on each call, since a browser already running keeps the size it had before.
        ASSERT_TRUE(browser->setViewport(size, mobile)) << browser->error().toStdString();
        ASSERT_TRUE(browser->open(url(QStringLiteral("/brackets") + hash))) << browser->error().toStdString();
        // A loaded page is not enough: its texts and the tournament come afterwards. The drawn
        // counter also rises when the server has no tournament, so this wait ends in that case
        // too. A failed ASSERT leaves this helper alone, and the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(browser->waitFor(QStringLiteral("window.pelmar && pelmar.drawn > 0 && pelmar.hasTexts()")))
            << browser->error().toStdString();
    }
    // Evaluates a script in the page and fails the test if nothing comes back. For this reason the
    // scripts that merely act end in "return true": without a value they would look like an error.
    QJsonValue js(const QString &expression)
    {
        const QJsonValue v = browser->evaluate(expression);
        EXPECT_FALSE(v.isUndefined()) << expression.toStdString() << ": " << browser->error().toStdString();
        return v;
    }
    // The names the card of a bout shows, side a then b.
    QStringList boutNames(int number)
    {
        // The names travel as one string joined with '|', so no name may contain that sign. A
        // missing card gives a list with one empty string, which never equals the two names
        // expected.
        return js(QStringLiteral("Array.from(document.querySelectorAll('#view [data-bout=\"%1\"] .side .name'))"
                                 ".map(e => e.textContent).join('|')").arg(number))
            .toString()
            .split(u'|');
    }
    // One category of the tournament again, as the console sends it after a record.
    void publishCategory(size_t index)
    {
        // The call list is made from all the categories, so it goes along even though one category
        // changed. The server refuses a category it does not keep, and that fails the test here.
        ASSERT_TRUE(server->setTournamentCategory(pelmar::TournamentCategoryJson(tournament[index]),
                                                  pelmar::TournamentCallsJson(tournament)));
    }
    // The category is a place in the tournament, 0 or 1, not an id such as 11; the entry is an id.
    // An unknown entry gives an empty name.
    QString entryName(int category, int entry) const
    {
        for (const auto &e : tournament[size_t(category)].entries)
            if (e.id == entry)
                return e.name;
        return {};
    }
};

TEST_F(BracketPageTest, ShowsTheCategoriesAndEveryBoutOfTheOneChosen)
{
    // This has to stand in the test body and not in a helper, as the skip works by returning from
    // here.
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    publish();
    openBrackets();
    // Joined in page order, so the order of the options is checked along with their names.
    EXPECT_EQ(js(QStringLiteral("Array.from(document.querySelectorAll('#category option')).map(o => o.textContent).join('|')")).toString(),
              QStringLiteral("Kumite -67 kg|Kumite -50 kg"));
    // The address named no category, so the first one is shown.
    EXPECT_EQ(js(QStringLiteral("document.querySelector('#view h2').textContent")).toString(), QStringLiteral("Kumite -67 kg"));
    const auto &bouts = tournament[0].bracket->bouts();
    // Counts the bouts still waiting for their contestants too; the loop below leaves those out
    // because they have no two names to compare.
    EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('#view .bout').length")).toInt(), int(bouts.size()));
    // Every bout with both contestants known shows their names; a ready one says so in words.
    int ready = 0;
    for (const auto &b : bouts) {
        if (b.entryA <= 0 || b.entryB <= 0)
            continue;
        EXPECT_EQ(boutNames(b.number), (QStringList{entryName(0, b.entryA), entryName(0, b.entryB)})) << b.number;
        if (b.state == pelmar::bracket::BoutState::Ready) {
            ++ready;
            EXPECT_TRUE(js(QStringLiteral("document.querySelector('#view [data-bout=\"%1\"] .mark').textContent")
                               .arg(b.number)).toString().contains(pageText("ready")));
        }
    }
    // Sixteen entries make eight first bouts, all ready at the start. The count also proves that
    // the checks in the loop were reached.
    EXPECT_EQ(ready, 8);
    // The call list names the bouts to call first.
    const QJsonArray calls = pelmar::TournamentJson(tournament)[QStringLiteral("calls")].toArray();
    // An ASSERT, because the next check reads the first element.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(js(QStringLiteral("document.querySelector('#calls li').dataset.bout")).toString(),
              QString::number(calls[0][QStringLiteral("bout")].toInt()));
    // The other category through the picker.
    ASSERT_TRUE(js(QStringLiteral("(() => { const p = document.getElementById('category'); p.value = '12';"
                                  " p.dispatchEvent(new Event('change')); return true; })()")).toBool());
    // Read without waiting, so the page has to redraw within the change event. The script sends
    // that event itself, since setting a picker's value from a script fires none.
    EXPECT_EQ(js(QStringLiteral("document.querySelector('#view h2').textContent")).toString(), QStringLiteral("Kumite -50 kg"));
    // The choice is kept in the address, in the same form that openBrackets() passes to open a
    // category directly.
    EXPECT_EQ(js(QStringLiteral("location.hash")).toString(), QStringLiteral("#c=12"));
}

TEST_F(BracketPageTest, ADecidedBoutShowsItsWinnerWithinASecond)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    publish();
    openBrackets();
    auto &b = *tournament[0].bracket;
    const pelmar::bracket::BracketBout *first = nullptr;
    for (const auto &x : b.bouts())
        if (x.state == pelmar::bracket::BoutState::Ready) {
            first = &x;
            break;
        }
    ASSERT_TRUE(first);
    // The number and the name are taken out now, because first points into the bracket's own list
    // and is not read again once decide() has run.
    const int number = first->number;
    // Side b wins, so a page that simply marked the first side would fail.
    const QString winner = entryName(0, first->entryB);
    const QString card = QStringLiteral("#view [data-bout=\"%1\"]").arg(number);
    // No winner is marked yet, so the wait below cannot be met by something already on the page.
    EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('%1 .side.winner').length").arg(card)).toInt(), 0);

    // Points are counted in halves: 2 is shown as 1 and 5 as 2,5. The join further down puts a
    // comma between the two scores, which gives "1,2,5".
    ASSERT_EQ(b.decide(number, {pelmar::bracket::Outcome::Win, first->entryB, {2, 5}, {}}), pelmar::bracket::Refusal::None);
    QElapsedTimer shown;
    // Started before sending, so the time covers the server, the socket, the drawing and the
    // polling of the browser.
    shown.start();
    publish();
    ASSERT_TRUE(browser->waitFor(QStringLiteral("(() => { const w = document.querySelector('%1 .side.winner .name');"
                                                " return !!w && w.textContent === %2; })()").arg(card, quoted(winner)),
                                 3000));
    // The wait above allows three seconds, so a page that is slow but works is reported with its
    // measured time and not as a timeout.
    EXPECT_LT(shown.elapsed(), 1000);
    EXPECT_EQ(js(QStringLiteral("Array.from(document.querySelectorAll('%1 .score')).map(e => e.textContent).join()").arg(card)).toString(),
              QStringLiteral("1,2,5")) << "half points, as the console writes them: 1 and 2,5";
    EXPECT_TRUE(js(QStringLiteral("document.querySelector('%1 .side.b').textContent").arg(card)).toString().startsWith(u'✔'));
}

TEST_F(BracketPageTest, APoolShowsItsTableAndThePlacingsOnceEnded)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    // A reference into the fixture's tournament, so publish() sends what is decided here. Four
    // contestants meet in 4 * 3 / 2 = 6 bouts and three are decided first, which leaves a table
    // under way and no placings.
    auto &pool = *tournament[1].bracket;
    pelmar::test::DecideReady(pool, 3, {2, 0});
    publish();
    openBrackets(QStringLiteral("#c=12"));
    // Reads the table anew on each call, one "entry:name:points" for each row, because it is
    // compared both half way and at the end.
    auto rows = [&] {
        return js(QStringLiteral("Array.from(document.querySelectorAll('.standings tbody tr'))"
                                 ".map(r => r.dataset.entry + ':' + r.querySelector('.name').textContent + ':' + r.querySelector('.points').textContent).join('|')"))
            .toString();
    };
    // Works the table out from the pool as it stands at the call. Both sides are joined in order,
    // so a right row in the wrong place fails as well.
    auto expected = [&] {
        QStringList out;
        for (const auto &s : pool.standings())
            out << QStringLiteral("%1:%2:%3").arg(s.entry).arg(entryName(1, s.entry)).arg(s.points);
        return out.join(u'|');
    };
    EXPECT_EQ(rows(), expected());
    EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('.placings').length")).toInt(), 0);

    pelmar::test::DecideReady(pool);
    ASSERT_TRUE(pool.ended());
    publish();
    // Waits for the placings and not for the table: the table was already on the page and could
    // not tell the new drawing from the old.
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.querySelectorAll('.placings li').length > 0")));
    // The table stays beside the placings once the pool has ended, with its final points.
    EXPECT_EQ(rows(), expected());
    // The text of the rank carries its own dot, so rank and name together read like "1.Name".
    QStringList placings;
    for (const auto &p : pool.placings())
        placings << QStringLiteral("%1.%2").arg(p.place).arg(entryName(1, p.entry));
    EXPECT_EQ(js(QStringLiteral("Array.from(document.querySelectorAll('.placings li'))"
                                ".map(l => l.querySelector('.rank').textContent + l.querySelector('.name').textContent).join('|')")).toString(),
              placings.join(u'|'));
}

TEST_F(BracketPageTest, FlagsLoadForKnownCodesAndUnknownOnesShowTheCodeAlone)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    // Without the pictures a known code would look just like an unknown one, and the test could
    // tell nothing.
    ASSERT_FALSE(pelmar::FlagFolder().isEmpty()) << "the flag set (iso-flags-svg) is not installed";
    publish();
    openBrackets();
    // Entries cycle HUN, GER, XYZ, AUT: the pictures of the known ones load.
    auto flagOf = [&](const QString &code) {
        // Finds the first person with this code, waits until the picture has loaded or failed,
        // then gives the page's own handlers 50 ms to hide it. The answer is "width:hidden". A
        // picture that failed also counts as complete, so the width tells the two apart: it is 0
        // when nothing was decoded.
        return js(QStringLiteral("(async () => { const p = Array.from(document.querySelectorAll('#view .person'))"
                                 ".find(p => (p.querySelector('.from') || {}).textContent === %1);"
                                 " const img = p.querySelector('img.flag');"
                                 // Listening beside the page's own handlers, never in their place.
                                 " await new Promise(r => { if (img.complete) r(); else { img.addEventListener('load', r);"
                                 " img.addEventListener('error', r); } });"
                                 " await new Promise(r => setTimeout(r, 50));"
                                 " return img.naturalWidth + ':' + img.hidden; })()").arg(quoted(code)))
            .toString();
    };
    for (const char *code : {"HUN", "GER", "AUT"}) {
        const QStringList got = flagOf(QLatin1String(code)).split(u':');
        // Guards got[1] below if the script gave no answer.
        ASSERT_EQ(got.size(), 2) << code;
        EXPECT_GT(got[0].toInt(), 0) << code;
        EXPECT_EQ(got[1], QStringLiteral("false")) << code;
    }
    // The picture is hidden while the code stays readable: the script found this person by the
    // text of the code.
    EXPECT_EQ(flagOf(QStringLiteral("XYZ")), QStringLiteral("0:true"));
}

TEST_F(BracketPageTest, SaysSoBeforeAnyTournamentAndFollowsTheBoardsLanguage)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    // Opened before anything is published, so the page has to draw the answer that no tournament
    // is set.
    openBrackets();
    EXPECT_EQ(js(QStringLiteral("document.getElementById('empty').hidden")).toBool(), false);
    EXPECT_EQ(js(QStringLiteral("document.getElementById('empty').textContent")).toString(), pageText("noTournament"));
    EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('#view .bout').length")).toInt(), 0);
    publish();
    // The page is not loaded again; the bouts have to come over the socket it already holds.
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.querySelectorAll('#view .bout').length > 0")));
    EXPECT_TRUE(js(QStringLiteral("document.getElementById('empty').hidden")).toBool());
    // Switches to language 0. Nothing is published after it, so the server has to pass the change
    // of language on by itself.
    f->MagyarClick();
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('title').textContent === %1")
                                     .arg(quoted(pageText("bracketsTitle", 0)))));
}

// What the board's own pages show is untouched: no flag and the name alone without a country,
// the flag beside the name with one.
TEST_F(BracketPageTest, TheBoardShowsAFlagOnlyWithACountry)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    ASSERT_FALSE(pelmar::FlagFolder().isEmpty()) << "the flag set (iso-flags-svg) is not installed";
    f->CBdisplay->setChecked(true);
    f->VersenyzokClick();
    // Fills a field as if typed. setText() does not emit textEdited, which Qt keeps for the user's
    // own edits, so the signal is sent by hand.
    auto type = [this](pelmar::BoutColumn field, const QString &value) {
        QLineEdit *e = f->FContestants->Fields[size_t(field)];
        e->setText(value);
        emit e->textEdited(value);
    };
    type(pelmar::BoutColumn::ShiroName, QStringLiteral("Anna Kovács"));
    type(pelmar::BoutColumn::AkaName, QStringLiteral("Berta Nagy"));
    // Sets a tournament as well, so the board page is tried while the server holds one.
    publish();
    // Started here and not through openBrackets(), which loads the bracket page and waits for its
    // counter.
    browser = std::make_unique<Chromium>(QSize(1920, 1080));
    ASSERT_TRUE(browser->start()) << browser->error().toStdString();
    ASSERT_TRUE(browser->open(url(QStringLiteral("/board"))));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.state && pelmar.hasTexts() && document.body.classList.contains('named')")));
    // The pause gives a picture time to load or fail. The lines are sorted, so the result does not
    // depend on which side of the board comes first.
    const QString read = QStringLiteral(
        "(async () => { await new Promise(r => setTimeout(r, 300));"
        " return Array.from(document.querySelectorAll('.lower')).map(l => { const i = l.querySelector('img.flag');"
        " return l.textContent + ':' + i.hidden + ':' + i.naturalWidth; }).sort().join('|'); })()");
    // A width of 0 besides the hidden mark shows that no picture was loaded behind it either.
    EXPECT_EQ(js(read).toString(), QStringLiteral("Anna Kovács:true:0|Berta Nagy:true:0"));
    type(pelmar::BoutColumn::ShiroCountry, QStringLiteral("HUN"));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("Array.from(document.querySelectorAll('.lower img.flag')).some(i => !i.hidden)")));
    // The width depends on the picture, so it is cut from the answer itself. In "Anna
    // Kovács:false:W|Berta Nagy:true:0" the third part between colons is "W|Berta Nagy", and what
    // stands before the '|' is W. The comparison then fixes all the rest, and the last check asks
    // for W above 0.
    const QString got = js(read).toString();
    EXPECT_TRUE(got == QStringLiteral("Anna Kovács:false:") + got.section(u':', 2, 2).section(u'|', 0, 0) + QStringLiteral("|Berta Nagy:true:0"))
        << got.toStdString();
    EXPECT_GT(got.section(u':', 2, 2).section(u'|', 0, 0).toInt(), 0) << got.toStdString();
}

// Only the bracket socket gets the tournament, and it may send nothing that acts.
TEST_F(BracketPageTest, OnlyTheBracketSocketGetsTheTournamentAndItOnlyReads)
{
    publish();
    pelmar::test::NetClient board, brackets;
    ASSERT_TRUE(board.open(server->port()));
    ASSERT_TRUE(brackets.open(server->port(), QStringLiteral("/ws/brackets")));
    // What a page gets on connecting may have come while the other connected.
    ASSERT_TRUE(pelmar::test::spinUntil([&] { return brackets.count(QStringLiteral("tournament")) > 0; }));
    const QJsonObject first = brackets.last(QStringLiteral("tournament"));
    EXPECT_EQ(first[QStringLiteral("tournament")].toObject(), pelmar::TournamentJson(tournament));
    EXPECT_EQ(first[QStringLiteral("language")].toInt(), 1);
    // The board client does get its own messages, so the missing tournament further down is not
    // just a silent connection.
    ASSERT_TRUE(pelmar::test::spinUntil([&] { return board.count(QStringLiteral("state")) > 0; }));

    pelmar::test::DecideReady(*tournament[0].bracket, 2);
    publish();
    const QJsonObject second = brackets.next(QStringLiteral("tournament"));
    EXPECT_EQ(second[QStringLiteral("tournament")].toObject(), pelmar::TournamentJson(tournament));
    // The remote's PIN from the bracket socket is not even judged.
    brackets.send({{QStringLiteral("type"), QStringLiteral("pin")}, {QStringLiteral("pin"), server->pin()}});
    // The PIN sent is the right one, so the refusal can only come from the kind of socket and not
    // from a wrong number.
    EXPECT_EQ(brackets.next(QStringLiteral("error"))[QStringLiteral("reason")].toString(), QStringLiteral("read only"));
    // No remote was let in by the PIN.
    EXPECT_EQ(server->remoteCount(), 0);
    // The condition is never true, so this just runs the event loop for 200 ms. A message that
    // should not have been sent gets its chance to arrive before the counts are checked for zero.
    pelmar::test::spinUntil([] { return false; }, 200);
    EXPECT_EQ(board.count(QStringLiteral("tournament")), 0);
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(brackets.count(QStringLiteral("state")) + brackets.count(QStringLiteral("layout")), 0);

    // None set: null.
    server->setTournament({});
    EXPECT_TRUE(brackets.next(QStringLiteral("tournament"))[QStringLiteral("tournament")].isNull());
}

TEST_F(BracketPageTest, TheFlagRouteAnswersOnlyCodesOfTheTable)
{
    // Where the flag set is missing, known codes have no picture either, so they are then expected
    // to give 404. The refusals can be tried on any machine.
    const bool installed = !pelmar::FlagFolder().isEmpty();
    // The path asked for, and whether its code has a flag when the set is installed.
    struct Case {
        QByteArray path;
        bool found;
    };
    // HUN, hu and DEU show that three letters, two letters and small letters are all taken. The
    // others must be refused: an unknown code, a wrong length, paths that climb out of the folder,
    // a missing or bare ending, 4000 letters and a zero byte. Escapes are refused even where they
    // would decode to a known code, as %48UN would to HUN.
    const std::vector<Case> cases{
        {"/flags/HUN.svg", true},   {"/flags/hu.svg", true},     {"/flags/DEU.svg", true},
        {"/flags/XYZ.svg", false},  {"/flags/HUNG.svg", false},  {"/flags/H.svg", false},
        {"/flags/../x", false},     {"/flags/..%2fx.svg", false}, {"/flags/%2e%2e.svg", false},
        {"/flags/%48UN.svg", false}, {"/flags/HUN.svg/../../../etc/passwd", false},
        {"/flags/HUN", false},      {"/flags/" + QByteArray(4000, 'A') + ".svg", false},
        {"/flags/H%00N.svg", false}, {"/flags/.svg", false},
    };
    for (const Case &c : cases) {
        // Cut to 60 characters because one of the paths is thousands long.
        SCOPED_TRACE(c.path.left(60).toStdString());
        const QByteArray answer = pelmar::test::httpGetPath(server->port(), c.path);
        const bool ok = answer.startsWith("HTTP/1.1 200 ");
        EXPECT_EQ(ok, c.found && installed) << answer.left(60).toStdString();
        if (!ok) {
            // A refusal has to be a proper 404, not a dropped connection or another error.
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 ")) << answer.left(60).toStdString();
            continue;
        }
        EXPECT_TRUE(answer.contains("Content-Type: image/svg+xml\r\n"));
        // The body starts after the empty line that ends the headers; 4 is the length of
        // "\r\n\r\n".
        const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
        // Cuts the 7 characters of "/flags/" from the front and the 4 of ".svg" from the end:
        // "/flags/hu.svg" gives "hu". The file found for that code must then match the body byte
        // for byte.
        QFile file(pelmar::FlagFile(QString::fromLatin1(c.path.mid(7).chopped(4))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(body, file.readAll());
    }
}

// A page in step gets each changed category alone, in its place, with the call list; what it
// builds from them is what a page connecting afterwards gets whole, and what the server keeps.
TEST_F(BracketPageTest, TheBracketSocketGetsTheChangedCategoryAloneAndALatePageTheWhole)
{
    publish();
    pelmar::test::NetClient early;
    ASSERT_TRUE(early.open(server->port(), QStringLiteral("/ws/brackets")));
    // The first message has to be in before anything changes, as merged starts from it.
    ASSERT_TRUE(pelmar::test::spinUntil([&] { return early.count(QStringLiteral("tournament")) > 0; }));
    // What a page makes of the messages: each category put in place of the one with its id.
    QJsonObject merged = early.last(QStringLiteral("tournament"))[QStringLiteral("tournament")].toObject();

    // Both categories in turn, the pool to its end.
    for (int round = 0; round < 4; ++round)
        for (size_t i : {size_t(0), size_t(1)}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", category " << i);
            // Decides at most two bouts a round. Four rounds allow eight, more than the six of the
            // pool, so the pool has ended by the last round.
            pelmar::test::DecideReady(*tournament[i].bracket, 2);
            // Taken before sending, so the wait below is met by the new message and not by an
            // earlier one.
            const int before = early.count(QStringLiteral("category"));
            publishCategory(i);
            ASSERT_TRUE(pelmar::test::spinUntil([&] { return early.count(QStringLiteral("category")) > before; }));
            const QJsonObject m = early.last(QStringLiteral("category"));
            // The place in the tournament, which is not the id: 0 for category 11 and 1 for
            // category 12.
            EXPECT_EQ(m[QStringLiteral("index")].toInt(), int(i));
            EXPECT_EQ(m[QStringLiteral("category")].toObject(), pelmar::TournamentCategoryJson(tournament[i]));
            EXPECT_EQ(m[QStringLiteral("calls")].toArray(), pelmar::TournamentCallsJson(tournament));
            QJsonArray categories = merged[QStringLiteral("categories")].toArray();
            for (qsizetype k = 0; k < categories.size(); ++k)
                if (categories[k][QStringLiteral("id")] == m[QStringLiteral("category")][QStringLiteral("id")])
                    categories[k] = m[QStringLiteral("category")];
            // The array taken out above is a copy, so it has to be put back or the change would be
            // lost.
            merged[QStringLiteral("categories")] = categories;
            merged[QStringLiteral("calls")] = m[QStringLiteral("calls")];
        }
    ASSERT_TRUE(tournament[1].bracket->ended());
    EXPECT_EQ(early.count(QStringLiteral("tournament")), 1) << "a category alone, never the whole again";

    const QJsonObject fresh = pelmar::TournamentJson(tournament);
    // The first whole and the eight categories merged into it must add up to exactly what a fresh
    // reading gives.
    EXPECT_EQ(merged, fresh);
    EXPECT_EQ(server->tournament(), fresh);
    pelmar::test::NetClient late;
    ASSERT_TRUE(late.open(server->port(), QStringLiteral("/ws/brackets")));
    ASSERT_TRUE(pelmar::test::spinUntil([&] { return late.count(QStringLiteral("tournament")) > 0; }));
    EXPECT_EQ(late.last(QStringLiteral("tournament"))[QStringLiteral("tournament")].toObject(), fresh);
    // A page that connects late starts from the whole and is not sent the earlier changes one by
    // one.
    EXPECT_EQ(late.count(QStringLiteral("category")), 0);

    // A category the server does not keep is not sent: the whole tournament is to be set.
    EXPECT_FALSE(server->setTournamentCategory(pelmar::TournamentCategoryJson(MakeCategory(99, QStringLiteral("Other"), 4, Format::RoundRobin, 900)),
                                               pelmar::TournamentCallsJson(tournament)));
    server->setTournament({});
    EXPECT_TRUE(early.next(QStringLiteral("tournament"))[QStringLiteral("tournament")].isNull());
    // The same category was accepted before; with no tournament kept, even a known one is refused.
    EXPECT_FALSE(server->setTournamentCategory(pelmar::TournamentCategoryJson(tournament[0]), pelmar::TournamentCallsJson(tournament)));
    pelmar::test::spinUntil([] { return false; }, 200);
    // Four rounds of two categories make eight, all of them to the early page. The two refused
    // calls have added nothing, and the wait before this gives a stray message time to show up.
    EXPECT_EQ(early.count(QStringLiteral("category")) + late.count(QStringLiteral("category")), 8);
    EXPECT_TRUE(server->tournament().isEmpty());
}

TEST_F(BracketPageTest, ACategoryMessageRedrawsOnlyThatCategoryAndALatePageShowsTheSame)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    publish();
    openBrackets(QStringLiteral("#c=11"));
    // Marks the category drawn now: drawn again, the mark is gone.
    const QString mark = QStringLiteral("(() => { document.querySelector('#view .category').dataset.mark = 'first'; return true; })()");
    // The mark sits on the element itself, so it outlasts changes elsewhere on the page and goes
    // when this element is replaced.
    const QString marked = QStringLiteral("document.querySelector('#view .category').dataset.mark === 'first'");
    ASSERT_TRUE(js(mark).toBool());
    const QString poolCalls = QStringLiteral("document.querySelectorAll('#calls li[data-category=\"12\"]').length");
    const QString poolOption = QStringLiteral("document.querySelector('#category option[value=\"12\"]').textContent");
    // The pool has bouts to call at first, so the 0 expected later means that they were taken off
    // the list.
    EXPECT_GT(js(poolCalls).toInt(), 0);

    // The pool, not on screen, played to its end: the tree shown stays as drawn; the calls
    // and the picker's tick follow.
    pelmar::test::DecideReady(*tournament[1].bracket);
    ASSERT_TRUE(tournament[1].bracket->ended());
    publishCategory(1);
    // The page counts the category messages it has merged. Waiting for the exact number is needed
    // here, because the tree on screen is meant not to change and so could not show that the
    // message had arrived.
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.merged === 1")));
    EXPECT_TRUE(js(marked).toBool());
    EXPECT_EQ(js(poolCalls).toInt(), 0);
    EXPECT_EQ(js(poolOption).toString(), QStringLiteral("Kumite -50 kg ✔"));

    // A bout of the category shown: drawn again, the winner marked.
    auto &b = *tournament[0].bracket;
    const pelmar::bracket::BracketBout *first = nullptr;
    for (const auto &x : b.bouts())
        if (x.state == pelmar::bracket::BoutState::Ready) {
            first = &x;
            break;
        }
    ASSERT_TRUE(first);
    const int number = first->number;
    const QString winner = entryName(0, first->entryB);
    ASSERT_EQ(b.decide(number, {pelmar::bracket::Outcome::Win, first->entryB, {1, 4}, {}}), pelmar::bracket::Refusal::None);
    publishCategory(0);
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.merged === 2")));
    // The mark is gone, so the category was built again and not just patched.
    EXPECT_FALSE(js(marked).toBool());
    EXPECT_EQ(js(QStringLiteral("document.querySelector('#view [data-bout=\"%1\"] .side.winner .name').textContent").arg(number)).toString(),
              winner);
    // Then a few more of it, and of neither category in view.
    pelmar::test::DecideReady(b, 5);
    publishCategory(0);
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.merged === 3")));
    // Three messages were merged and the counter of whole drawings still stands at the one from
    // opening the page.
    EXPECT_EQ(js(QStringLiteral("pelmar.drawn")).toInt(), 1) << "no whole tournament was sent";
    // The page's own copy is brought over as JSON text and compared as objects, so the order of
    // the keys does not matter.
    EXPECT_EQ(QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(pelmar.tournament)")).toString().toUtf8()).object(),
              pelmar::TournamentJson(tournament));

    // What the page shows, every element but the flags' pictures, against a page opened now.
    const QString shown = QStringLiteral(
        "Array.from(document.querySelectorAll('header *, #layout *')).filter(e => e.tagName !== 'IMG')"
        ".map(e => e.tagName + '.' + e.className + (e.hidden ? '(hidden)' : '') + ':' + (e.children.length ? '' : e.textContent)).join('\\n')");
    // One line for each element: tag, class, whether it is hidden and, where it has no children,
    // its text. Pictures are left out because their state depends on when they finish loading.
    const QString before = js(shown).toString();
    EXPECT_TRUE(before.contains(winner));
    // Leaves the page first. Going to the same address with the same #c=11 could be taken as a
    // jump within the page, which would keep the merged state the fresh page is to be compared
    // with.
    ASSERT_TRUE(browser->open(QStringLiteral("about:blank")));
    openBrackets(QStringLiteral("#c=11"));
    // The "|| 0" gives a number even where nothing has been merged yet; js() would report an
    // undefined value as a failure.
    EXPECT_EQ(js(QStringLiteral("pelmar.merged || 0")).toInt(), 0);
    EXPECT_EQ(js(shown).toString(), before);
    // And the other category on both ways alike.
    const QString toPool = QStringLiteral("(() => { const p = document.getElementById('category'); p.value = '12';"
                                          " p.dispatchEvent(new Event('change')); return true; })()");
    ASSERT_TRUE(js(toPool).toBool());
    const QString pool = js(shown).toString();
    // The pool had ended before this page was opened, so its placings have to be there.
    EXPECT_TRUE(pool.contains(pageText("placings")));
    // Makes sure that the picker really changed the view and the same text was not read twice.
    EXPECT_NE(pool, before);
}

// The console's own tournament through its switch: a record of one bracket (a start, a
// decision) sends that category alone and not the whole after it; an edit sends the whole.
TEST_F(BracketPageTest, TheConsoleSendsARecordsCategoryAloneAndAnEditTheWhole)
{
    using namespace pelmar;
    TCompetition &competition = *f->Competition;
    QString error;
    ASSERT_TRUE(competition.open(f->Results->path(), &error)) << error.toStdString();
    // The ids are filled in as the categories are stored, so ids[0] is Kata and ids[1] is Kumite.
    std::vector<int> ids;
    for (const auto &[name, count] : {std::pair{"Kata", 5}, {"Kumite", 8}}) {
        tournamentdb::CategoryRow row;
        row.name = QLatin1String(name);
        row.matchMs = 90000;
        // 0 for the first and 1 for the second, which is why the messages about Kumite are
        // expected with index 1.
        row.order = int(ids.size());
        row.choice.preferred = Format::Repechage;
        // The row goes in by pointer and its id is read back from it afterwards; the entries below
        // need that id.
        ASSERT_TRUE(competition.storeCategory(&row, &error)) << error.toStdString();
        ids.push_back(row.id);
        for (int i = 0; i < count; ++i) {
            tournamentdb::EntryRow entry;
            entry.categoryId = row.id;
            entry.name = QStringLiteral("%1 %2").arg(row.name).arg(i + 1);
            entry.country = QStringLiteral("HUN");
            ASSERT_TRUE(competition.storeEntry(&entry, &error)) << error.toStdString();
        }
        // Drawn once all its entries are stored, as the bouts are made from them.
        ASSERT_TRUE(competition.drawCategory(row.id, 7, &error)) << error.toStdString();
    }
    {
        // Borrows a free port from the system to learn its number. The block ends before the
        // console is switched on, so the port is closed again by then.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        f->NetBoardPort = probe.serverPort();
    }
    f->NetBoardAddress = QStringLiteral("127.0.0.1");
    // The switch starts the console's own server, and that is the one the client below connects
    // to, not the fixture's.
    ASSERT_TRUE(f->SwitchNetBoard(true));
    test::NetClient page;
    ASSERT_TRUE(page.open(f->BoardServer->port(), QStringLiteral("/ws/brackets")));
    ASSERT_TRUE(test::spinUntil([&] { return page.count(QStringLiteral("tournament")) > 0; }));
    EXPECT_EQ(page.last(QStringLiteral("tournament"))[QStringLiteral("tournament")].toObject(), TournamentJson(competition.categories()));

    // Gives the bout back as a copy, because the records stored later change the category it is
    // read from.
    auto readyBout = [&](int category) {
        for (const auto &b : competition.category(category)->bracket->bouts())
            if (b.state == bracket::BoutState::Ready)
                return b;
        ADD_FAILURE() << "nothing ready in " << category;
        return bracket::BracketBout{};
    };
    const bracket::BracketBout bout = readyBout(ids[1]);
    // A start and a decision of the same bout, in the order they must be stored. Each of them has
    // to bring one category message of its own.
    const std::vector<bracket::Record> records{
        {bracket::RecordKind::Started, bout.number, {}, 1, {}},
        {bracket::RecordKind::Decided, bout.number, {bracket::Outcome::Win, bout.entryA, {3, 0}, {}}, 2, {}},
    };
    for (const bracket::Record &record : records) {
        const int before = page.count(QStringLiteral("category"));
        ASSERT_EQ(competition.append(ids[1], record, &error), tournamentdb::Append::Stored) << error.toStdString();
        ASSERT_TRUE(test::spinUntil([&] { return page.count(QStringLiteral("category")) > before; }));
        const QJsonObject m = page.last(QStringLiteral("category"));
        EXPECT_EQ(m[QStringLiteral("index")].toInt(), 1);
        // Compared with the category as it is after the record, so a message made from the state
        // before it would fail.
        EXPECT_EQ(m[QStringLiteral("category")].toObject(), TournamentCategoryJson(*competition.category(ids[1])));
        EXPECT_EQ(m[QStringLiteral("calls")].toArray(), TournamentCallsJson(competition.categories()));
    }
    QString state;
    // Looks the bout up in the last message by its number. If it is not there, state stays empty
    // and the check below fails.
    for (const QJsonValue &b : page.last(QStringLiteral("category"))[QStringLiteral("category")][QStringLiteral("bouts")].toArray())
        if (b[QStringLiteral("number")].toInt() == bout.number)
            state = b[QStringLiteral("state")].toString();
    EXPECT_EQ(state, QStringLiteral("decided"));
    // Runs the event loop for 300 ms, so that a whole tournament sent late would be counted.
    test::spinUntil([] { return false; }, 300);
    EXPECT_EQ(page.count(QStringLiteral("tournament")), 1) << "the reload after a record sent nothing more";
    EXPECT_EQ(f->BoardServer->tournament(), TournamentJson(competition.categories()));

    // An edit reads everything again: the whole tournament goes.
    tournamentdb::CategoryRow renamed = competition.category(ids[0])->category;
    // Changes a copy; the competition learns of the new name when it is stored.
    renamed.name = QStringLiteral("Kata open");
    ASSERT_TRUE(competition.storeCategory(&renamed, &error)) << error.toStdString();
    const QJsonObject whole = page.next(QStringLiteral("tournament"))[QStringLiteral("tournament")].toObject();
    EXPECT_EQ(whole[QStringLiteral("categories")][0][QStringLiteral("name")].toString(), QStringLiteral("Kata open"));
    EXPECT_EQ(whole, TournamentJson(competition.categories()));
    // Still the two from the records: the edit did not go out as a category as well.
    EXPECT_EQ(page.count(QStringLiteral("category")), 2);
}

// A page that stops reading while a championship's categories change one after the other is
// not sent every one: once too far behind it is owed the whole tournament, which comes when it
// reads again and brings it up to date. It is not cut off, and a page in step gets them all.
TEST_F(BracketPageTest, APageFarBehindIsBroughtUpToDateByOneWholeTournament)
{
    // The fixture's two small categories would not fill the buffers, so forty larger ones take
    // their place.
    tournament.clear();
    for (int i = 0; i < 40; ++i)
        tournament.push_back(MakeCategory(100 + i, QStringLiteral("Category %1").arg(i + 1), 16, Format::Repechage, 1000 + 100 * i));
    publish();
    pelmar::test::NetClient inStep;
    ASSERT_TRUE(inStep.open(server->port(), QStringLiteral("/ws/brackets")));
    pelmar::test::RawClient behind;
    // Takes no more than a few KB off the wire until it reads: the rest waits at the server.
    behind.socket.setReadBufferSize(4096);
    // Opened by hand on the bracket socket, so that the test decides when its frames are read.
    ASSERT_TRUE(behind.open(server->port(), {}, "/ws/brackets"));
    ASSERT_TRUE(pelmar::test::spinUntil([&] { return inStep.count(QStringLiteral("tournament")) > 0; }));

    // More than the system's buffers take between the two (Linux: up to 4 MB sent and 128 KB
    // received), about twice.
    constexpr int Changes = 500;
    // The changes go round the forty categories, so each gets 12 or 13 of the 500. A tree of
    // sixteen has at least 15 bouts, so there is still one to decide each time.
    for (int n = 0; n < Changes; ++n) {
        const size_t i = size_t(n) % tournament.size();
        pelmar::test::DecideReady(*tournament[i].bracket, 1);
        publishCategory(i);
        // Waits for each message before the next change, so this page stays in step. The exact
        // count shows that none was left out or sent twice, even while the other page is stuck.
        ASSERT_TRUE(pelmar::test::spinUntil([&] { return inStep.count(QStringLiteral("category")) == n + 1; }));
    }
    EXPECT_EQ(inStep.count(QStringLiteral("tournament")), 1);
    const QJsonObject fresh = pelmar::TournamentJson(tournament);

    // It reads again: everything that waited, ending with the tournament as it stands.
    behind.socket.setReadBufferSize(0);
    auto message = [](const QByteArray &payload) { return QJsonDocument::fromJson(payload).object(); };
    // Reads on until the last frame is the tournament as it stands. A category message has no
    // "tournament" in it, so it gives an empty object and the loop goes on.
    ASSERT_TRUE(pelmar::test::spinUntil([&] {
        behind.readFrames();
        return !behind.frames.isEmpty() && message(behind.frames.last().second)[QStringLiteral("tournament")].toObject() == fresh;
    }, 10000)) << behind.frames.size() << " frames";
    // No close frame came, and the socket is still connected: falling behind did not cost the page
    // its connection.
    EXPECT_EQ(behind.closeCode(), 0);
    EXPECT_EQ(behind.socket.state(), QAbstractSocket::ConnectedState);
    int wholes = 0, categories = 0;
    for (const auto &[opcode, payload] : behind.frames) {
        const QString type = message(payload)[QStringLiteral("type")].toString();
        // A comparison adds 1 when it is true, so both kinds are counted in one pass.
        wholes += type == QStringLiteral("tournament");
        categories += type == QStringLiteral("category");
    }
    EXPECT_EQ(wholes, 2) << "the first and the one owed";
    EXPECT_GT(categories, 0) << "what fitted before it fell behind came as categories";
    // Fewer than were made, so the rest were replaced by the whole tournament and not kept in a
    // queue.
    EXPECT_LT(categories, Changes);
    EXPECT_EQ(message(behind.frames.first().second)[QStringLiteral("type")].toString(), QStringLiteral("tournament"));
}

} // namespace
