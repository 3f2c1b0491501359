#pragma once
// The plant designer: the data file, range name and refrigerant that the
// Plant page's "Select Plant" hands to the plant selection library. They are
// kept in section "Designer" of the main settings file.
#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The three plant designer settings.
struct TPlantDesign
{
    QString DataFile;
    QString Range;
    QString Refrigerant;

    /// Section "Designer" of `iniFile`, keys "datafile", "range", "refrig"; empty texts
    /// for a missing file or key.
    static TPlantDesign Read(const QString& iniFile);
    /// Writes the three keys; throws EIniFileException when the file cannot be written.
    void Write(const QString& iniFile) const;
};

class TPlantDesignForm : public QDialog
{
    Q_OBJECT
public:
    /// `iniFile` is the main settings file that keeps the settings.
    explicit TPlantDesignForm(const QString& iniFile, QWidget* parent = nullptr);
    ~TPlantDesignForm() override;

    /// Shows the stored settings again (each time the window opens).
    void ReadSettings();
    /// The settings as the fields hold them; the refrigerant is empty when none is selected.
    TPlantDesign Design() const;

    /// "...": a data file chosen in a file dialog that starts in the current file's folder.
    void BrowseBtnClick();
    /// "Accept": the fields written to the settings file, then the window closes.
    void AcceptBtnClick();

    /// Replaces the file dialog (tests): given the start folder, returns the chosen file or "".
    void SetFileChooser(std::function<QString(const QString&)> chooser) { m_chooseFile = std::move(chooser); }
    /// Replaces the message box of a failed write (tests).
    void SetMessageFunc(std::function<void(const QString&)> f) { m_message = std::move(f); }

protected:
    void done(int result) override;

private:
    void buildUi();
    void selectRefrigerant(const QString& name);

    QString m_iniFile;
    QLineEdit* edDataFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLineEdit* edRange = nullptr;
    QComboBox* cbRefrigerant = nullptr;
    QLabel* lbNote = nullptr;
    QPushButton* btnAccept = nullptr;
    std::function<QString(const QString&)> m_chooseFile;
    std::function<void(const QString&)> m_message;
};
