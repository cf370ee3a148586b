// The console's status bar: the clock and the four signs (horns, tournament notice, results,
// journal) stand side by side and never overlap, in every language; a sign alone stands where
// it always stood; a text with no room is cut short with "…", never painted over another.

#include "Fixture.h"

#include "journal/BoutJournal.h"
#include "journal/StoryJournal.h"
#include "lang/ResultTexts.h"
#include "lang/Texts.h"
#include "lang/TournamentTexts.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <vector>

using pelmar::TSign;
using pelmar::test::ConsoleTest;
namespace lang = pelmar::lang;

namespace {

constexpr QChar Ellipsis(0x2026);

// Runs the event loop until done() holds (the bar lays itself out on its next turn); whether it held.
bool settled(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 2000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class StatusBarTest : public ConsoleTest {
protected:
    pelmar::TBoutJournal *journal = nullptr;

    void SetUp() override
    {
        ConsoleTest::SetUp();
        f->show();
        // A journal folder under a plain file: the bout journal cannot start, and says so.
        QFile plain(dir.filePath(QStringLiteral("plain")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        f->Journal->setFolder(dir.filePath(QStringLiteral("plain/journal")));
        pelmar::test::MessageBoxRecorder boxes;
        journal = pelmar::StartJournal(*f);
        ASSERT_TRUE(settled([&] { return boxes.texts.size() == 1; })) << "the operator is told";
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(journal->sign()->isVisibleTo(f)) << "the journal sign is up";
    }

    void TearDown() override
    {
        f->Results->setServer({});
        ConsoleTest::TearDown();
    }

    QLabel *journalSign() const { return journal->sign(); }

    // Each sign up by the way its owner puts it up; `notice` is the tournament's.
    void allUp(const QString &notice)
    {
        f->UpdateHornSign();
        f->bssspHorns->show();
        f->TournamentNotice(notice);
        pelmar::ServerConfig unreachable; // no socket in that folder: the sign counts what waits
        unreachable.host = dir.filePath(QStringLiteral("no-server"));
        unreachable.database = QStringLiteral("pelmar");
        unreachable.user = QStringLiteral("pelmar");
        f->Results->setServer(unreachable);
        journalSign()->show();
    }

    std::vector<QLabel *> signs() const
    {
        return {f->bssspHorns, f->bssspTournament, f->bssspResults, journalSign()};
    }

    QString shortNotice() const
    {
        return lang::say(lang::tournament::Loaded, lang::English).arg(QStringLiteral("1"), QStringLiteral("Ito"), QStringLiteral("Sato"));
    }

    // A long notice: a bout loaded with long names.
    QString longNotice(int language) const
    {
        return lang::say(lang::tournament::Loaded, language)
            .arg(QStringLiteral("117"), QStringLiteral("Kovács-Szentgyörgyi Annamária"),
                 QStringLiteral("Hoffmann-Schwarzenberger Katharina"));
    }
};

// The sign's text as painted fits its box, and is the whole text or its start and "…".
void expectWholeOrVisiblyCut(QLabel *label)
{
    auto *sign = qobject_cast<TSign *>(label);
    ASSERT_NE(sign, nullptr) << label->objectName().toStdString() << " is no sign of the bar";
    const QString shown = sign->shownText();
    const int room = sign->contentsRect().width() - 2 * sign->margin();
    EXPECT_LE(QFontMetrics(sign->font()).horizontalAdvance(shown), room) << shown.toStdString();
    if (shown != sign->text()) {
        EXPECT_TRUE(shown.endsWith(Ellipsis)) << shown.toStdString();
        EXPECT_TRUE(sign->text().startsWith(shown.chopped(1))) << shown.toStdString();
    }
}

} // namespace

TEST_F(StatusBarTest, AllFiveUpInEachLanguageStandSideBySideAndEachTextFitsOrIsCutVisibly)
{
    for (int language : {lang::Hungarian, lang::English, lang::German}) {
        SCOPED_TRACE(language);
        pelmar::test::chooseLanguage(f, language);
        f->Timer1Timer();
        allUp(longNotice(language));
        f->bsSkinStatusBar1->arrange();

        // The texts are the language's own, and the clock keeps its place.
        EXPECT_EQ(f->bssspHorns->text(), lang::pick(lang::msg::HornsNoDeviceSign, language));
        EXPECT_EQ(journalSign()->text(), lang::pick(lang::msg::NotJournalledSign, language));
        EXPECT_EQ(f->bssspResults->text(), lang::pick(lang::results::SignNotReaching, language).arg(0));
        EXPECT_EQ(f->bssspClock->geometry(), QRect(1, 1, 132, 19));

        std::vector<QWidget *> all{f->bssspClock};
        for (QLabel *sign : signs())
            all.push_back(sign);
        const QRect bar = f->bsSkinStatusBar1->rect();
        for (QWidget *w : all) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_TRUE(bar.contains(w->geometry())) << w->objectName().toStdString();
            EXPECT_GT(w->width(), 0) << w->objectName().toStdString();
        }
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i]->geometry().intersects(all[j]->geometry()))
                    << all[i]->objectName().toStdString() << " and " << all[j]->objectName().toStdString();

        // Cut only for want of room, and then the widest are cut to one width: no cut sign is
        // narrower than a whole one.
        int widestWhole = 0, narrowestCut = bar.width();
        bool anyCut = false;
        for (QLabel *label : signs()) {
            expectWholeOrVisiblyCut(label);
            auto *sign = static_cast<TSign *>(label);
            if (sign->shownText() == sign->text()) {
                widestWhole = std::max(widestWhole, sign->width());
            } else {
                anyCut = true;
                narrowestCut = std::min(narrowestCut, sign->width());
                // Its tooltip gives the whole text (a sign's own tooltip follows it).
                QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), sign->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(sign, &help);
                EXPECT_TRUE(QToolTip::text().startsWith(sign->text())) << sign->objectName().toStdString();
                QToolTip::hideText();
            }
        }
        EXPECT_TRUE(static_cast<TSign *>(f->bssspTournament)->shownText().endsWith(Ellipsis))
            << "the long notice has no room whole beside three other signs";
        if (anyCut) {
            EXPECT_GE(narrowestCut, widestWhole);
            const int rightmost = std::max_element(all.begin(), all.end(), [](QWidget *a, QWidget *b) {
                                      return a->geometry().right() < b->geometry().right();
                                  })[0]->geometry().right();
            EXPECT_EQ(rightmost, bar.width() - 4) << "the room is used to the end";
        }

