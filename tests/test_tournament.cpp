// The tournament commands on the console: the bout list imported through its preview and kept
// over a restart, the next bout loaded with its key in the reset state only, the card on the
// console's labels, the board and the story, and the done marks a decision leaves.

#include "Fixture.h"

#include "display/BoardState.h"
#include "display/Kijelzo.h"
#include "lang/TournamentTexts.h"
#include "bout/BoutSnapshot.h"
#include "match/BoutCapture.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "results/BoutResult.h"
#include "tournament/Contestants.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
        pelmar::test::writeBytes(path, bytes);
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
        // A workbook renamed .csv: told what it is, not which columns its header "lacks".
        {"xlsx", QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14), said(lang::tournament::Spreadsheet)},
        {"xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10), said(lang::tournament::Spreadsheet)},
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
    ASSERT_TRUE(f->BoutDecided());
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
    ASSERT_TRUE(f->BoutDecided());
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

    BoardState s = CurrentBoardState(*f);
    EXPECT_EQ(s.left.name, QString::fromUtf8("Szőke Örs"));
    EXPECT_EQ(s.right.name, QString::fromUtf8("山田 太郎"));
    EXPECT_EQ(pelmar::Display->NameLeft->text(), QString::fromUtf8("Szőke Örs"));
    f->CBInvert->setChecked(true);
    s = CurrentBoardState(*f);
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

TEST_F(TournamentTest, AReimportKeepsDecidedBoutsAndOnlyAReplayReplacesTheirResult)
{
    ASSERT_TRUE(import(ListCsv, true));
    pressF2();
    start();
    f->BBtnB3->click(); // SHIRO's third step: AKA wins bout 1
    ASSERT_TRUE(f->BoutDecided());
    f->BBtnResetClick();
    auto results = [this](const QString &bout) {
        QString error;
        QList<BoutResult> found;
        for (const BoutResult &r : f->Results->local().all(&error))
            if (r.boutNumber == bout)
                found << r;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return found;
    };
    ASSERT_EQ(results(QStringLiteral("1")).size(), 1);
    const QString resultId = results(QStringLiteral("1"))[0].boutId;

    // The same draw again, as a corrected export writes it (other letter case and spacing):
    // the preview shows bout 1 done and says so; the list keeps its mark and its result.
    QByteArray again(ListCsv);
    again.replace("Kovács Ádám", "KOVÁCS  ÁDÁM");
    QString summary, mark;
    bool doneColumn = false;
    auto answered = test::onNextModal([&](QWidget *w) {
        auto *preview = qobject_cast<TBoutListPreview *>(w);
        ASSERT_NE(preview, nullptr);
        summary = preview->Summary->text();
        doneColumn = !preview->Rows->isColumnHidden(0);
        mark = preview->Rows->item(0, 0)->text();
        if (qEnvironmentVariableIsSet("PELMAR_BOARD_SHOTS"))
            preview->grab().save(qEnvironmentVariable("PELMAR_BOARD_SHOTS") + QStringLiteral("/reimport-preview.png"));
        preview->BBtnTake->click();
    });
    ASSERT_TRUE(f->ImportBoutListFile(writeCsv(again)));
    EXPECT_TRUE(*answered);
    EXPECT_TRUE(summary.contains(said(lang::tournament::KeptDone).arg(1))) << summary.toStdString();
    EXPECT_TRUE(doneColumn);
    EXPECT_EQ(mark, QStringLiteral("✔"));
    EXPECT_EQ(notice(), said(lang::tournament::Imported).arg(2).arg(1));
    f->LoadBoutListFrom(f->BoutListFile);
    EXPECT_EQ(doneMarks(), (QList<bool>{true, false}));
    EXPECT_EQ(f->BoutList[0].resultId, resultId);

    // The next bout is the open one; the decided one does not load by a plain pick.
    pressF2();
    EXPECT_EQ(f->CardEntry, 1);
    EXPECT_FALSE(f->LoadBout(0));
    EXPECT_EQ(notice(), said(lang::tournament::AlreadyDone).arg(QStringLiteral("1")));
    EXPECT_EQ(f->CardEntry, 1);

    // The replay button names the bout; its question names the stored winner, and its default
    // (Return) is No, which changes nothing.
    f->VersenyzokClick();
    f->FContestants->TBoutList->setCurrentCell(0, 1);
    EXPECT_TRUE(f->FContestants->BBtnReplay->isEnabled());
    EXPECT_EQ(f->FContestants->BBtnReplay->text(), said(lang::tournament::ReplayButton).arg(QStringLiteral("1")));
    if (qEnvironmentVariableIsSet("PELMAR_BOARD_SHOTS"))
        f->FContestants->grab().save(qEnvironmentVariable("PELMAR_BOARD_SHOTS") + QStringLiteral("/contestants-replay.png"));
    QString question;
    bool defaultNo = false;
    auto asked = test::onNextModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        question = box->text();
        defaultNo = box->defaultButton() == box->button(QMessageBox::No);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    });
    f->FContestants->BBtnReplay->click();
    EXPECT_TRUE(*asked);
    EXPECT_TRUE(defaultNo);
    EXPECT_TRUE(question.contains(QString::fromUtf8("Weiß Jürgen"))) << question.toStdString();
    EXPECT_EQ(f->CardEntry, 1);
    f->FContestants->TBoutList->setCurrentCell(1, 1);
    EXPECT_FALSE(f->FContestants->BBtnReplay->isEnabled());

    // Yes: the bout is on the console again, and its new decision replaces the result.
    auto yes = test::answerMessageBox(QMessageBox::Yes);
    ASSERT_TRUE(f->ReplayBout(0));
    EXPECT_TRUE(*yes);
    EXPECT_EQ(f->CardEntry, 0);
    start();
    f->BBtnBP3->click(); // AKA's third step: SHIRO wins this time
    ASSERT_TRUE(f->BoutDecided());
    const QList<BoutResult> one = results(QStringLiteral("1"));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].boutId, resultId);
    EXPECT_EQ(one[0].winner, QStringLiteral("shiro"));
    f->LoadBoutListFrom(f->BoutListFile);
    EXPECT_EQ(f->BoutList[0].resultId, resultId);
}

