// The hall layout of the scoreboard: its geometry at several screen sizes, the size of what
// it paints, and the bout's states as the hall sees them, driven through the console as the
// operator drives it. With PELMAR_HALL_SHOTS set to a folder, each state's picture is also
// written there as a PNG, to be looked at.

#include "Fixture.h"

#include "app/Colours.h"
#include "display/BoardState.h"
#include "display/HallBoard.h"
#include "display/HallLayout.h"
#include "display/HallPaint.h"
#include "display/Kijelzo.h"
#include "kit/MidBout.h"
#include "bout/BoutSnapshot.h"
#include "match/BoutCapture.h"
#include "match/Ido.h"
#include "net/BoardJson.h"
#include "platform/Controls.h"
#include "platform/IniFile.h"
#include "platform/PreciseTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>

using pelmar::BoardState;
using pelmar::FIdo;
using pelmar::HallGeometry;
using pelmar::LayOutHall;
using pelmar::RenderHall;
using pelmar::TDisplay;
using pelmar::test::ConsoleTest;

namespace {

constexpr int L = HallGeometry::Left, R = HallGeometry::Right;

// The box around every pixel of `area` that `ink` accepts.
QRect inkBox(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &ink)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    const QRect a = area & img.rect();
    for (int y = a.top(); y <= a.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = a.left(); x <= a.right(); ++x)
            if (ink(line[x])) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool dark(QRgb c)
{
    return qGray(c) < 100;
}
bool light(QRgb c)
{
    return qGray(c) > 160;
}
bool lime(QRgb c)
{
    return qGreen(c) > 180 && qRed(c) < 80 && qBlue(c) < 80;
}
bool amber(QRgb c)
{
    return qRed(c) > 230 && qGreen(c) > 140 && qGreen(c) < 210 && qBlue(c) < 60;
}

// The mirror image of a rectangle about the vertical centre line of a window W wide.
QRect mirrored(const QRect &r, int W)
{
    return QRect(W - r.x() - r.width(), r.y(), r.width(), r.height());
}

// A bout in progress as the console would push it: SHIRO left on white, AKA right on red.
BoardState sampleBoard()
{
    BoardState s;
    s.left = {true, pelmar::ShiroWhite, {}, QStringLiteral("1,5"), true, {true, true}, false, false};
    s.right = {false, pelmar::AkaRed, {}, QStringLiteral("1,0"), true, {false, false, false, true},
               false, false};
    s.clock = QStringLiteral("02:59");
    return s;
}

// Rectangles of the hall layout that must never overlap one another.
std::vector<QRect> bands(const HallGeometry &g)
{
    return {g.blocks[L], g.blocks[R], g.lampBands[L], g.lampBands[R], g.stateLine, g.clockBand};
}

const QSize Screens[] = {{1280, 720}, {1920, 1080}, {3840, 2160}, {1024, 768}, {1440, 1080}, {1080, 1920}};

TEST(HallGeometry, EverythingInsideNothingOverlappingAtAnySize)
{
    for (QSize screen : Screens) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        const HallGeometry g = LayOutHall(screen.width(), screen.height());
        const QRect inside = QRect(QPoint(0, 0), screen).adjusted(g.margin, g.margin, -g.margin, -g.margin);
        ASSERT_GE(g.margin, 10);
        const std::vector<QRect> parts = bands(g);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_FALSE(parts[i].isEmpty()) << "band " << i;
            EXPECT_TRUE(inside.contains(parts[i])) << "band " << i;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j])) << "bands " << i << " and " << j;
        }
        for (int s : {L, R}) {
            // The score's box below the caption strip, clear of the block's edges and frame.
            const QRect &block = g.blocks[s], &score = g.scores[s];
            EXPECT_TRUE(block.adjusted(g.frame + 1, g.frame + 1, -g.frame - 1, -g.frame - 1).contains(score));
            EXPECT_GT(score.top(), g.captions[s].bottom());
            EXPECT_TRUE(block.contains(g.captions[s]));
            // Lamps and letters within their band, none touching another.
            std::vector<QRect> marks(g.lamps[s].begin(), g.lamps[s].end());
            marks.insert(marks.end(), g.rowLabels[s].begin(), g.rowLabels[s].end());
            for (size_t i = 0; i < marks.size(); ++i) {
                EXPECT_TRUE(g.lampBands[s].contains(marks[i])) << "mark " << i;
                EXPECT_GT(marks[i].height(), 0) << "mark " << i;
                for (size_t j = i + 1; j < marks.size(); ++j)
                    EXPECT_FALSE(marks[i].intersects(marks[j])) << "marks " << i << " and " << j;
            }
        }
        for (const QRect &r : {g.clock, g.pie, g.count})
            EXPECT_TRUE(g.clockBand.contains(r));
        EXPECT_FALSE(g.pie.intersects(g.count));
        EXPECT_TRUE(inside.contains(g.message));
    }
}

