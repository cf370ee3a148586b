// Random operator runs: a seeded operator clicks enabled controls, presses the command keys,
// gives menu commands, lets the timers tick and answers every dialog at random, and after each
// step the console must still hold together. A failing run prints its seed and its steps;
// PELMAR_MONKEY_SEED=<seed> PELMAR_MONKEY_RUNS=1 replays it exactly.
//
// The bout's timers are driven by the run itself (their handlers are called while they are
// active), never by the wall clock, so a seed always gives the same run.
// PELMAR_MONKEY_RUNS and PELMAR_MONKEY_STEPS set the length (CI: a short slice).

#include "Fixture.h"

#include "aids/KeyTable.h"
#include "display/Kijelzo.h"
#include "bout/BoutSnapshot.h"
#include "match/BoutCapture.h"
#include "match/Ido.h"
#include "match/Ko.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"
#include "display/PenaltyTable.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <cstdlib>
#include <exception>
#include <functional>
#include <random>

using namespace pelmar;

namespace {

int envInt(const char *name, int fallback)
{
    const QByteArray v = qgetenv(name);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : fallback;
}

// "MM:SS" as seconds; -1 when the text is no clock at all.
int clockSeconds(const QString &text)
{
    static const QRegularExpression format(QStringLiteral("^(\\d{2,}):(\\d{2})$"));
    const QRegularExpressionMatch m = format.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

class Monkey {
public:
    Monkey(TPelmarform *console, quint32 seed, const QString &folder) : f(console), rng(seed), folder(folder)
    {
        // The run gives the ticks: the wall clock must not add any of its own.
        QObject::disconnect(f->Tmerkozesido, &TPreciseTimer::tick, f, nullptr);
        for (QTimer *t : ownTimers())
            QObject::disconnect(t, &QTimer::timeout, f, nullptr);
        answerer.setInterval(1);
        // The answer runs after the poll returns: a timer's slot is not entered again while it
        // runs, and an answer may open the next dialog, which needs answering in turn.
        QObject::connect(&answerer, &QTimer::timeout, &answerer, [this] {
            if (answering)
                return;
            answering = true;
            QMetaObject::invokeMethod(
                &answerer,
                [this] {
                    answering = false;
                    answerModal();
                },
                Qt::QueuedConnection);
        });
        answerer.start();
    }

    QStringList steps;

    // One random step and the checks after it; the fault found, or empty.
    QString step(int index)
    {
        const BoutSnapshot before = CaptureBout(*f);
        mayReplaceStory = false;
        try {
            act(index);
            QApplication::processEvents();
        } catch (const std::exception &e) {
            return QStringLiteral("threw: ") + QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("threw");
        }
        return check(before);
    }

private:
    TPelmarform *f;
    std::mt19937 rng;
    QString folder;
    QTimer answerer;
    bool mayReplaceStory = false;
    bool answering = false;
    int boutMatch = 0, boutExtension = 0; // seconds confirmed when the bout, the extension began
    int keyTime = 0;
    int saved = 0;

    std::vector<QTimer *> ownTimers() const { return {f->T10mp, f->TimerPie, f->Time1perc, f->Tkek, f->Tpiros}; }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void log(const QString &s) { steps << s; }

    void act(int index)
    {
        const int kind = pick(100);
        if (kind < 35)
            clickControl();
        else if (kind < 55)
            pressKey();
        else if (kind < 80)
            tick();
        else if (kind < 90)
            menuCommand();
        else if (kind < 95)
            typeMessage();
        else
            tickUndo();
        Q_UNUSED(index);
    }

    // The bout's buttons and switches, as a user reaches them: enabled and on screen.
    void clickControl()
    {
        std::vector<QAbstractButton *> enabled;
        for (const KeyBinding &b : KeyTable)
            if (auto *w = f->findChild<QAbstractButton *>(QLatin1String(b.objectName)))
                if (w->isEnabled() && w->isVisibleTo(f))
                    enabled.push_back(w);
        for (int i = 0; i < 2; ++i)
            if (QRadioButton *r = f->rgTipus->item(i); r->isEnabled() && r->isVisibleTo(f))
                enabled.push_back(r);
        if (enabled.empty()) {
            log(QStringLiteral("click: nothing enabled"));
            return;
        }
        QAbstractButton *w = enabled[pick(int(enabled.size()))];
        log(QStringLiteral("click %1").arg(w->objectName().isEmpty() ? w->text() : w->objectName()));
        if (w == f->BBtnReset)
            mayReplaceStory = true;
        w->click();
    }

    void pressKey()
    {
        const KeyBinding &b = KeyTable[pick(KeyCount)];
        log(QStringLiteral("key %1").arg(KeyName(b)));
        if (QLatin1String(b.objectName) == QLatin1String("BBtnReset"))
            mayReplaceStory = true;
        QKeyEvent down(QEvent::KeyPress, b.key, b.modifiers);
        down.setTimestamp(++keyTime);
        QApplication::sendEvent(f, &down);
        QKeyEvent up(QEvent::KeyRelease, b.key, b.modifiers);
        up.setTimestamp(++keyTime);
        QApplication::sendEvent(f, &up);
    }

    // A tick of a running timer; the bout clock sometimes runs on for a while. A timer that
    // stops on a tick gives no more.
    void tick()
    {
        struct Running {
            const char *name;
            std::function<bool()> active;
            std::function<void()> fire;
        };
        TPelmarform *c = f;
        const auto timer = [](QTimer *t) { return [t] { return t->isActive(); }; };
        const Running all[] = {
            {"bout clock", [c] { return c->Tmerkozesido->isActive(); }, [c] { c->TmerkozesidoTimer(); }},
            {"T10mp", timer(c->T10mp), [c] { c->T10mpTimer(); }},
            {"TimerPie", timer(c->TimerPie), [c] { c->TimerPieTimer(); }},
            {"Time1perc", timer(c->Time1perc), [c] { c->Time1percTimer(); }},
            {"Tkek", timer(c->Tkek), [c] { c->TkekTimer(); }},
            {"Tpiros", timer(c->Tpiros), [c] { c->TpirosTimer(); }},
        };
        std::vector<const Running *> running;
        for (const Running &r : all)
            if (r.active())
                running.push_back(&r);
        if (running.empty()) {
            log(QStringLiteral("tick: no timer runs"));
            return;
        }
        const Running &r = *running[pick(int(running.size()))];
        const int times = pick(4) == 0 ? 1 + pick(40) : 1;
        log(QStringLiteral("tick %1 x%2").arg(QLatin1String(r.name)).arg(times));
        for (int i = 0; i < times && r.active(); ++i)
            r.fire();
    }

    // Printing needs a printer, the manual and the shop start other programs, and Exit ends the
    // console the run drives: those commands are left out.
    void menuCommand()
    {
        QAction *const actions[] = {f->Uj,      f->Megnyitas, f->Ment,    f->MentMN,      f->Magyar,
                                    f->Angol,   f->Nemet,     f->Ido,     f->ZADU1A1,     f->ZADU2B1,
                                    f->ZADU3C1, f->ZADU4D1,   f->ZADU5E1, f->ZADU6F1,     f->CustomSound,
                                    f->Fix,     f->FixFull,   f->Meretezheto, f->Szin,    f->CsarnokNezet,
                                    f->Nevjegy, f->Billentyuzet, f->Szerviz};
        QAction *a = actions[pick(int(std::size(actions)))];
        log(QStringLiteral("menu %1").arg(a->objectName()));
        if (!a->isEnabled())
            return;
        if (a == f->Uj || a == f->Megnyitas)
            mayReplaceStory = true;
        a->trigger();
    }

    void typeMessage()
    {
        static const char *const texts[] = {"A", "Hajime", "Ár ŐŰ", " ", "0123456789ABCDEFGHIJ"};
        const QString text = QString::fromUtf8(texts[pick(int(std::size(texts)))]);
        log(QStringLiteral("type \"%1\"").arg(text));
        for (const QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f->bssreUzi, &down);
        }
    }

    void tickUndo()
    {
        if (!f->CLBUndo->isEnabled() || f->CLBUndo->count() == 0) {
            log(QStringLiteral("undo: nothing to tick"));
            return;
        }
        const int row = pick(f->CLBUndo->count());
        log(QStringLiteral("undo tick row %1").arg(row));
        QListWidgetItem *item = f->CLBUndo->item(row);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    // Every dialog is answered as an operator might: any of its buttons, or closed.
    void answerModal()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            const QList<QAbstractButton *> buttons = box->buttons();
            const int n = pick(int(buttons.size()) + 1);
            if (n == int(buttons.size())) {
                log(QStringLiteral("  message \"%1\": closed").arg(box->text().left(40)));
                box->close();
            } else {
                log(QStringLiteral("  message \"%1\": %2").arg(box->text().left(40), buttons[n]->text()));
                buttons[n]->click();
            }
        } else if (w == FIdo) {
            answerTimes();
        } else if (w == KOform) {
            QPushButton *b = pick(2) ? KOform->BBtnAO : KOform->BBtnAKA;
            log(QStringLiteral("  winner: %1").arg(b->objectName()));
            b->click();
        } else if (auto *files = qobject_cast<QFileDialog *>(w)) {
            answerFiles(files);
        } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
            const bool ok = pick(2);
            log(QStringLiteral("  %1: %2").arg(QLatin1String(w->metaObject()->className()), ok ? "accept" : "close"));
            ok ? dialog->accept() : (void)dialog->close();
        } else {
            log(QStringLiteral("  %1: close").arg(QLatin1String(w->metaObject()->className())));
            w->close();
        }
    }

    void answerTimes()
    {
        static const char *const times[] = {"00:03", "00:10", "01:00", "03:00", "00:00", "99:99", "0:5"};
        const int answer = pick(4);
        if (answer == 3) {
            log(QStringLiteral("  times: closed"));
            FIdo->close();
            return;
        }
        if (answer == 2) {
            log(QStringLiteral("  times: Cancel"));
            FIdo->BBtnC->click();
            return;
        }
        const QString match = QLatin1String(times[pick(int(std::size(times)))]);
        const QString extra = QLatin1String(times[pick(int(std::size(times)))]);
        const bool extension = pick(2);
        log(QStringLiteral("  times: %1, extension %2 %3, OK").arg(match, extra, extension ? "on" : "off"));
        FIdo->MEMIdo->setText(match);
        FIdo->MEH->setText(extra);
        if (FIdo->CBH->isChecked() != extension)
            FIdo->CBH->click();
        FIdo->BBtnOk->click();
    }

    void answerFiles(QFileDialog *dialog)
    {
        if (pick(3) == 0) {
            log(QStringLiteral("  file dialog: Cancel"));
            dialog->reject();
            return;
        }
        QString path;
        if (dialog->acceptMode() == QFileDialog::AcceptSave) {
            path = QStringLiteral("%1/saved-%2.txt").arg(folder).arg(++saved);
        } else if (dialog->nameFilters().join(u' ').contains(QLatin1String("wav"), Qt::CaseInsensitive)) {
            path = QFileInfo(QStringLiteral("Duda/Duda1/D%1a.wav").arg(1 + pick(6))).absoluteFilePath();
        } else {
            path = folder + QStringLiteral("/story.txt");
            if (!QFile::exists(path)) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write("Pelmar\r\n03:00 Start\r\n01:12 SHIRO 1 pont\r\n");
            }
        }
        log(QStringLiteral("  file dialog: %1").arg(QFileInfo(path).fileName()));
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept"); // as its Open or Save button does
    }

    // What must hold after every step.
    QString check(const BoutSnapshot &before)
    {
        if (QWidget *open = QApplication::activeModalWidget())
            return QStringLiteral("a dialog is left open: %1").arg(open->windowTitle());
        const BoutSnapshot now = CaptureBout(*f);
        if (now.undoCount != now.undoLines.size())
            return QStringLiteral("UndoCount %1 but the undo list has %2 lines").arg(now.undoCount).arg(now.undoLines.size());

        // The clock counts down from the times confirmed when the bout (or its extension)
        // began: times confirmed later serve the next bout. The two-minute count shows its own
        // two minutes on it.
        const int match = now.matchMinutes * 60 + now.matchSeconds;
        const int extension = now.extensionMinutes * 60 + now.extensionSeconds;
        if (!f->BoutUnderWay() && !now.decided)
            boutMatch = match;
        if (!now.extensionGranted)
            boutExtension = extension;
        const int limit = now.twoMinuteActive ? 120
                          : now.extensionGranted ? std::max(extension, boutExtension)
                                                 : std::max(match, boutMatch);
        const int shown = clockSeconds(now.clockText);
        if (!now.clockText.isEmpty() && shown < 0)
            return QStringLiteral("the clock shows \"%1\"").arg(now.clockText);
        if (shown > limit)
            return QStringLiteral("the clock shows %1, above the confirmed %2 s (%3%4%5%6)")
                .arg(now.clockText)
                .arg(limit)
                .arg(now.clockRunning ? "running" : "stopped", now.clockPaused ? ", paused" : "",
                     now.decided ? ", decided" : "", now.twoMinuteActive ? ", two-minute count" : "");

        if (!mayReplaceStory && now.story.mid(0, before.story.size()) != before.story)
            return QStringLiteral("the story lost or changed a line");
        if (before.decided && !mayReplaceStory &&
            (!now.decided || now.how != before.how || now.winner != before.winner))
            return QStringLiteral("a decided bout was no longer decided as it was");

        if (pelmar::Display) {
            // What the console pushed onto the board's fixed parts; the hall layout and the
            // pages are made from the snapshot itself.
            const TDisplay &d = *pelmar::Display;
            const bool swapped = f->CBInvert->isChecked();
            for (const bool left : {true, false}) {
                const bool shiro = left != swapped;
                const TTextBox *shown = left ? d.Edit3 : d.Edit4;
                const QLineEdit *score = shiro ? f->EKek : f->EPiros;
                if (shown->text() != score->text() || shown->isHidden() != score->isHidden())
                    return QStringLiteral("the board shows %1's score \"%2\"%3, the console \"%4\"%5")
                        .arg(shiro ? "SHIRO" : "AKA", shown->text(), shown->isHidden() ? " (dark)" : "",
                             score->text(), score->isHidden() ? " (dark)" : "");
                const auto lamps = d.Lamps(left);
                for (size_t i = 0; i < PenaltySteps.size(); ++i) {
                    const PenaltyStep &p = PenaltySteps[i];
                    const bool lit = lamps[size_t(p.row * 3 + p.step - 1)]->brushColor() != QColor(Qt::white);
                    if (p.shiro == shiro && lit != now.penalties[i])
                        return QStringLiteral("the board's lamp for %1 differs from its button")
                            .arg((f->*PenaltyControls[i].button)->objectName());
                }
            }
            if (d.Edit2->text() != now.clockText)
                return QStringLiteral("the board's clock \"%1\", the console's \"%2\"").arg(d.Edit2->text(), now.clockText);
        }
        return {};
    }
};

