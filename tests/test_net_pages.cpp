// The network pages in a real headless Chromium, served by the console's own board server on
// the loopback address: the hall board and the stream overlay show what the console shows
// after the operator's clicks, their pictures have the hall's colours and the overlay's
// transparency, and the phone remote works the console only after the PIN.
//
// Without a Chromium these tests skip, unless PELMAR_CHROMIUM_REQUIRED=1 (tools/test.sh).

#include "ScoringFixture.h"

#include "app/Colours.h"

#include "display/BoardState.h"
#include "display/HallLayout.h"
#include "display/Kijelzo.h"
#include "kit/Chromium.h"
#include "lang/NetTexts.h"
#include "lang/Texts.h"
#include "net/BoardServer.h"
#include "tournament/Contestants.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <vector>

using pelmar::BoardState;
using pelmar::browser::Chromium;

namespace {

#define REQUIRE_CHROMIUM()                                                                          \
    do {                                                                                            \
        if (!Chromium::available()) {                                                               \
            if (qEnvironmentVariable("PELMAR_CHROMIUM_REQUIRED") == QLatin1String("1"))             \
                FAIL() << "no chromium, and PELMAR_CHROMIUM_REQUIRED=1";                            \
            GTEST_SKIP() << "no chromium on this machine";                                          \
        }                                                                                           \
    } while (false)

QString quoted(const QString &s)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

class NetPagesTest : public pelmar::test::ScoringTest {
protected:
    std::unique_ptr<pelmar::TBoardServer> server;
    std::unique_ptr<Chromium> browser;
    // The browser's waits run the console's timers for seconds: a notice the console raises
    // meanwhile (no sound device on a test machine) is answered rather than left to block.
    std::unique_ptr<pelmar::test::MessageBoxRecorder> boxes;

    void SetUp() override
    {
        ScoringTest::SetUp();
        REQUIRE_CHROMIUM();
        boxes = std::make_unique<pelmar::test::MessageBoxRecorder>();
        f->AngolClick();
        f->CBdisplay->setChecked(true);
        server = std::make_unique<pelmar::TBoardServer>(*f);
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0)) << server->errorString().toStdString();
    }
    void TearDown() override
    {
        browser.reset(); // the browser first, while the server still answers its goodbye
        server.reset();
        ScoringTest::TearDown();
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path);
    }
    // Opens a page and waits until it has applied the console's state.
    void openPage(const QString &path, QSize size = QSize(1920, 1080), bool mobile = false)
    {
        if (!browser) {
            browser = std::make_unique<Chromium>(size);
            ASSERT_TRUE(browser->start()) << browser->error().toStdString();
        }
        ASSERT_TRUE(browser->setViewport(size, mobile)) << browser->error().toStdString();
        ASSERT_TRUE(browser->open(url(path))) << browser->error().toStdString();
        ASSERT_TRUE(browser->waitFor(QStringLiteral("window.pelmar && pelmar.connected && pelmar.state && pelmar.hasTexts()")))
            << browser->error().toStdString();
    }
    QJsonValue js(const QString &expression)
    {
        const QJsonValue v = browser->evaluate(expression);
        EXPECT_FALSE(v.isUndefined()) << expression.toStdString() << ": " << browser->error().toStdString();
        return v;
    }
    QString text(const QString &selector)
    {
        return js(QStringLiteral("document.querySelector(%1).textContent").arg(quoted(selector))).toString();
    }
    static QString pageText(const char *key, int language = 1)
    {
        for (const auto &t : pelmar::lang::net::PageTexts)
            if (qstrcmp(t.key, key) == 0)
                return pelmar::lang::pick(t.text, language);
        ADD_FAILURE() << "no page text " << key;
        return {};
    }
    struct Step {
        const char *what;
        std::function<void()> act;
    };
    // After each step the page shows what the console's own hall board shows; false (with
    // the failure recorded) at the first step where it does not.
    bool followsTheConsole(bool overlay, const std::vector<Step> &steps);
    void mirrorsTheConsole(const QString &page);
    void runOut()
    {
        f->Model->setClock(1 * pelmar::SecondMs);
        f->TmerkozesidoTimer();
    }
    // A bout not yet begun with `page` open; whether that is the overlay.
    bool freshBoutOn(const char *page)
    {
        if (f->BBtnReset->isEnabled())
            pelmar::test::resetBout(f);
        openPage(QLatin1String(page));
        return QLatin1String(page) == QLatin1String("/overlay");
    }
    BoardState consoleBoard() const { return pelmar::CurrentBoardState(*f); }

    // From now on the open page keeps what it sends (pelmar.sent: a command's id, else the
    // message's type) and the console's answers (pelmar.answers: "done:ok", "done:<reason>",
    // "auth:ok", "auth:<reason>"). A test sees that a press sent nothing, or waits for the answer
    // that comes after whatever a message could have done on the console.
    void keepMessages()
    {
        js(QStringLiteral("pelmar.sent = []; pelmar.answers = [];"
                          "(function (send, onMessage) {"
                          "  pelmar.send = function (m) {"
                          "    pelmar.sent.push(m.type === 'command' ? m.id : m.type); return send(m); };"
                          "  pelmar.onMessage = function (m) {"
                          "    if (m.type === 'done' || m.type === 'auth')"
                          "      pelmar.answers.push(m.type + ':' + (m.ok ? 'ok' : m.reason));"
                          "    return onMessage(m); };"
                          "})(pelmar.send, pelmar.onMessage); true"));
    }
    QStringList sent() { return js(QStringLiteral("pelmar.sent.join()")).toString().split(u',', Qt::SkipEmptyParts); }
    QStringList answers() { return js(QStringLiteral("pelmar.answers.join()")).toString().split(u',', Qt::SkipEmptyParts); }

    // The console's card, typed into its contestants window as the operator does.
    void typeNames(const QString &shiro, const QString &shiroClub, const QString &aka)
    {
        f->VersenyzokClick();
        auto type = [this](pelmar::BoutColumn field, const QString &value) {
            QLineEdit *e = f->FContestants->Fields[size_t(field)];
            e->setText(value);
            emit e->textEdited(value);
        };
        type(pelmar::BoutColumn::ShiroName, shiro);
        type(pelmar::BoutColumn::ShiroClub, shiroClub);
        type(pelmar::BoutColumn::ShiroCountry, QStringLiteral("HUN"));
        type(pelmar::BoutColumn::AkaName, aka);
    }
};