TEST(HallGeometry, TheTwoSidesAreMirrorImagesAndLampsGrowOutwards)
{
    for (QSize screen : Screens) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        const int W = screen.width();
        const HallGeometry g = LayOutHall(W, screen.height());
        EXPECT_EQ(g.blocks[R], mirrored(g.blocks[L], W));
        EXPECT_EQ(g.scores[R], mirrored(g.scores[L], W));
        EXPECT_EQ(g.lampBands[R], mirrored(g.lampBands[L], W));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(g.lamps[R][i], mirrored(g.lamps[L][i], W)) << "lamp " << i;
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(g.rowLabels[R][row], mirrored(g.rowLabels[L][row], W)) << "row " << row;
            // On the right, from the centre outwards: the letter, step 1, 2, 3, then the next row.
            const auto &lamps = g.lamps[R];
            EXPECT_LT(g.rowLabels[R][row].x(), lamps[row * 3].x());
            EXPECT_LT(lamps[row * 3].x(), lamps[row * 3 + 1].x());
            EXPECT_LT(lamps[row * 3 + 1].x(), lamps[row * 3 + 2].x());
            if (row > 0)
                EXPECT_LT(lamps[row * 3 - 1].x(), g.rowLabels[R][row].x());
        }
        // Step 1 of the J row nearest the centre line on both sides.
        EXPECT_LT(std::abs(g.lamps[L][0].center().x() - W / 2), std::abs(g.lamps[L][2].center().x() - W / 2));
    }
}

// The score and clock digits as painted: flat-topped digits, whose height is the digit height.
struct DigitHeights {
    int score, clock;
};
DigitHeights paintedDigits(QSize screen)
{
    BoardState s = sampleBoard();
    s.left.score = QStringLiteral("11");
    s.clock = QStringLiteral("11:11");
    const QImage img = RenderHall(s, screen);
    const HallGeometry g = LayOutHall(screen.width(), screen.height());
    const QRect belowCaption = g.blocks[L].adjusted(0, g.captions[L].height(), 0, 0);
    return {inkBox(img, belowCaption, dark).height(), inkBox(img, g.clockBand, light).height()};
}

TEST(HallPicture, ScoresAndClockGrowWithTheScreen)
{
    const DigitHeights hd = paintedDigits({1920, 1080});
    EXPECT_GE(hd.score, 400);
    EXPECT_GE(hd.clock, 250);
    const DigitHeights uhd = paintedDigits({3840, 2160});
    EXPECT_GE(uhd.score, 800);
    EXPECT_GE(uhd.clock, 500);
    // Smaller screens in proportion.
    const DigitHeights small = paintedDigits({1280, 720});
    EXPECT_NEAR(small.score, hd.score * 2 / 3, 6);
    EXPECT_NEAR(small.clock, hd.clock * 2 / 3, 6);
}

