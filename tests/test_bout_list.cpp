// Reading a bout list from the bytes of a CSV file: header names in three languages, both
// encodings and separators, and every kind of bad row judged on its own line.

#include "platform/Codepage1250.h"
#include "tournament/BoutList.h"

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

using namespace pelmar;

namespace {

// The length is found by looking for the terminating NUL, so this helper suits plain text only.
// Test bytes with a NUL inside have to be built with an explicit length, as the spreadsheet bytes
// further down are.
QByteArray utf8(const char *text) { return QByteArray(text); }

} // namespace

// Each header goes to MatchBoutColumn on its own, so the table pins down single names and not how
// a whole header row is put together. New spellings can be added as one line of the table.
TEST(BoutListHeader, NamesInThreeLanguagesAndTheirVariantsFindTheirColumns)
{
    struct Case {
        const char *header;
        bool found;
        // For a header that must not match this is just a placeholder, and the loop does not look
        // at it.
        BoutColumn column;
    };
    const Case cases[] = {
        {"SHIRO név", true, BoutColumn::ShiroName},      {"shiro_nev", true, BoutColumn::ShiroName},
        {"Shiro", true, BoutColumn::ShiroName},          {"AO Name", true, BoutColumn::ShiroName},
        {"Weiß Verein", true, BoutColumn::ShiroClub},    {"Fehér egyesület", true, BoutColumn::ShiroClub},
        {"shiro-country", true, BoutColumn::ShiroCountry}, {"AKA", true, BoutColumn::AkaName},
        {"Red fighter", true, BoutColumn::AkaName},      {"Piros klub", true, BoutColumn::AkaClub},
        {"Rot Land", true, BoutColumn::AkaCountry},      {"AKA ország", true, BoutColumn::AkaCountry},
        {"Kategória", true, BoutColumn::Category},       {"KATEGORIE", true, BoutColumn::Category},
        {"Kampf-Nr.", true, BoutColumn::BoutNumber},     {"#", true, BoutColumn::BoutNumber},
        {"Mérkőzés", true, BoutColumn::BoutNumber},      {"Tatami", true, BoutColumn::Area},
        {"Fläche", true, BoutColumn::Area},              {"Küzdőtér", true, BoutColumn::Area},
        {"Turnier", true, BoutColumn::Tournament},       {"Verseny", true, BoutColumn::Tournament},
        // Near misses must not take a column: a wrong column is worse than an unused one.
        {"Akari", false, {}},                            {"Shirokuro", false, {}},
        {"Notes", false, {}},                            {"", false, {}},
        {"Rotation", false, {}},                         {"AKA Rang", false, {}},
    };
    for (const Case &c : cases) {
        // A fresh value for each case keeps the column found for one header from passing as the
        // answer for the next.
        BoutColumn column{};
        EXPECT_EQ(MatchBoutColumn(QString::fromUtf8(c.header), &column), c.found) << c.header;
        if (c.found)
            EXPECT_EQ(column, c.column) << c.header;
    }
}

