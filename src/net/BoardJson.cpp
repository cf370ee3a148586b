#include "net/BoardJson.h"

#include "aids/KeyTable.h"
#include "app/Pelmar.h"
#include "lang/NetTexts.h"
#include "match/BoutSnapshot.h"
#include "bout/Penalties.h"

#include <QAbstractButton>
#include <QJsonArray>

namespace pelmar {

namespace {

QJsonObject sideJson(const BoutSnapshot &b, bool shiro)
{
    const Fighter &f = shiro ? b.card.shiro : b.card.aka;
    QJsonArray rows, lamps;
    const size_t first = shiro ? 0 : 9;
    for (int row = 0; row < 3; ++row) {
        QJsonArray steps;
        for (int step = 0; step < 3; ++step) {
            const size_t i = first + size_t(row * 3 + step);
            steps.append(QColor::fromRgba(b.lamps[i]) != QColor(Qt::white));
            lamps.append(QColor::fromRgba(b.lamps[i]).name());
        }
        rows.append(steps);
    }
    const Contestant me = shiro ? Contestant::Shiro : Contestant::Aka;
    const bool draw = b.decided && b.how == Decision::Draw;
    const bool won = !draw && (b.winner == me || (shiro ? b.shiroBlinks && !b.akaBlinks : b.akaBlinks && !b.shiroBlinks));
    const bool lost = !draw && b.winner != Contestant::None && b.winner != me;
    return QJsonObject{
        {QStringLiteral("who"), shiro ? QStringLiteral("shiro") : QStringLiteral("aka")},
        {QStringLiteral("label"), shiro ? QStringLiteral("SHIRO") : QStringLiteral("AKA")},
        {QStringLiteral("name"), f.name},
        {QStringLiteral("club"), f.club},
        {QStringLiteral("country"), f.country},
        {QStringLiteral("score"), shiro ? b.shiroText : b.akaText},
        {QStringLiteral("scoreShown"), shiro ? b.shiroShown : b.akaShown},
        {QStringLiteral("penalties"), rows},
        {QStringLiteral("lamps"), lamps},
        {QStringLiteral("winner"), won},
        {QStringLiteral("disqualified"), lost && b.how == Decision::Shikkaku},
    };
}

} // namespace

QJsonObject BoardJson(const BoutSnapshot &b, int language)
{
    const bool decided = b.decided || b.shiroBlinks || b.akaBlinks;
    // Time is out when the stopped clock offers the end of the bout or the extension.
    const bool timeUp = !decided && !b.tenSecondActive && !b.clockRunning &&
                        (b.enabled.value(QStringLiteral("BBtnVege")) || b.enabled.value(QStringLiteral("BBtnH")));
    return QJsonObject{
        {QStringLiteral("on"), b.displayOn},
        {QStringLiteral("language"), language},
        {QStringLiteral("card"),
         QJsonObject{{QStringLiteral("tournament"), b.card.tournament},
                     {QStringLiteral("area"), b.card.area},
                     {QStringLiteral("category"), b.card.category},
                     {QStringLiteral("bout"), b.card.boutNumber}}},
        {QStringLiteral("left"), sideJson(b, !b.swapped)},
        {QStringLiteral("right"), sideJson(b, b.swapped)},
        {QStringLiteral("clock"), b.clockText},
        {QStringLiteral("clockRunning"), b.clockRunning},
        {QStringLiteral("timeUp"), timeUp},
        {QStringLiteral("extensionDue"), timeUp && b.extensionGranted && b.enabled.value(QStringLiteral("BBtnH"))},
        {QStringLiteral("extension"), b.extensionGranted && !decided && !timeUp},
        {QStringLiteral("decided"), decided},
        {QStringLiteral("draw"), decided && (b.how == Decision::Draw || (b.shiroBlinks && b.akaBlinks))},
        {QStringLiteral("tenSecond"),
         QJsonObject{{QStringLiteral("on"), b.tenSecondActive && !decided},
                     {QStringLiteral("seconds"), b.countMinutes * 60 + b.countSeconds}}},
        {QStringLiteral("twoMinute"), QJsonObject{{QStringLiteral("on"), b.twoMinuteActive}}},
        {QStringLiteral("message"),
         QJsonObject{{QStringLiteral("on"), b.messageOn}, {QStringLiteral("text"), b.messageOn ? b.messageText : QString()}}},
    };
}

QJsonObject RemoteJson(const TPelmarform &console)
{
    const int language = console.LanguageIndex;
    QJsonArray commands;
    for (const KeyBinding &k : KeyTable) {
        const QAbstractButton *control = ClickableControl(console, k);
        // The command in the console's language, with its contestant, and the caption the
        // console's own control shows, so the two are easy to match.
        QString words = CommandText(k);
        for (const lang::Caption &w : lang::net::RemoteWords)
            if (qstrcmp(w.objectName, k.objectName) == 0)
                words = QString::fromUtf8(k.group == KeyGroup::Shiro ? "SHIRO " : k.group == KeyGroup::Aka ? "AKA " : "") +
                        lang::say(w.text, language);
        const auto *shown = console.findChild<const QAbstractButton *>(QLatin1String(k.objectName));
        const char *group = k.group == KeyGroup::Shiro ? "shiro" : k.group == KeyGroup::Aka ? "aka"
                          : k.group == KeyGroup::Board ? "board" : "bout";
        commands.append(QJsonObject{
            {QStringLiteral("id"), QLatin1String(k.objectName)},
            {QStringLiteral("group"), QLatin1String(group)},
            {QStringLiteral("label"), QString::fromUtf8(k.cap)},
            {QStringLiteral("command"), CommandText(k)},
            {QStringLiteral("words"), words},
            {QStringLiteral("caption"), shown ? shown->text().remove(u'&') : QString()},
            {QStringLiteral("key"), KeyName(k)},
            // The commands a key gives only with Shift cannot be taken back: the page asks first.
            {QStringLiteral("confirm"), k.modifiers.testFlag(Qt::ShiftModifier)},
            {QStringLiteral("enabled"), control != nullptr},
        });
    }
    return QJsonObject{{QStringLiteral("commands"), commands}};
}

} // namespace pelmar
