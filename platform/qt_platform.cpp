#include "platform/qt_platform.h"

#include <time.h>

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QProcess>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QPlainTextDocumentLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTime>
#include <QUrl>

#include "platform/qt_file_system.h"
#include "platform/qt_widgets.h"

namespace cat {

namespace {
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Seconds since boot: monotonic, and unlike CLOCK_MONOTONIC it goes on while
// the machine sleeps, as the time of day does. Served without a system call.
double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

DayClock startDayClock() {
    const double monotonic = monotonicSeconds();
    return DayClock(QTime::currentTime().msecsSinceStartOfDay() / 1000.0, monotonic);
}
}  // namespace

namespace {
// A box lies over the active window, unless that window deletes itself when it
// closes (the splash): it could take the open box with it. Without a parent the
// box is still modal for the whole program.
QWidget* boxParent() {
    QWidget* active = QApplication::activeWindow();
    return active && !active->testAttribute(Qt::WA_DeleteOnClose) ? active : nullptr;
}
}  // namespace

QtPlatform::QtPlatform() : dayClock_(startDayClock()) {}

namespace {
QString settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/cat-practice/cat-practice.conf";
}
} // namespace

zoom::Choice QtPlatform::zoomChoice() const {
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    return zoom::parseChoice(settings.value("zoom").toString().toStdString());
}

// A settings file that cannot be written keeps the choice for this run only.
void QtPlatform::keepZoomChoice(zoom::Choice choice) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue("zoom", QString::fromStdString(zoom::toText(choice)));
    settings.sync();
}

namespace {
// Drops every key press and click, and a close from the window frame, for a
// moment after a box opens: what was typed before it could be seen does not
// answer it.
class TypeAheadGuard : public QObject {
public:
    TypeAheadGuard() {
        since_.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TypeAheadGuard() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        constexpr qint64 kSettleMs = 500;
        if (since_.elapsed() >= kSettleMs) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Close: return true;
        default: return false;
        }
    }

private:
    QElapsedTimer since_;
};

namespace {
// A box is drawn at the zoom of the window it answers. When no window is
// active (at start-up, or just after another box or a file dialog closed) it
// takes the largest zoom of the program's windows, shown ones first.
double boxZoom() {
    if (const QWidget* active = QApplication::activeWindow())
        return ui::zoomOf(active);
    double shown = 0, any = 0;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<const QMessageBox*>(w))
            continue;
        any = std::max(any, ui::zoomOf(w));
        if (w->isVisible())
            shown = std::max(shown, ui::zoomOf(w));
    }
    return shown > 0 ? shown : any > 0 ? any : 1.0;
}
}  // namespace

int showBox(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
            bool guarded) {
    // Qt shows a window whose title is empty under the program's name; a blank
    // title bar is what an empty title means.
    const QString shownTitle = title.empty() ? QStringLiteral(" ") : q(title);
    QMessageBox box(icon == Icon::Question ? QMessageBox::Question : QMessageBox::Information,
                    shownTitle, q(text), QMessageBox::NoButton, boxParent());
    if (QApplication::font().pointSizeF() > 0) {
        QFont font = box.font();
        font.setPointSizeF(ui::zoomedPoints(QApplication::font().pointSizeF(), boxZoom()));
        box.setFont(font);
    }
    box.setWindowModality(Qt::ApplicationModal);
    std::optional<TypeAheadGuard> guard;
    if (guarded) guard.emplace();
    if (buttons == Buttons::Ok) {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
        box.exec();
        return kOk;
    }
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    box.setEscapeButton(static_cast<QAbstractButton*>(no));
    box.exec();
    return box.clickedButton() == static_cast<QAbstractButton*>(yes) ? kYes : kNo;
}
}  // namespace

void closeMessageBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        QAbstractButton* answer = box->escapeButton();
        if (!answer) answer = box->button(QMessageBox::Ok);
        if (answer) answer->click();
        else box->reject();
    }
}

int QtPlatform::messageBox(std::string_view text, std::string_view title, Icon icon,
                           Buttons buttons) {
    return showBox(text, title, icon, buttons, false);
}

int QtPlatform::messageBoxIgnoringTypeAhead(std::string_view text, std::string_view title,
                                            Icon icon, Buttons buttons) {
    return showBox(text, title, icon, buttons, true);
}

float QtPlatform::clock() { return dayClock_.reading(monotonicSeconds()); }

double QtPlatform::dayTime() { return dayClock_.dayTime(monotonicSeconds()); }

void QtPlatform::beep() { QApplication::beep(); }

int QtPlatform::screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * 15 : 0;
}

// The desktop's opener shows the address in the user's browser. It is run
// directly, with the address as its one argument: no shell reads it.
void QtPlatform::launch(std::string_view address) {
    QProcess::startDetached("xdg-open", {q(address)});
}