// What the page draws, read back from its elements (not from the state it was given): the
// same selectors on the board and the overlay.
const char *const ReadPage = R"((() => {
  const q = s => document.querySelector(s);
  const side = id => ({
    club: q('#' + id + ' .club').textContent,
    lamps: Array.from({length: 9}, (_, i) =>
      q('[data-lamp="' + id + '-' + Math.floor(i / 3) + '-' + (i % 3) + '"]').classList.contains('lit')),
    name: q('#' + id + ' .name').textContent,
    score: q('#' + id + ' .score').textContent,
    word: q('#' + id + ' .word').textContent
  });
  // The board gives the ten-second count a place of its own; the overlay shows it in the clock.
  const count = q('#count');
  const clock = count && !count.hidden ? q('#count .seconds').textContent : q('#clock').textContent;
  // Keys in the order Qt writes them, so the two texts compare.
  return JSON.stringify({clock: clock, left: side('left'), right: side('right'),
                         state: q('#state').hidden ? '' : q('#state').textContent});
})())";

// The same from the console's own hall board, as the page should draw it. The overlay names a
// contestant without a name by the colour word, and gives country and club whenever there are.
QString expectedPage(const BoardState &s, bool overlay)
{
    const bool named = !s.left.name.isEmpty() || !s.right.name.isEmpty();
    auto side = [&](const BoardState::Side &x) {
        QJsonArray lamps;
        for (bool lit : x.penalties)
            lamps.append(lit);
        const QString word = x.disqualified ? pelmar::lang::pick(pelmar::lang::hall::Shikkaku, s.language)
                           : x.winner       ? pelmar::lang::pick(pelmar::lang::hall::Winner, s.language)
                                            : QString();
        const QString colourWord = QLatin1String(x.shiro ? pelmar::lang::hall::Shiro : pelmar::lang::hall::Aka);
        return QJsonObject{{QStringLiteral("club"), overlay || named ? x.club : QString()},
                           {QStringLiteral("score"), x.score},
                           {QStringLiteral("name"), overlay && x.name.isEmpty() ? colourWord : x.name},
                           {QStringLiteral("word"), word},
                           {QStringLiteral("lamps"), lamps}};
    };
    const pelmar::lang::Tri *word = s.tenSecond ? &pelmar::lang::hall::TenSecond
                                  : s.draw      ? &pelmar::lang::hall::Draw
                                  : s.extensionDue ? &pelmar::lang::hall::ExtensionNext
                                  : s.extension ? &pelmar::lang::hall::Extension
                                  : s.timeUp    ? &pelmar::lang::hall::TimeUp
                                                : nullptr;
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("left"), side(s.left)},
                                                       {QStringLiteral("right"), side(s.right)},
                                                       {QStringLiteral("clock"), s.tenSecond ? QString::number(s.countSeconds) : s.clock},
                                                       {QStringLiteral("state"), word ? pelmar::lang::pick(*word, s.language) : QString()}})
                                 .toJson(QJsonDocument::Compact));
}

// A bout as the operator runs it, step by step; after each the page must show what the
// console's own hall board shows.
bool NetPagesTest::followsTheConsole(bool overlay, const std::vector<Step> &steps)
{
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The console is read again each time: its clock runs on while the page catches up.
        QString want, got;
        const bool same = Chromium::spinUntil(
            [&] {
                want = expectedPage(consoleBoard(), overlay);
                got = browser->evaluate(QLatin1String(ReadPage)).toString();
                return want == got;
            },
            8000);
        EXPECT_TRUE(same) << "console: " << want.toStdString() << "\npage:    " << got.toStdString();
        if (!same)
            return false;
    }
    return true;
}

