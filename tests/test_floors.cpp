// The source folders include one way only, as the floors atop app/Pelmar.h list them: a folder
// reaches its own floor or those below, never one above, so no change can tie them in a loop
// again. Only the composition root, which makes every window, may include from anywhere.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Low to high; folders on one line share a floor.
const QList<QStringList> Floors = {
    {QStringLiteral("platform"), QStringLiteral("lang")},
    {QStringLiteral("bout"), QStringLiteral("bracket")},
    {QStringLiteral("app")},
    {QStringLiteral("display")},
    {QStringLiteral("scoring")},
    {QStringLiteral("results")},
    {QStringLiteral("match")},
    {QStringLiteral("counters")},
    {QStringLiteral("journal")},
    {QStringLiteral("sound")},
    {QStringLiteral("tournament")},
    {QStringLiteral("tournamentdb")},
    {QStringLiteral("sheets")},
    {QStringLiteral("competition")},
    {QStringLiteral("aids")},
    {QStringLiteral("net")},
};

const QStringList CompositionRoot = {QStringLiteral("main.cpp"), QStringLiteral("ProgramWindows.cpp"),
                                     QStringLiteral("ProgramWindows.h")};

TEST(Floors, EveryIncludeStaysOnItsFloorOrGoesBelow)
{
    QHash<QString, int> floorOf;
    for (int i = 0; i < Floors.size(); ++i)
        for (const QString &folder : Floors[i])
            floorOf.insert(folder, i);

    const QString src = QStringLiteral(PELMAR_SOURCE_DIR "/src/");
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([^/"]+)/[^"]+")"),
                                     QRegularExpression::MultilineOption);
    QStringList upward, unplaced;
    int files = 0;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(src.size());
        if (CompositionRoot.contains(path))
            continue;
        const QString folder = path.section(QLatin1Char('/'), 0, 0);
        if (!floorOf.contains(folder)) {
            unplaced << path;
            continue;
        }
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (auto m = include.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            const QString target = found.captured(1);
            if (floorOf.contains(target) && floorOf.value(target) > floorOf.value(folder))
                upward << path + QStringLiteral(" -> ") + found.captured(0).trimmed();
        }
    }
    EXPECT_GT(files, 100); // the tree was found
    EXPECT_TRUE(unplaced.isEmpty()) << "a folder without a floor: " << unplaced.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(upward.isEmpty()) << "includes from a lower floor to a higher one:\n"
                                  << upward.join(QLatin1Char('\n')).toStdString();
}

} // namespace
