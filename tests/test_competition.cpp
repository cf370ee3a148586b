// The tournament made and played on the console: categories and entries typed into their
// window, the draw, Next bout taking the brackets' bouts by the call order, each decision
// filling the next bouts in the transaction of its result, a level elimination bout going to
// the referees, walkovers and corrections from the bracket window.
#include "Fixture.h"
#include "ResultServerFixture.h"

#include "app/StoryPrinter.h"

#include "competition/BracketWindow.h"
#include "competition/Competition.h"
#include "competition/EntriesWindow.h"
#include "lang/CompetitionTexts.h"
#include "match/BoutCapture.h"
#include "match/Ko.h"
#include "results/LocalResults.h"
#include "tournamentdb/TournamentDb.h"
#include "bracket/Draw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>

using namespace pelmar;
using pelmar::test::ConsoleTest;
using tournamentdb::StoredCategory;

namespace {

class CompetitionTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        f->AngolClick();
        f->NevezesekClick();
        ASSERT_NE(f->FNevezesek, nullptr);
        w = f->FNevezesek;
    }

    // A category typed into the window and saved; its id.
    int addCategory(const QString &name, int format, bool poolWhenSmall = true)
    {
        w->BBtnUjKat->click();
        w->EKatNev->setText(name);
        w->CBTipus->setCurrentIndex(1);
        w->EMerkIdo->setText(QStringLiteral("01:30"));
        w->EFigyIdo->setText(QStringLiteral("00:15"));
        w->EHosszIdo->setText(QStringLiteral("00:00"));
        w->CBForma->setCurrentIndex(format);
        w->CBKorMerkozes->setChecked(poolWhenSmall);
        EXPECT_TRUE(w->SaveCategoryClick());
        return w->selectedCategory();
    }

    void addEntry(const QString &name, const QString &club, const QString &country, int seed = 0)
    {
        w->ENev->setText(name);
        w->EEgyesulet->setText(club);
        w->EOrszag->setText(country);
        w->SEKiemeles->setValue(seed);
        EXPECT_TRUE(w->AddEntryClick()) << name.toStdString();
    }

    void pressF2()
    {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(f, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(f, &up);
    }

    const StoredCategory &category(int id) const
    {
        const StoredCategory *c = f->Competition->category(id);
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // Who stands on the card, as entry ids of the bracket bout on the console.
    const bracket::BracketBout &cardBout() const
    {
        const StoredCategory &c = category(f->CardCategory);
        return *c.bracket->bout(f->CardBracketBout);
    }

    // SHIRO wins at once: AKA's third step.
    void shiroWins()
    {
        startBout();
        f->BBtnBP3->click();
        ASSERT_TRUE(f->BoutDecided());
        test::deliverPostedEvents();
    }

    int resultRows()
    {
        QString error;
        return int(f->Results->local().all(&error).size());
    }

    TFNevezesek *w = nullptr;
};

TEST_F(CompetitionTest, AToolMadeCategoryIsPlayedThroughNextBoutToItsPlacings)
{
    const int id = addCategory(QStringLiteral("Kumite -60"), 1 /* one bronze */, false);
    ASSERT_GT(id, 0);
    const char *names[] = {"Anna", "Bea", "Cili", "Dóra", "Emma", "Flóra"};
    for (int i = 0; i < 6; ++i)
        addEntry(QString::fromUtf8(names[i]), i % 2 ? QStringLiteral("Győr") : QStringLiteral("Pécs"),
                 QStringLiteral("HUN"), i == 0 ? 1 : 0);
    // The same name again is questioned, and No keeps it out.
    w->ENev->setText(QStringLiteral("  anna "));
    auto asked = test::answerMessageBox(QMessageBox::No);
    EXPECT_FALSE(w->AddEntryClick());
    EXPECT_TRUE(*asked);
    EXPECT_EQ(category(id).entries.size(), 6);

    ASSERT_TRUE(w->DrawClick());
    ASSERT_TRUE(category(id).bracket.has_value());
    EXPECT_EQ(category(id).draw->format, bracket::Format::OneBronze);
    EXPECT_TRUE(w->LSorsolas->text().contains(QStringLiteral("seed"))) << w->LSorsolas->text().toStdString();
    // Drawn: no entry can be added to it any more.
    EXPECT_FALSE(w->BBtnHozzaad->isEnabled());

    // Every bout through the key, SHIRO winning each: the bracket fills itself to its end.
    std::set<std::pair<int, int>> fought;
    int bouts = 0;
    for (; bouts < 20; ++bouts) {
        pressF2();
        if (f->CardCategory == 0)
            break;
        const bracket::BracketBout &b = cardBout();
        EXPECT_EQ(b.state, bracket::BoutState::Ready);
        EXPECT_EQ(f->Card.shiro.name, f->Competition->entry(b.entryA)->name);
        EXPECT_EQ(f->Card.aka.name, f->Competition->entry(b.entryB)->name);
        EXPECT_EQ(f->Card.category, QStringLiteral("Kumite -60"));
        EXPECT_EQ(f->rgTipus->itemIndex(), 1) << "the category's bout type";
        EXPECT_EQ(FIdo->MEMIdo->text(), QStringLiteral("01:30")) << "the category's match time";
        EXPECT_TRUE(fought.insert({f->CardCategory, f->CardBracketBout}).second) << "a bout loaded twice";
        const int winner = b.entryA, number = b.number;
        shiroWins();
        // The result and the bracket's record are in the file together.
        EXPECT_EQ(resultRows(), bouts + 1);
        const bracket::BracketBout *after = category(id).bracket->bout(number);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->state, bracket::BoutState::Decided);
        EXPECT_EQ(after->winner(), winner);
        // Decided: the key loads nothing until Reset.
        pressF2();
        EXPECT_EQ(f->CardBracketBout, number);
        test::resetBout(f);
        EXPECT_EQ(f->CardCategory, 0);
    }
    // Two first-round bouts (the seed and one more have byes), the semi-finals, the bronze bout
    // and the final.
    EXPECT_EQ(bouts, 6);
    EXPECT_TRUE(category(id).bracket->ended());
    const std::vector<bracket::Placing> placings = category(id).bracket->placings();
    ASSERT_GE(placings.size(), 3u);
    EXPECT_EQ(placings[0].place, 1);
    EXPECT_EQ(f->bssspTournament->toolTip(), lang::say(lang::competition::AllDecided, lang::English));

    // The bracket window shows the placings and every decided bout's winner.
    f->AgrakClick();
    ASSERT_NE(f->FAgrak, nullptr);
    EXPECT_TRUE(f->FAgrak->LAllas->text().contains(QStringLiteral("1. ") + f->Competition->entry(placings[0].entry)->name))
        << f->FAgrak->LAllas->text().toStdString();
    EXPECT_EQ(f->FAgrak->LBHivas->count(), 0);

    // The certificates from the tournament menu: one page per placing, through the print dialog.
    QPrinter &printer = StoryPrinter(*f);
    const QString pdf = dir.filePath(QStringLiteral("certificates.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    auto *certificates = f->findChild<QAction *>(QStringLiteral("LapOklevelek"));
    ASSERT_NE(certificates, nullptr);
    EXPECT_EQ(certificates->text(), QStringLiteral("Certificates…"));
    auto printed = test::onNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
    certificates->trigger();
    EXPECT_TRUE(*printed);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printedText = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(printedText.count(u'\f'), int(placings.size())) << "one page per placing";
    EXPECT_TRUE(printedText.contains(f->Competition->entry(placings[0].entry)->name));
}

TEST_F(CompetitionTest, ALevelEliminationBoutGoesToTheRefereesAndAPoolBoutMayEndLevel)
{
    const int pool = addCategory(QStringLiteral("Pool"), 0);
    for (const char *name : {"P1", "P2", "P3"})
        addEntry(QLatin1String(name), QString(), QString());
    ASSERT_TRUE(w->DrawClick());
    const int final = addCategory(QStringLiteral("Final"), 0);
    for (const char *name : {"F1", "F2"})
        addEntry(QLatin1String(name), QString(), QString());
    ASSERT_TRUE(w->DrawClick());

    const auto runOutLevel = [this] {
        startBout();
        f->Model->setClock(1 * SecondMs);
        f->TmerkozesidoTimer();
        ASSERT_TRUE(f->BBtnVege->isEnabled());
    };
    // The pool's bouts come first (category order); a level end is a draw there.
    pressF2();
    ASSERT_EQ(f->CardCategory, pool);
    runOutLevel();
    f->BBtnVege->click();
    ASSERT_TRUE(f->BoutDecided());
    EXPECT_EQ(f->Model->how(), Decision::Draw);
    test::deliverPostedEvents();
    const bracket::BracketBout *drawn = category(pool).bracket->bout(1);
    ASSERT_TRUE(drawn && drawn->result);
    EXPECT_EQ(drawn->result->outcome, bracket::Outcome::Draw);
    test::resetBout(f);

    // The final cannot end level: the referees choose, and their winner goes to the bracket.
    ASSERT_TRUE(f->LoadBracketBout(final, 1));
    runOutLevel();
    const int aka = cardBout().entryB;
    auto chosen = test::onNextModal([](QWidget *modal) {
        ASSERT_EQ(modal, KOform);
        KOform->BBtnAKA->click();
    });
    f->BBtnVege->click();
    EXPECT_TRUE(*chosen) << "the referees were not asked";
    ASSERT_TRUE(f->BoutDecided());
    EXPECT_EQ(f->Model->how(), Decision::Referees);
    test::deliverPostedEvents();
    EXPECT_EQ(category(final).bracket->bout(1)->winner(), aka);
    EXPECT_TRUE(category(final).bracket->ended());
}

TEST_F(CompetitionTest, ADecisionTheBracketCannotStoreWaitsWithItsResultAndLandsOnce)
{
    const int id = addCategory(QStringLiteral("Kumite"), 0, false);
    for (const char *name : {"A", "B", "C", "D"})
        addEntry(QLatin1String(name), QString(), QString());
    ASSERT_TRUE(w->DrawClick());
    pressF2();
    ASSERT_EQ(f->CardCategory, id);
    const int number = f->CardBracketBout;
    startBout();
    test::deliverPostedEvents();

    // The file takes no bracket record for a while: the result goes with it to the side.
    {
        QSqlDatabase db = f->Competition->db();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON bracket_records "
                                          "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")));
    }
    test::MessageBoxRecorder told;
    f->BBtnBP3->click();
    ASSERT_TRUE(f->BoutDecided());
    test::deliverPostedEvents();
    EXPECT_EQ(told.texts.size(), 1) << "the operator hears where the result went";
    EXPECT_EQ(resultRows(), 0) << "a result stored without its bracket's record";
    EXPECT_TRUE(f->Competition->waiting(f->Results->boutId()));
    f->Competition->reload();
    EXPECT_EQ(category(id).bracket->bout(number)->state, bracket::BoutState::Ready);

    // The file takes records again: the next try stores it, once; the result comes in with
    // the next store.
    {
        QSqlDatabase db = f->Competition->db();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER refuse")));
    }
    f->Competition->retry();
    f->Competition->retry();
    EXPECT_FALSE(f->Competition->waiting(f->Results->boutId()));
    EXPECT_EQ(category(id).bracket->bout(number)->state, bracket::BoutState::Decided);
    EXPECT_EQ(category(id).records.size(), 2u) << "started, decided: nothing twice";
    test::resetBout(f);
    pressF2();
    shiroWins();
    EXPECT_EQ(resultRows(), 2) << "the result kept aside came in with the next one";
}

