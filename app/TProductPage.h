#pragma once
// The "Product" page of the main window: the products stored in the room as
// large icons, the loading of the selected one (entering temperature, daily
// intake, stored mass, bulk density) with its properties from the product
// database, the pull-down time, and the contents line that tells how much of
// the room the products fill. Every edit writes straight into the project;
// the owner is told through its hooks (modified, commit the focused field).
#include "app/ProjectSource.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidgetItem;
class QMenu;
class QToolButton;
class QPushButton;
class ProductIconList;
class TFmtEdit;
class TKelvista;
class TProdSelectForm;
class TxCustomEdit;

class TProductPage : public QWidget
{
    Q_OBJECT
public:
    /// An empty page, disabled until it is given a source of the project (SetProjectSource).
    explicit TProductPage(QWidget* parent = nullptr);
    /// The page works on the project `source` gives at each moment.
    explicit TProductPage(TProjectSource source, QWidget* parent = nullptr);
    ~TProductPage() override;

    /// Where the page finds the project, asked anew each time; shows the project it gives.
    /// After the owner replaced the project (New, Open), ShowPage shows the new one.
    void SetProjectSource(TProjectSource source);
    bool HasProject() const { return m_source && m_source() != nullptr; }
    /// The project shown; only while HasProject().
    TKelvista& Project() const { return *m_source(); }

    /// The owner's MarkModified, called after every change of the project.
    void SetModifiedFunc(std::function<void()> f) { m_modified = std::move(f); }
    /// The owner's commit of the focused field, called before Add.
    void SetCommitFunc(std::function<void()> f) { m_commit = std::move(f); }
    /// Chooses a product: true with group and type on OK. By default the product selector.
    using ChooseFunc = std::function<bool(QString& group, QString& type)>;
    void SetChooseFunc(ChooseFunc f) { m_choose = std::move(f); }
    /// Shows a message; by default a message box.
    using MessageFunc = std::function<void(const QString& text)>;
    void SetMessageFunc(MessageFunc f) { m_message = std::move(f); }

    /// The program-wide display units (unit indices) of the property labels: zone-air
    /// temperature, specific heat and heat of respiration. Shows the selected product again.
    void SetDisplayUnits(int airTemp, int specificHeat, int heatOfRespir);

    /// Shows the project: pull-down time, one icon per product, the first selected, contents line.
    void ShowPage();
    /// The product database was edited: the selector is made again at the next Add.
    void ProductDatabaseChanged();
    /// Shows the selected product on the panel (the panel hides when none is selected).
    void ShowSelectedProduct();
    /// Refreshes the product volume ratio and shows the contents line.
    void ShowContents();

    /// Index of the selected product; -1 when none.
    int SelectedIndex() const;
    /// Selects product `index` (-1: none).
    void SelectProduct(int index);

    /// "&Add": commit, choose, append the product and select it.
    void AddBtnClick();
    /// Appends a product of `group` and `type` with the new-product settings and its database
    /// properties, and selects it.
    void AddProduct(const QString& group, const QString& type);
    /// "&Delete" or the Delete key: removes the selected product.
    void DeleteItemClick();
    /// "&Arrange": lays the icons out again, aligned to the top, keeping the order.
    void ArrangeItemClick();
    /// Moves the product at `from` to position `to` (the products between shift by one).
    void MoveProduct(int from, int to);
    /// "Load to room limit": the selected product's stored mass that fills the room to the limit.
    void LoadLimitBtnClick();

    /// The contents line and whether it reports too much product (drawn red).
    QString ContentsText() const;
    bool ContentsTooMuch() const { return m_tooMuch; }

private:
    void buildUi();
    QWidget* buildPanel();
    void ShowList(int select);
    void ListSelectionChanged();
    void ListContextMenu(const QPoint& pos);
    void ProductFieldExit(TxCustomEdit* edit);
    void PDTimeExit(TxCustomEdit* edit);
    void MarkModified();
    void Message(const QString& text);
    TProdSelectForm& Selector();
    bool ChooseFromSelector(QString& group, QString& type);

    TProjectSource m_source;
    int m_airTempUnit = 0;
    int m_specHeatUnit = 0;
    int m_respirUnit = 0;
    int m_shownIndex = -1; // the product whose values the panel's edits hold
    bool m_tooMuch = false;
    std::function<void()> m_modified;
    std::function<void()> m_commit;
    ChooseFunc m_choose;
    MessageFunc m_message;
    TProdSelectForm* m_selector = nullptr;

    TFmtEdit* edPDTime = nullptr;
    ProductIconList* ProdListView = nullptr;
    QMenu* ProdPopup = nullptr;
    QPushButton* AddBtn = nullptr;
    QWidget* ProdPanel = nullptr;
    QLabel* ProdNameLabel = nullptr;
    TFmtEdit* edPLoad = nullptr;
    TFmtEdit* edPTi = nullptr;
    TFmtEdit* edPTotalMass = nullptr;
    TFmtEdit* edPBulkDensity = nullptr;
    QToolButton* LoadLimitBtn = nullptr;
    QLabel* FreezePntLabel = nullptr;
    QLabel* PercWaterLabel = nullptr;
    QLabel* CpAboveLabel = nullptr;
    QLabel* CpBelowLabel = nullptr;
    QLabel* HeatOfRespirCaption = nullptr;
    QLabel* HeatOfRespirLabel = nullptr;
    QLabel* ContentsLabel = nullptr;
};
