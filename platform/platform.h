#pragma once
// The operations of the GUI run time that the rules call. The rules receive an
// implementation; they never reach for a global. The Qt implementation lives in
// qt_platform.*, a scripted one for tests in tests/support.

#include <string>
#include <string_view>

namespace cat {

enum class Icon { Information, Question };
enum class Buttons { Ok, YesNo };

inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;

// Outcome of a file or print operation: empty error means success.
struct Outcome {
    std::string error;
    bool ok() const { return error.empty(); }
};

class Platform {
public:
    virtual ~Platform() = default;

    // Modal; returns kOk, kYes or kNo.
    virtual int messageBox(std::string_view text, std::string_view title, Icon icon,
                           Buttons buttons) = 0;
    // The same box, which takes no answer from keys or clicks made before it
    // could be seen (keys pressed to end the splash, typed on).
    virtual int messageBoxIgnoringTypeAhead(std::string_view text, std::string_view title,
                                            Icon icon, Buttons buttons) {
        return messageBox(text, title, icon, buttons);
    }
    // Seconds since midnight with a fraction, single precision; 0 again at midnight.
    virtual float clock() = 0;
    // The same clock without the fall back at midnight: seconds since the
    // midnight before the program started. Whole days counted from it are
    // exact however long ago the last reading was (a machine asleep for
    // hours across midnight).
    virtual double dayTime() { return clock(); }
    virtual void beep() = 0;
    // Width of the primary screen in twips.
    virtual int screenWidth() = 0;
    // Opens a web address in the system browser; the result is not used.
    virtual void launch(std::string_view address) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;

    // Whole-file reads and atomic writes (the old file stays intact on failure).
    virtual Outcome readFile(const std::string& path, std::string& contents,
                             std::size_t maxBytes) = 0;
    virtual Outcome writeFileAtomically(const std::string& path, std::string_view bytes) = 0;
    virtual bool fileExists(const std::string& path) = 0;
    // Removes a file for good; a file that is not there is no failure.
    virtual Outcome removeFile(const std::string& path) = 0;
    // Gives a file a new name in the same folder; never replaces a file that
    // already has the new name.
    virtual Outcome renameFile(const std::string& from, const std::string& to) = 0;

    // Folder of the saved test, created when missing; the user's documents folder.
    virtual std::string dataFolder() = 0;
    virtual std::string documentsFolder() = 0;

    // Asks where to save a file: a save dialog opened in `folder` (created when
    // missing) with `name` suggested, offering `filters` ("PDF document
    // (*.pdf);;PNG image (*.png)"). The chosen path, or empty when cancelled.
    virtual std::string askSavePath(std::string_view title, const std::string& folder,
                                    const std::string& name, std::string_view filters) = 0;

    // Printing: whether a printer is installed, and a plain text printed over as
    // many pages as it needs, to the default printer or, with a path, to a PDF.
    virtual bool printerAvailable() = 0;
    virtual Outcome printText(const std::string& text, const std::string& pdfPath) = 0;
};

}  // namespace cat