// One text is turned into seven byte forms, and the parser has to name the encoding and separator
// of each and still give the same two bouts. Nothing but the bytes is passed in, so both must be
// worked out from the content.
TEST(BoutListParse, BothEncodingsAndBothSeparatorsGiveTheSameBouts)
{
    // The second row carries the hard parts: a separator inside quotes and an empty club between
    // two separators. There is no AKA club column at all, which must not make the list unusable.
    const QString text = QString::fromUtf8("Mérkőzés;Kategória;SHIRO név;SHIRO klub;AKA név;AKA ország\r\n"
                                           "1;Kumite -75 kg;Kovács Ádám;Szőke Őrs SE;Weiß Jürgen;GER\r\n"
                                           "2;\"Női; -55 kg\";Tóth Ilona;;Čapek Jiří;CZE\r\n");
    // The replacement also changes the separator inside the quotes, so the category itself differs
    // between the forms: "Női; -55 kg" here becomes "Női, -55 kg". The copy is needed because
    // replace() works in place and the text is const.
    const QString commas = QString(text).replace(u';', u',');
    const QString tabs = QString(text).replace(u';', u'\t');
    // FF FE is the byte order mark of little-endian UTF-16. utf16() gives the units in the
    // machine's own order, so the mark and the text agree on a little-endian machine. The size is
    // doubled because QString counts 16-bit units, not bytes.
    QByteArray utf16("\xFF\xFE");
    utf16 += QByteArray(reinterpret_cast<const char *>(tabs.utf16()), tabs.size() * 2);
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *encoding;
        QChar separator;
    };
    // The last case cuts off the two bytes of the mark, so UTF-16 has to be recognised from the
    // text alone. The accented letters used all exist in Windows-1250, so encoding to it loses
    // nothing.
    const Case cases[] = {
        {"UTF-8, semicolon", text.toUtf8(), "UTF-8", u';'},
        {"UTF-8 with BOM, semicolon", "\xEF\xBB\xBF" + text.toUtf8(), "UTF-8", u';'},
        {"Windows-1250, semicolon", EncodeWindows1250(text), "Windows-1250", u';'},
        {"UTF-8, comma", commas.toUtf8(), "UTF-8", u','},
        {"Windows-1250, comma", EncodeWindows1250(commas), "Windows-1250", u','},
        {"a spreadsheet's Unicode text", utf16, "UTF-16", u'\t'},
        {"the same without its byte order mark", utf16.mid(2), "UTF-16", u'\t'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BoutListParse p = ParseBoutList(c.bytes);
        EXPECT_EQ(p.encoding, QLatin1String(c.encoding));
        EXPECT_EQ(p.separator, c.separator);
        ASSERT_TRUE(p.usable());
        EXPECT_TRUE(p.bad.isEmpty()) << p.bad.value(0).text.toStdString();
        // This has to be an ASSERT, since the next line indexes both bouts and a shorter list
        // would be read past its end.
        ASSERT_EQ(p.bouts.size(), 2);
        const BoutCard &a = p.bouts[0].card, &b = p.bouts[1].card;
        EXPECT_EQ(a.boutNumber, QStringLiteral("1"));
        EXPECT_EQ(a.shiro.name, QString::fromUtf8("Kovács Ádám"));
        EXPECT_EQ(a.shiro.club, QString::fromUtf8("Szőke Őrs SE"));
        EXPECT_EQ(a.aka.name, QString::fromUtf8("Weiß Jürgen"));
        EXPECT_EQ(a.aka.country, QStringLiteral("GER"));
        // The separator inside quotes belongs to the field; a tab, being a control character,
        // as a space.
        const QChar inField = c.separator == u'\t' ? QChar(u' ') : c.separator;
        // In the tab form the quoted tab becomes a space and the field's own space follows it, so
        // the expected category has two spaces before "-55". Runs of spaces inside a field are
        // therefore not squeezed into one.
        EXPECT_EQ(b.category, QString(QString::fromUtf8("Női") + inField + QStringLiteral(" -55 kg")));
        EXPECT_EQ(b.aka.name, QString::fromUtf8("Čapek Jiří"));
        EXPECT_EQ(p.bouts[1].line, 3);
    }
}

