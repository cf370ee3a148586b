#pragma once
// The remap window (Edit → "Keyboard and controller…"): every command of the key table with
// the operator's key and pad button, each changed by pressing the new one. A change is in force
// at once and written to Settings.ini; a key or button another command has is refused.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pelmar {

class TPelmarform;
struct PadChord;

class TFRemap : public QDialog {
    Q_OBJECT
public:
    TFRemap(TPelmarform &console, QWidget *parent = nullptr);
    ~TFRemap() override;

    QComboBox *CBProfil = nullptr;
    QPushButton *BBtnUjProfil = nullptr;
    QPushButton *BBtnProfilTorles = nullptr;
    QTableWidget *TKiosztas = nullptr; // command, key, pad button; one row per command
    QLabel *LUzenet = nullptr;         // what the window waits for
    QPushButton *BBtnUjBillentyu = nullptr;
    QPushButton *BBtnNincsBillentyu = nullptr;
    QPushButton *BBtnUjGomb = nullptr;
    QPushButton *BBtnNincsGomb = nullptr;
    QPushButton *BBtnAlap = nullptr;
    QPushButton *BBtnBezar = nullptr;

    enum class Waiting { Nothing, Key, Button };
    Waiting waiting() const { return m_waiting; }

    // The commands, as the buttons give them; each refuses (with the message shown) a key or
    // button another command has, and returns whether the change was made.
    bool SetKey(int command, QKeyCombination key);
    bool SetPad(int command, const PadChord &pad);
    void RestoreDefaults();
    bool NewProfile(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void wait(Waiting what);
    void padDown(int pad, const QString &button);
    void padUp(int pad, const QString &button);
    int currentCommand() const;

    TPelmarform &m_console;
    Waiting m_waiting = Waiting::Nothing;
    QStringList m_held; // pad buttons down while the window is open
};

} // namespace pelmar
