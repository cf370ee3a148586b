#pragma once
// The bracket window: a category's bouts round by round (or its pool with the table), each with
// its number, contestants, result and state, the ready and running bouts marked; the placings
// once the category has ended; the call list of the next bouts. From here a ready bout is
// loaded on the console, a contestant who does not come loses by walkover, and a wrongly
// recorded result is corrected while neither contestant has fought on.

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTreeWidget;

namespace pelmar {

class TPelmarform;
class TBracketTree;

class TFAgrak : public QWidget {
    Q_OBJECT
public:
    explicit TFAgrak(TPelmarform &console);

    QComboBox *CBKategoria = nullptr;
    // The category drawn as a tree (first page) and listed bout by bout (second page).
    QTabWidget *TCNezet = nullptr;
    QScrollArea *SAAgrajz = nullptr;
    TBracketTree *TAgrajz = nullptr;
    QTreeWidget *TMerkozesek = nullptr;
    QLabel *LAllas = nullptr;      // the pool table, or the placings
    QListWidget *LBHivas = nullptr; // the call list
    QPushButton *BBtnBetolt = nullptr, *BBtnKiken = nullptr, *BBtnJavit = nullptr;
    QPushButton *BBtnFelszabadit = nullptr; // gives a taken bout back (its console broke down)
    QLabel *LCallCaption = nullptr;

    void selectCategory(int id);
    int selectedCategory() const { return m_category; }
    // The bout chosen in the list; 0 for none.
    int selectedBout() const;
    // Chooses the bout in the list and in the tree, and scrolls the tree to it.
    void selectBout(int number);
    void Refresh();
    void SetLanguage(int language);

    bool LoadClick();
    // Asks who wins, then records the walkover.
    bool WalkoverClick();
    // The walkover itself: `winner` an entry of the bout.
    bool Walkover(int bout, int winner);
    bool CorrectClick();
    // Asks, then gives the chosen taken bout back to be taken again; its old console can no
    // longer record it.
    bool ReleaseClick();
    // The correction itself; refused with a message when the bracket says no.
    bool Correct(int bout, int winner, int scoreA, int scoreB, const QString &reason);

private:
    QString entryName(int id) const;
    QString refusalText(int refusal) const;
    void showInTree(int number);
    TPelmarform &f;
    int m_category = 0;
    int m_language = 0;
    bool m_filling = false; // Refresh is filling the views: the tree keeps its scroll
};

} // namespace pelmar
