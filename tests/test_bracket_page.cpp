// The bracket page in a real headless Chromium, served by the console's board server: the
// tournament set on the server shows at once and follows every change, pools show their
// table, flags load for known codes only, and the board's own pages are left as they were.
// The flag route and the bracket socket are tried from plain clients too.
//
// Without a Chromium the browser tests skip, unless PELMAR_CHROMIUM_REQUIRED=1.

#include "NetClient.h"
#include "ScoringFixture.h"
#include "TournamentMaker.h"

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

using pelmar::browser::Chromium;
using pelmar::bracket::Format;
using pelmar::test::MakeCategory;

namespace {

QString quoted(const QString &s)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

QString pageText(const char *key, int language = 1)
{
    for (const auto &t : pelmar::lang::net::PageTexts)
        if (qstrcmp(t.key, key) == 0)
            return pelmar::lang::pick(t.text, language);
    ADD_FAILURE() << "no page text " << key;
    return {};
}

class BracketPageTest : public pelmar::test::ScoringTest {
protected:
    std::unique_ptr<pelmar::TBoardServer> server;
    std::unique_ptr<Chromium> browser;
    std::unique_ptr<pelmar::test::MessageBoxRecorder> boxes;
    std::vector<pelmar::tournamentdb::StoredCategory> tournament;

    void SetUp() override
    {
        ScoringTest::SetUp();
        boxes = std::make_unique<pelmar::test::MessageBoxRecorder>();
        f->AngolClick();
        server = std::make_unique<pelmar::TBoardServer>(*f);
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0)) << server->errorString().toStdString();
        tournament.push_back(MakeCategory(11, QStringLiteral("Kumite -67 kg"), 16, Format::Repechage, 100,
                                          {QStringLiteral("HUN"), QStringLiteral("GER"), QStringLiteral("XYZ"),
                                           QStringLiteral("AUT")}));
        tournament.push_back(MakeCategory(12, QStringLiteral("Kumite -50 kg"), 4, Format::RoundRobin, 200,
                                          {QStringLiteral("NED"), QStringLiteral("SUI")}));
    }
    void TearDown() override
    {
        browser.reset();
        server.reset();
        ScoringTest::TearDown();
    }
    bool needChromium()
    {
        if (Chromium::available())
            return true;
        if (qEnvironmentVariable("PELMAR_CHROMIUM_REQUIRED") == QLatin1String("1"))
            ADD_FAILURE() << "no chromium, and PELMAR_CHROMIUM_REQUIRED=1";
        return false;
    }
    void publish() { server->setTournament(pelmar::TournamentJson(tournament)); }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path); }
    // Opens a page and waits until it has drawn what the server sent it.
    void openBrackets(const QString &hash = {}, QSize size = QSize(1920, 1080), bool mobile = false)
    {
        if (!browser) {
            browser = std::make_unique<Chromium>(size);
            ASSERT_TRUE(browser->start()) << browser->error().toStdString();
        }
        ASSERT_TRUE(browser->setViewport(size, mobile)) << browser->error().toStdString();
        ASSERT_TRUE(browser->open(url(QStringLiteral("/brackets") + hash))) << browser->error().toStdString();
        ASSERT_TRUE(browser->waitFor(QStringLiteral("window.pelmar && pelmar.drawn > 0 && pelmar.hasTexts()")))
            << browser->error().toStdString();
    }
    QJsonValue js(const QString &expression)
    {
        const QJsonValue v = browser->evaluate(expression);
        EXPECT_FALSE(v.isUndefined()) << expression.toStdString() << ": " << browser->error().toStdString();
        return v;
    }
    // The names the card of a bout shows, side a then b.
    QStringList boutNames(int number)
    {
        return js(QStringLiteral("Array.from(document.querySelectorAll('#view [data-bout=\"%1\"] .side .name'))"
                                 ".map(e => e.textContent).join('|')").arg(number))
            .toString()
            .split(u'|');
    }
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
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    publish();
    openBrackets();
    EXPECT_EQ(js(QStringLiteral("Array.from(document.querySelectorAll('#category option')).map(o => o.textContent).join('|')")).toString(),
              QStringLiteral("Kumite -67 kg|Kumite -50 kg"));
    EXPECT_EQ(js(QStringLiteral("document.querySelector('#view h2').textContent")).toString(), QStringLiteral("Kumite -67 kg"));
    const auto &bouts = tournament[0].bracket->bouts();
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
    EXPECT_EQ(ready, 8);
    // The call list names the bouts to call first.
    const QJsonArray calls = pelmar::TournamentJson(tournament)[QStringLiteral("calls")].toArray();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(js(QStringLiteral("document.querySelector('#calls li').dataset.bout")).toString(),
              QString::number(calls[0][QStringLiteral("bout")].toInt()));
    // The other category through the picker.
    ASSERT_TRUE(js(QStringLiteral("(() => { const p = document.getElementById('category'); p.value = '12';"
                                  " p.dispatchEvent(new Event('change')); return true; })()")).toBool());
    EXPECT_EQ(js(QStringLiteral("document.querySelector('#view h2').textContent")).toString(), QStringLiteral("Kumite -50 kg"));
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
    const int number = first->number;
    const QString winner = entryName(0, first->entryB);
    const QString card = QStringLiteral("#view [data-bout=\"%1\"]").arg(number);
    EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('%1 .side.winner').length").arg(card)).toInt(), 0);

    ASSERT_EQ(b.decide(number, {pelmar::bracket::Outcome::Win, first->entryB, {2, 5}, {}}), pelmar::bracket::Refusal::None);
    QElapsedTimer shown;
    shown.start();
    publish();
    ASSERT_TRUE(browser->waitFor(QStringLiteral("(() => { const w = document.querySelector('%1 .side.winner .name');"
                                                " return !!w && w.textContent === %2; })()").arg(card, quoted(winner)),
                                 3000));
    EXPECT_LT(shown.elapsed(), 1000);
    EXPECT_EQ(js(QStringLiteral("Array.from(document.querySelectorAll('%1 .score')).map(e => e.textContent).join()").arg(card)).toString(),
              QStringLiteral("1,2,5")) << "half points, as the console writes them: 1 and 2,5";
    EXPECT_TRUE(js(QStringLiteral("document.querySelector('%1 .side.b').textContent").arg(card)).toString().startsWith(u'✔'));
}