TEST(BoutListParse, EveryBadRowIsListedWithItsLineAndTheGoodRowsAreKept)
{
    const QByteArray file = utf8("Nr,Shiro,Aka,Aka Club\n"                              // 1
                                 "1,Alpha,Bravo,Club\n"                                 // 2 good
                                 "2,\"Charlie,Delta\n"                                  // 3 quote left open
                                 "3,Echo,Foxtrot\n"                                     // 4 good, fewer fields
                                 "\n"                                                   // 5 blank: skipped silently
                                 "4,\"Golf\"x,Hotel,Club\n"                             // 6 text after the quote
                                 "5,In\"dia,Juliett,Club\n"                             // 7 quote inside a plain field
                                 "6,Kilo,Lima,Club,extra\n"                             // 8 a field too many
                                 "7,Mike,,Club\n"                                       // 9 AKA has no name
                                 "8,\"Oscar \"\"the\"\" Papa\",Quebec,Club,,\r\n"      // 10 good: escaped quotes, empty trailing fields
                                 "9,Romeo,") +
                           QByteArray(300, 'x') + utf8(",Club\r"                        // 11 too long
                                                         "10,Sierra,Tango,Club");       // 12 good, no line end
    const BoutListParse p = ParseBoutList(file);
    ASSERT_TRUE(p.usable());
    // Bad rows come in file order, with the row's text as it stood, quotes included and the line
    // end left off. The overlong row is kept whole too: 8 characters, 300 and 5, so 313 in all.
    const QList<BadRow> expected{
        {3, RowProblem::BrokenQuoting, QStringLiteral("2,\"Charlie,Delta")},
        {6, RowProblem::BrokenQuoting, QStringLiteral("4,\"Golf\"x,Hotel,Club")},
        {7, RowProblem::BrokenQuoting, QStringLiteral("5,In\"dia,Juliett,Club")},
        {8, RowProblem::TooManyFields, QStringLiteral("6,Kilo,Lima,Club,extra")},
        {9, RowProblem::NoNames, QStringLiteral("7,Mike,,Club")},
        {11, RowProblem::TooLong, QStringLiteral("9,Romeo,") + QString(300, u'x') + QStringLiteral(",Club")},
    };
    EXPECT_EQ(p.bad, expected);
    QStringList names;
    QList<int> lines;
    for (const BoutEntry &e : p.bouts) {
        // Joining the two names lets one comparison check the names, their sides and the order of
        // the bouts.
        names << e.card.shiro.name + u'/' + e.card.aka.name;
        lines << e.line;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha/Bravo"), QStringLiteral("Echo/Foxtrot"),
                                  QStringLiteral("Oscar \"the\" Papa/Quebec"), QStringLiteral("Sierra/Tango")}));
    EXPECT_EQ(lines, (QList<int>{2, 4, 10, 12}));
    // The Echo row stops after three of the four columns, and the field it lacks is read as an
    // empty club instead of spoiling the row.
    EXPECT_TRUE(p.bouts[1].card.aka.club.isEmpty());
}

// A file can be turned down in three ways, which must stay distinct: no header row was found, a
// header was found but lacks a name column, or the bytes belong to a spreadsheet. In all of them
// no bout may come through.
TEST(BoutListParse, AFileThatIsNoBoutListImportsNothingAndSaysWhy)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        bool noHeader;
        QList<BoutColumn> missing;
        // The default lets the text cases leave this out; only the spreadsheet case sets it.
        bool spreadsheet = false;
    };
    // The first bytes of a spreadsheet's own file format, chosen by mistake.
    static const char zipBytes[] = "PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00b\xee\x9dh^\x01\x00\x00"
                                   "\x90\x04\x00\x00\x13\x00\x08\x02[Content_Types].xml \xa2\x04\x02(\xa0\x00\x02";
    // The bytes hold NULs, so the length is given; without it the array would end after the first
    // five bytes. The 1 taken off is the terminating NUL the compiler adds to the literal.
    const QByteArray zip(zipBytes, sizeof zipBytes - 1);
    // Lines of only spaces or tabs count as blank. When both name columns are absent, SHIRO is
    // listed before AKA. A header with an open quote counts as no header, and the row below it is
    // not taken in its place.
    const Case cases[] = {
        {"empty", QByteArray(), true, {}},
        {"blank lines only", utf8("\r\n \n\t\n"), true, {}},
        {"no AKA column", utf8("Nr;Shiro;Club\n1;Alpha;X\n"), false, {BoutColumn::AkaName}},
        {"no name columns", utf8("Name,Club\nAlpha,X\n"), false, {BoutColumn::ShiroName, BoutColumn::AkaName}},
        {"header with a quote left open", utf8("\"Shiro,Aka\nAlpha,Bravo\n"), true, {}},
        // Bytes that are no text are told apart, never read as bouts of garbage.
        {"a spreadsheet file", zip, false, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BoutListParse p = ParseBoutList(c.bytes);
        EXPECT_FALSE(p.usable());
        EXPECT_EQ(p.noHeader, c.noHeader);
        EXPECT_EQ(p.missing, c.missing);
        EXPECT_EQ(p.spreadsheet, c.spreadsheet);
        EXPECT_TRUE(p.bouts.isEmpty());
    }
}

