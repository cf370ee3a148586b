// Pictures of the network pages for a human look: a console run headless with its board
// server on the loopback address, the pages in headless Chromium, at the sizes they are meant
// for. tools/web-screenshots.sh runs it and puts the overlay over a picture.
//
// Usage: pelmar_web_shots <folder>   (run from the build folder, where the horns are)

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "kit/Chromium.h"
#include "kit/MidBout.h"
#include "net/BoardServer.h"
#include "platform/Controls.h"
#include "journal/StoryJournal.h"
#include "results/ResultRecorder.h"
#include "tournament/Contestants.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace pelmar;
using pelmar::browser::Chromium;

namespace {

int fail(const QString &what)
{
    std::fprintf(stderr, "pelmar_web_shots: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return fail(QStringLiteral("usage: pelmar_web_shots <folder>"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    if (!Chromium::available())
        return fail(QStringLiteral("no chromium"));

    QTemporaryDir dir;
    CreateApplicationWindows();
    TPelmarform *f = Pelmarform;
    f->Journal->setFolder(dir.path());
    f->SettingsPath = dir.filePath(QStringLiteral("Settings.ini"));
    f->Results->setPath(dir.filePath(QStringLiteral("results.sqlite")));
    f->TSettingsTimer();
    // A notice the console raises (no sound device here) would block the pictures: answered.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, &boxes, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            if (box->isVisible())
                box->buttons().value(0)->click();
    });
    boxes.start(20);
    f->AngolClick();
    f->CBdisplay->setChecked(true);

    // The console owns its server and ends it with its windows.
    TBoardServer &server = *new TBoardServer(*f);
    if (!server.listen(QHostAddress::LocalHost, 0))
        return fail(server.errorString());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());

    Chromium browser(QSize(1920, 1080));
    if (!browser.start())
        return fail(browser.error());
    auto shot = [&](const QString &path, const QString &name, QSize size, bool transparent, bool mobile = false) {
        browser.setViewport(size, mobile);
        if (!browser.open(base + path) || !browser.waitFor(QStringLiteral("window.pelmar && pelmar.connected && pelmar.state")))
            return fail(browser.error());
        Chromium::spinUntil([] { return false; }, 400); // fonts and the last push settle
        const QImage image = browser.screenshot(transparent);
        if (image.isNull() || !image.save(out.filePath(name)))
            return fail(QStringLiteral("cannot write ") + out.filePath(name));
        std::printf("%s\n", qPrintable(out.filePath(name)));
        return 0;
    };
    auto type = [f](BoutColumn field, const QString &value) {
        QLineEdit *e = f->FContestants->Fields[size_t(field)];
        e->setText(value);
        emit e->textEdited(value);
    };

    // A bout under way: names, 37 seconds gone, points and penalties on both sides.
    f->VersenyzokClick();
    type(BoutColumn::ShiroName, QString::fromUtf8("Szentgyörgyi Ágoston"));
    type(BoutColumn::ShiroClub, QString::fromUtf8("Szentendrei Karate Egyesület"));
    type(BoutColumn::ShiroCountry, QStringLiteral("HUN"));
    type(BoutColumn::AkaName, QString::fromUtf8("Müller Hans-Jürgen"));
    type(BoutColumn::AkaClub, QStringLiteral("Karate-Dojo München"));
    type(BoutColumn::AkaCountry, QStringLiteral("GER"));
    f->FContestants->hide();
    kit::PlayMidBout(*f);
    int failed = 0;
    failed += shot(QStringLiteral("/board"), QStringLiteral("board-underway.png"), {1920, 1080}, false);
    failed += shot(QStringLiteral("/overlay"), QStringLiteral("overlay-underway.png"), {1920, 1080}, true);
    failed += shot(QStringLiteral("/board"), QStringLiteral("board-underway-1280x1024.png"), {1280, 1024}, false);

    // The phone remote: the PIN first, then its buttons.
    failed += shot(QStringLiteral("/remote"), QStringLiteral("remote-pin.png"), {390, 844}, false, true);
    browser.evaluate(QStringLiteral("document.getElementById('pin-input').value = '%1'").arg(server.pin()));
    browser.click(QStringLiteral("#pin-send"));
    browser.waitFor(QStringLiteral("!document.getElementById('pad').hidden"));
    Chromium::spinUntil([] { return false; }, 300);
    browser.screenshot().save(out.filePath(QStringLiteral("remote-pad.png")));
    std::printf("%s\n", qPrintable(out.filePath(QStringLiteral("remote-pad.png"))));

    // Time out at a level score: the extension is offered.
    f->BBtnAKA1->click();
    f->Model->setClock(1 * pelmar::SecondMs);
    f->TmerkozesidoTimer();
    failed += shot(QStringLiteral("/board"), QStringLiteral("board-timeup.png"), {1920, 1080}, false);

    // Decided: SHIRO wins in the extension.
    f->BBtnH->click();
    for (int i = 0; i < 12; ++i)
        f->TmerkozesidoTimer();
    f->BBtnAO2->click();
    f->BBtnAO2->click();
    failed += shot(QStringLiteral("/board"), QStringLiteral("board-winner.png"), {1920, 1080}, false);
    failed += shot(QStringLiteral("/overlay"), QStringLiteral("overlay-winner.png"), {1920, 1080}, true);

    // The message curtain.
    f->bssreUzi->setPlainText(QStringLiteral("Final block at 15:30 - area 2"));
    f->bsssbUzi->click();
    failed += shot(QStringLiteral("/board"), QStringLiteral("board-message.png"), {1920, 1080}, false);

    server.close();
    DestroyApplicationWindows();
    return failed ? 1 : 0;
}
