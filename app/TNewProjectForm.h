#pragma once
// The new-project dialog: start a project from one of the room templates.
#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;

class TNewProjectForm : public QDialog
{
    Q_OBJECT
public:
    using ListTemplatesFunc = std::function<QStringList()>;

    explicit TNewProjectForm(QWidget* parent = nullptr);

    /// Where the template names come from (the sections of the box template file).
    void SetTemplateSource(ListTemplatesFunc source);
    /// The selected template's name, or empty.
    QString SelectedTemplate() const;

public slots:
    /// Closing, either way, saves the window's placement.
    void done(int result) override;

signals:
    /// The "Box Designer" link was clicked.
    void BoxDesignerClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void FormActivate();

    QListWidget* lbTemplates = nullptr;
    ListTemplatesFunc m_source;
};