void QtPlatform::endProgram() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

Outcome QtPlatform::readFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
    return files::readRegularFile(path, contents, maxBytes);
}

Outcome QtPlatform::writeFileAtomically(const std::string& path, std::string_view bytes) {
    return files::replaceFile(path, bytes);
}

bool QtPlatform::fileExists(const std::string& path) { return files::exists(path); }

Outcome QtPlatform::removeFile(const std::string& path) { return files::removeFile(path); }

Outcome QtPlatform::renameFile(const std::string& from, const std::string& to) {
    return files::renameWithoutReplacing(from, to);
}

std::string QtPlatform::dataFolder() {
    // Widget tests keep their files apart from the user's in Qt's test folders.
    if (QStandardPaths::isTestModeEnabled())
        return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .toStdString();
    // Built from the environment's bytes: Qt would turn a folder name that is
    // not valid UTF-8 into another name.
    return files::userDataFolder(QFile::encodeName(QCoreApplication::applicationName()).toStdString());
}

std::string QtPlatform::documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string QtPlatform::askSavePath(std::string_view title, const std::string& folder,
                                    const std::string& name, std::string_view filters) {
    QDir().mkpath(q(folder));  // so that the dialog opens there, not in a fallback
    QFileDialog dialog(QApplication::activeWindow(), q(title), q(folder), q(filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(q(name));
    // A name typed without an ending gets the one of the chosen type.
    const auto useSuffixOf = [&dialog](const QString& filter) {
        const qsizetype dot = filter.indexOf("(*.");
        if (dot >= 0) dialog.setDefaultSuffix(filter.mid(dot + 3).section(')', 0, 0));
    };
    useSuffixOf(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSuffixOf);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

bool QtPlatform::printerAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

namespace {
// Pages are painted on the default printer or, with a path, into a PDF
// document in memory that then goes to the file whole, through the one writer
// of every file: a full disk or a closed folder leaves no partial file.
Outcome paintPages(const std::string& pdfPath,
                   const std::function<Outcome(QPagedPaintDevice&)>& paint) {
    if (pdfPath.empty()) {
        QPrinter printer(QPrinter::HighResolution);
        if (Outcome painted = paint(printer); !painted.ok()) return painted;
        if (printer.printerState() == QPrinter::Error) return {"the printer reported an error"};
        return {};
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setCreator("cat-practice");
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        if (Outcome painted = paint(writer); !painted.ok()) return painted;
    }
    const QByteArray& bytes = pdf.data();
    return files::replaceFile(pdfPath, std::string_view(bytes.constData(), bytes.size()));
}
}  // namespace

Outcome QtPlatform::printText(const std::string& text, const std::string& pdfPath) {
    return paintPages(pdfPath, [&](QPagedPaintDevice& device) {
        QTextDocument document;
        document.setDefaultFont(QFont("Liberation Sans", 10));
        document.setPlainText(q(text));
        document.print(&device);  // paginates: a long text runs over several pages
        return Outcome{};
    });
}

QSize printedSize(QSize image, double screenDpi, QSize page, double printerDpi) {
    const double scale = printerDpi / screenDpi;
    QSize size(qRound(image.width() * scale), qRound(image.height() * scale));
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page, Qt::KeepAspectRatio);
    return size;
}

Outcome QtPlatform::printWidget(QWidget& widget, const QRect& area, const std::string& pdfPath) {
    const QPixmap image = widget.grab(area);
    return paintPages(pdfPath, [&](QPagedPaintDevice& device) -> Outcome {
        QPainter painter;
        if (!painter.begin(&device)) return {"the printer could not be started"};
        const QRect page = painter.viewport();
        constexpr double kDesignDpi = 96;  // one logical pixel is 15 twips at 100 %
        // Printed at the design's size, whatever the zoom on screen.
        const QSize design = (QSizeF(area.size()) / ui::zoomOf(&widget)).toSize();
        const QSize size = printedSize(design, kDesignDpi, page.size(), device.logicalDpiX());
        painter.drawPixmap(QRect(page.topLeft(), size), image);
        painter.end();
        return {};
    });
}

Outcome QtPlatform::printDrawing(const QSize& size, const std::function<void(QPainter&)>& draw,
                                 const std::string& pdfPath) {
    return paintPages(pdfPath, [&](QPagedPaintDevice& device) -> Outcome {
        if (size.width() > size.height()) device.setPageOrientation(QPageLayout::Landscape);
        QPainter painter;
        if (!painter.begin(&device)) return {"the printer could not be started"};
        const QRect page = painter.viewport();
        const qreal scale =
            std::min(page.width() / qreal(size.width()), page.height() / qreal(size.height()));
        painter.scale(scale, scale);
        draw(painter);
        painter.end();
        return {};
    });
}

}  // namespace cat