TEST(BoutListParse, TenThousandRowsAreAllReadInOrder)
{
    QByteArray file = "Bout;Category;Shiro;Shiro Club;Aka;Aka Club\r\n";
    // One arg() call fills all three %1 marks, so the number and both names of a row agree, and a
    // row out of place would show.
    for (int i = 1; i <= 10000; ++i)
        file += QStringLiteral("%1;Kumite;Kovács %1;Klub;Müller %1;Verein\r\n").arg(i).toUtf8();
    file += "10001;Kumite;;Klub;Nobody;Verein\r\n";
    const BoutListParse p = ParseBoutList(file);
    ASSERT_EQ(p.bouts.size(), 10000);
    EXPECT_EQ(p.bouts.last().card.shiro.name, QString::fromUtf8("Kovács 10000"));
    EXPECT_EQ(p.bouts.last().line, 10001);
    // Index 4999 is the 5000th bout, a check in the middle so that a slip that evens out by the
    // end is still seen.
    EXPECT_EQ(p.bouts[4999].card.boutNumber, QStringLiteral("5000"));
    ASSERT_EQ(p.bad.size(), 1);
    EXPECT_EQ(p.bad[0].line, 10002);
}

// Random damage is done to a good list, and two rules must survive it: a bout that comes out has
// both names, and the parser gives no more rows than the bytes have lines. Which rows are lost is
// left open.
TEST(BoutListParse, DamagedBytesNeverGiveABoutWithoutBothNames)
{
    // Quoted separators, doubled quotes and letters of more than one byte are in the sample so
    // that the edits can break them.
    const QByteArray good = utf8("Nr;Shiro;Shiro club;Aka;Aka club\n1;\"Kovács; Ádám\";SE;Weiß;V\n"
                                 "2;Tóth;\"A \"\"B\"\"\";Kim;K\n3;Čapek;C;Ng;N\n");
    // The fixed seed gives the same damage in each run, so a failure can be repeated. Changing the
    // seed, the sample or the order of the rng calls changes all later rounds.
    QRandomGenerator rng(20261213);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // bounded(6) gives 0 to 5, so a round makes 1 to 6 edits. Each round starts again from the
        // good bytes, so damage does not pile up, and six removals cannot empty the sample, which
        // keeps bounded(bytes.size()) valid.
        const int edits = 1 + int(rng.bounded(6));
        for (int e = 0; e < edits; ++e) {
            const int at = int(rng.bounded(bytes.size()));
            switch (rng.bounded(3)) {
            case 0: bytes[at] = char(rng.bounded(256)); break;
            case 1: bytes.remove(at, 1); break;
            // The inserted byte is a quote, a semicolon, a line feed or a carriage return, the
            // four that shape rows and fields. bounded(4) must match the number of characters in
            // the literal.
            default: bytes.insert(at, "\";\n\r"[rng.bounded(4)]); break;
            }
        }
        const BoutListParse p = ParseBoutList(bytes);
        for (const BoutEntry &b : p.bouts) {
            ASSERT_FALSE(b.card.shiro.name.isEmpty()) << bytes.toStdString();
            ASSERT_FALSE(b.card.aka.name.isEmpty()) << bytes.toStdString();
        }
        // A row, good or bad, needs a line of its own, and n breaks make at most n + 1 lines.
        // Counting CR and LF separately makes the limit generous where they stand together. The
        // undamaged sample has 4 breaks, so the limit is 5 for its 3 bouts.
        ASSERT_LE(p.bouts.size() + p.bad.size(), bytes.count('\n') + bytes.count('\r') + 1);
    }
}

