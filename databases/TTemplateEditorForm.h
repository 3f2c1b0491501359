#pragma once
// The template editor (box designer): edits a room box as a whole - its
// structures and openings, their composites, sun, adjacent zones, area or
// size formulas and leakage - and loads or stores it as a named template of
// "boxes.dat" through the template manager.
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class CoreContext;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;
class TBox;
class TFmtEdit;
class TLeak;
class TStructure;
class TStructureList;
class TTemplateMngForm;

class TTemplateEditorForm : public QDialog
{
    Q_OBJECT
public:
    /// The composite designer on a composite name; true on OK with the designer's name.
    using CompositeDesignerFunc = std::function<bool(QString& composite)>;
    /// The sun dialog on a structure; true on OK.
    using SunFunc = std::function<bool(TStructure& structure)>;
    /// The opening editor on an opening of the box; true on OK.
    using LeaksFunc = std::function<bool(TBox& box, TLeak& opening)>;
    /// The item chooser over `items`, `chosen` preselected; true on OK with the chosen item.
    using ChooseFunc = std::function<bool(const QStringList& items, QString& chosen)>;
    /// The template manager: caption, the name shown, whether it may be typed; true on OK with the name.
    using TemplateNameFunc = std::function<bool(const QString& caption, bool saving, QString& name)>;
    /// A question with the given buttons; the button chosen.
    using AskFunc =
        std::function<QMessageBox::StandardButton(const QString& question, QMessageBox::StandardButtons)>;
    using MessageFunc = std::function<void(const QString& text)>;

    explicit TTemplateEditorForm(CoreContext& context, QWidget* parent = nullptr);
    ~TTemplateEditorForm() override;

    /// The editor's box becomes a copy of `box`.
    void SetBox(const TBox& box);
    /// The editor's own box (replaced when a template is loaded).
    TBox& Box() const { return *m_box; }
    /// The box was changed or loaded since the editor was activated.
    bool Modified() const { return m_modified; }
    /// The box differs from its state at the last save or load.
    bool Changed() const { return m_changed; }
    /// Units of the status line: U-value (utHeatTransCoeff), area (utArea), thickness (utLengthSec).
    void SetDisplayUnits(int uValue, int area, int thickness);
    /// The template file; "boxes.dat" of the shared data folder unless set.
    void SetTemplateFile(const QString& fileName);
    QString TemplateFile() const;
    TTemplateMngForm* TemplateManager() const { return m_manager; }

    void SetCompositeDesigner(CompositeDesignerFunc f);
    void SetSunDialog(SunFunc f);
    void SetLeaksDialog(LeaksFunc f);
    void SetChooser(ChooseFunc f) { m_choose = std::move(f); }
    void SetTemplateNameFunc(TemplateNameFunc f) { m_templateName = std::move(f); }
    void SetAskFunc(AskFunc f) { m_ask = std::move(f); }
    void SetMessageFunc(MessageFunc f) { m_message = std::move(f); }

    // The commands, public so that the main window and tests can run them.
    /// modified := false, composites re-read (with the warning), the view filled.
    void FormActivate();
    /// Zone list and structure list from the box, the previous position reselected, changed := false.
    void RefreshView();
    void SelectStructure(int index);
    int SelectedIndex() const;
    TStructure* Selected() const;
    /// The kind button held down (TStructKind), -1 when none.
    int KindButtonDown() const;
    void SetKindButton(int kind, bool down);
    /// A click in the list: with a kind button down, a new structure of that kind (true then).
    bool ListClick();
    void AddStructureOfKind(int kind);
    void RenameStructure(int index, const QString& caption);
    /// "Delete": asks, then removes the selected structure (never the last one).
    void DeleteStructure();
    /// The item at `from` dropped before the item at `to` (count: at the end); the box follows.
    void MoveItem(int from, int to);
    void AreaExit();
    void HeightExit();
    void WidthExit();
    void LeakageExit();
    void ZoneChosen(const QString& zone);
    void ZoneExit();
    void ConstructionBtnClick();
    void SunBtnClick();
    void LeaksBtnClick();
    void CompositeBtnClick();
    void StoreAsDefaultClick();
    void RestoreDefaultClick();
    void LoadBtnClick();
    /// True when the box was stored.
    bool SaveBtnClick();
    void AcceptBtnClick();
    void CancelBtnClick();
    /// Takes the value of a field still being typed in.
    void CommitFocused();

    /// The status line's text.
    QString StatusText() const;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildDetailPanel();
    void buildToolBars();
    void FillZones();
    void FillStructures();
    void ShowStructure();
    void UpdateStatus();
    void ShowLeakage();
    void MarkChanged();
    /// Normalises and checks a formula typed in `edit`; false (message, old text back) when it does not
    /// parse.
    bool TakeFormula(QLineEdit* edit, const std::string& old, std::string& normal);
    void ApplyFormula(QLineEdit* edit, int which);
    void ShowContextMenu(const QPoint& pos);
    void UpdateCaption();
    bool TemplateNameDialog(const QString& caption, bool saving, QString& name);
    QMessageBox::StandardButton Ask(const QString& question, QMessageBox::StandardButtons buttons);
    void Message(const QString& text);

    CoreContext& m_context;
    std::unique_ptr<TBox> m_box;
    TStructure* m_shown = nullptr;
    bool m_modified = false;
    bool m_changed = false;
    bool m_zoneTyped = false;
    bool m_filling = false;
    int m_uUnit = 0;
    int m_areaUnit = 0;
    int m_thicknessUnit = 2;
    QString m_templateFile;

    TStructureList* lvStructures = nullptr;
    QToolButton* m_kindButtons[5] = {};
    QLineEdit* edComposite = nullptr;
    QToolButton* btnConstruction = nullptr;
    QLineEdit* edSun = nullptr;
    QToolButton* btnSun = nullptr;
    QComboBox* cbZone = nullptr;
    QLineEdit* edArea = nullptr;
    QLineEdit* edHeight = nullptr;
    QLineEdit* edWidth = nullptr;
    TFmtEdit* edLeakage = nullptr;
    QToolButton* btnLeaks = nullptr;
    QList<QWidget*> m_areaRow;
    QList<QWidget*> m_openingRows;
    QLabel* m_status = nullptr;
    QAction* ActionComposite = nullptr;
    TTemplateMngForm* m_manager = nullptr;

    CompositeDesignerFunc m_compositeDesigner;
    SunFunc m_sun;
    LeaksFunc m_leaks;
    ChooseFunc m_choose;
    TemplateNameFunc m_templateName;
    AskFunc m_ask;
    MessageFunc m_message;
};