TEST_F(TournamentTest, ThePreviewTakesNoReturnNamesATabAndAnImportWaitsForTheBoutsEnd)
{
    // Return is also Pause: in the preview it neither imports nor closes. Importing takes a
    // click or Alt with the button's letter.
    QByteArray tabs(ListCsv);
    tabs.replace(';', '\t');
    QString summary;
    bool open = false, mnemonic = false;
    auto answered = test::onNextModal([&](QWidget *w) {
        auto *preview = qobject_cast<TBoutListPreview *>(w);
        ASSERT_NE(preview, nullptr);
        summary = preview->Summary->text();
        for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(preview, &press);
        }
        open = preview->isVisible() && preview->result() == 0;
        mnemonic = !preview->BBtnTake->shortcut().isEmpty() && !preview->BBtnTake->isDefault() &&
                   !preview->BBtnTake->autoDefault();
        preview->reject();
    });
    EXPECT_FALSE(f->ImportBoutListFile(writeCsv(tabs)));
    EXPECT_TRUE(*answered);
    EXPECT_TRUE(open);
    EXPECT_TRUE(mnemonic);
    EXPECT_TRUE(f->BoutList.isEmpty());
    EXPECT_TRUE(summary.contains(said(lang::tournament::PreviewEncoding)
                                     .arg(QStringLiteral("UTF-8"), said(lang::tournament::Tab))))
        << summary.toStdString();

    // During a bout an import is refused as Open is, before any preview.
    start();
    QString text;
    auto refused = test::onNextModal([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        } else {
            qobject_cast<QDialog *>(w)->reject();
        }
    });
    EXPECT_FALSE(f->ImportBoutListFile(writeCsv(ListCsv)));
    EXPECT_TRUE(*refused);
    EXPECT_EQ(text, said(lang::tournament::ImportDuringBout));
    EXPECT_TRUE(f->BoutList.isEmpty());
}

TEST_F(TournamentTest, TheContestantsWindowOpensOverTheConsoleAndEscapeClosesIt)
{
    f->show();
    processEvents(20);
    f->VersenyzokClick();
    TContestants *w = f->FContestants;
    ASSERT_TRUE(w->isVisible());
    const QRect console = f->frameGeometry(), own = w->frameGeometry();
    EXPECT_LE((own.center() - console.center()).manhattanLength(), 8)
        << own.x() << "," << own.y() << " " << own.width() << "x" << own.height() << " over " << console.x() << ","
        << console.y() << " " << console.width() << "x" << console.height();
    if (qEnvironmentVariableIsSet("PELMAR_BOARD_SHOTS"))
        w->grab().save(qEnvironmentVariable("PELMAR_BOARD_SHOTS") + QStringLiteral("/contestants-window.png"));

    // Escape in a field closes the window and leaves the card as it was.
    QLineEdit *name = w->Fields[size_t(BoutColumn::ShiroName)];
    name->setText(QStringLiteral("Typed"));
    emit name->textEdited(name->text());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(name, &escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(f->Card.shiro.name, QStringLiteral("Typed"));
    // Opened again, it stays where it was.
    w->move(w->pos() + QPoint(10, 10));
    const QPoint moved = w->pos();
    f->VersenyzokClick();
    EXPECT_EQ(w->pos(), moved);
}

TEST_F(TournamentTest, ControlCharactersNeverEnterTheCard)
{
    // Typed or pasted into a field: tabs become spaces, the others go.
    QLineEdit *name = f->FContestants->Fields[size_t(BoutColumn::ShiroName)];
    name->insert(QStringLiteral("Iv\u00e1n\u0001 \u007f\u0085Petrov\tJr"));
    EXPECT_EQ(name->text(), QString::fromUtf8("Iván Petrov Jr"));
    EXPECT_EQ(f->Card.shiro.name, QString::fromUtf8("Iván Petrov Jr"));

    // A card from anywhere else: set by a command, or resumed from a journal written before.
    BoutCard dirty;
    dirty.aka.name = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    dirty.aka.club = QStringLiteral("X\u001b[31m");
    ASSERT_TRUE(f->SetCard(dirty));
    EXPECT_EQ(f->Card.aka.name, QStringLiteral("AB"));
    EXPECT_EQ(f->Card.aka.club, QStringLiteral("X[31m"));
    BoutSnapshot s = CaptureBout(*f);
    s.card = dirty;
    s.card.shiro.country = QStringLiteral("HU\u0000N");
    RestoreBout(*f, s);
    EXPECT_EQ(f->Card.aka.name, QStringLiteral("AB"));
    EXPECT_EQ(f->Card.shiro.country, QStringLiteral("HUN"));
}