// A bout as the operator runs it, step by step.
void NetPagesTest::mirrorsTheConsole(const QString &page)
{
    const bool overlay = page == QLatin1String("/overlay");
    openPage(page);
    const bool followed = followsTheConsole(overlay, {
        {"ready", [] {}},
        {"started", [this] { startBout(1); }}, // "3 pont"
        {"clock runs", [this] { for (int i = 0; i < 3; ++i) f->TmerkozesidoTimer(); }},
        {"SHIRO 1 point", [this] { f->BBtnAO2->click(); }},
        {"SHIRO 0,5", [this] { f->BBtnAO1->click(); }},
        {"AKA 1 point", [this] { f->BBtnAKA2->click(); }},
        {"SHIRO J-1 and J-2", [this] { f->BBtnB0->click(); f->BBtnB1->click(); }},
        {"AKA K-1", [this] { f->BBtnBP20->click(); }},
        {"names", [this] { typeNames(QString::fromUtf8("Szőke Örs"), QStringLiteral("Győr KK"), QString::fromUtf8("Müller Hans")); }},
        {"sides swapped", [this] { f->CBInvert->click(); }},
        {"swapped back", [this] { f->CBInvert->click(); }},
        {"J-2 taken back", [this] { f->BBtnB1->click(); }},
        {"SHIRO wins 3,0", [this] { f->BBtnAO2->click(); f->BBtnAO1->click(); }},
    });
    if (!followed)
        return;
    const BoardState s = consoleBoard();
    ASSERT_TRUE(s.left.winner);
    EXPECT_EQ(s.left.score, QStringLiteral("3,0"));

    // The winner's score blinks as the console's does: both phases are seen within a few blinks.
    const QJsonValue phases = js(QStringLiteral(R"(new Promise(done => {
        const seen = new Set(), el = document.querySelector('#left .score');
        const look = () => seen.add(el.classList.contains('dark'));
        look();
        new MutationObserver(look).observe(el, {attributes: true});
        setTimeout(() => done(seen.size), 3000);
    }))"));
    EXPECT_EQ(phases.toInt(), 2) << "the winner's score did not blink";
}

TEST_F(NetPagesTest, BoardShowsWhatTheConsoleShowsAfterEachClick) { mirrorsTheConsole(QStringLiteral("/board")); }
TEST_F(NetPagesTest, OverlayShowsWhatTheConsoleShowsAfterEachClick) { mirrorsTheConsole(QStringLiteral("/overlay")); }

// The bout's state words over the clock: time out at a level score, the extension, a draw.
TEST_F(NetPagesTest, BoardAndOverlayNameTimeUpExtensionAndDrawAsTheConsoleDoes)
{
    for (const char *page : {"/board", "/overlay"}) {
        SCOPED_TRACE(page);
        const bool overlay = freshBoutOn(page);
        ASSERT_TRUE(followsTheConsole(overlay, {
            {"level at 1,0", [this] { startBout(1); f->BBtnAO2->click(); f->BBtnAKA2->click(); }},
            {"time up, the extension offered", [this] { runOut(); }},
            {"the extension runs", [this] { f->BBtnH->click(); for (int i = 0; i < 5; ++i) f->TmerkozesidoTimer(); }},
            {"level again: a draw", [this] { runOut(); f->BBtnVege->click(); }},
        }));
        const BoardState s = consoleBoard();
        EXPECT_TRUE(s.draw) << "the bout did not end in a draw";
    }
}

// The ten-second count: its seconds where the clock was, its word, and on the board its pie
// as far round as the console's (within the second the page draws it by); then the clock again.
TEST_F(NetPagesTest, TenSecondCountShowsOnBothPagesAsOnTheConsole)
{
    for (const char *page : {"/board", "/overlay"}) {
        SCOPED_TRACE(page);
        const bool overlay = freshBoutOn(page);
        ASSERT_TRUE(followsTheConsole(overlay, {
            {"paused at 1,0 : 0", [this] { startBout(1); f->BBtnAO2->click(); f->BBtnPauseClick(); }},
            {"the count starts", [this] { f->BBtn10mp->click(); }},
            {"three seconds on", [this] {
                 for (int i = 0; i < 3; ++i)
                     f->T10mpTimer();
                 for (int i = 0; i < 40; ++i)
                     f->TimerPieTimer();
             }},
        }));
        const BoardState s = consoleBoard();
        ASSERT_TRUE(s.tenSecond);
        EXPECT_EQ(s.countSeconds, 7);
        if (!overlay) {
            const double sweep = js(QStringLiteral(
                "parseFloat(document.getElementById('count').style.getPropertyValue('--sweep'))")).toDouble();
            EXPECT_NEAR(sweep, s.pieSweep, 36.0) << "the page's pie against the console's";
        }
        EXPECT_TRUE(followsTheConsole(overlay, {{"the count stopped", [this] { f->BBtn10mp->click(); }}}));
        EXPECT_FALSE(consoleBoard().tenSecond);
    }
}

} // namespace