TEST_F(BracketPageTest, APoolShowsItsTableAndThePlacingsOnceEnded)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    auto &pool = *tournament[1].bracket;
    pelmar::test::DecideReady(pool, 3, {2, 0});
    publish();
    openBrackets(QStringLiteral("#c=12"));
    auto rows = [&] {
        return js(QStringLiteral("Array.from(document.querySelectorAll('.standings tbody tr'))"
                                 ".map(r => r.dataset.entry + ':' + r.querySelector('.name').textContent + ':' + r.querySelector('.points').textContent).join('|')"))
            .toString();
    };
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
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.querySelectorAll('.placings li').length > 0")));
    EXPECT_EQ(rows(), expected());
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
    ASSERT_FALSE(pelmar::FlagFolder().isEmpty()) << "the flag set (iso-flags-svg) is not installed";
    publish();
    openBrackets();
    // Entries cycle HUN, GER, XYZ, AUT: the pictures of the known ones load.
    auto flagOf = [&](const QString &code) {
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
        ASSERT_EQ(got.size(), 2) << code;
        EXPECT_GT(got[0].toInt(), 0) << code;
        EXPECT_EQ(got[1], QStringLiteral("false")) << code;
    }
    EXPECT_EQ(flagOf(QStringLiteral("XYZ")), QStringLiteral("0:true"));
}

