#pragma once
// The console as a test sees it: the eight windows created as the program creates them, the
// remembered settings applied, the settings file in a temporary folder. Modal dialogs are
// answered as a user would, through the active modal widget.

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "journal/StoryJournal.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"
#include "results/ResultRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// Failure messages show a QString as its text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace pelmar::test {

// A file's bytes; none when it cannot be read.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the file (or replaces it) with exactly these bytes.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Runs `answer` on the next modal widget that opens (within timeoutMs), from the event loop
// of whatever modal exec() is then running. Returns a flag that tells whether it ran.
inline std::shared_ptr<bool> onNextModal(std::function<void(QWidget *)> answer, int timeoutMs = 5000)
{
    auto ran = std::make_shared<bool>(false);
    auto *poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, ran, clock, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            *ran = true;
            answer(modal);
        } else if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
    return ran;
}

// Answers the next message box with the given button, recording its text.
inline std::shared_ptr<bool> answerMessageBox(QMessageBox::StandardButton button, QString *text = nullptr,
                                              QString *caption = nullptr)
{
    return onNextModal([button, text, caption](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << w->metaObject()->className();
        if (text)
            *text = box->text();
        if (caption)
            *caption = box->windowTitle();
        box->button(button)->click();
    });
}

// Collects the texts of every message box shown until stopped, pressing OK (or the first
// button) on each.
struct MessageBoxRecorder {
    QStringList texts;
    QTimer timer;
    MessageBoxRecorder()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (!box->isVisible())
                    return;
                texts << box->text();
                QAbstractButton *b = box->button(QMessageBox::Ok);
                (b ? b : box->buttons().value(0))->click();
            }
        });
        timer.start();
    }
};

// Runs the event loop until everything posted before the call has been delivered, twice over
// (a handler delivered may post once more). A message a handler put off until it had finished,
// as the journal's and the results' are, has been shown and answered by a recorder by then: how a
// test shows that no message came without sleeping on it.
inline void deliverPostedEvents(int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < 2; ++round) {
        auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
        while (!*reached && clock.elapsed() < timeoutMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!*reached) {
            ADD_FAILURE() << "the posted events were not delivered within " << timeoutMs << " ms";
            return;
        }
    }
}

// Reset as the operator gives it: a bout still under way asks first, and is answered Yes.
inline void resetBout(TPelmarform *f)
{
    const bool underWay = f->BoutUnderWay();
    // Answers only while Reset runs (a test's own recorder may answer first).
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible() && box->button(QMessageBox::Yes)) {
            answer.stop();
            box->button(QMessageBox::Yes)->click();
        }
    });
    if (underWay)
        answer.start();
    f->BBtnResetClick();
    if (underWay)
        EXPECT_FALSE(f->BBtnReset->isEnabled()) << "the bout under way was not reset";
}

// Puts the bout at the scores these texts show ("2,0", "00"), on both screens.
inline void setScores(TPelmarform *f, const QString &shiro, const QString &aka)
{
    Score s, a;
    EXPECT_TRUE(Score::fromText(shiro, &s)) << shiro.toStdString();
    EXPECT_TRUE(Score::fromText(aka, &a)) << aka.toStdString();
    f->Model->setScores(s, a);
    f->ShowBout();
}

// How many awards the undo record holds.
inline int undoCount(const TPelmarform *f) { return int(f->Model->undoEntries().size()); }

// Runs the language command for index 0 (Magyar), 1 (Angol) or 2 (Nemet), as the menu does.
inline void chooseLanguage(TPelmarform *f, int index)
{
    switch (index) {
    case 0: f->MagyarClick(); break;
    case 1: f->AngolClick(); break;
    default: f->NemetClick(); break;
    }
}

class ConsoleTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TPelmarform *f = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CreateApplicationWindows();
        f = Pelmarform;
        f->Journal->setFolder(dir.path()); // before the first story line, so tests never share a journal
        f->SettingsPath = dir.filePath(QStringLiteral("Settings.ini"));
        f->Results->setPath(dir.filePath(QStringLiteral("results.sqlite")));
        // The start-up step, run now rather than a second later.
        f->TSettingsTimer();
    }

    void TearDown() override
    {
        DestroyApplicationWindows();
        f = nullptr;
    }

    // As the operator starts a bout: the bout type chosen (unless KeepBoutType), the times
    // dialog's current fields confirmed, then Start; the clock runs.
    static constexpr int KeepBoutType = -1;
    void startBout(int boutType = KeepBoutType)
    {
        if (boutType != KeepBoutType)
            f->rgTipus->setItemIndex(boutType);
        pelmar::FIdo->BBtnOkClick();
        f->BBtnStartClick();
        ASSERT_TRUE(f->Tmerkozesido->isActive()) << "Start did not start the clock";
    }

    // The match story line by line; none while it is empty.
    QStringList storyLines() const
    {
        const QString text = f->Memo1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // Confirms the times dialog's current fields without showing it.
    static void processEvents(int ms = 0)
    {
        QElapsedTimer t;
        t.start();
        do
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        while (t.elapsed() < ms);
    }
};

} // namespace pelmar::test
