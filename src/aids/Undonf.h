#pragma once
// The service panel: a read-only view of the undo arrays, the extension flag, the confirmed
// times and the running clock fields.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace pelmar {

class TService : public QWidget {
    Q_OBJECT
public:
    explicit TService(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr; // "Undo tömb"
    QPushButton *Button2 = nullptr; // "Kék tömb"
    QPushButton *Button3 = nullptr; // "Piros tömb"
    QPlainTextEdit *Memo2 = nullptr, *Memo1 = nullptr, *Memo3 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Logikai kapcsolók reset"
    QLineEdit *Edit1 = nullptr, *Edit3 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Em = nullptr, *Es = nullptr, *Ec = nullptr, *Ev = nullptr, *Eb = nullptr, *En = nullptr;
    QLineEdit *EFm = nullptr, *EFs = nullptr;
    // The refresh timer; objectName "TService" (a member cannot share the class's name).
    QTimer *ServiceTimer = nullptr;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void BitBtn1Click();
    void TServiceTimer();
    void FormActivate();
    void FormClose();

protected:
    void showEvent(class QShowEvent *event) override;
    void hideEvent(class QHideEvent *event) override;
    void changeEvent(class QEvent *event) override;
};

extern TService *Service;

} // namespace pelmar
