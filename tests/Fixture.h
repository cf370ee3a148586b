#pragma once
// The console as a test sees it: the eight windows created as the program creates them, the
// remembered settings applied, the settings file in a temporary folder. Modal dialogs are
// answered as a user would, through the active modal widget.

#include "app/Pelmar.h"
#include "app/Windows.h"
#include "journal/StoryJournal.h"
#include "results/ResultRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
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
