// A tiny companion program for the tests. Appends "started <argument>" to the file
// named by KV_COMPANION_LOG, listens on its companion socket, appends
// "message <kind> <text>" for each message and answers it; ends on the text
// "quit" or after 30 seconds, so that no test leaves it behind.
#include "services/TCompanions.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

namespace {

void logLine(const QString& line)
{
    QFile f(qEnvironmentVariable("KV_COMPANION_LOG"));
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write((line + '\n').toUtf8());
}

void serve(QLocalSocket* s)
{
    QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
        const QByteArray all = s->peek(s->bytesAvailable());
        if (all.size() < 8) return;
        const quint32 kind = qFromLittleEndian<quint32>(all.constData());
        const quint32 size = qFromLittleEndian<quint32>(all.constData() + 4);
        if (static_cast<quint32>(all.size()) < 8 + size) return;
        const QString text = QString::fromUtf8(s->read(8 + size).mid(8));
        logLine(QString("message %1 %2").arg(kind).arg(text));
        s->write("1");
        s->flush();
        if (text == "quit") QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString name = kv::CompanionSocketName(QCoreApplication::applicationFilePath());
    QLocalServer::removeServer(name);
    QLocalServer server;
    if (!server.listen(name)) return 1;
    // Listening first, then the log line: a test that sees the line can connect.
    logLine("started " + QCoreApplication::arguments().value(1));
    QObject::connect(&server, &QLocalServer::newConnection, [&server] {
        while (QLocalSocket* s = server.nextPendingConnection())
            serve(s);
    });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