TEST(HallPicture, NoTextIsCutOrTouchesAnEdge)
{
    struct Case {
        const char *score, *clock;
    };
    // The usual, a comma's foot, the widest scores and clocks the console can write.
    const Case cases[] = {{"1,5", "02:59"}, {"10,5", "-01:59"}, {"08", "00:00"}, {"255,5", "123:59"}};
    for (QSize screen : Screens)
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " " << c.score);
            BoardState s = sampleBoard();
            s.left.score = QString::fromLatin1(c.score);
            s.left.winner = true; // the frame drawn inside the block
            s.right.score = s.left.score;
            s.clock = QString::fromLatin1(c.clock);
            const QImage img = RenderHall(s, screen);
            const HallGeometry g = LayOutHall(screen.width(), screen.height());
            const QRect scoreArea = g.blocks[L].adjusted(g.frame, g.captions[L].height(), -g.frame, -g.frame);
            const QRect ink = inkBox(img, scoreArea, dark);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_TRUE(scoreArea.adjusted(2, 2, -2, -2).contains(ink))
                << "score ink at " << ink.top() << ".." << ink.bottom();
            const QRect right = g.blocks[R].adjusted(0, g.captions[R].height(), 0, 0);
            const QRect redInk = inkBox(img, right, light);
            EXPECT_TRUE(right.adjusted(2, 2, -2, -2).contains(redInk));
            const QRect clockInk = inkBox(img, QRect(QPoint(0, g.stateLine.bottom() + 1), screen), light);
            EXPECT_TRUE(g.clockBand.contains(clockInk));
        }
}

TEST(HallPicture, RepaintingTheChangedPartsGivesTheWholePicture)
{
    const QSize screen(1280, 720);
    BoardState before = sampleBoard();
    QImage picture = RenderHall(before, screen);
    // Each step changes one part of the board, or several at once.
    const std::function<void(BoardState &)> steps[] = {
        [](BoardState &s) { s.left.score = QStringLiteral("2,0"); },
        [](BoardState &s) { s.right.penalties[4] = true; },
        [](BoardState &s) { s.clock = QStringLiteral("00:00"), s.timeUp = true; },
        [](BoardState &s) { s.extensionDue = true; },
        [](BoardState &s) { s.timeUp = s.extensionDue = false, s.extension = true, s.clock = QStringLiteral("01:00"); },
        [](BoardState &s) { s.left.winner = true, s.left.scoreShown = false, s.extension = false; },
        [](BoardState &s) { s.tenSecond = true, s.countSeconds = 7, s.pieStart = 200, s.pieSweep = 250; },
        [](BoardState &s) { std::swap(s.left, s.right); },
        [](BoardState &s) { s.language = 0; },
        [](BoardState &s) { s.message = true, s.messageText = QStringLiteral("Szünet"); },
        [](BoardState &s) { s.message = false; },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        BoardState now = before;
        steps[i](now);
        pelmar::RepaintHall(picture, now, before);
        EXPECT_TRUE(picture == RenderHall(now, screen)) << "step " << i;
        before = now;
    }
}

class HallTest : public ConsoleTest
{
  protected:
    TDisplay *d = nullptr;
    void SetUp() override
    {
        ConsoleTest::SetUp();
        d = pelmar::Display;
        f->AngolClick();
        f->CsarnokNezet->trigger();
        d->resize(1920, 1080);
        f->CBdisplay->setChecked(true);
        processEvents();
    }
    // What the hall sees once the console's handler has returned.
    QImage board(const char *shotName = nullptr)
    {
        processEvents();
        const QImage img = d->Hall->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QByteArray folder = qgetenv("PELMAR_HALL_SHOTS");
        if (shotName && !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            img.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(shotName) + ".png");
        }
        return img;
    }
    BoardState state() const { return pelmar::CurrentBoardState(*f); }
    HallGeometry geometry() const { return LayOutHall(d->width(), d->height()); }
    QColor at(const QImage &img, QPoint p) const { return img.pixelColor(p); }

    void runOut()
    {
        f->Model->setClock(1 * pelmar::SecondMs);
        f->TmerkozesidoTimer();
    }
    void midBout()
    {
        pelmar::kit::PlayMidBout(*f);
        ASSERT_TRUE(f->Tmerkozesido->isActive());
    }
};

