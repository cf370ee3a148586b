#pragma once
// The splash. Created first, so it is the main window whose closing ends the program: it fades
// in over 51 ticks, shows the console and hides itself for the rest of the run.

#include <QWidget>

class QTimer;

namespace pelmar {

class TFPelmarMain : public QWidget {
    Q_OBJECT
public:
    explicit TFPelmarMain(QWidget *parent = nullptr);

    QTimer *Timer1 = nullptr;
    int AlphaBlendValue = 0; // 0 invisible .. 255 opaque
    int ConsoleShownCount = 0; // how often the fade has shown the console (once)

    void FormCreate();
    void Timer1Timer();

protected:
    void paintEvent(class QPaintEvent *event) override;
};

extern TFPelmarMain *FPelmarMain;

} // namespace pelmar