TEST_F(CompetitionTest, AWalkoverAndACorrectionFromTheBracketWindow)
{
    const int id = addCategory(QStringLiteral("Kumite"), 1 /* one bronze */, false);
    for (const char *name : {"A", "B", "C", "D"})
        addEntry(QLatin1String(name), QString(), QString());
    ASSERT_TRUE(w->DrawClick());
    f->AgrakClick();
    TFAgrak *b = f->FAgrak;
    b->selectCategory(id);
    const bracket::Bracket &bracket = *category(id).bracket;
    const bracket::BracketBout first = *bracket.bout(1);
    const bracket::BracketBout second = *bracket.bout(2);

    // Bout 1: nobody came for side B.
    b->selectBout(1);
    auto answered = test::onNextModal([](QWidget *modal) {
        auto *button = modal->findChild<QPushButton *>(QStringLiteral("WalkoverA"));
        ASSERT_NE(button, nullptr);
        button->click();
    });
    EXPECT_TRUE(b->WalkoverClick());
    EXPECT_TRUE(*answered);
    const bracket::BracketBout *walked = category(id).bracket->bout(1);
    ASSERT_TRUE(walked->result.has_value());
    EXPECT_EQ(walked->result->outcome, bracket::Outcome::Walkover);
    EXPECT_EQ(walked->winner(), first.entryA);
    EXPECT_TRUE(b->TMerkozesek->topLevelItem(0)->text(4).contains(QStringLiteral("walkover")));

    // Bout 2 on the console, wrongly for SHIRO; corrected before the final starts.
    ASSERT_TRUE(f->LoadBracketBout(id, 2));
    shiroWins();
    {
        // The console would store its own result over the correction.
        test::MessageBoxRecorder refused;
        EXPECT_FALSE(b->Correct(2, second.entryB, 0, 2, QStringLiteral("too early")));
        test::deliverPostedEvents();
        ASSERT_EQ(refused.texts.size(), 1);
        EXPECT_TRUE(refused.texts[0].contains(QStringLiteral("still on the console"))) << refused.texts[0].toStdString();
    }
    test::resetBout(f);
    {
        test::MessageBoxRecorder refused;
        EXPECT_FALSE(b->Correct(2, second.entryB, 0, 2, QString())) << "a correction needs its reason";
        test::deliverPostedEvents();
        EXPECT_EQ(refused.texts.size(), 1);
    }
    // The result went to the server before the correction.
    QString error;
    const QList<BoutResult> before = f->Results->local().all(&error);
    ASSERT_EQ(before.size(), 1) << error.toStdString();
    ASSERT_TRUE(f->Results->local().markSent(before[0], &error));
    ASSERT_TRUE(b->Correct(2, second.entryB, 0, 3, QStringLiteral("scores swapped")));
    // The stored result follows, to be sent again.
    const QList<BoutResult> rows = f->Results->local().all(&error);
    ASSERT_EQ(rows.size(), 1) << error.toStdString();
    EXPECT_EQ(rows[0].winner, QStringLiteral("aka"));
    EXPECT_EQ(rows[0].decidedBy, QStringLiteral("correction"));
    EXPECT_EQ(rows[0].shiroScore, QStringLiteral("0,0"));
    EXPECT_EQ(rows[0].akaScore, QStringLiteral("1,5"));
    EXPECT_EQ(rows[0].revision, 2);
    EXPECT_EQ(rows[0].story, before[0].story) << "the story stays as the bout ran";
    EXPECT_EQ(f->Results->local().unsent(&error).size(), 1) << "the corrected row goes to the server again";
    const auto &bouts = category(id).bracket->bouts();
    const auto final = std::find_if(bouts.begin(), bouts.end(),
                                    [](const bracket::BracketBout &x) { return x.stage == bracket::Stage::Final; });
    ASSERT_NE(final, bouts.end());
    EXPECT_TRUE(final->has(second.entryB)) << "the corrected winner goes on";
    EXPECT_EQ(category(id).records.back().reason, "scores swapped");
    const int finalNumber = final->number;

    // Once the final has started, neither result can change.
    ASSERT_TRUE(f->LoadBracketBout(id, finalNumber));
    startBout();
    test::deliverPostedEvents();
    test::MessageBoxRecorder refused;
    EXPECT_FALSE(b->Correct(2, second.entryA, 2, 0, QStringLiteral("again")));
    test::deliverPostedEvents();
    ASSERT_EQ(refused.texts.size(), 1);
    EXPECT_TRUE(refused.texts[0].contains(QStringLiteral("fought on"))) << refused.texts[0].toStdString();
}

