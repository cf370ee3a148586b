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

    int MatchMinutes = 0, MatchSeconds = 0;
    int WarningMinutes = 0, WarningSeconds = 0;
    int ExtensionMinutes = 0, ExtensionSeconds = 0;
    bool Accepted = false;

    void FormActivate();
    void CBHClick();
    void BBtnOkClick();
    void BBtnCClick();
    void FormClose();

    // Minutes and seconds of an "MM:SS" text, digit by digit; a blank digit counts as 0.
    static void ReadTime(const QString &text, int *minutes, int *seconds);

protected:
    void showEvent(class QShowEvent *event) override;
    void done(int result) override;
    void reject() override;
};

extern TFIdo *FIdo;

} // namespace pelmar