namespace {

bool near(QColor c, QColor want, int tolerance = 4)
{
    return std::abs(c.red() - want.red()) <= tolerance && std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}
bool amber(QColor c) { return c.red() > 230 && c.green() > 140 && c.green() < 210 && c.blue() < 60; }
bool darkGrey(QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80 && c.red() > 20; }
// Shares of the pixels in `r` that are near white and near black.
std::pair<double, double> whiteAndBlack(const QImage &img, const QRect &area)
{
    const QRect r = area & img.rect();
    int white = 0, black = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QRgb c = img.pixel(x, y);
            white += qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
            black += qRed(c) < 20 && qGreen(c) < 20 && qBlue(c) < 20;
            ++all;
        }
    return {double(white) / all, double(black) / all};
}

} // namespace

TEST_F(NetPagesTest, PicturesHaveTheHallColoursAndTheOverlayIsClearAroundItsBar)
{
    startBout(1); // "3 pont"
    f->BBtnAO2->click();
    f->BBtnB0->click(); // SHIRO J-1
    openPage(QStringLiteral("/board"));
    ASSERT_TRUE(consoleBoard().left.penalties[0]);
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.querySelector('[data-lamp=\"left-0-0\"]').classList.contains('lit')")))
        << js(QStringLiteral("JSON.stringify(pelmar.state)")).toString().toStdString();
    QImage shot = browser->screenshot();
    ASSERT_EQ(shot.size(), QSize(1920, 1080));
    auto box = [this](const char *selector) { return browser->rect(QLatin1String(selector)).toAlignedRect(); };

    // The blocks' colours beside the digits, clear of the winner's frame.
    const QRect left = box("#left"), right = box("#right");
    ASSERT_FALSE(left.isEmpty() || right.isEmpty());
    EXPECT_LT(left.right(), right.left());
    EXPECT_TRUE(near(shot.pixelColor(left.bottomLeft() + QPoint(12, -12)), pelmar::ShiroWhite));
    EXPECT_TRUE(near(shot.pixelColor(right.bottomLeft() + QPoint(12, -12)), pelmar::AkaRed));
    // The score's ink: black on SHIRO, white on AKA.
    EXPECT_GT(whiteAndBlack(shot, box("#left .score")).second, 0.1);
    EXPECT_GT(whiteAndBlack(shot, box("#right .score")).first, 0.1);
    // A lamp above its step digit: amber when lit, dark grey when not.
    auto lampTop = [&](const char *selector) {
        const QRect r = box(selector);
        return shot.pixelColor(r.center() - QPoint(0, r.height() / 3));
    };
    EXPECT_TRUE(amber(lampTop("[data-lamp=\"left-0-0\"]"))) << lampTop("[data-lamp=\"left-0-0\"]").name().toStdString();
    EXPECT_TRUE(darkGrey(lampTop("[data-lamp=\"left-0-1\"]")));
    EXPECT_TRUE(darkGrey(lampTop("[data-lamp=\"right-0-0\"]")));
    // White digits on black in the clock's band, as tall as the band allows.
    const QRect clock = box("#clock");
    const auto [white, black] = whiteAndBlack(shot, clock);
    EXPECT_GT(white, 0.08);
    EXPECT_GT(black, 0.4);
    EXPECT_GT(clock.height(), 250);

    openPage(QStringLiteral("/overlay"));
    shot = browser->screenshot(true);
    ASSERT_EQ(shot.size(), QSize(1920, 1080));
    const QRect bar = box("#bar");
    ASSERT_FALSE(bar.isEmpty());
    // A lower third: low on the picture and leaving most of it free.
    EXPECT_GT(bar.top(), 1080 / 2);
    EXPECT_LT(bar.width() * bar.height(), 1920 * 1080 / 8);
    int opaqueOutside = 0;
    for (int y = 0; y < 1080; y += 9)
        for (int x = 0; x < 1920; x += 9)
            if (!bar.adjusted(-30, -30, 30, 30).contains(x, y))
                opaqueOutside += qAlpha(shot.pixel(x, y)) != 0;
    EXPECT_EQ(opaqueOutside, 0);
    EXPECT_GT(qAlpha(shot.pixel(box("#left .name").center())), 200);
    EXPECT_TRUE(near(shot.pixelColor(box("#left .score").topLeft() + QPoint(4, 4)), pelmar::ShiroWhite));
    EXPECT_TRUE(near(shot.pixelColor(box("#right .score").topLeft() + QPoint(4, 4)), pelmar::AkaRed));
    EXPECT_TRUE(amber(shot.pixelColor(box("#left [data-lamp=\"left-0-0\"]").center())));
}