TEST_F(HallTest, RunningBoutShowsScoresLampsAndTheClock)
{
    midBout();
    const BoardState s = state();
    EXPECT_TRUE(s.left.shiro);
    EXPECT_FALSE(s.right.shiro);
    EXPECT_EQ(s.left.score, "1,5");
    EXPECT_EQ(s.right.score, "1,0");
    EXPECT_EQ(s.left.penalties, (std::array<bool, 9>{true, true}));
    EXPECT_EQ(s.right.penalties, (std::array<bool, 9>{false, false, false, true}));
    EXPECT_EQ(s.clock, "02:23");
    EXPECT_FALSE(s.timeUp || s.extension || s.draw || s.tenSecond || s.left.winner || s.right.winner);

    const QImage img = board("1-running");
    const HallGeometry g = geometry();
    EXPECT_EQ(at(img, g.blocks[L].center()), pelmar::ShiroWhite);
    EXPECT_EQ(at(img, g.blocks[R].bottomLeft() + QPoint(2, -2)), pelmar::AkaRed);
    // Above the step number inside the lamp.
    auto lit = [&](const QRect &lamp) {
        return amber(img.pixel(lamp.center() - QPoint(0, lamp.height() / 3)));
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(lit(g.lamps[L][i]), s.left.penalties[i]) << "left lamp " << i;
        EXPECT_EQ(lit(g.lamps[R][i]), s.right.penalties[i]) << "right lamp " << i;
    }
    // No state words over a running clock, and white digits.
    EXPECT_TRUE(inkBox(img, g.stateLine, light).isEmpty());
    EXPECT_FALSE(inkBox(img, g.clock, [](QRgb c) { return qRed(c) > 240 && qBlue(c) > 240; }).isEmpty());
}

TEST_F(HallTest, WinnerBlinksUnderAGoldStripWithTheWordInTheBoardsLanguage)
{
    midBout();
    f->BBtnAO2->click();
    f->BBtnAO1->click(); // SHIRO 3,0: the bout is won
    ASSERT_TRUE(f->Tkek->isActive());
    BoardState s = state();
    EXPECT_TRUE(s.left.winner);
    EXPECT_FALSE(s.right.winner || s.draw || s.left.disqualified);
    const HallGeometry g = geometry();
    const QImage shown = board("2-winner");
    const QColor strip = at(shown, g.captions[L].center());
    EXPECT_GT(strip.red(), 230);
    EXPECT_GT(strip.green(), 150);
    EXPECT_LT(strip.blue(), 60);                                                              // gold
    EXPECT_EQ(at(shown, g.blocks[L].topLeft() + QPoint(1, g.blocks[L].height() / 2)), strip); // the frame

    // The score blinks with the console's; the strip stays.
    f->TkekTimer();
    EXPECT_FALSE(state().left.scoreShown);
    const QImage dark = board();
    EXPECT_TRUE(inkBox(dark, g.scores[L], ::dark).isEmpty());
    EXPECT_EQ(at(dark, g.captions[L].center()), strip);

    // The word follows the language; nothing else on the board does.
    const QImage english = board();
    f->MagyarClick();
    const QImage hungarian = board();
    EXPECT_NE(english.copy(g.captions[L]), hungarian.copy(g.captions[L]));
    EXPECT_EQ(english.copy(g.blocks[R]), hungarian.copy(g.blocks[R]));
}

TEST_F(HallTest, DisqualificationNamesItOnTheLoserAndTheWinnerOnTheOther)
{
    midBout();
    f->BBtnSpiros->click(); // AKA Shikkaku
    BoardState s = state();
    EXPECT_TRUE(s.right.disqualified);
    EXPECT_FALSE(s.right.winner);
    EXPECT_TRUE(s.left.winner);
    EXPECT_FALSE(s.left.disqualified);
    EXPECT_EQ(s.left.score, "08");
    EXPECT_EQ(s.right.score, "00");
    const QImage img = board("3-shikkaku");
    const HallGeometry g = geometry();
    EXPECT_EQ(at(img, g.captions[R].center()), QColor(Qt::black));
    EXPECT_FALSE(inkBox(img, g.captions[R], light).isEmpty()); // the word, in white

    // After Reset the marks go with the scores.
    pelmar::test::resetBout(f);
    s = state();
    EXPECT_FALSE(s.left.winner || s.right.disqualified);
}

