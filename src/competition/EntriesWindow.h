#pragma once
// The entries and categories window: the tournament's categories with their bout type, times
// and format; each category's entries, typed in or imported from the registrations file; the
// draw. Every change goes to the file at once (one transaction each) and the window shows what
// the file then holds.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace pelmar {

class TPelmarform;

class TFNevezesek : public QWidget {
    Q_OBJECT
public:
    explicit TFNevezesek(TPelmarform &console);

    QTableWidget *TKategoriak = nullptr;
    QLineEdit *EKatNev = nullptr, *EMerkIdo = nullptr, *EFigyIdo = nullptr, *EHosszIdo = nullptr;
    QComboBox *CBTipus = nullptr, *CBForma = nullptr;
    QCheckBox *CBKorMerkozes = nullptr, *CBHarom = nullptr;
    QPushButton *BBtnUjKat = nullptr, *BBtnKatMent = nullptr, *BBtnSorsol = nullptr;
    QLabel *LSorsolas = nullptr;
    QTableWidget *TVersenyzok = nullptr;
    QLineEdit *ENev = nullptr, *EEgyesulet = nullptr, *EOrszag = nullptr;
    QSpinBox *SEKiemeles = nullptr;
    QSpinBox *SETerulet = nullptr; // the area whose consoles take the category's bouts (0: any)
    QPushButton *BBtnHozzaad = nullptr, *BBtnVisszalep = nullptr, *BBtnImport = nullptr;
    QLabel *LUzenet = nullptr;

    // The category shown; 0 for a new one being typed.
    int selectedCategory() const { return m_category; }
    void selectCategory(int id);
    // What the file holds, shown again.
    void Refresh();
    void SetLanguage(int language);

    // The commands, as their buttons give them.
    bool SaveCategoryClick();
    bool AddEntryClick();
    bool WithdrawClick();
    bool DrawClick();
    // Reads a registrations file, shows what it holds and takes it when the operator says so.
    bool ImportFile(const QString &path);

private:
    void showCategory();
    void showEntries();
    void tell(const QString &text);
    bool ask(const QString &text);
    TPelmarform &f;
    int m_category = 0;
    int m_language = 0;
    QList<QLabel *> m_labels; // with their texts' tables in the same order
};

} // namespace pelmar