class MonkeyTest : public pelmar::test::ConsoleTest {
protected:
    void freshConsole()
    {
        DestroyApplicationWindows();
        CreateApplicationWindows();
        f = Pelmarform;
        f->Journal->setFolder(dir.path());
        f->SettingsPath = dir.filePath(QStringLiteral("Settings.ini"));
        f->TSettingsTimer();
    }
};

TEST_F(MonkeyTest, RandomOperatorRunsKeepTheConsoleWhole)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr int slice = 10; // the sanitizers' pass: the same runs, fewer of them
#else
    constexpr int slice = 40;
#endif
    const int runs = envInt("PELMAR_MONKEY_RUNS", slice);
    const int stepsPerRun = envInt("PELMAR_MONKEY_STEPS", 200);
    const quint32 firstSeed = quint32(envInt("PELMAR_MONKEY_SEED", 1));
    int faults = 0;
    for (int run = 0; run < runs; ++run) {
        const quint32 seed = firstSeed + quint32(run);
        QTemporaryDir runDir(dir.filePath(QStringLiteral("run-XXXXXX")));
        ASSERT_TRUE(runDir.isValid());
        if (run > 0)
            freshConsole();
        Monkey monkey(f, seed, runDir.path());
        for (int i = 0; i < stepsPerRun; ++i) {
            const QString fault = monkey.step(i);
            if (fault.isEmpty())
                continue;
            ++faults;
            ADD_FAILURE() << "seed " << seed << ", step " << i + 1 << ": " << fault.toStdString()
                          << "\nreplay: PELMAR_MONKEY_SEED=" << seed << " PELMAR_MONKEY_RUNS=1\nsteps:\n  "
                          << monkey.steps.join(QStringLiteral("\n  ")).toStdString();
            break;
        }
    }
    std::printf("monkey: %d runs x %d steps from seed %u, %d faults\n", runs, stepsPerRun, firstSeed, faults);
}

} // namespace