TEST_F(HallTest, TimeUpExtensionAndDrawAreNamedOverTheClock)
{
    midBout();
    f->BBtnAKA1->click(); // level at 1,5
    runOut();
    BoardState s = state();
    EXPECT_TRUE(s.timeUp);
    // Granted at the level time out, but not running: named as still to come, on red, no amber.
    EXPECT_TRUE(s.extensionDue);
    EXPECT_FALSE(s.extension);
    const HallGeometry g = geometry();
    QImage img = board("4-timeup-level");
    auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80; };
    auto amber = [](QRgb c) { return qRed(c) > 230 && qGreen(c) > 120 && qGreen(c) < 180 && qBlue(c) < 60; };
    EXPECT_FALSE(inkBox(img, g.clock, red).isEmpty());
    EXPECT_FALSE(inkBox(img, g.stateLine, red).isEmpty());
    EXPECT_TRUE(inkBox(img, g.stateLine, amber).isEmpty()) << "EXTRA TIME shown as running before it runs";

    f->BBtnH->click();
    for (int i = 0; i < 20; ++i)
        f->TmerkozesidoTimer();
    s = state();
    EXPECT_FALSE(s.timeUp || s.extensionDue);
    EXPECT_TRUE(s.extension);
    img = board("5-extension");
    EXPECT_FALSE(inkBox(img, g.stateLine, amber).isEmpty());

    // The extension's own time up is time up again, not an extension still running.
    runOut();
    s = state();
    EXPECT_TRUE(s.timeUp);
    EXPECT_FALSE(s.extension || s.extensionDue);
    f->BBtnVege->click(); // level again: a draw
    s = state();
    EXPECT_TRUE(s.draw);
    EXPECT_FALSE(s.timeUp || s.extension || s.extensionDue || s.left.winner || s.right.winner);
    img = board("6-draw");
    EXPECT_FALSE(inkBox(img, g.stateLine, light).isEmpty());
}

TEST_F(HallTest, TimeUpWithALeaderUntilTheEndButtonNamesTheWinner)
{
    midBout();
    runOut();
    EXPECT_TRUE(state().timeUp);
    EXPECT_FALSE(state().extension);
    // A red bar across the whole board, over a red clock.
    const HallGeometry g = geometry();
    const QImage img = board("4-timeup");
    auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; };
    EXPECT_EQ(inkBox(img, g.stateLine, red).width(), g.stateLine.width());
    EXPECT_FALSE(inkBox(img, g.clock, red).isEmpty());
    f->BBtnVege->click();
    // No push reaches the board until the blink's first tick, 700 ms on: the board looks by
    // itself and shows the winner well before that.
    QElapsedTimer waited;
    waited.start();
    while (!d->Hall->shown().left.winner && waited.elapsed() < 600)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(d->Hall->shown().left.winner);
    EXPECT_FALSE(d->Hall->shown().timeUp);
    EXPECT_FALSE(f->EKek->isHidden()) << "shown only by the blink's first tick";
}

TEST_F(HallTest, TenSecondCountIsItsOwnLimeCountdownWithThePie)
{
    midBout();
    f->BBtnPauseClick();
    f->BBtn10mp->click();
    for (int i = 0; i < 3; ++i)
        f->T10mpTimer();
    for (int i = 0; i < 40; ++i)
        f->TimerPieTimer();
    BoardState s = state();
    EXPECT_TRUE(s.tenSecond);
    EXPECT_EQ(s.countSeconds, 7);
    EXPECT_EQ(s.pieStart, f->Pie1->startAngle());
    EXPECT_EQ(s.pieSweep, f->Pie1->sweep());
    const HallGeometry g = geometry();
    const QImage img = board("7-tensecond");
    // No bout clock: nothing white in the clock's band; the count in lime.
    EXPECT_TRUE(inkBox(img, g.clockBand, [](QRgb c) { return qGray(c) > 200 && qBlue(c) > 200; }).isEmpty());
    EXPECT_FALSE(inkBox(img, g.count, lime).isEmpty());
    // The pie as the console's: filled counter-clockwise from the start angle to the end angle.
    auto onPie = [&](double degrees) {
        const QPointF c = QRectF(g.pie).center();
        const double r = 0.35 * g.pie.width(), a = degrees * M_PI / 180;
        return lime(img.pixel(QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a)).toPoint()));
    };
    const int start = f->Pie1->startAngle() % 360, sweep = f->Pie1->sweep();
    EXPECT_TRUE(onPie(start + 10));
    EXPECT_TRUE(onPie(start + sweep - 10));
    EXPECT_FALSE(onPie(start - 10));

    // The operator stops it: the bout clock again.
    pelmar::test::MessageBoxRecorder boxes;
    f->BBtn10mp->click();
    s = state();
    EXPECT_FALSE(s.tenSecond);
    EXPECT_EQ(s.clock, "02:23");
}

