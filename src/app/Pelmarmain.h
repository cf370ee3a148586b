#pragma once
// The splash. Created first, so it is the main window whose closing ends the program: it fades
// in over 51 ticks, shows the console and hides itself for the rest of the run.

#include <QImage>
#include <QWidget>

#include <future>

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
    // While held, the end of the hold waits: the console shows once it is let go.
    void HoldConsole(bool hold);

signals:
    // The fade has reached full strength and the half-second hold has begun.
    void FadedIn();

protected:
    void paintEvent(class QPaintEvent *event) override;

private:
    static QImage RenderArtwork(QSize size, qreal devicePixelRatio);
    void HoldEnded();
    std::future<QImage> m_rendering;
    QImage m_artwork;
    bool m_held = false;
    bool m_consoleDue = false;
};

extern TFPelmarMain *FPelmarMain;

} // namespace pelmar