// A list is written and read back, and must come back equal along with its id. Input that is not a
// whole stored list must be refused.
TEST(BoutListStore, KeepsEveryFieldAndTheDoneMarksAndRefusesAnythingElse)
{
    BoutEntry a;
    // The values fill the card by position, so a change in the order of BoutCard's fields has to
    // be followed here. The Japanese name cannot be written in Windows-1250, so the stored form
    // must hold more than that code page.
    a.card = {QStringLiteral("Open"), QStringLiteral("2"), QStringLiteral("Kumite"), QStringLiteral("7"),
              {QString::fromUtf8("Kovács Ádám"), QStringLiteral("SE"), QStringLiteral("HUN")},
              {QString::fromUtf8("山田 太郎"), QStringLiteral("Dojo"), QStringLiteral("JPN")}};
    a.line = 9;
    a.done = true;
    BoutEntry b = a;
    b.card.boutNumber = QStringLiteral("8");
    b.done = false;
    QList<BoutEntry> back;
    QString id;
    ASSERT_TRUE(DeserializeBoutList(SerializeBoutList({a, b}, QStringLiteral("list-1")), &back, &id));
    EXPECT_EQ(back, (QList<BoutEntry>{a, b}));
    EXPECT_EQ(id, QStringLiteral("list-1"));
    // The bout at index 0 is done and the one at index 1 is not, so 1 is the answer; once that is
    // done too, -1 says that none is left.
    EXPECT_EQ(NextPendingBout(back), 1);
    back[1].done = true;
    EXPECT_EQ(NextPendingBout(back), -1);

    // The list still holds the two bouts read above when the first piece of junk comes, so the
    // check for emptiness shows that a refused read clears the caller's list and does not leave
    // old bouts in it. The last piece is a real stored list cut after 40 bytes.
    for (const QByteArray &junk : {QByteArray(), QByteArray("{\"bouts\":[]}"), QByteArray("SHIRO,AKA\n"),
                                   SerializeBoutList({a}).left(40)}) {
        EXPECT_FALSE(DeserializeBoutList(junk, &back)) << junk.toStdString();
        EXPECT_TRUE(back.isEmpty());
    }
}

TEST(BoutListStore, OnlyWholeJournalLinesOfTheSameListMarkBoutsDone)
{
    QList<BoutEntry> list(5);
    // Of the six marks only 1 and 3 may count. Mark 2 belongs to another list, 9 lies outside the
    // indexes 0 to 4, x is no number, and 4 has no line break to show that it was written to the
    // end. A line passed over must not stop the ones after it.
    const QByteArray journal = DoneLine(QStringLiteral("new"), 1) + DoneLine(QStringLiteral("old"), 2) +
                               DoneLine(QStringLiteral("new"), 9) + "new x\n" + DoneLine(QStringLiteral("new"), 3) +
                               "new 4"; // cut short by a crash: no line break yet
    ApplyDoneMarks(journal, QStringLiteral("new"), &list);
    QList<bool> done;
    for (const BoutEntry &e : list)
        done << e.done;
    EXPECT_EQ(done, (QList<bool>{false, true, false, true, false}));
    // A list kept without an id (the save failed) takes no marks at all.
    QList<BoutEntry> none(2);
    ApplyDoneMarks(DoneLine(QString(), 0) + DoneLine(QString(), 1), QString(), &none);
    EXPECT_FALSE(none[0].done || none[1].done);
}