TEST_F(BracketPageTest, SaysSoBeforeAnyTournamentAndFollowsTheBoardsLanguage)
{
    if (!needChromium())
        GTEST_SKIP() << "no chromium";
    openBrackets();
    EXPECT_EQ(js(QStringLiteral("document.getElementById('empty').hidden")).toBool(), false);
    EXPECT_EQ(js(QStringLiteral("document.getElementById('empty').textContent")).toString(), pageText("noTournament"));
    EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('#view .bout').length")).toInt(), 0);
    publish();
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.querySelectorAll('#view .bout').length > 0")));
    EXPECT_TRUE(js(QStringLiteral("document.getElementById('empty').hidden")).toBool());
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
    auto type = [this](pelmar::BoutColumn field, const QString &value) {
        QLineEdit *e = f->FContestants->Fields[size_t(field)];
        e->setText(value);
        emit e->textEdited(value);
    };
    type(pelmar::BoutColumn::ShiroName, QStringLiteral("Anna Kovács"));
    type(pelmar::BoutColumn::AkaName, QStringLiteral("Berta Nagy"));
    publish();
    browser = std::make_unique<Chromium>(QSize(1920, 1080));
    ASSERT_TRUE(browser->start()) << browser->error().toStdString();
    ASSERT_TRUE(browser->open(url(QStringLiteral("/board"))));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.state && pelmar.hasTexts() && document.body.classList.contains('named')")));
    const QString read = QStringLiteral(
        "(async () => { await new Promise(r => setTimeout(r, 300));"
        " return Array.from(document.querySelectorAll('.lower')).map(l => { const i = l.querySelector('img.flag');"
        " return l.textContent + ':' + i.hidden + ':' + i.naturalWidth; }).sort().join('|'); })()");
    EXPECT_EQ(js(read).toString(), QStringLiteral("Anna Kovács:true:0|Berta Nagy:true:0"));
    type(pelmar::BoutColumn::ShiroCountry, QStringLiteral("HUN"));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("Array.from(document.querySelectorAll('.lower img.flag')).some(i => !i.hidden)")));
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
    ASSERT_TRUE(pelmar::test::spinUntil([&] { return board.count(QStringLiteral("state")) > 0; }));

    pelmar::test::DecideReady(*tournament[0].bracket, 2);
    publish();
    const QJsonObject second = brackets.next(QStringLiteral("tournament"));
    EXPECT_EQ(second[QStringLiteral("tournament")].toObject(), pelmar::TournamentJson(tournament));
    // The remote's PIN from the bracket socket is not even judged.
    brackets.send({{QStringLiteral("type"), QStringLiteral("pin")}, {QStringLiteral("pin"), server->pin()}});
    EXPECT_EQ(brackets.next(QStringLiteral("error"))[QStringLiteral("reason")].toString(), QStringLiteral("read only"));
    EXPECT_EQ(server->remoteCount(), 0);
    pelmar::test::spinUntil([] { return false; }, 200);
    EXPECT_EQ(board.count(QStringLiteral("tournament")), 0);
    EXPECT_EQ(brackets.count(QStringLiteral("state")) + brackets.count(QStringLiteral("layout")), 0);

    // None set: null.
    server->setTournament({});
    EXPECT_TRUE(brackets.next(QStringLiteral("tournament"))[QStringLiteral("tournament")].isNull());
}

TEST_F(BracketPageTest, TheFlagRouteAnswersOnlyCodesOfTheTable)
{
    const bool installed = !pelmar::FlagFolder().isEmpty();
    struct Case {
        QByteArray path;
        bool found;
    };
    const std::vector<Case> cases{
        {"/flags/HUN.svg", true},   {"/flags/hu.svg", true},     {"/flags/DEU.svg", true},
        {"/flags/XYZ.svg", false},  {"/flags/HUNG.svg", false},  {"/flags/H.svg", false},
        {"/flags/../x", false},     {"/flags/..%2fx.svg", false}, {"/flags/%2e%2e.svg", false},
        {"/flags/%48UN.svg", false}, {"/flags/HUN.svg/../../../etc/passwd", false},
        {"/flags/HUN", false},      {"/flags/" + QByteArray(4000, 'A') + ".svg", false},
        {"/flags/H%00N.svg", false}, {"/flags/.svg", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.left(60).toStdString());
        const QByteArray answer = pelmar::test::httpGetPath(server->port(), c.path);
        const bool ok = answer.startsWith("HTTP/1.1 200 ");
        EXPECT_EQ(ok, c.found && installed) << answer.left(60).toStdString();
        if (!ok) {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 ")) << answer.left(60).toStdString();
            continue;
        }
        EXPECT_TRUE(answer.contains("Content-Type: image/svg+xml\r\n"));
        const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
        QFile file(pelmar::FlagFile(QString::fromLatin1(c.path.mid(7).chopped(4))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(body, file.readAll());
    }
}

} // namespace
