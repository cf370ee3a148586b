// A whole tournament played on the console by a seeded operator: 200 entries in 12 categories
// of every format, each bout taken with Next bout and decided at random (a third penalty step, a
// lead at the time out, a level end the referees settle, a draw in a pool), some contestants not
// coming (a walkover from the bracket window), one result corrected, and the console closed and
// started again halfway. At the end every category has its placings, no bout was fought twice,
// nobody fought after being eliminated, and every bout decided on the console has one result.
//
// PELMAR_TOURNAMENT_SEED sets the seed; PELMAR_TOURNAMENT_SHEETS names a folder for the
// printed sheets of the played tournament, to look at.

#include "Fixture.h"

#include "competition/BracketWindow.h"
#include "competition/Competition.h"
#include "lang/Texts.h"
#include "match/Ko.h"
#include "sheets/TournamentSheets.h"

#include <QDir>
#include <QPdfWriter>
#include <QSet>

#include <map>
#include <random>
#include <set>

using namespace pelmar;
using tournamentdb::StoredCategory;

namespace {

struct Plan {
    const char *name;
    int entries;
    bracket::Format preferred;
    bool poolWhenSmall;
    bool bestOfThree;
};

// Every format: a lone entry, a final, a best of three, pools, both eliminations.
const Plan Plans[] = {
    {"Lone", 1, bracket::Format::Repechage, true, false},
    {"Final", 2, bracket::Format::Repechage, true, false},
    {"Best of three", 2, bracket::Format::Repechage, true, true},
    {"Pool of 3", 3, bracket::Format::Repechage, true, false},
    {"Pool of 5", 5, bracket::Format::OneBronze, true, false},
    {"Repechage 6", 6, bracket::Format::Repechage, false, false},
    {"One bronze 9", 9, bracket::Format::OneBronze, true, false},
    {"Repechage 12", 12, bracket::Format::Repechage, true, false},
    {"One bronze 16", 16, bracket::Format::OneBronze, true, false},
    {"Repechage 24", 24, bracket::Format::Repechage, true, false},
    {"One bronze 40", 40, bracket::Format::OneBronze, true, false},
    {"Repechage 80", 80, bracket::Format::Repechage, true, false},
};

class TournamentRunTest : public test::ConsoleTest {
protected:
    // The console closed and made again on the same files, as after a restart.
    void restart()
    {
        const QString results = f->Results->path();
        DestroyApplicationWindows();
        CreateApplicationWindows();
        f = Pelmarform;
        f->Journal->setFolder(dir.path());
        f->SettingsPath = dir.filePath(QStringLiteral("Settings.ini"));
        f->Results->setPath(results);
        f->TSettingsTimer();
    }
};

TEST_F(TournamentRunTest, ATournamentOfEveryFormatIsPlayedToItsPlacings)
{
    const quint32 seed = quint32(qEnvironmentVariableIntValue("PELMAR_TOURNAMENT_SEED"));
    std::mt19937 random(seed ? seed : 20261214u);
    SCOPED_TRACE("PELMAR_TOURNAMENT_SEED=" + std::to_string(seed ? seed : 20261214u));
    const auto chance = [&random](int percent) { return int(random() % 100) < percent; };

    // The tournament as the organiser makes it.
    TCompetition &competition = *f->Competition;
    QString error;
    ASSERT_TRUE(competition.open(f->Results->path(), &error)) << error.toStdString();
    const char *clubs[] = {"Budapest", "Győr", "Pécs", "Szeged", "Wien", "Graz", "München"};
    const char *countries[] = {"HUN", "HUN", "HUN", "HUN", "AUT", "AUT", "GER"};
    int entered = 0;
    competition.beginBatch();
    for (const Plan &plan : Plans) {
        tournamentdb::CategoryRow category;
        category.name = QString::fromUtf8(plan.name);
        category.boutType = 1;
        category.matchMs = 90000;
        category.warningMs = 15000;
        category.extensionMs = 0;
        category.choice = {plan.preferred, plan.poolWhenSmall, plan.bestOfThree};
        category.order = entered;
        ASSERT_TRUE(competition.storeCategory(&category, &error)) << error.toStdString();
        for (int i = 0; i < plan.entries; ++i, ++entered) {
            tournamentdb::EntryRow entry;
            entry.categoryId = category.id;
            entry.name = QStringLiteral("%1 %2").arg(category.name).arg(i + 1);
            entry.club = QString::fromUtf8(clubs[i % 7]);
            entry.country = QLatin1String(countries[i % 7]);
            entry.seed = i < 4 && plan.entries > 8 ? i + 1 : 0;
            ASSERT_TRUE(competition.storeEntry(&entry, &error)) << error.toStdString();
        }
    }
    competition.endBatch();
    ASSERT_EQ(entered, 200);
    for (const StoredCategory &c : std::vector<StoredCategory>(competition.categories()))
        ASSERT_TRUE(f->Competition->drawCategory(c.category.id, random(), &error)) << error.toStdString();

    std::set<std::pair<int, int>> fought;  // bouts started on the console
    int decidedHere = 0, walkovers = 0, corrections = 0;
    bool restarted = false;
    test::MessageBoxRecorder unexpected; // any message box: the run fails below
    for (int step = 0; step < 1000; ++step) {
        if (!restarted && step == 120) {
            restart();
            restarted = true;
        }
        f->KovetkezoMerkozesClick();
        if (f->CardCategory == 0)
            break;
        const int category = f->CardCategory, number = f->CardBracketBout;
        const bracket::BracketBout bout = *f->Competition->category(category)->bracket->bout(number);
        ASSERT_EQ(bout.state, bracket::BoutState::Ready);

        if (chance(4)) {
            // A contestant who does not come: the other wins without the bout.
            f->AgrakClick();
            f->FAgrak->selectCategory(category);
            ASSERT_TRUE(f->FAgrak->Walkover(number, chance(50) ? bout.entryA : bout.entryB));
            EXPECT_EQ(f->CardCategory, 0) << "the bout left the console";
            ++walkovers;
            continue;
        }
        ASSERT_TRUE(fought.insert({category, number}).second) << "bout " << number << " fought twice";
        pelmar::FIdo->BBtnOkClick();
        f->BBtnStartClick();
        ASSERT_TRUE(f->BoutUnderWay());
        const int how = int(random() % 4);
        if (how == 0) {
            (chance(50) ? f->BBtnB3 : f->BBtnBP3)->click();
        } else {
            const bool level = how == 3;
            test::setScores(f, level ? QStringLiteral("1,0") : QStringLiteral("2,0"), QStringLiteral("1,0"));
            f->Model->setClock(1 * SecondMs);
            f->TmerkozesidoTimer();
            ASSERT_TRUE(f->BBtnVege->isEnabled());
            const bool pool = bout.stage == bracket::Stage::Pool;
            std::shared_ptr<bool> referees;
            if (level && !pool)
                referees = test::onNextModal([&random](QWidget *modal) {
                    ASSERT_EQ(modal, KOform);
                    (random() % 2 ? KOform->BBtnAO : KOform->BBtnAKA)->click();
                });
            f->BBtnVege->click();
            if (referees)
                EXPECT_TRUE(*referees) << "a level bout that needs a winner went without the referees";
        }
        ASSERT_TRUE(f->BoutDecided());
        ++decidedHere;
        test::deliverPostedEvents();
        // A copy: the tournament is read again after each change.
        const bracket::BracketBout after = *f->Competition->category(category)->bracket->bout(number);
        ASSERT_EQ(after.state, bracket::BoutState::Decided) << "the decision did not reach its bracket";
        test::resetBout(f);

        // Once, a result wrongly recorded is turned round while nobody has fought on.
        if (corrections == 0 && after.result->outcome == bracket::Outcome::Win && bout.stage == bracket::Stage::Main) {
            const int loser = after.loser();
            f->AgrakClick();
            f->FAgrak->selectCategory(category);
            ASSERT_TRUE(f->FAgrak->Correct(number, loser, after.result->score[1], after.result->score[0],
                                           QStringLiteral("the table swapped the sides")));
            ++corrections;
        }
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(corrections, 1);
    EXPECT_GT(walkovers, 0);
    EXPECT_TRUE(unexpected.texts.isEmpty()) << unexpected.texts.join(QStringLiteral(" | ")).toStdString();

    // Every category ended with its placings; nobody fought after being put out.
    for (const StoredCategory &c : f->Competition->categories()) {
        SCOPED_TRACE(c.category.name.toStdString());
        ASSERT_TRUE(c.bracket.has_value());
        EXPECT_TRUE(c.bracket->ended());
        const std::vector<bracket::Placing> placings = c.bracket->placings();
        ASSERT_FALSE(placings.empty());
        EXPECT_EQ(placings[0].place, 1);
        EXPECT_EQ(std::count_if(placings.begin(), placings.end(), [](const bracket::Placing &p) { return p.place == 1; }), 1);
        if (c.entries.size() >= 3)
            EXPECT_GE(placings.size(), 3u);
        // Out: beaten in a repechage, bronze or final bout, or twice; a first loss in the main
        // bracket leaves only the repechage or the bronze bout.
        std::map<int, const bracket::BracketBout *> lostIn;
        std::set<int> out;
        for (const bracket::Record &r : c.records) {
            const bracket::BracketBout *b = c.bracket->bout(r.bout);
            if (r.kind != bracket::RecordKind::Decided || !b || !bracket::isElimination(c.draw->format))
                continue;
            for (int entry : {b->entryA, b->entryB}) {
                EXPECT_FALSE(out.count(entry)) << "entry " << entry << " fought bout " << b->number << " after being put out";
                if (lostIn.count(entry))
                    EXPECT_TRUE(b->stage == bracket::Stage::Repechage || b->stage == bracket::Stage::Bronze)
                        << "entry " << entry << " went on in the main bracket after a loss";
            }
            const int loser = b->loser();
            if (loser <= 0)
                continue;
            if (lostIn.count(loser) || b->stage != bracket::Stage::Main)
                out.insert(loser);
            lostIn[loser] = b;
        }
    }
    // One result per bout decided on the console, none twice.
    QString readError;
    const QList<BoutResult> results = f->Results->local().all(&readError);
    QSet<QString> ids;
    for (const BoutResult &r : results)
        ids.insert(r.boutId);
    EXPECT_EQ(results.size(), decidedHere);
    EXPECT_EQ(ids.size(), decidedHere);

    // Every sheet of the played tournament, to look at.
    const QString sheetFolder = qEnvironmentVariable("PELMAR_TOURNAMENT_SHEETS");
    if (!sheetFolder.isEmpty()) {
        QDir().mkpath(sheetFolder);
        const sheets::SheetHeading heading{QStringLiteral("Pelmar Open"), QDate(2026, 12, 14)};
        for (auto [sheet, name] : {std::pair{sheets::TournamentSheet::Brackets, "brackets"},
                                   {sheets::TournamentSheet::Draw, "draw"}, {sheets::TournamentSheet::Results, "results"},
                                   {sheets::TournamentSheet::Medals, "medals"},
                                   {sheets::TournamentSheet::Certificates, "certificates"}}) {
            QPdfWriter pdf(sheetFolder + u'/' + QLatin1String(name) + QStringLiteral(".pdf"));
            QString printError;
            EXPECT_TRUE(sheets::PrintTournamentSheet(pdf, sheet, f->Competition->categories(), heading, lang::English,
                                                     &printError))
                << printError.toStdString();
        }
    }
}

} // namespace
