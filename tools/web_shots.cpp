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
#include "net/TournamentJson.h"
#include "TournamentMaker.h"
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

    // The bracket page: sixteen with repechage, the first round fought and a bout on the tatami,
    // and a pool of four half fought, on a phone and on a hall screen.
    {
        const QStringList names{
            QString::fromUtf8("Szentgyörgyi Ágoston"), QStringLiteral("Hans-Jürgen Müller"), QStringLiteral("Luca Bianchi"),
            QStringLiteral("Pieter van der Berg"), QString::fromUtf8("Ondřej Novák"), QStringLiteral("Jean Dupont"),
            QStringLiteral("Marek Kowalski"), QStringLiteral("Ivan Petrov"), QStringLiteral("Tom Smith"),
            QString::fromUtf8("José García"), QStringLiteral("Ali Yilmaz"), QString::fromUtf8("Kovács Bálint"),
            QStringLiteral("Stefan Gruber"), QStringLiteral("Nikos Papadopoulos"), QStringLiteral("Lars Jensen"),
            QStringLiteral("Mateo Rossi")};
        const QStringList countries{QStringLiteral("HUN"), QStringLiteral("GER"), QStringLiteral("ITA"), QStringLiteral("NED"),
                                    QStringLiteral("CZE"), QStringLiteral("FRA"), QStringLiteral("POL"), QStringLiteral("XKX")};
        std::vector<tournamentdb::StoredCategory> t;
        t.push_back(test::MakeCategory(1, QStringLiteral("Male Kumite -67 kg"), 16, bracket::Format::Repechage, 100, countries));
        t.push_back(test::MakeCategory(2, QStringLiteral("Female Kumite -50 kg"), 4, bracket::Format::RoundRobin, 200, countries));
        for (auto &c : t)
            for (qsizetype i = 0; i < c.entries.size(); ++i)
                c.entries[i].name = names[(i + c.category.id * 5) % names.size()];
        test::DecideReady(*t[0].bracket, 9);
        for (const auto &b : t[0].bracket->bouts())
            if (b.state == bracket::BoutState::Ready) {
                t[0].bracket->start(b.number);
                break;
            }
        test::DecideReady(*t[1].bracket, 3, {2, 2});
        server.setTournament(TournamentJson(t));
        for (const auto &[hash, file] : {std::pair{"#c=1", "repechage"}, {"#c=2", "pool"}})
            for (const QSize size : {QSize(360, 740), QSize(1920, 1080)}) {
                browser.setViewport(size, size.width() < 800);
                const QString name = QStringLiteral("brackets-%1-%2x%3.png").arg(QLatin1String(file)).arg(size.width()).arg(size.height());
                // Only the fragment would change: a blank page between makes each a page load.
                browser.open(QStringLiteral("about:blank"));
                if (!browser.open(base + QStringLiteral("/brackets") + QLatin1String(hash)) ||
                    !browser.waitFor(QStringLiteral("window.pelmar && pelmar.drawn > 0 && pelmar.hasTexts()"))) {
                    failed += fail(browser.error());
                    continue;
                }
                Chromium::spinUntil([] { return false; }, 600);
                // The whole page, however long, for a phone that scrolls.
                const QJsonValue height = browser.evaluate(QStringLiteral("document.documentElement.scrollHeight"));
                browser.setViewport(QSize(size.width(), std::max(size.height(), height.toInt())), size.width() < 800);
                Chromium::spinUntil([] { return false; }, 300);
                browser.screenshot().save(out.filePath(name));
                std::printf("%s\n", qPrintable(out.filePath(name)));
            }
    }

    server.close();
    DestroyApplicationWindows();
    return failed ? 1 : 0;
}
