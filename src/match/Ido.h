#pragma once
// The times dialog: match, warning and extension times and the extension switch. Its OK action
// also re-applies the times for Reset and the two-minute count, with the dialog hidden.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmar {

class TFIdo : public QDialog {
    Q_OBJECT
public:
    explicit TFIdo(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLineEdit *MEMIdo = nullptr; // match time, "MM:SS"
    QLineEdit *MEF = nullptr;    // warning time
    QLineEdit *MEH = nullptr;    // extension time
    QCheckBox *CBH = nullptr;    // extension switch
    QPushButton *BBtnOk = nullptr;
    QPushButton *BBtnC = nullptr;

    // The confirmed times. Match and extension are held as the clock runs them (03:00 is 2 and
    // 60); the warning time as typed.
    int MatchMinutes = 0, MatchSeconds = 0;
    int WarningMinutes = 0, WarningSeconds = 0;
    int ExtensionMinutes = 0, ExtensionSeconds = 0;
    // An OK of this showing got past the extension check; closing then does not cancel.
    bool Accepted = false;

    void FormActivate();
    void CBHClick();
    void BBtnOkClick();
    void BBtnCClick();
    void FormClose();

    // Minutes and seconds of an "MM:SS" text, digit by digit; a blank digit counts as 0. Also
    // takes a masked edit's text(), which drops blank digits: the minutes are then the digits
    // before the colon.
    static void ReadTime(const QString &text, int *minutes, int *seconds);

protected:
    void showEvent(class QShowEvent *event) override;
    // Every way of closing the dialog (OK, Cancel, Escape, the window manager) ends here.
    void done(int result) override;

private:
    void closeDialog(int result);
};

extern TFIdo *FIdo;

} // namespace pelmar
