// The tournament commands on the console: the bout list imported through its preview and kept
// over a restart, the next bout loaded with its key in the reset state only, the card on the
// console's labels, the board and the story, and the done marks a decision leaves.

#include "Fixture.h"

#include "display/BoardState.h"
#include "display/Kijelzo.h"
#include "lang/TournamentTexts.h"
#include "match/BoutSnapshot.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "tournament/Contestants.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace pelmar;
using pelmar::test::ConsoleTest;

namespace {

const char *const ListCsv = "Kampf-Nr.;Kategorie;SHIRO;SHIRO Verein;SHIRO Land;AKA;AKA Verein;AKA Land\r\n"
                            "1;Kumite -75;Kovács Ádám;Szentendre SE;HUN;Weiß Jürgen;KD München;GER\r\n"
                            "2;Kumite -75;\"Tóth \"Tigris\" Béla;X;HUN;Nobody;Y;AUT\r\n"
                            "3;Kumite -75;Nagy Éva;Győr KK;HUN;Čapek Jiří;Praha;CZE\r\n";

class TournamentTest : public ConsoleTest
{
  protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        f->AngolClick();
        f->LoadBoutListFrom(dir.filePath(QStringLiteral("BoutList.json")));
    }
    QString writeCsv(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("draw.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Imports through the preview, noting what it showed; `take` presses Import or Cancel.
    bool import(const QByteArray &bytes, bool take, QString *summary = nullptr, QString *badRows = nullptr)
    {
        const QString path = writeCsv(bytes);
        auto answered = test::onNextModal([take, summary, badRows](QWidget *w) {
            auto *preview = qobject_cast<TBoutListPreview *>(w);
            ASSERT_NE(preview, nullptr) << w->metaObject()->className();
            if (summary)
                *summary = preview->Summary->text();
            if (badRows)
                *badRows = preview->BadRows->toPlainText();
            if (take)
                preview->BBtnTake->click();
            else
                preview->reject();
        });
        const bool done = f->ImportBoutListFile(path);
        EXPECT_TRUE(*answered) << "no preview was shown";
        return done;
    }
    void pressF2()
    {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(f, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(f, &up);
    }
    void start()
    {
        FIdo->BBtnOkClick();
        f->BBtnStartClick();
        ASSERT_TRUE(f->BoutUnderWay());
    }
    QString notice() const { return f->bssspTournament->toolTip(); }
    QList<bool> doneMarks() const
    {
        QList<bool> marks;
        for (const BoutEntry &e : f->BoutList)
            marks << e.done;
        return marks;
    }
    QString said(const lang::Tri &text) const { return lang::say(text, f->LanguageIndex); }
};

} // namespace

TEST_F(TournamentTest, ImportShowsAPreviewListsBadRowsAndKeepsTheGoodOnesOverARestart)
{
    QString summary, bad;
    // Cancelled, nothing changes.
    EXPECT_FALSE(import(ListCsv, false));
    EXPECT_TRUE(f->BoutList.isEmpty());

    ASSERT_TRUE(import(ListCsv, true, &summary, &bad));
    EXPECT_TRUE(summary.contains(said(lang::tournament::PreviewSummary).arg(2).arg(1))) << summary.toStdString();
    EXPECT_EQ(bad, said(lang::tournament::BadLine)
                       .arg(3)
                       .arg(RowProblemText(RowProblem::BrokenQuoting, f->LanguageIndex),
                            QString::fromUtf8("2;Kumite -75;\"Tóth \"Tigris\" Béla;X;HUN;Nobody;Y;AUT")));
    ASSERT_EQ(f->BoutList.size(), 2);
    EXPECT_EQ(f->FContestants->TBoutList->rowCount(), 2);
    EXPECT_EQ(f->BoutList[1].card.aka.name, QString::fromUtf8("Čapek Jiří"));

    // A new console reads the list its predecessor kept.
    const QList<BoutEntry> before = f->BoutList;
    f->LoadBoutListFrom(f->BoutListFile);
    EXPECT_EQ(f->BoutList, before);

    // The preview of a second import says how many bouts of the old list are not done.
    EXPECT_FALSE(import(ListCsv, false, &summary));
    EXPECT_TRUE(summary.contains(said(lang::tournament::ReplacesList).arg(2))) << summary.toStdString();
}

TEST_F(TournamentTest, AFileThatCannotBeImportedSaysWhyAndLeavesTheListAsItWas)
{
    ASSERT_TRUE(import(ListCsv, true));
    struct Case {
        const char *what;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"no name columns", "Nr;Name\n1;X\n",
         said(lang::tournament::MissingColumns)
             .arg(said(lang::tournament::ShiroNameColumn) + QStringLiteral(", ") +
                  said(lang::tournament::AkaNameColumn))},
        {"empty", "", said(lang::tournament::NoHeader)},
        {"only bad rows", "Shiro,Aka\n\"A,B\n",
         said(lang::tournament::NothingToImport) + u'\n' +
             said(lang::tournament::BadLine)
                 .arg(2)
                 .arg(RowProblemText(RowProblem::BrokenQuoting, f->LanguageIndex), QStringLiteral("\"A,B"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        auto answered = test::answerMessageBox(QMessageBox::Ok, &text);
        EXPECT_FALSE(f->ImportBoutListFile(writeCsv(c.bytes)));
        EXPECT_TRUE(*answered);
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(f->BoutList.size(), 2);
    }
}

TEST_F(TournamentTest, NextBoutLoadsOnlyInTheResetStateAndADecisionMarksItDone)
{
    ASSERT_TRUE(import(ListCsv, true));
    pressF2();
    EXPECT_EQ(f->Card, f->BoutList[0].card);
    EXPECT_EQ(f->CardEntry, 0);
    EXPECT_EQ(CaptureBout(*f).card, f->BoutList[0].card);
    EXPECT_TRUE(f->LabelShiro->toolTip().contains(QString::fromUtf8("Kovács Ádám"))) << f->LabelShiro->toolTip().toStdString();

    start();
    // Under way: the key refuses and says why; the card stays.
    pressF2();
    EXPECT_EQ(notice(), said(lang::tournament::NotReady));
    EXPECT_EQ(f->CardEntry, 0);

    f->BBtnB3->click(); // SHIRO's third step: AKA wins
    ASSERT_TRUE(f->BoutDecided);
    EXPECT_EQ(doneMarks(), (QList<bool>{true, false}));
    EXPECT_EQ(f->FContestants->TBoutList->item(0, 0)->text(), QStringLiteral("✔"));
    // The mark is on disk as soon as the decision is: a console started now reads it.
    f->LoadBoutListFrom(f->BoutListFile);
    EXPECT_EQ(doneMarks(), (QList<bool>{true, false}));
    // Decided: neither the key, nor a pick from the list, nor typing changes the card.
    const BoutCard decided = f->Card;
    pressF2();
    EXPECT_FALSE(f->LoadBout(1));
    EXPECT_FALSE(f->SetCard(BoutCard{}));
    EXPECT_TRUE(f->FContestants->Fields[4]->isReadOnly());
    EXPECT_EQ(f->Card, decided);
    EXPECT_EQ(notice(), said(lang::tournament::NotReady));

    // Reset leaves a card without contestants; the key brings the next bout not done.
    pelmar::test::resetBout(f);
    EXPECT_FALSE(f->Card.hasNames());
    EXPECT_EQ(f->Card.category, decided.category);
    EXPECT_EQ(f->LabelShiro->text(), QStringLiteral("SHIRO"));
    pressF2();
    EXPECT_EQ(f->CardEntry, 1);
    EXPECT_EQ(f->Card.aka.name, QString::fromUtf8("Čapek Jiří"));
    EXPECT_FALSE(f->FContestants->Fields[4]->isReadOnly());

    // A bout reset before its decision stays open.
    start();
    pelmar::test::resetBout(f);
    EXPECT_EQ(doneMarks(), (QList<bool>{true, false}));
    pressF2();
    EXPECT_EQ(f->CardEntry, 1);
    // A name corrected by hand leaves the card the list's bout, marked done by its decision.
    QLineEdit *akaName = f->FContestants->Fields[size_t(BoutColumn::AkaName)];
    akaName->setText(QStringLiteral("Capek Jiri"));
    emit akaName->textEdited(akaName->text());
    EXPECT_EQ(f->Card.aka.name, QStringLiteral("Capek Jiri"));
    EXPECT_EQ(f->CardEntry, 1);
    start();
    f->BBtnBP3->click();
    ASSERT_TRUE(f->BoutDecided);
    EXPECT_EQ(doneMarks(), (QList<bool>{true, true}));
    pelmar::test::resetBout(f);
    pressF2();
    EXPECT_EQ(notice(), said(lang::tournament::ListDone));
    EXPECT_FALSE(f->Card.hasNames());
}

TEST_F(TournamentTest, TheStoryNamesBothContestantsAtStartAndOnlyWithNames)
{
    BoutCard card;
    card.tournament = QStringLiteral("Open");
    card.boutNumber = QStringLiteral("4");
    BoutCard named = card;
    named.shiro = {QString::fromUtf8("Kovács Ádám"), QStringLiteral("SE"), QStringLiteral("HUN")};
    named.aka = {QString::fromUtf8("Weiß Jürgen"), QString(), QStringLiteral("GER")};
    for (int language : {lang::Hungarian, lang::German}) {
        SCOPED_TRACE(language);
        f->LanguageIndex = language;
        pelmar::test::resetBout(f);
        start();
        const QStringList plain = storyLines();
        // The bout's data without names leaves the story exactly as it was.
        pelmar::test::resetBout(f);
        ASSERT_TRUE(f->SetCard(card));
        start();
        EXPECT_EQ(storyLines(), plain);
        // With names, one line more right after Start.
        pelmar::test::resetBout(f);
        ASSERT_TRUE(f->SetCard(named));
        start();
        EXPECT_EQ(storyLines(), plain + QStringList{lang::pick(lang::tournament::StoryNames, language) +
                                                    QString::fromUtf8("SHIRO Kovács Ádám (SE, HUN) - AKA Weiß Jürgen (GER)")});
    }
}

TEST_F(TournamentTest, TypedNamesReachTheLabelsAndTheBoardAndTheSwapSwapsThem)
{
    f->VersenyzokClick();
    ASSERT_TRUE(f->FContestants->isVisible());
    auto type = [this](int field, const QString &text) {
        QLineEdit *e = f->FContestants->Fields[size_t(field)];
        e->setText(text);
        emit e->textEdited(text);
    };
    type(int(BoutColumn::ShiroName), QString::fromUtf8("Szőke Örs"));
    type(int(BoutColumn::AkaName), QString::fromUtf8("山田 太郎"));
    type(int(BoutColumn::AkaCountry), QStringLiteral("JPN"));
    EXPECT_EQ(f->Card.shiro.name, QString::fromUtf8("Szőke Örs"));
    EXPECT_EQ(f->Card.aka.country, QStringLiteral("JPN"));
    EXPECT_EQ(f->LabelAka->toolTip(), QString::fromUtf8("AKA  山田 太郎 (JPN)"));
    // The labels keep their place and size: names change text, never the layout.
    EXPECT_EQ(f->LabelShiro->geometry(), QRect(0, 121, 232, 21));
    EXPECT_EQ(f->LabelAka->geometry(), QRect(-3, 119, 240, 18));

    BoardState s = CurrentBoardState(*f, *pelmar::Display);
    EXPECT_EQ(s.left.name, QString::fromUtf8("Szőke Örs"));
    EXPECT_EQ(s.right.name, QString::fromUtf8("山田 太郎"));
    EXPECT_EQ(pelmar::Display->NameLeft->text(), QString::fromUtf8("Szőke Örs"));
    f->CBInvert->setChecked(true);
    s = CurrentBoardState(*f, *pelmar::Display);
    EXPECT_EQ(s.left.name, QString::fromUtf8("山田 太郎"));
    EXPECT_EQ(s.right.name, QString::fromUtf8("Szőke Örs"));
    EXPECT_EQ(pelmar::Display->NameLeft->text(), QString::fromUtf8("山田 太郎"));
    EXPECT_EQ(pelmar::Display->NameRight->text(), QString::fromUtf8("Szőke Örs"));

    if (qEnvironmentVariableIsSet("PELMAR_BOARD_SHOTS")) {
        f->FContestants->ShowList();
        f->FContestants->grab().save(qEnvironmentVariable("PELMAR_BOARD_SHOTS") + QStringLiteral("/contestants.png"));
        f->grab().save(qEnvironmentVariable("PELMAR_BOARD_SHOTS") + QStringLiteral("/console-typed.png"));
    }
    // Clearing the card takes the names off again.
    f->FContestants->BBtnClearCard->click();
    EXPECT_TRUE(f->Card.isEmpty());
    EXPECT_TRUE(pelmar::Display->NameLeft->isHidden());
    EXPECT_EQ(f->LabelAka->text(), QStringLiteral("AKA"));
}

TEST_F(TournamentTest, TheWindowAndTheMenuSpeakEveryLanguage)
{
    for (int language : {lang::Hungarian, lang::English, lang::German}) {
        SCOPED_TRACE(language);
        if (language == lang::Hungarian)
            f->MagyarClick();
        else if (language == lang::English)
            f->AngolClick();
        else
            f->NemetClick();
        EXPECT_EQ(f->FContestants->windowTitle(), lang::pick(lang::tournament::Window, language));
        EXPECT_EQ(f->FContestants->BBtnImport->text(), lang::pick(lang::tournament::Import, language));
        EXPECT_EQ(f->SorsolasBe->text(), lang::pick(lang::tournament::Import, language));
        EXPECT_TRUE(f->FContestants->BBtnNextBout->text().startsWith(lang::pick(lang::tournament::NextBout, language)));
        EXPECT_EQ(f->KovetkezoMerkozes->text(), lang::pick(lang::tournament::NextBout, language));
    }
}

TEST_F(TournamentTest, AListThatCannotBeKeptStillWorksAndTheOperatorIsTold)
{
    // A folder where the file should be: it can never be written.
    QDir(dir.path()).mkpath(QStringLiteral("blocked/BoutList.json"));
    f->LoadBoutListFrom(dir.filePath(QStringLiteral("blocked/BoutList.json")));
    EXPECT_FALSE(import(ListCsv, true));
    EXPECT_EQ(f->BoutList.size(), 2);
    EXPECT_TRUE(notice().startsWith(said(lang::tournament::ListNotKept).section(u'(', 0, 0))) << notice().toStdString();
    pressF2();
    EXPECT_EQ(f->CardEntry, 0);
}
