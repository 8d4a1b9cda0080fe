#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>
#include <cstdint>

namespace cat {

namespace {
// Copies that keep their files in different folders do not meet: the names
// are made from the data folder.
QString runtimeName(const std::string& dataFolder) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : dataFolder)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + "/" + QCoreApplication::applicationName() + "-" + QString::number(h, 16);
}
} // namespace

SingleInstance::SingleInstance(const std::string& dataFolder) {
    const QString name = runtimeName(dataFolder);
    socketPath_ = name + ".socket";
    // The lock is taken on the data folder itself: copies whose runtime folders
    // differ (under su, or over ssh) still share it, and no file is added.
    QDir().mkpath(QString::fromStdString(dataFolder));
    lockFd_ = ::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without a data folder to lock the program runs as if alone.
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        first_ = false;
        return;
    }
    // Ours while the lock is held: a socket left by a copy that was killed goes.
    QLocalServer::removeServer(socketPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath_);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* later = server_.nextPendingConnection()) {
            later->disconnectFromServer();
            later->deleteLater();
        }
        emit showRequested();
    });
}

SingleInstance::~SingleInstance() {
    if (lockFd_ >= 0)
        ::close(lockFd_); // the lock goes with it
}

bool SingleInstance::askFirstToShow() {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(2000))
        return false;
    socket.write("show\n");
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return true;
}

void bringWindowsToFront() {
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == modal)
            continue;
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
    }
    QWidget* front = modal ? modal : QApplication::activeWindow();
    if (!front)
        return;
    front->raise();
    front->activateWindow();
}

} // namespace cat