TEST_F(HallTest, SideSwapMovesEverythingOfAContestantAndTheColourCommandNothing)
{
    midBout();
    pelmar::BoutCard card;
    card.shiro.name = QStringLiteral("Kovács Péter");
    ASSERT_TRUE(f->SetCard(card));
    f->BBtnAO2->click();
    f->BBtnAO1->click(); // SHIRO wins
    const BoardState usual = state();
    f->CBInvert->setChecked(true);
    const BoardState swapped = state();
    EXPECT_EQ(swapped.left, usual.right);
    EXPECT_EQ(swapped.right.shiro, usual.left.shiro);
    EXPECT_EQ(swapped.right.name, "Kovács Péter");
    EXPECT_EQ(swapped.right.winner, true);
    EXPECT_EQ(swapped.right.penalties, usual.left.penalties);
    EXPECT_EQ(swapped.right.colour, pelmar::ShiroWhite);
    board("8-swapped");

    auto answered = pelmar::test::onNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<QColorDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(12, 160, 90));
        dialog->accept();
    });
    f->Tkek->stop(); // a still picture to compare
    const QImage still = board();
    f->Szin->trigger();
    EXPECT_TRUE(*answered);
    EXPECT_EQ(board(), still);
}

TEST_F(HallTest, MessageIsCentredWrappedAndAsLargeAsFits)
{
    const HallGeometry g = geometry();
    // One word: as wide as the board allows.
    f->bssreUzi->setPlainText(QStringLiteral("KUMITE"));
    f->bsssbUzi->click();
    QImage img = board();
    QRect ink = inkBox(img, img.rect(), light);
    EXPECT_TRUE(g.message.contains(ink));
    EXPECT_GT(ink.width(), 0.85 * g.message.width());
    EXPECT_NEAR(ink.center().x(), img.width() / 2, img.width() / 100);
    EXPECT_NEAR(ink.center().y(), img.height() / 2, img.height() / 12);

    // Forty characters: wrapped at the words, never cut, filling the board.
    f->bssreUzi->setPlainText(QStringLiteral("Next bout: SHIRO Kiss, AKA Nagy - area 2"));
    img = board("9-message");
    ink = inkBox(img, img.rect(), light);
    EXPECT_TRUE(g.message.contains(ink));
    EXPECT_TRUE(ink.width() > 0.8 * g.message.width() || ink.height() > 0.8 * g.message.height());
    EXPECT_EQ(state().messageText, f->bssreUzi->toPlainText());

    // Reset empties the board's message and keeps the console's: the curtain stays up, empty,
    // on the fixed board, the hall board and the pages alike.
    pelmar::test::resetBout(f);
    EXPECT_TRUE(state().message);
    EXPECT_EQ(state().messageText, QString());
    EXPECT_EQ(d->Euzenet->text(), QString());
    EXPECT_FALSE(f->bssreUzi->toPlainText().isEmpty());
    const QJsonObject json = pelmar::BoardJson(pelmar::CaptureBout(*f), f->LanguageIndex);
    EXPECT_EQ(json.value(QStringLiteral("message")).toObject().value(QStringLiteral("text")).toString(), QString())
        << QJsonDocument(json).toJson().toStdString();

    // Taken down: the scoreboard, up to date.
    f->bsssbUzi->click();
    EXPECT_FALSE(state().message);
    img = board();
    EXPECT_EQ(at(img, g.blocks[L].center()), pelmar::ShiroWhite);
}

