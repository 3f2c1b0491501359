// kelvista: the desktop program.
#include "app/TMainForm.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt adopts the user's locale on Unix; every number the program writes uses ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Kelvista");
    QApplication::setApplicationDisplayName("Kelvista");
    TMainForm form;
    form.show();
    return app.exec();
}