TEST_F(CompetitionTest, AnEntryWithdrawnAfterTheDrawLosesEachBoutOfTheirsByWalkover)
{
    const auto entryId = [this](int category, const QString &name) {
        for (const tournamentdb::EntryRow &e : this->category(category).entries)
            if (e.name == name)
                return e.id;
        ADD_FAILURE() << name.toStdString();
        return 0;
    };
    // A pool: every bout of the one who left is theirs to lose at once, the others stay.
    const int pool = addCategory(QStringLiteral("Pool"), 0);
    for (const char *name : {"A", "B", "C"})
        addEntry(QLatin1String(name), QString(), QString());
    ASSERT_TRUE(w->DrawClick());
    // The bout loaded on the console but not begun goes with it.
    pressF2();
    ASSERT_EQ(f->CardCategory, pool);
    const bracket::BracketBout loaded = cardBout();
    QString error;
    ASSERT_TRUE(f->Competition->withdraw(loaded.entryA, &error)) << error.toStdString();
    test::deliverPostedEvents();
    EXPECT_EQ(f->CardCategory, 0) << "the console let go of the walked-over bout";
    int walkovers = 0, ready = 0;
    for (const bracket::BracketBout &b : category(pool).bracket->bouts()) {
        const bool theirs = b.has(loaded.entryA);
        if (theirs) {
            ASSERT_TRUE(b.result.has_value());
            EXPECT_EQ(b.result->outcome, bracket::Outcome::Walkover);
            EXPECT_NE(b.winner(), loaded.entryA);
            ++walkovers;
        } else {
            EXPECT_EQ(b.state, bracket::BoutState::Ready);
            ++ready;
        }
    }
    EXPECT_EQ(walkovers, 2);
    EXPECT_EQ(ready, 1);

    // An elimination: the seed with a bye leaves; the bout they would have fought is walked
    // over only once their opponent is known.
    const int elim = addCategory(QStringLiteral("Elimination"), 1 /* one bronze */, false);
    addEntry(QStringLiteral("Seed"), QString(), QString(), 1);
    addEntry(QStringLiteral("X"), QString(), QString());
    addEntry(QStringLiteral("Y"), QString(), QString());
    ASSERT_TRUE(w->DrawClick());
    ASSERT_TRUE(f->Competition->withdraw(entryId(elim, QStringLiteral("Seed")), &error)) << error.toStdString();
    const auto &bouts = category(elim).bracket->bouts();
    const auto final = std::find_if(bouts.begin(), bouts.end(),
                                    [](const bracket::BracketBout &x) { return x.stage == bracket::Stage::Final; });
    ASSERT_NE(final, bouts.end());
    const int finalNumber = final->number;
    EXPECT_EQ(final->state, bracket::BoutState::Waiting);
    const auto first = std::find_if(bouts.begin(), bouts.end(),
                                    [](const bracket::BracketBout &x) { return x.state == bracket::BoutState::Ready; });
    ASSERT_NE(first, bouts.end());
    ASSERT_TRUE(f->LoadBracketBout(elim, first->number));
    const int winner = cardBout().entryA;
    shiroWins();
    const bracket::BracketBout *decided = category(elim).bracket->bout(finalNumber);
    ASSERT_TRUE(decided->result.has_value());
    EXPECT_EQ(decided->result->outcome, bracket::Outcome::Walkover);
    EXPECT_EQ(decided->winner(), winner);
    EXPECT_TRUE(category(elim).bracket->ended());
}