// The board page lays itself out from the shares the console sends, so its blocks, lamps,
// state bar and clock stand where the console's own hall layout puts them, at any size, with
// names and without.
TEST_F(NetPagesTest, BoardPageStandsInTheConsolesHallBands)
{
    startBout(1);
    f->BBtnB0->click(); // a lamp lit, so the state is not the one the page starts with
    const auto near = [](const QRectF &page, const QRect &console) {
        const QRectF c(console);
        return std::abs(page.left() - c.left()) <= 2 && std::abs(page.top() - c.top()) <= 2 &&
               std::abs(page.right() - c.right()) <= 2 && std::abs(page.bottom() - c.bottom()) <= 2;
    };
    const auto text = [](const QRectF &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    for (const bool named : {false, true}) {
        if (named)
            typeNames(QString::fromUtf8("Szőke Örs"), QStringLiteral("Győr KK"), QString::fromUtf8("Müller Hans"));
        for (QSize size : {QSize(1280, 1024), QSize(1920, 1080), QSize(1080, 1920)}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) + (named ? " named" : ""));
            openPage(QStringLiteral("/board"), size);
            const QString drawn = QStringLiteral("document.body.classList.contains('named') === %1 && "
                                                 "document.querySelector('[data-lamp=\"left-0-0\"]').classList.contains('lit')");
            ASSERT_TRUE(browser->waitFor(drawn.arg(named ? QStringLiteral("true") : QStringLiteral("false"))));
            const pelmar::HallGeometry g = pelmar::LayOutHall(size.width(), size.height(), named);
            for (const auto &[selector, want] : {std::pair{"#left", g.blocks[pelmar::HallGeometry::Left]},
                                                 std::pair{"#right", g.blocks[pelmar::HallGeometry::Right]},
                                                 std::pair{"#clock", g.clockBand}}) {
                const QRectF got = browser->rect(QLatin1String(selector));
                EXPECT_TRUE(near(got, want)) << selector << ": page " << text(got) << ", console " << text(want);
            }
            for (int row = 0; row < 3; ++row)
                for (int step = 0; step < 3; ++step)
                    for (const char *side : {"left", "right"}) {
                        const QRectF got = browser->rect(
                            QStringLiteral("[data-lamp=\"%1-%2-%3\"]").arg(QLatin1String(side)).arg(row).arg(step));
                        const int at = qstrcmp(side, "left") == 0 ? pelmar::HallGeometry::Left : pelmar::HallGeometry::Right;
                        const QRect want = g.lamps[at][row * 3 + step];
                        EXPECT_TRUE(near(got, want)) << side << " lamp " << row << "-" << step << ": page " << text(got)
                                                     << ", console " << text(want);
                    }
        }
    }
    // The state bar over the clock, at the last size: its top and width (its height leaves air
    // over the clock on both).
    f->Model->setClock(1 * pelmar::SecondMs);
    f->TmerkozesidoTimer(); // time up
    ASSERT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('state').hidden")));
    const pelmar::HallGeometry g = pelmar::LayOutHall(1080, 1920, true);
    const QRectF bar = browser->rect(QStringLiteral("#state"));
    EXPECT_LE(std::abs(bar.top() - g.stateLine.top()), 2) << text(bar);
    EXPECT_LE(std::abs(bar.left() - g.stateLine.left()), 2) << text(bar);
    EXPECT_LE(std::abs(bar.width() - g.stateLine.width()), 2) << text(bar);
}

TEST_F(NetPagesTest, SwitchedOffBoardIsDarkAndTheMessageCoversIt)
{
    openPage(QStringLiteral("/board"));
    f->CBdisplay->click(); // off
    ASSERT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('off').hidden")));
    EXPECT_EQ(text(QStringLiteral("#off")), pageText("boardOff"));
    const QImage dark = browser->screenshot();
    const QRect left = browser->rect(QStringLiteral("#left")).toAlignedRect();
    EXPECT_GT(whiteAndBlack(dark, left).second, 0.99) << "the blocks are gone";

    f->CBdisplay->click(); // on again, with a message
    f->bssreUzi->setPlainText(QStringLiteral("Break until 14:30"));
    f->bsssbUzi->click();
    ASSERT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('message').hidden")));
    EXPECT_EQ(text(QStringLiteral("#message")), QStringLiteral("Break until 14:30"));
    // Large across the hall: the text spans most of the screen's width.
    EXPECT_GT(browser->rect(QStringLiteral("#message .text")).width(), 1500);
    const QImage message = browser->screenshot();
    EXPECT_GT(whiteAndBlack(message, left).second, 0.5) << "the SHIRO block shows through the message";
    f->bsssbUzi->click();
    EXPECT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('message').hidden")));

    // The overlay shows nothing at all while the board is off.
    openPage(QStringLiteral("/overlay"));
    f->CBdisplay->click();
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('lower').hidden")));
    const QImage clear = browser->screenshot(true);
    int opaque = 0;
    for (int y = 0; y < clear.height(); y += 4)
        for (int x = 0; x < clear.width(); x += 4)
            opaque += qAlpha(clear.pixel(x, y)) != 0;
    EXPECT_EQ(opaque, 0);
}