        if (qEnvironmentVariableIsSet("PELMAR_STATUS_SHOTS"))
            f->bsSkinStatusBar1->grab().save(
                QDir(qEnvironmentVariable("PELMAR_STATUS_SHOTS")).filePath(QStringLiteral("status-all-%1.png").arg(language)));
    }
}

TEST_F(StatusBarTest, ASignAloneStandsWhereItAlwaysStood)
{
    allUp(shortNotice());
    for (QLabel *sign : signs())
        sign->hide();
    struct Case {
        QLabel *sign;
        int home;
    };
    const Case cases[] = {
        {f->bssspHorns, 136},
        {f->bssspTournament, 440},
        {f->bssspResults, 440},
        {journalSign(), 440},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sign->objectName().toStdString());
        c.sign->show();
        f->bsSkinStatusBar1->arrange();
        EXPECT_EQ(c.sign->x(), c.home);
        EXPECT_EQ(c.sign->y(), 1);
        EXPECT_EQ(c.sign->height(), 19);
        EXPECT_EQ(static_cast<TSign *>(c.sign)->shownText(), c.sign->text()) << "a short text shows whole";
        c.sign->hide();
    }

    // A notice too long for the room right of its home is cut there, not moved.
    f->TournamentNotice(longNotice(lang::English));
    f->bsSkinStatusBar1->arrange();
    EXPECT_EQ(f->bssspTournament->geometry(), QRect(440, 1, 230, 19));
    expectWholeOrVisiblyCut(f->bssspTournament);
    EXPECT_NE(static_cast<TSign *>(f->bssspTournament)->shownText(), f->bssspTournament->text());

    // The horn sign and one notice: both at home, as they stood side by side before.
    f->TournamentNotice(shortNotice());
    f->bssspHorns->show();
    f->bsSkinStatusBar1->arrange();
    EXPECT_EQ(f->bssspHorns->x(), 136);
    EXPECT_EQ(f->bssspTournament->x(), 440);
}

// The owners only show, hide and set texts: the bar follows by itself, without being asked.
TEST_F(StatusBarTest, TheBarFollowsSignsComingAndGoingOnItsOwn)
{
    allUp(shortNotice());
    // Three signs with one home stand one after the other, the gap between them kept.
    auto adjacent = [](QWidget *a, QWidget *b) { return b->x() == a->geometry().right() + 1 + 3; };
    EXPECT_TRUE(settled([&] { return adjacent(f->bssspTournament, f->bssspResults); }));
    EXPECT_TRUE(settled([&] { return adjacent(f->bssspResults, journalSign()); }));

    f->bssspHorns->hide();
    journalSign()->hide();
    f->Results->setServer({});
    EXPECT_TRUE(f->bssspResults->isHidden());
    EXPECT_TRUE(settled([&] { return f->bssspTournament->x() == 440; })) << "alone again, back at its home";

    // The results sign comes back beside the notice; a longer notice widens and keeps it beside.
    pelmar::ServerConfig unreachable;
    unreachable.host = dir.filePath(QStringLiteral("no-server"));
    unreachable.database = unreachable.user = QStringLiteral("pelmar");
    f->Results->setServer(unreachable);
    ASSERT_TRUE(settled([&] { return f->bssspResults->isVisible() && adjacent(f->bssspTournament, f->bssspResults); }));
    const int narrow = f->bssspTournament->width();
    f->TournamentNotice(shortNotice() + QStringLiteral(" (2)"));
    EXPECT_TRUE(settled([&] {
        return f->bssspTournament->width() > narrow && adjacent(f->bssspTournament, f->bssspResults);
    })) << f->bssspTournament->width() << " after " << narrow;
    expectWholeOrVisiblyCut(f->bssspTournament);
    expectWholeOrVisiblyCut(f->bssspResults);
}
