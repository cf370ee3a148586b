#pragma once
// The winner-choice dialog, opened after the ten-second count when the referees end the bout.

#include <QDialog>

class QLabel;
class QPushButton;

namespace pelmar {

class TKOform : public QDialog {
    Q_OBJECT
public:
    explicit TKOform(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QPushButton *BBtnAO = nullptr;  // "SHIRO"
    QPushButton *BBtnAKA = nullptr; // "AKA"
    // The contestants' names under their buttons, when the bout has them.
    QLabel *LShiroName = nullptr;
    QLabel *LAkaName = nullptr;

    void FormActivate();
    void BBtnAOClick();
    void BBtnAKAClick();

protected:
    void showEvent(class QShowEvent *event) override;
    void reject() override; // no way out but the two buttons
};

extern TKOform *KOform;

} // namespace pelmar