TEST_F(NetPagesTest, PagesSayTheyAreOfflineAndCatchUpWhenTheServerIsBack)
{
    openPage(QStringLiteral("/board"));
    EXPECT_TRUE(js(QStringLiteral("document.getElementById('status').hidden")).toBool());
    const quint16 port = server->port();
    server->close();
    ASSERT_TRUE(browser->waitFor(QStringLiteral("!pelmar.connected && !document.getElementById('status').hidden")));
    EXPECT_EQ(text(QStringLiteral("#status")), pageText("offline"));

    // What happens while the page is away, it sees when the server is back.
    startBout(1); // "3 pont"
    f->BBtnAKA2->click();
    ASSERT_TRUE(server->listen(QHostAddress::LocalHost, port)) << server->errorString().toStdString();
    EXPECT_TRUE(browser->waitFor(QStringLiteral("pelmar.connected && document.querySelector('#right .score').textContent === %1")
                                     .arg(quoted(consoleBoard().right.score)),
                                 8000));
    EXPECT_TRUE(js(QStringLiteral("document.getElementById('status').hidden")).toBool());
}

TEST_F(NetPagesTest, BoardFitsScreensOfOtherShapesAndTheRemoteAPhone)
{
    typeNames(QString::fromUtf8("Szentgyörgyvölgyi-Kőszeghy Ágoston Zsigmond"), QStringLiteral("Szentendrei Karate Egyesület"),
              QStringLiteral("Ng Li"));
    startBout(1); // "3 pont"
    setScores(QStringLiteral("10,5"), QStringLiteral("12,0")); // wider than any bout's own
    const char *const Fits = R"((() => {
      const v = {w: innerWidth, h: innerHeight};
      const inside = r => r.left >= -0.5 && r.top >= -0.5 && r.right <= v.w + 0.5 && r.bottom <= v.h + 0.5;
      const ids = ['#left', '#right', '#left-lamps', '#right-lamps', '#clock'];
      const bad = ids.filter(s => !inside(document.querySelector(s).getBoundingClientRect()));
      for (const s of ['#left .score', '#right .score'])
        { const e = document.querySelector(s); if (e.scrollWidth > e.clientWidth + 1) bad.push(s + ' overflows'); }
      // A name too long even when smaller is cut with an ellipsis inside its strip.
      const n = document.querySelector('#left .name').getBoundingClientRect(), b = document.querySelector('#left').getBoundingClientRect();
      if (n.left < b.left || n.right > b.right || n.width < 0.5 * b.width) bad.push('#left .name leaves its block');
      const l = document.querySelector('#left').getBoundingClientRect(), r = document.querySelector('#right').getBoundingClientRect();
      if (l.right > r.left) bad.push('blocks overlap');
      return bad.join(', ');
    })())";
    for (QSize size : {QSize(1280, 1024), QSize(1080, 1920), QSize(3840, 1600)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        openPage(QStringLiteral("/board"), size);
        ASSERT_TRUE(browser->waitFor(QStringLiteral("document.body.classList.contains('named')")));
        EXPECT_EQ(js(QLatin1String(Fits)).toString(), QString());
        // The stage uses the whole width or the whole height.
        const QRectF stage = browser->rect(QStringLiteral("#stage"));
        EXPECT_TRUE(std::abs(stage.width() - size.width()) < 2 || std::abs(stage.height() - size.height()) < 2);
    }

    openPage(QStringLiteral("/remote"), QSize(390, 844), true);
    browser->evaluate(QStringLiteral("document.getElementById('pin-input').value = %1").arg(quoted(server->pin())));
    ASSERT_TRUE(browser->click(QStringLiteral("#pin-send")));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('pad').hidden && document.querySelectorAll('.cmd').length > 30")));
    // Every button on the phone's width, large enough for a thumb, none on another.
    EXPECT_EQ(js(QStringLiteral(R"((() => {
      const rs = Array.from(document.querySelectorAll('.cmd')).map(b => [b.id, b.getBoundingClientRect()]);
      const bad = rs.filter(([, r]) => r.left < 0 || r.right > innerWidth || r.height < 44 || r.width < 44).map(([id]) => id);
      for (let i = 0; i < rs.length; ++i) for (let j = i + 1; j < rs.length; ++j) {
        const a = rs[i][1], b = rs[j][1];
        if (a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1) bad.push(rs[i][0] + '/' + rs[j][0]);
      }
      return bad.join(', ');
    })())")).toString(), QString());
    // SHIRO's commands on the left half, AKA's on the right.
    EXPECT_LT(browser->rect(QStringLiteral("#cmd-BBtnAO1")).right(), 195);
    EXPECT_GT(browser->rect(QStringLiteral("#cmd-BBtnAKA1")).left(), 195);
}

namespace {

// Types the PIN into the remote's field and presses its button.
void enterPin(Chromium &browser, const QString &pin)
{
    browser.evaluate(QStringLiteral("document.getElementById('pin-input').value = %1").arg(quoted(pin)));
    browser.click(QStringLiteral("#pin-send"));
}

} // namespace