// The desk made the tournament on the server; this console is area 2 of it.
TEST_F(CompetitionTest, AnAreaConsoleTakesItsBoutsFromTheServerAndItsDecisionLandsAfterTheLinkIsCut)
{
    PELMAR_NEED_PG_SERVER();
    const ServerConfig config = test::FreshServerDatabase();
    QSqlDatabase desk = test::OpenServer(config, QStringLiteral("desk"));
    QString error;
    ASSERT_TRUE(tournamentdb::MigrateTournament(desk, tournamentdb::Side::Server, &error)) << error.toStdString();
    int ours = 0;
    for (int area : {1, 2}) {
        tournamentdb::CategoryRow c;
        c.name = QStringLiteral("Area %1").arg(area);
        c.matchMs = 90000;
        c.choice.poolWhenSmall = false;
        ASSERT_TRUE(tournamentdb::StoreCategory(desk, &c, &error)) << error.toStdString();
        ASSERT_TRUE(tournamentdb::SetCategoryArea(desk, c.id, area, &error));
        std::vector<bracket::Entry> entries;
        for (int i = 0; i < 4; ++i) {
            tournamentdb::EntryRow e;
            e.categoryId = c.id;
            e.name = QStringLiteral("%1 %2").arg(c.name).arg(i);
            ASSERT_TRUE(tournamentdb::StoreEntry(desk, &e, &error));
            entries.push_back(e.entry());
        }
        ASSERT_TRUE(tournamentdb::StoreDraw(desk, c.id, bracket::makeDraw(entries, bracket::Format::OneBronze, 3), &error));
        ours = c.id;
    }
    const auto onServer = [&](int bout) {
        const std::optional<StoredCategory> c = tournamentdb::LoadCategory(desk, ours, &error);
        return c ? c->bracket->bout(bout)->state : bracket::BoutState::Waiting;
    };
    const auto cutLink = [&] {
        test::ServerExec(config, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                "WHERE application_name = 'pelmar' AND pid <> pg_backend_pid()"));
    };

    // An area without a server is told so; with it, the area is set from the tournament menu.
    f->Results->setServer(config);
    auto *area = f->findChild<QAction *>(QStringLiteral("Terulet"));
    ASSERT_NE(area, nullptr);
    auto answered = test::onNextModal([](QWidget *modal) {
        auto *spin = modal->findChild<QSpinBox *>();
        ASSERT_NE(spin, nullptr);
        spin->setValue(2);
        qobject_cast<QDialog *>(modal)->accept();
    });
    area->trigger();
    EXPECT_TRUE(*answered);
    ASSERT_TRUE(f->Competition->onServer()) << f->bssspTournament->toolTip().toStdString();

    pressF2();
    ASSERT_EQ(f->CardCategory, ours) << "only its area's bouts";
    const int first = f->CardBracketBout;
    EXPECT_EQ(tournamentdb::BoutHolder(desk, ours, first, f->Results->consoleId(), &error), tournamentdb::Holder::This);

    // While the bout runs nothing goes to the server; the link is cut meanwhile, and the start
    // and the decision land once it is back.
    startBout();
    test::deliverPostedEvents();
    {
        const std::optional<StoredCategory> c = tournamentdb::LoadCategory(desk, ours, &error);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->bracket->bout(first)->started);
    }
    cutLink();
    f->BBtnBP3->click();
    ASSERT_TRUE(f->BoutDecided());
    test::deliverPostedEvents();
    EXPECT_TRUE(test::WaitFor([&] { return onServer(first) == bracket::BoutState::Decided; }, 20000));
    EXPECT_EQ(f->Competition->waitingCount(), 0);
    {
        const std::optional<StoredCategory> c = tournamentdb::LoadCategory(desk, ours, &error);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->records.front().kind, bracket::RecordKind::Started) << "the start went first";
    }
    test::resetBout(f);

    // A link lost since is made again at once: F2 takes the next bout.
    cutLink();
    pressF2();
    ASSERT_EQ(f->CardCategory, ours);
    const int second = f->CardBracketBout;
    EXPECT_NE(second, first);
    // With the server away, F2 says so in the console's language and the bout on it stays.
    ASSERT_EQ(test::PgServerCommand("pause"), 0);
    pressF2();
    EXPECT_EQ(f->CardBracketBout, second);
    EXPECT_TRUE(f->bssspTournament->toolTip().contains(QStringLiteral("out of reach"))) << f->bssspTournament->toolTip().toStdString();
    ASSERT_EQ(test::PgServerCommand("resume"), 0);
    desk.close();
    ASSERT_TRUE(desk.open());

    // The desk gives that bout to another console: this one's result is kept, its bracket refuses
    // it and says why, and the bout is there for the other console from its start.
    ASSERT_TRUE(tournamentdb::ReleaseBout(desk, ours, second, 1, &error)) << error.toStdString();
    f->Competition->reload();
    const int stored = resultRows();
    test::MessageBoxRecorder told;
    shiroWins();
    EXPECT_TRUE(test::WaitFor([&] { return !told.texts.isEmpty(); }, 10000));
    ASSERT_FALSE(told.texts.isEmpty());
    EXPECT_TRUE(told.texts[0].contains(QStringLiteral("desk"))) << told.texts[0].toStdString();
    EXPECT_EQ(resultRows(), stored + 1) << "the result is kept on the console";
    EXPECT_EQ(onServer(second), bracket::BoutState::Ready);
    const std::optional<tournamentdb::Take> other =
        tournamentdb::TakeNextBout(desk, 2, QStringLiteral("other"), {}, 0, 0, 2, &error);
    ASSERT_TRUE(other) << error.toStdString();
    EXPECT_EQ(other->bout, second);
    // The other console's decision reaches this one by the server's notice, unasked.
    bracket::Result won;
    won.outcome = bracket::Outcome::Win;
    won.winner = category(ours).bracket->bout(second)->entryB;
    const std::optional<StoredCategory> atDesk = tournamentdb::LoadCategory(desk, ours, &error);
    ASSERT_TRUE(atDesk);
    ASSERT_EQ(tournamentdb::AppendRecord(desk, ours, int(atDesk->records.size()) + 1,
                                         {bracket::RecordKind::Decided, second, won, 3, {}}, &error),
              tournamentdb::Append::Stored)
        << error.toStdString();
    EXPECT_TRUE(test::WaitFor([&] { return category(ours).bracket->bout(second)->state == bracket::BoutState::Decided; }, 2000));
    desk.close();
    desk = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("desk"));
}

