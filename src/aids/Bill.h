#pragma once
// The keyboard window: a picture of the keys with the last command given, its key code and
// whether it was available. Docked under the console while shown.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTimer;

namespace pelmar {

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
};

extern TFBill *FBill;

} // namespace pelmar