TEST_F(NetPagesTest, RemoteWorksTheConsoleOnlyAfterThePin)
{
    f->rgTipus->setItemIndex(1);
    pelmar::FIdo->BBtnOkClick(); // the bout's times, as the operator confirms them
    openPage(QStringLiteral("/remote"), QSize(390, 844), true);
    keepMessages();
    const QStringList storyBefore = storyLines();

    // A wrong PIN: told so, no buttons, and a command sent anyway does nothing.
    enterPin(*browser, server->pin() == QLatin1String("000000") ? QStringLiteral("999999") : QStringLiteral("000000"));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('pin-error').textContent === %1").arg(quoted(pageText("pinWrong")))));
    EXPECT_TRUE(js(QStringLiteral("document.getElementById('pad').hidden && !document.getElementById('cmd-BBtnStart')")).toBool());
    const int answered = int(answers().size());
    js(QStringLiteral("pelmar.send({type: 'command', id: 'BBtnStart'})"));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.answers.length > %1").arg(answered)));
    EXPECT_EQ(answers().constLast(), QStringLiteral("done:pin"));
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_EQ(storyLines(), storyBefore);

    // The right PIN: the page's Start starts the console's clock.
    enterPin(*browser, server->pin());
    ASSERT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('pad').hidden && !document.getElementById('cmd-BBtnStart').disabled")))
        << browser->error().toStdString();
    ASSERT_TRUE(browser->click(QStringLiteral("#cmd-BBtnStart")));
    EXPECT_TRUE(Chromium::spinUntil([this] { return f->Tmerkozesido->isActive(); }, 3000));
    // The page follows the console: Start greys out, the clock runs at the top.
    EXPECT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('cmd-BBtnStart').disabled")));

    // A greyed button does nothing: the end of the bout is not offered while the clock runs.
    ASSERT_FALSE(f->BBtnVege->isEnabled());
    ASSERT_TRUE(js(QStringLiteral("document.getElementById('cmd-BBtnVege').disabled")).toBool());
    const QStringList running = storyLines();
    const QStringList sentBefore = sent();
    browser->click(QStringLiteral("#cmd-BBtnVege"));
    EXPECT_EQ(sent(), sentBefore) << "a greyed button sends nothing";
    EXPECT_EQ(storyLines(), running);
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    // Sent anyway (a page behind the console by a moment): refused, and the page says so.
    const int answeredBefore = int(answers().size());
    js(QStringLiteral("pelmar.send({type: 'command', id: 'BBtnVege'})"));
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.answers.length > %1").arg(answeredBefore)));
    EXPECT_EQ(answers().constLast(), QStringLiteral("done:disabled"));
    EXPECT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('toast').hidden && "
                                                "document.getElementById('toast').textContent === %1")
                                     .arg(quoted(pageText("disabled")))));
    EXPECT_EQ(storyLines(), running);

    // Shikkaku cannot be taken back: the first press only asks, the second gives it.
    const QStringList sentBeforeShikkaku = sent();
    browser->click(QStringLiteral("#cmd-BBtnSpiros"));
    EXPECT_EQ(sent(), sentBeforeShikkaku) << "the first press only asks";
    EXPECT_FALSE(consoleBoard().right.disqualified);
    EXPECT_EQ(text(QStringLiteral("#cmd-BBtnSpiros")), pageText("confirm").arg(QStringLiteral("AKA Shikkaku")));
    browser->click(QStringLiteral("#cmd-BBtnSpiros"));
    EXPECT_TRUE(Chromium::spinUntil([this] { return consoleBoard().right.disqualified; }, 3000));
    EXPECT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('cmd-BBtnSpiros').disabled")));

    // A new PIN on the console ends the remote: the page asks for the PIN again.
    server->newPin();
    EXPECT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('pin').hidden && document.getElementById('pad').hidden && "
                                                "document.getElementById('pin-error').textContent === %1")
                                     .arg(quoted(pageText("pinEnded")))));
}

TEST_F(NetPagesTest, PagesSpeakTheConsolesLanguageAndFollowItsChange)
{
    f->NemetClick();
    openPage(QStringLiteral("/board"));
    ASSERT_TRUE(browser->open(url(QStringLiteral("/")))) << browser->error().toStdString(); // the index has no live state
    ASSERT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('to-board').textContent.startsWith(%1)")
                                     .arg(quoted(pageText("boardTitle", 2)))));
    for (const char *id : {"to-board", "to-overlay", "to-remote"})
        EXPECT_TRUE(js(QStringLiteral("document.getElementById('%1').getAttribute('href')").arg(QLatin1String(id))).toString().startsWith(u'/'));

    // A decided bout in German, then in Hungarian without reloading the page.
    startBout(1);
    for (int i = 0; i < 3; ++i)
        f->BBtnAKA2->click();
    openPage(QStringLiteral("/board"));
    ASSERT_TRUE(consoleBoard().right.winner);
    EXPECT_TRUE(browser->waitFor(QStringLiteral("document.querySelector('#right .word').textContent === %1")
                                     .arg(quoted(pelmar::lang::pick(pelmar::lang::hall::Winner, 2)))));
    f->MagyarClick();
    EXPECT_TRUE(browser->waitFor(QStringLiteral("document.querySelector('#right .word').textContent === %1")
                                     .arg(quoted(pelmar::lang::pick(pelmar::lang::hall::Winner, 0)))));
    EXPECT_EQ(js(QStringLiteral("document.documentElement.lang")).toString(), QStringLiteral("hu"));
}

