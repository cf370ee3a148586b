#pragma once
// The scoreboard for contestants, referees and the hall. It holds no bout state: the console
// pushes texts, colours and visibility onto it. FormResize lays it out for any size.

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class QScreen;

namespace pelmar {

class TPanel;
class TShape;
class TTextBox;

class TDisplay : public QWidget {
    Q_OBJECT
  public:
    explicit TDisplay(QWidget *parent = nullptr);

    TPanel *Panel1 = nullptr;  // left block
    TTextBox *Edit3 = nullptr; // left score
    TShape *E1 = nullptr, *E2 = nullptr, *E4 = nullptr;
    TShape *E5 = nullptr, *E6 = nullptr, *E8 = nullptr;
    TShape *sM1 = nullptr, *sM2 = nullptr, *sM3 = nullptr;
    TPanel *Panel2 = nullptr;  // right block
    TTextBox *Edit4 = nullptr; // right score
    TShape *EP1 = nullptr, *EP2 = nullptr, *EP4 = nullptr;
    TShape *EP5 = nullptr, *EP6 = nullptr, *EP8 = nullptr;
    TShape *sMP1 = nullptr, *sMP2 = nullptr, *sMP3 = nullptr;
    TTextBox *Label1 = nullptr;  // the colon, drawn beneath the blocks
    TPanel *Panel4 = nullptr;    // clock frame
    TTextBox *Edit2 = nullptr;   // the clock
    TPanel *Panel3 = nullptr;    // message curtain
    TTextBox *Euzenet = nullptr; // the message

    // Penalty indicators: black for a step given, white for one not given. SHIRO's are the
    // EC…/eM… ones, AKA's the EPC…/eMP… ones.
    QColor EC1W = Qt::white, EC1K = Qt::white, EC1H = Qt::white;
    QColor EC2W = Qt::white, EC2K = Qt::white, EC2H = Qt::white;
    QColor eM1 = Qt::white, eM2 = Qt::white, eM3 = Qt::white;
    QColor EPC1W = Qt::white, EPC1K = Qt::white, EPC1H = Qt::white;
    QColor EPC2W = Qt::white, EPC2K = Qt::white, EPC2H = Qt::white;
    QColor eMP1 = Qt::white, eMP2 = Qt::white, eMP3 = Qt::white;

    // The nine lamps of the left or the right block, row by row (J, K, M), step 1 first.
    std::array<TShape *, 9> Lamps(bool left) const;

    void FormResize();
    void FormClose();

    // The hall layout: a scaled picture of the board over all of the parts above.
    class THallBoard *Hall = nullptr;
    void SetHallLayout(bool on);
    bool HallLayoutShown() const;
    // The console changed something on the board: the hall layout paints it anew.
    void BoardChanged();
    // The contestants' names, shown by the hall layout when set (empty until a tournament
    // provides them).
    QString ShiroName, AkaName;
    // Each contestant's club, under the name; empty without one.
    QString ShiroClub, AkaClub;
    // Each contestant's country code: its flag beside the name, or the code before the club
    // when it has no flag; empty without one.
    QString ShiroCountry, AkaCountry;
    // The fixed layout's name strips, one per block above the score with the club and country
    // under the name, shown only with a name; as the side swap places them.
    TTextBox *NameLeft = nullptr, *NameRight = nullptr;
    TTextBox *ClubLeft = nullptr, *ClubRight = nullptr;
    // The flags, on the name band at the outer side of the name; hidden without one.
    QWidget *FlagLeft = nullptr, *FlagRight = nullptr;
    void ShowNames(bool swapped);
    bool NamesSwapped = false;

    // The screen the board belongs on: with several screens one that is not the console's,
    // otherwise the primary screen.
    static QScreen *TargetScreen();

  protected:
    void resizeEvent(class QResizeEvent *event) override;
    void changeEvent(class QEvent *event) override;
    void closeEvent(class QCloseEvent *event) override;
    void showEvent(class QShowEvent *event) override;
};

extern TDisplay *Display;

} // namespace pelmar
