/*
 * Builds the JSON objects the board server sends its pages: the board, the hall layout's shares
 * and the remote's buttons. For the board, BoardStateOf works out the sides and the bout's states,
 * and the snapshot itself supplies plain values such as the clock text and the lamp colours.
 * Nothing is kept between calls: the server compares each new board and button list with the last
 * one it sent, and stays quiet when they are equal.
 */
#include "net/BoardJson.h"

#include "aids/KeyTable.h"
#include "app/Pelmar.h"
#include "display/BoardState.h"
#include "display/HallLayout.h"
#include "lang/NetTexts.h"
#include "bout/BoutSnapshot.h"

#include <QAbstractButton>
#include <QJsonArray>

namespace pelmar {

namespace {

// A side is a place on the board, not a contestant: after a swap the left one may be AKA, so the
// fighter and the lamps are picked by side.shiro.
QJsonObject sideJson(const BoutSnapshot &b, const BoardState::Side &side)
{
    const Fighter &f = side.shiro ? b.card.shiro : b.card.aka;
    QJsonArray rows, lamps;
    // The snapshot holds all the lamps in one run, SHIRO's at 0 to 8 and AKA's at 9 to 17, while
    // side.penalties starts at 0 for either. AKA's row 1, step 2 is penalty 5 and lamp 14.
    const size_t first = side.shiro ? 0 : 9;
    for (int row = 0; row < 3; ++row) {
        QJsonArray steps;
        for (int step = 0; step < 3; ++step) {
            const size_t i = size_t(row * 3 + step);
            steps.append(side.penalties[i]);
            // Lamps go out as one flat list, penalties as three rows; name() gives "#rrggbb" and
            // drops the alpha.
            lamps.append(QColor::fromRgba(b.lamps[first + i]).name());
        }
        rows.append(steps);
    }
    return QJsonObject{
        {QStringLiteral("who"), side.shiro ? QStringLiteral("shiro") : QStringLiteral("aka")},
        {QStringLiteral("label"), side.shiro ? QStringLiteral("SHIRO") : QStringLiteral("AKA")},
        {QStringLiteral("name"), f.name},
        {QStringLiteral("club"), f.club},
        {QStringLiteral("country"), f.country},
        {QStringLiteral("score"), side.score},
        {QStringLiteral("scoreShown"), side.scoreShown},
        {QStringLiteral("penalties"), rows},
        {QStringLiteral("lamps"), lamps},
        {QStringLiteral("winner"), side.winner},
        {QStringLiteral("disqualified"), side.disqualified},
    };
}

} // namespace

// Carries no seq: publish() adds it after comparing, since a number that grows would make every
// board look new.
QJsonObject BoardJson(const BoutSnapshot &b, int language)
{
    const BoardState s = BoardStateOf(b, language);
    // The count goes out as seconds alone, so 1 minute 5 seconds is 65. The message text is empty
    // unless the state has a message.
    return QJsonObject{
        {QStringLiteral("on"), b.displayOn},
        {QStringLiteral("language"), language},
        {QStringLiteral("card"),
         QJsonObject{{QStringLiteral("tournament"), b.card.tournament},
                     {QStringLiteral("area"), b.card.area},
                     {QStringLiteral("category"), b.card.category},
                     {QStringLiteral("bout"), b.card.boutNumber}}},
        {QStringLiteral("left"), sideJson(b, s.left)},
        {QStringLiteral("right"), sideJson(b, s.right)},
        {QStringLiteral("clock"), b.clockText},
        {QStringLiteral("clockRunning"), b.clockRunning},
        {QStringLiteral("timeUp"), s.timeUp},
        {QStringLiteral("extensionDue"), s.extensionDue},
        {QStringLiteral("extension"), s.extension},
        {QStringLiteral("decided"), s.decided},
        {QStringLiteral("draw"), s.draw},
        {QStringLiteral("tenSecond"),
         QJsonObject{{QStringLiteral("on"), s.tenSecond},
                     {QStringLiteral("seconds"), b.countMinutes * 60 + b.countSeconds}}},
        {QStringLiteral("twoMinute"), QJsonObject{{QStringLiteral("on"), b.twoMinuteActive}}},
        {QStringLiteral("message"),
         QJsonObject{{QStringLiteral("on"), b.messageOn}, {QStringLiteral("text"), s.message ? s.messageText : QString()}}},
        // The word the console's hall board shows over the clock, as a key of the pages' texts.
        {QStringLiteral("word"), QLatin1String(StateWordKey(StateWordOf(s)))},
    };
}

// Built once, in the server's constructor, and sent to a board page ahead of its first state.
QJsonObject HallLayoutJson()
{
    using namespace hallshare;
    return QJsonObject{
        {QStringLiteral("margin"), Margin},     {QStringLiteral("frame"), Frame},
        {QStringLiteral("caption"), Caption},   {QStringLiteral("namedCaption"), NamedCaption},
        {QStringLiteral("score"), hallshare::Score},       {QStringLiteral("gap"), Gap},
        {QStringLiteral("lamps"), Lamps},       {QStringLiteral("state"), State},
        {QStringLiteral("labelWidth"), LabelWidth}, {QStringLiteral("smallGap"), SmallGap},
        {QStringLiteral("rowGap"), RowGap},     {QStringLiteral("lampRun"), LampRun},
    };
}

// Reads live widgets, so it must run on the console's thread.
QJsonObject RemoteJson(const TPelmarform &console)
{
    const int language = console.LanguageIndex;
    QJsonArray commands;
    for (const KeyBinding &k : KeyTable) {
        // Null means the command cannot be clicked now; runCommand() asks again when the press
        // arrives.
        const QAbstractButton *control = ClickableControl(console, k);
        // The command in the console's language, with its contestant, and the caption the
        // console's own control shows, so the two are easy to match.
        QString words = CommandText(k);
        // A command without an entry here keeps its CommandText wording.
        for (const lang::Caption &w : lang::net::RemoteWords)
            if (qstrcmp(w.objectName, k.objectName) == 0)
                words = QString::fromUtf8(k.group == KeyGroup::Shiro ? "SHIRO " : k.group == KeyGroup::Aka ? "AKA " : "") +
                        lang::say(w.text, language);
        // Looked up separately, because control is null for a disabled button whose caption is
        // still wanted.
        const auto *shown = console.findChild<const QAbstractButton *>(QLatin1String(k.objectName));
        const char *group = k.group == KeyGroup::Shiro ? "shiro" : k.group == KeyGroup::Aka ? "aka"
                          : k.group == KeyGroup::Board ? "board" : "bout";
        // Removing the ampersands takes out the shortcut marks: "&Start" becomes "Start".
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