TEST_F(CompetitionTest, TheBracketBoutOnTheConsoleComesBackWithTheJournal)
{
    const int id = addCategory(QStringLiteral("Kumite"), 0, false);
    for (const char *name : {"A", "B"})
        addEntry(QLatin1String(name), QString(), QString());
    ASSERT_TRUE(w->DrawClick());
    pressF2();
    ASSERT_EQ(f->CardCategory, id);
    const BoutSnapshot taken = CaptureBout(*f);
    test::resetBout(f);
    ASSERT_EQ(f->CardCategory, 0);
    EXPECT_TRUE(f->Model->drawAllowed());

    RestoreBout(*f, taken);
    EXPECT_EQ(f->CardCategory, id);
    EXPECT_EQ(f->CardBracketBout, 1);
    EXPECT_FALSE(f->Model->drawAllowed()) << "a final restored is still no bout to end level";
    // A bout list's snapshot names no bracket.
    BoutSnapshot listed = taken;
    listed.cardListId = QStringLiteral("2b1c6f0e-0000-4000-8000-000000000000");
    RestoreBout(*f, listed);
    EXPECT_EQ(f->CardCategory, 0);
    EXPECT_TRUE(f->Model->drawAllowed());
}

// A console that never makes a tournament keeps its results file as it was: Next bout with
// nothing drawn looks, and adds no table.
TEST_F(ConsoleTest, NextBoutWithoutATournamentLeavesTheResultsFileAlone)
{
    startBout();
    f->BBtnB3->click();
    ASSERT_TRUE(f->BoutDecided());
    test::deliverPostedEvents();
    test::resetBout(f);
    f->KovetkezoMerkozesClick();
    test::deliverPostedEvents();
    EXPECT_FALSE(f->Competition->isOpen());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek-test"));
    db.setDatabaseName(f->Results->path());
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        EXPECT_FALSE(tables.contains(QStringLiteral("categories"))) << tables.join(u',').toStdString();
        EXPECT_TRUE(tables.contains(QStringLiteral("results")));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("peek-test"));
}

} // namespace
