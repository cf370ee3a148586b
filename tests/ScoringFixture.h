#pragma once
// A console with a bout under way, for the scoring tests: what the story says, what the
// display shows and whether the horn sounded.

#include "Fixture.h"

#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar::test {

class ScoringTest : public ConsoleTest {
protected:
    int horns = 0; // plays of horn 2 since the bout started

    // The console's start of a bout, always of the type given; from then on horn 2 is counted.
    void startBout(int boutType = 0)
    {
        ConsoleTest::startBout(boutType);
        ASSERT_TRUE(f->BBtnAO1->isEnabled()) << "Start did not start the bout";
        ASSERT_TRUE(f->Duda2->isOpen()) << "horn 2 has no recording: run from the build folder";
        QObject::connect(f->Duda2, &TMediaPlayer::started, f, [this] { ++horns; });
    }

    // The score texts are the scores; a test may put a bout at any score this way, on both
    // screens.
    void setScores(const QString &shiro, const QString &aka) { pelmar::test::setScores(f, shiro, aka); }

    QStringList story() const { return f->Memo1->toPlainText().split(QLatin1Char('\n')); }
    QString lastLine() const { return story().constLast(); }
    QString clock() const { return f->Edit2->text(); }

    // The display shows both scores, each on its contestant's block.
    void expectDisplayScores(const QString &shiro, const QString &aka) const
    {
        const bool swapped = f->CBInvert->isChecked();
        EXPECT_EQ(pelmar::Display->Edit3->text(), swapped ? aka : shiro) << "left block";
        EXPECT_EQ(pelmar::Display->Edit4->text(), swapped ? shiro : aka) << "right block";
    }

    // Everything a decided bout leaves disabled.
    void expectScoringDisabled() const
    {
        for (QPushButton *b : f->PenaltyButtons())
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QPushButton *b : {f->BBtnAO1, f->BBtnAO2, f->BBtnAKA1, f->BBtnAKA2, f->BBtnSkek, f->BBtnSpiros})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
};

} // namespace pelmar::test