TEST(BoutListParse, ControlCharactersNeverReachAFieldAndTheirRowsAreNamed)
{
    // A UTF-16 file carries a NUL through as a character; escapes, DEL and C1 come from
    // other programs' exports, a byte order mark from files glued together. Tabs inside quotes
    // become spaces.
    const QString text = QStringLiteral("Bout,Category,SHIRO,SHIRO club,AKA\r\n"
                                        "1,Kumite,Iv\u00e1n\u0000 Petrov,Club\u001b[31m,Ann\u007f\u0085a\r\n"
                                        "2,Kumite,\"Tab\tName\",X,B\r\n"
                                        "3,Kumite,\u0000\u0001,Y,C\r\n"
                                        "4,Kumite,\ufeffPlain,Z,D\r\n");
    // In UTF-16 a plain letter has a zero byte beside it, so the length has to be given or the
    // array would end after the first letter. It also carries the NUL characters of the text
    // through to the parser.
    QByteArray utf16("\xFF\xFE");
    utf16 += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const BoutListParse p = ParseBoutList(utf16);
    ASSERT_EQ(p.bouts.size(), 3);
    EXPECT_EQ(p.bouts[0].card.shiro.name, QString::fromUtf8("Iván Petrov"));
    // Only the escape character goes; the "[31m" after it is ordinary printable text and stays.
    EXPECT_EQ(p.bouts[0].card.shiro.club, QStringLiteral("Club[31m"));
    // DEL and U+0085 both vanish without a space in their place, so "Ann" and "a" join. U+0085 is
    // a line break in Unicode, but it must not end the row here.
    EXPECT_EQ(p.bouts[0].card.aka.name, QStringLiteral("Anna"));
    EXPECT_EQ(p.bouts[1].card.shiro.name, QStringLiteral("Tab Name"));
    EXPECT_EQ(p.bouts[2].card.shiro.name, QStringLiteral("Plain"));
    // A name of nothing but control characters is no name.
    ASSERT_EQ(p.bad.size(), 1);
    EXPECT_EQ(p.bad[0].line, 4);
    EXPECT_EQ(p.bad[0].problem, RowProblem::NoNames);
    EXPECT_EQ(p.cleaned, (QList<int>{2, 3, 5}));
    for (const BoutEntry &e : p.bouts) {
        BoutCard card = e.card;
        // False means that there was nothing left to strip. The card is copied first because
        // StripControls changes the one it is given.
        EXPECT_FALSE(StripControls(&card));
    }
    // A list kept by an older version with a NUL in it is read back clean.
    BoutEntry dirty;
    dirty.card.shiro.name = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    QList<BoutEntry> back;
    ASSERT_TRUE(DeserializeBoutList(SerializeBoutList({dirty}), &back));
    EXPECT_EQ(back.value(0).card.shiro.name, QStringLiteral("AB"));
}

TEST(BoutListParse, ASpreadsheetSavedUnderACsvNameIsToldApart)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        bool spreadsheet;
    };
    // The first two need their lengths, 14 and 12, because of the NULs inside. The third begins
    // with the same two letters as a zip file, so looking at "PK" alone would refuse a good list;
    // its first column is simply one the parser does not use.
    const Case cases[] = {
        {"xlsx (zip)", QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14), true},
        {"xls (OLE)", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\x00\x00", 12), true},
        {"a CSV that starts with PK", QByteArray("PK;SHIRO;AKA\n1;A;B\n"), false},
    };
    for (const Case &c : cases) {
        const BoutListParse p = ParseBoutList(c.bytes);
        EXPECT_EQ(p.spreadsheet, c.spreadsheet) << c.what;
        EXPECT_EQ(p.usable(), !c.spreadsheet) << c.what;
        EXPECT_EQ(p.bouts.size(), c.spreadsheet ? 0 : 1) << c.what;
    }
}

TEST(BoutListStore, DoneMarksNameTheResultTheirDecisionStored)
{
    BoutEntry a;
    a.card.shiro.name = QStringLiteral("A");
    a.card.aka.name = QStringLiteral("B");
    a.done = true;
    a.resultId = QStringLiteral("r-1");
    QList<BoutEntry> back;
    // The second entry is blank, with no names. The parser would refuse such a row, but the store
    // gives back what it was handed.
    ASSERT_TRUE(DeserializeBoutList(SerializeBoutList({a, BoutEntry{}}), &back));
    EXPECT_EQ(back, (QList<BoutEntry>{a, BoutEntry{}}));

    // The journal: a replay's later line names the same result again; a line of an older
    // version (no result) marks the bout and keeps what the list knew.
    QList<BoutEntry> list(3);
    list[2].resultId = QStringLiteral("kept");
    // Lines are applied in order, so for bout 0 the later "r-0b" replaces "r-0". Bouts 1 and 2 get
    // lines without a result: bout 1 stays without one, and bout 2 keeps "kept".
    ApplyDoneMarks(DoneLine(QStringLiteral("L"), 0, QStringLiteral("r-0")) + DoneLine(QStringLiteral("L"), 1) +
                       DoneLine(QStringLiteral("L"), 2) + DoneLine(QStringLiteral("L"), 0, QStringLiteral("r-0b")),
                   QStringLiteral("L"), &list);
    EXPECT_TRUE(list[0].done && list[1].done && list[2].done);
    EXPECT_EQ(list[0].resultId, QStringLiteral("r-0b"));
    EXPECT_EQ(list[1].resultId, QString());
    EXPECT_EQ(list[2].resultId, QStringLiteral("kept"));
}

