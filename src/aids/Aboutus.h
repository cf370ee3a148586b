#pragma once
// The about box: a shaped, slightly transparent window with the name, the version and the
// maker's two links. A click anywhere but on a link hides it.

#include "app/Maker.h"

#include <QWidget>

class QLabel;

namespace pelmar {

class TFAboutUs : public QWidget {
    Q_OBJECT
public:
    explicit TFAboutUs(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QLabel *SnxWebLabel1 = nullptr, *SnxWebLabel2 = nullptr;

    void FormActivate();
    // "1.0.0" as a four-part file version, "1.0.0.0"; empty when it cannot be read.
    static QString FileVersion(const QString &version);
    void BMShapedForm1Click();

protected:
    void showEvent(class QShowEvent *event) override;
    bool event(class QEvent *event) override;
    void mousePressEvent(class QMouseEvent *event) override;
    void paintEvent(class QPaintEvent *event) override;
    bool eventFilter(QObject *watched, class QEvent *event) override;
};

extern TFAboutUs *FAboutUs;

} // namespace pelmar
