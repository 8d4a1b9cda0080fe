#pragma once
// One copy of the program per user and data folder. The first copy holds a
// lock for its whole run and listens for later ones; a later copy asks it to
// come to the front and ends without touching any of the program's files.

#include <QLocalServer>
#include <QObject>
#include <string>

namespace cat {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const std::string& dataFolder);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Whether this is the only copy running.
    bool first() const { return first_; }
    // From a later copy: asks the first one to show its windows in front.
    // False when it cannot be reached.
    bool askFirstToShow();

  signals:
    // A later copy was started.
    void showRequested();

  private:
    QString socketPath_;
    int lockFd_ = -1;
    bool first_ = true;
    QLocalServer server_;
};

// Brings the program's windows to the front, an open box last, on top.
void bringWindowsToFront();

} // namespace cat
