#pragma once
// The contestants window: the card of the bout on the console (tournament, area, category,
// bout number, and each side's name, club and country), typed or loaded from the bout list,
// which it shows with its done marks. And the preview an import shows before it replaces the
// list.

#include "tournament/BoutList.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace pelmar {

class TPelmarform;

class TContestants : public QWidget {
    Q_OBJECT
  public:
    explicit TContestants(TPelmarform *console);

    // One edit per field of the card, in the order of CardFields (Contestants.cpp).
    std::array<QLineEdit *, BoutColumnCount> Fields{};
    QTableWidget *TBoutList = nullptr;
    QPushButton *BBtnImport = nullptr, *BBtnLoadBout = nullptr, *BBtnNextBout = nullptr, *BBtnClearCard = nullptr;
    // Plays the selected decided bout again; it names the bout and that its result is replaced.
    QPushButton *BBtnReplay = nullptr;
    QLabel *LabelNotice = nullptr;

    // The console's card and list as they are now; captions in the console's language.
    void ShowCard();
    void ShowList();
    void SetLanguage(int index);

  protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void fieldEdited();
    void showReplay();
    TPelmarform *m_console;
    bool m_placed = false;
    int m_language = 0;
    std::array<QLabel *, 4> m_boutLabels{};
    std::array<QLabel *, 3> m_fighterLabels{};
    QLabel *m_listLabel = nullptr;
};

// Shows what an import would give; true when the operator takes it. `bouts` are the parse's
// bouts with the done marks the old list passes on (kept of them), `conflicts` those whose
// number was decided with other contestants.
class TBoutListPreview : public QDialog {
    Q_OBJECT
  public:
    TBoutListPreview(const QString &file, const BoutListParse &parse, const QList<BoutEntry> &bouts, int kept,
                     const QList<int> &conflicts, int openBouts, int language, QWidget *parent);
    QTableWidget *Rows = nullptr;
    QLabel *Summary = nullptr;
    QPlainTextEdit *BadRows = nullptr;
    QPushButton *BBtnTake = nullptr, *BBtnCancel = nullptr;
};

// The separator as the preview names it: the character, or a word for a tab.
QString SeparatorText(QChar separator, int language);

// The problem with a row, in the operator's language.
QString RowProblemText(RowProblem problem, int language);
// Every bad row, one line each, with its line number.
QString BadRowsText(const QList<BadRow> &bad, int language);

} // namespace pelmar
