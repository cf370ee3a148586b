// Every printed sheet of a national championship: 1,000 entries in 60 categories (from a lone
// entry to sixty-odd), drawn and played out at random, each sheet printed to a PDF. Prints the
// time and the pages of each sheet.
//
// Usage: bench_sheets [folder for the PDFs (default: a temporary one)]

#include "bracket/Bracket.h"
#include "sheets/TournamentSheets.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <random>

using namespace pelmar;
using namespace pelmar::bracket;
using Clock = std::chrono::steady_clock;

// Builds the whole tournament in memory first, then times only the printing, so drawing and
// playing out the bouts never enter the figures. A sheet that fails to print ends the run with
// code 1 and no total.
int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin as it is
    // constructed; a value already set wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    // The temporary folder goes away with its PDFs when main returns, so name a folder to keep
    // them.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();

    // A fixed seed, with plain remainders instead of library distributions, gives the same
    // tournament on every run. Adding or moving an rng() call changes everything drawn after it.
    std::mt19937 rng{2024};
    std::vector<tournamentdb::StoredCategory> tournament;
    const char *const clubs[] = {"Budo SE", "Kime Dojo", "Shotokan KK", "Tora", "Seiken", "Ippon", "Kaizen", "Zanshin"};
    // The empty string leaves about one entry in eight without a country.
    const char *const countries[] = {"HUN", "GER", "AUT", "SVK", "CRO", "SLO", "ITA", ""};
    int id = 0, left = 1000;
    for (int c = 1; c <= 60; ++c) {
        // Sizes 1..33 around the mean; the last category takes what is left.
        const int size = c == 60 ? left : std::max(1, std::min(left - (60 - c), int(rng() % 33) + 1));
        left -= size;
        tournamentdb::StoredCategory cat;
        cat.category.id = c;
        cat.category.name = QStringLiteral("Kumite %1").arg(c);
        std::vector<Entry> entries;
        for (int i = 0; i < size; ++i) {
            tournamentdb::EntryRow e;
            // Numbered across the whole tournament, not per category, so an id or a name never
            // repeats.
            e.id = ++id;
            e.categoryId = c;
            e.name = QStringLiteral("Contestant %1").arg(id);
            e.club = QString::fromUtf8(clubs[rng() % 8]);
            e.country = QString::fromUtf8(countries[rng() % 8]);
            // Entries one to four are seeded 1 to 4 in categories of eight or more; 0 goes to the
            // rest.
            e.seed = size >= 8 && i < 4 ? i + 1 : 0;
            cat.entries << e;
            entries.push_back(Entry{e.id, e.name.toStdString(), e.club.toStdString(), e.country.toStdString(), e.seed});
        }
        Draw draw = makeDraw(entries, chooseFormat(size, FormatChoice{}), rng());
        draw.clashes.clear();
        cat.draw = draw;
        cat.bracket.emplace(draw);
        // Deciding a bout may make others ready, so each pass decides one and scans again from the
        // start. The break also keeps the loop off a list that decide may have changed. It ends
        // when a pass finds no ready bout.
        for (bool more = true; more;) {
            more = false;
            for (const BracketBout &b : cat.bracket->bouts())
                if (b.state == BoutState::Ready) {
                    const int winner = rng() % 2 ? b.entryA : b.entryB;
                    cat.bracket->decide(b.number, Result{Outcome::Win, winner, {3, 1}, {0, 1}});
                    more = true;
                    break;
                }
        }
        tournament.push_back(std::move(cat));
    }

    const sheets::SheetHeading heading{QStringLiteral("National Championship"), QDate(2024, 5, 4)};
    const std::pair<sheets::TournamentSheet, const char *> all[] = {
        {sheets::TournamentSheet::Brackets, "brackets"}, {sheets::TournamentSheet::Draw, "draw"},
        {sheets::TournamentSheet::Results, "results"},   {sheets::TournamentSheet::Medals, "medals"},
        {sheets::TournamentSheet::Certificates, "certificates"}};
    double total = 0;
    for (const auto &[sheet, name] : all) {
        const QString file = folder + QStringLiteral("/%1.pdf").arg(QString::fromUtf8(name));
        const auto start = Clock::now();
        QString error;
        {
            // The inner block destroys the writer before the time is read, so closing the file
            // counts too.
            QPdfWriter pdf(file);
            if (!sheets::PrintTournamentSheet(pdf, sheet, tournament, heading, 1, &error)) {
                std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
                return 1;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        std::printf("%-13s %8.1f ms  %s\n", name, ms, qPrintable(file));
    }
    std::printf("all sheets    %8.1f ms  (1000 entries, 60 categories)\n", total);
    return 0;
}