// Marks are carried from the old list to a freshly read one. Category, number and both names must
// agree, apart from letter case and spacing; a decided number that now has other names is reported
// as a conflict and gets no mark.
TEST(BoutListReimport, DecidedBoutsKeepTheirMarksAndResultsWhenTheListComesAgain)
{
    auto entry = [](const char *category, const char *number, const char *shiro, const char *aka, bool done,
                    const char *result = "") {
        BoutEntry e;
        e.card.category = QString::fromUtf8(category);
        e.card.boutNumber = QString::fromUtf8(number);
        e.card.shiro.name = QString::fromUtf8(shiro);
        e.card.aka.name = QString::fromUtf8(aka);
        e.done = done;
        e.resultId = QString::fromUtf8(result);
        return e;
    };
    // Number 1 occurs in two categories, so a match by number alone would give the wrong result
    // id.
    const QList<BoutEntry> old{entry("Kumite -75", "1", "Kovács Ádám", "Weiß Jürgen", true, "r1"),
                               entry("Kumite -75", "2", "Tóth Béla", "Nagy Éva", true, "r2"),
                               entry("Kumite -75", "3", "Szabó Kata", "Kiss Anna", false),
                               entry("Kumite -60", "1", "Horváth Ede", "Varga Pál", true, "r4")};
    struct Case {
        const char *what;
        BoutEntry fresh;
        bool done;
        const char *result;
        bool conflict;
    };
    // The conflict is number 2 of "Kumite -75", decided with Nagy Éva and now listed with Papp
    // Lili. The "Kumite -84" bout is none, since the old list has no decided bout in that
    // category.
    const Case cases[] = {
        {"the same bout", entry("Kumite -75", "1", "Kovács Ádám", "Weiß Jürgen", false), true, "r1", false},
        {"letter case and spacing", entry("kumite  -75", " 2", "TÓTH BÉLA", "Nagy  Éva", false), true, "r2", false},
        {"a bout not yet decided", entry("Kumite -75", "3", "Szabó Kata", "Kiss Anna", false), false, "", false},
        {"the number decided with others", entry("Kumite -75", "2", "Tóth Béla", "Papp Lili", false), false, "", true},
        {"the same names in another category", entry("Kumite -84", "1", "Kovács Ádám", "Weiß Jürgen", false), false, "",
         false},
        {"another category's number", entry("Kumite -60", "1", "Horváth Ede", "Varga Pál", false), true, "r4", false},
    };
    QList<BoutEntry> fresh;
    for (const Case &c : cases)
        fresh << c.fresh;
    QList<int> conflicts;
    // The return value counts the marks carried: the first, second and last cases, so 3. The
    // undecided bout matches too but has no mark to bring.
    EXPECT_EQ(CarryDoneMarks(old, &fresh, &conflicts), 3);
    // The fresh list was filled in the order of the cases, so one index serves both, and the
    // conflicts are indexes into the fresh list, not the old one.
    for (int i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(fresh[i].done, cases[i].done);
        EXPECT_EQ(fresh[i].resultId, QString::fromUtf8(cases[i].result));
        EXPECT_EQ(conflicts.contains(i), cases[i].conflict);
    }
}
