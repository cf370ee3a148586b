#pragma once
// The keyboard window: a picture of the keys drawn from the key table, with the last command
// given, its key code and whether it was available. The console docks it under itself while
// the menu command Billentyuzet is ticked.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTimer;

namespace pelmar {

struct KeyBinding;

class TFBill : public QWidget {
    Q_OBJECT
public:
    explicit TFBill(QWidget *parent = nullptr);

    QWidget *Image1 = nullptr; // keyboard picture drawn from the key table
    QLabel *Label1 = nullptr;
    QLineEdit *EP = nullptr; // last command
    QLabel *Label2 = nullptr;
    QLineEdit *EK = nullptr; // its key code
    QLabel *Label3 = nullptr;
    QLineEdit *EE = nullptr; // whether it was available
    QWidget *PM = nullptr;   // key marker
    QWidget *Panel1 = nullptr;
    QTimer *TMutat = nullptr;

    void FormCreate();
    void TMutatTimer();

    // The operator's keys and buttons the picture and the pad list show; the key table's
    // defaults while null.
    const class TControlProfiles *Profiles = nullptr;
    // The controllers' buttons beside the keys: shown once a controller has been plugged in.
    QLabel *LPad = nullptr;
    void ShowPadList(bool shown);
    // After the profile or its keys changed.
    void Refresh();
    void SetLanguage(int language);

    // A command was given by a key or a pad button (`given` names it): show the command, mark
    // the key (0: none) and blink the marker.
    void ShowCommand(const KeyBinding &binding, const QString &given, int key, bool available);
    // Where a key sits in Image1; empty for a key the picture does not have.
    QRect KeyRect(int key) const;
    QRect KeyRect(const KeyBinding &binding) const;

private:
    void FillPadList();
    int m_blinksLeft = 0;
    int m_language = 1;
};

extern TFBill *FBill;

} // namespace pelmar