TEST_F(NetPagesTest, RemoteButtonsSpeakTheConsolesLanguageWithItsCaptionsBeside)
{
    openPage(QStringLiteral("/remote"), QSize(390, 844), true);
    enterPin(*browser, server->pin());
    ASSERT_TRUE(browser->waitFor(QStringLiteral("!document.getElementById('pad').hidden && document.getElementById('cmd-CBInvert')")))
        << browser->error().toStdString();
    auto words = [&](const char *id) { return text(QStringLiteral("#cmd-%1 .words").arg(QLatin1String(id))); };
    auto caption = [&](const char *id) {
        return js(QStringLiteral("(document.querySelector('#cmd-%1 .caption') || {textContent: ''}).textContent").arg(QLatin1String(id)))
            .toString();
    };
    struct Case {
        int language;
        const char *id;
        const char *words;
        const char *caption; // the console's own, small beside; empty where it says the same
    };
    const Case cases[] = {
        {1, "CBInvert", "Swap sides", "Display Invert"},
        {1, "BBtnVege", "End", ""},
        {1, "BBtnNextBout", "Next bout", "Next bout (F2)"},
        {2, "CBInvert", "Seiten tauschen", "Display kehren"},
        {2, "BBtnH", "Verlängerung", "Extra Zeit"},
        {2, "bsssbUzi", "Nachricht", "Botschaft"},
        {0, "CBInvert", "Kijelző fordítása", "Kijelzo forditasa"},
        {0, "BBtnVege", "Vége", "Vege"},
    };
    for (const Case &c : cases) {
        if (f->LanguageIndex != c.language) {
            c.language == 0 ? f->MagyarClick() : c.language == 1 ? f->AngolClick() : f->NemetClick();
            ASSERT_TRUE(browser->waitFor(QStringLiteral("document.querySelector('#cmd-CBInvert .words').textContent === %1")
                                             .arg(quoted(QString::fromUtf8(c.language == 0 ? "Kijelző fordítása"
                                                                           : c.language == 1 ? "Swap sides" : "Seiten tauschen")))))
                << c.language;
        }
        EXPECT_EQ(words(c.id), QString::fromUtf8(c.words)) << c.id;
        EXPECT_EQ(caption(c.id), QString::fromUtf8(c.caption)) << c.id;
    }
    // The points stay numbers.
    EXPECT_EQ(words("BBtnAO2"), QStringLiteral("1"));
}

TEST_F(NetPagesTest, RemoteSaysHowLongToWaitAfterTooManyWrongPins)
{
    openPage(QStringLiteral("/remote"), QSize(390, 844), true);
    const QString wrong = server->pin() == QLatin1String("000000") ? QStringLiteral("999999") : QStringLiteral("000000");
    // Wrong until the console stops listening to this phone for a while.
    bool locked = false;
    for (int i = 0; i < 10 && !locked; ++i) {
        js(QStringLiteral("document.getElementById('pin-error').textContent = ''"));
        enterPin(*browser, wrong);
        ASSERT_TRUE(browser->waitFor(QStringLiteral("document.getElementById('pin-error').textContent !== ''")));
        locked = text(QStringLiteral("#pin-error")) != pageText("pinWrong");
    }
    ASSERT_TRUE(locked) << "ten wrong PINs and no wait";
    // The seconds to wait, in the sentence the texts give.
    const QString said = text(QStringLiteral("#pin-error"));
    const QString before = pageText("pinLocked").section(QStringLiteral("%1"), 0, 0);
    const QString after = pageText("pinLocked").section(QStringLiteral("%1"), 1);
    ASSERT_TRUE(said.startsWith(before) && said.endsWith(after)) << said.toStdString();
    const int seconds = said.mid(before.size(), said.size() - before.size() - after.size()).toInt();
    EXPECT_GT(seconds, 0);
    // Even the right PIN waits now: no buttons.
    keepMessages();
    enterPin(*browser, server->pin());
    ASSERT_TRUE(browser->waitFor(QStringLiteral("pelmar.answers.length > 0")));
    EXPECT_EQ(answers(), QStringList{QStringLiteral("auth:locked")});
    EXPECT_TRUE(js(QStringLiteral("document.getElementById('pad').hidden")).toBool());
    EXPECT_EQ(server->remoteCount(), 0);
}