TEST_F(HallTest, MenuItemSwitchesTheLayoutInEveryLanguage)
{
    EXPECT_TRUE(f->CsarnokNezet->isCheckable());
    EXPECT_TRUE(d->HallLayoutShown());
    EXPECT_TRUE(f->HallLayout);
    const char *captions[] = {"Csarnok nézet", "Hall layout", "Hallenansicht"};
    for (int language : {0, 2, 1}) {
        pelmar::test::chooseLanguage(f, language);
        EXPECT_EQ(f->CsarnokNezet->text(), QString::fromUtf8(captions[language]));
    }
    // Off: the fixed layout, its parts as the console left them.
    f->CsarnokNezet->trigger();
    EXPECT_FALSE(f->HallLayout);
    EXPECT_FALSE(d->HallLayoutShown());
    EXPECT_FALSE(d->Panel1->isHidden());
    EXPECT_TRUE(d->Panel3->isHidden());
    // Choosing a size mode keeps the layout chosen.
    f->CsarnokNezet->trigger();
    f->FixFull->trigger();
    EXPECT_TRUE(d->HallLayoutShown());
    EXPECT_EQ(d->Hall->geometry(), d->rect());
}

TEST_F(HallTest, SettingsKeepTheChoiceAndLeaveOtherFilesAlone)
{
    struct Case {
        const char *name;
        const char *file;    // before
        bool chosen;         // the layout at exit
        const char *written; // DisplayLayout/Type afterwards; null: not in the file
    };
    const Case cases[] = {
        {"never chosen", "[Language]\nType=1\n", false, nullptr},
        {"chosen", "[Language]\nType=1\n", true, "1"},
        {"chosen before, off now", "[DisplayLayout]\nType=1\n", false, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        f->SettingsPath = path;
        f->ReadSettings();
        f->TSettingsTimer();
        EXPECT_EQ(f->HallLayout, QByteArray(c.file).contains("DisplayLayout"));
        EXPECT_EQ(d->HallLayoutShown(), f->HallLayout);
        EXPECT_EQ(f->CsarnokNezet->isChecked(), f->HallLayout);
        if (f->HallLayout != c.chosen)
            f->CsarnokNezet->trigger();
        ASSERT_TRUE(f->WriteSettings());
        const QString absent = QStringLiteral("absent");
        const QString written = pelmar::TIniFile(path).readString(QStringLiteral("DisplayLayout"),
                                                                  QStringLiteral("Type"), absent);
        EXPECT_EQ(written, c.written ? QString::fromLatin1(c.written) : absent);
    }
}

} // namespace

namespace {

// Timer events the whole application gets over a stretch of its event loop, less those of the
// windows' own clocks (the splash's fade, the status bar's clock: "Timer1").
int timerEventsOver(int ms)
{
    struct Counter : QObject {
        int timers = 0;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            timers += e->type() == QEvent::Timer && o->objectName() != QLatin1String("Timer1");
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&counter);
    return counter.timers;
}

} // namespace

