#include "app/TPlantDesignForm.h"

#include "app/PlantRefrigerants.h"
#include "base/ini/EIniFileException.h"
#include "base/ini/TIniFile.h"
#include "services/TPlacement.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSection = "Designer";

} // namespace

TPlantDesign TPlantDesign::Read(const QString& iniFile)
{
    const TIniFile ini(iniFile.toStdString());
    const auto read = [&](const char* key) {
        return QString::fromStdString(ini.ReadString(kSection, key, ""));
    };
    return {read("datafile"), read("range"), read("refrig")};
}

void TPlantDesign::Write(const QString& iniFile) const
{
    TIniFile ini(iniFile.toStdString());
    ini.WriteString(kSection, "datafile", DataFile.toStdString());
    ini.WriteString(kSection, "range", Range.toStdString());
    ini.WriteString(kSection, "refrig", Refrigerant.toStdString());
}

TPlantDesignForm::TPlantDesignForm(const QString& iniFile, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_iniFile(iniFile)
{
    setObjectName("PlantDesignForm");
    setWindowTitle("Plant Designer");
    buildUi();
    kv::RestorePlacement(this);
    ReadSettings();
}

TPlantDesignForm::~TPlantDesignForm() = default;

void TPlantDesignForm::buildUi()
{
    auto* grid = new QGridLayout;
    edDataFile = new QLineEdit(this);
    edDataFile->setObjectName("edDataFile");
    edDataFile->setMinimumWidth(260);
    btnBrowse = new QPushButton("...", this);
    btnBrowse->setObjectName("btnBrowse");
    btnBrowse->setFixedWidth(28);
    btnBrowse->setToolTip("Browse for the data file");
    edRange = new QLineEdit(this);
    edRange->setObjectName("edRange");
    // Not editable: the list accepts only its own items.
    cbRefrigerant = new QComboBox(this);
    cbRefrigerant->setObjectName("cbRefrigerant");
    cbRefrigerant->setMaxVisibleItems(20);
    for (const char* name : kv::kPlantRefrigerants)
        cbRefrigerant->addItem(QString::fromUtf8(name));

    grid->addWidget(new QLabel("Data File", this), 0, 0);
    grid->addWidget(edDataFile, 0, 1);
    grid->addWidget(btnBrowse, 0, 2);
    grid->addWidget(new QLabel("Range Name", this), 1, 0);
    grid->addWidget(edRange, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Refrigerant", this), 2, 0);
    grid->addWidget(cbRefrigerant, 2, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    // Says when the stored refrigerant is not one of the list (it is then not selected).
    lbNote = new QLabel(this);
    lbNote->setObjectName("lbNote");
    lbNote->setWordWrap(true);
    lbNote->hide();

    btnAccept = new QPushButton("Accept", this);
    btnAccept->setObjectName("btnAccept");
    btnAccept->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnAccept);

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addWidget(lbNote);
    root->addStretch(1);
    root->addLayout(bottom);

    connect(btnBrowse, &QPushButton::clicked, this, &TPlantDesignForm::BrowseBtnClick);
    connect(btnAccept, &QPushButton::clicked, this, &TPlantDesignForm::AcceptBtnClick);
    connect(cbRefrigerant, &QComboBox::activated, lbNote, &QLabel::hide);
    // A long path does not fit the field: the whole of it in the tooltip.
    connect(edDataFile, &QLineEdit::textChanged, edDataFile, &QLineEdit::setToolTip);
    resize(480, sizeHint().height());
}

void TPlantDesignForm::ReadSettings()
{
    const TPlantDesign design = TPlantDesign::Read(m_iniFile);
    edDataFile->setText(design.DataFile);
    edRange->setText(design.Range);
    selectRefrigerant(design.Refrigerant);
}

void TPlantDesignForm::selectRefrigerant(const QString& name)
{
    const int index = cbRefrigerant->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    cbRefrigerant->setCurrentIndex(index);
    lbNote->setVisible(index < 0 && !name.isEmpty());
    if (index < 0 && !name.isEmpty())
        lbNote->setText("The stored refrigerant \"" + name + "\" is not in the list; none is selected.");
}

TPlantDesign TPlantDesignForm::Design() const
{
    return {edDataFile->text(), edRange->text(),
            cbRefrigerant->currentIndex() < 0 ? QString() : cbRefrigerant->currentText()};
}

void TPlantDesignForm::BrowseBtnClick()
{
    const QString folder =
        edDataFile->text().isEmpty() ? QString() : QFileInfo(edDataFile->text()).absolutePath();
    const QString file = m_chooseFile ? m_chooseFile(folder)
                                      : QFileDialog::getOpenFileName(this, "Data File", folder,
                                                                     "Plant data (*.csv);;All files (*)");
    if (!file.isEmpty()) edDataFile->setText(file);
}

void TPlantDesignForm::AcceptBtnClick()
{
    try {
        Design().Write(m_iniFile);
    } catch (const EIniFileException& e) {
        const QString text = QString::fromStdString(e.what());
        if (m_message)
            m_message(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
        return;
    }
    accept();
}

void TPlantDesignForm::done(int result)
{
    kv::SavePlacement(this);
    QDialog::done(result);
}