// The hall layout costs nothing at rest: it wakes the console no more often than the fixed
// layout does, and yet a change reaches it as soon as the console has made it.
TEST_F(HallTest, AtRestTheBoardWakesNothingYetEveryChangeReachesIt)
{
    midBout();
    f->BBtnPauseClick(); // nothing of the bout ticks
    f->CsarnokNezet->trigger(); // the fixed layout
    ASSERT_FALSE(d->HallLayoutShown());
    board();
    const int fixed = timerEventsOver(1000);
    f->CsarnokNezet->trigger();
    ASSERT_TRUE(d->HallLayoutShown());
    board();
    const int hall = timerEventsOver(1000);
    EXPECT_LE(hall, fixed + 2) << "the hall layout woke the console " << hall << " times in a second, the fixed one "
                               << fixed;

    ASSERT_EQ(d->Hall->shown().left.score, "1,5");
    f->BBtnAO2->click(); // SHIRO 2,5
    QElapsedTimer waited;
    waited.start();
    while (d->Hall->shown().left.score != QLatin1String("2,5") && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(d->Hall->shown().left.score, "2,5");
    EXPECT_LT(waited.elapsed(), 500);
}


// End that grants the extension stays offered through it; the extension stopped by Pause is
// still the extension on the board, not a time out.
TEST_F(HallTest, AnExtensionThatEndGrantedIsNoTimeOutWhenPaused)
{
    pelmar::test::MessageBoxRecorder boxes; // the extension's notice
    midBout();
    f->BBtnAKA1->click(); // level at 1,5
    pelmar::FIdo->CBH->setChecked(false);
    runOut();
    ASSERT_TRUE(f->BBtnVege->isEnabled());
    ASSERT_FALSE(f->BBtnH->isEnabled());
    pelmar::FIdo->CBH->setChecked(true);
    f->BBtnVege->click();
    ASSERT_FALSE(f->BoutDecided());
    f->TmerkozesidoTimer();
    f->BBtnPause->click();
    EXPECT_TRUE(f->BBtnVege->isEnabled());
    board();
    EXPECT_FALSE(d->Hall->shown().timeUp);
    EXPECT_EQ(StateWordOf(d->Hall->shown()), pelmar::StateWord::Extension);
}

// The hall board and the pages tell one bout: through a bout's every state the page's JSON
// names the same winner, disqualification, state word and flags as the hall board shows.
TEST_F(HallTest, HallBoardAndPagesTellTheSameStateThroughABout)
{
    pelmar::test::MessageBoxRecorder boxes;
    const auto same = [&](const char *what) {
        SCOPED_TRACE(what);
        board();
        const BoardState &hall = d->Hall->shown();
        EXPECT_EQ(hall, state()) << "the hall board is behind the console";
        const QJsonObject page = pelmar::BoardJson(pelmar::CaptureBout(*f, false), f->LanguageIndex);
        for (const auto &[key, side] : {std::pair{"left", &hall.left}, std::pair{"right", &hall.right}}) {
            const QJsonObject p = page[QLatin1String(key)].toObject();
            EXPECT_EQ(p[u"winner"].toBool(), side->winner) << key;
            EXPECT_EQ(p[u"disqualified"].toBool(), side->disqualified) << key;
            EXPECT_EQ(p[u"score"].toString(), side->score) << key;
            EXPECT_EQ(p[u"who"].toString() == QLatin1String("shiro"), side->shiro) << key;
        }
        EXPECT_EQ(page[u"word"].toString(), QLatin1String(pelmar::StateWordKey(pelmar::StateWordOf(hall))));
        EXPECT_EQ(page[u"timeUp"].toBool(), hall.timeUp);
        EXPECT_EQ(page[u"extensionDue"].toBool(), hall.extensionDue);
        EXPECT_EQ(page[u"extension"].toBool(), hall.extension);
        EXPECT_EQ(page[u"draw"].toBool(), hall.draw);
        EXPECT_EQ(page[u"tenSecond"][u"on"].toBool(), hall.tenSecond);
        EXPECT_EQ(page[u"message"][u"on"].toBool(), hall.message);
        return hall;
    };
    midBout();
    EXPECT_EQ(StateWordOf(same("running")), pelmar::StateWord::None);
    f->BBtnAKA1->click(); // level at 1,5
    runOut();
    EXPECT_EQ(StateWordOf(same("time up, level")), pelmar::StateWord::ExtensionDue);
    f->BBtnH->click();
    f->TmerkozesidoTimer();
    EXPECT_EQ(StateWordOf(same("extension")), pelmar::StateWord::Extension);
    runOut();
    EXPECT_EQ(StateWordOf(same("extension's time up")), pelmar::StateWord::TimeUp);
    f->BBtnVege->click();
    EXPECT_EQ(StateWordOf(same("draw")), pelmar::StateWord::Draw);

    pelmar::test::resetBout(f);
    midBout();
    f->CBInvert->setChecked(true);
    f->BBtnPauseClick();
    f->BBtn10mp->click();
    f->T10mpTimer();
    EXPECT_EQ(StateWordOf(same("ten-second count, sides swapped")), pelmar::StateWord::TenSecond);
    f->BBtn10mp->click();
    f->BBtnSpiros->click(); // AKA Shikkaku
    const BoardState shikkaku = same("AKA disqualified, sides swapped");
    EXPECT_TRUE(shikkaku.left.disqualified && !shikkaku.left.shiro);
    EXPECT_TRUE(shikkaku.right.winner);
    // The decision keeps naming the winner when its blink is stopped.
    f->Tkek->stop();
    EXPECT_TRUE(same("blink stopped").right.winner);
}
