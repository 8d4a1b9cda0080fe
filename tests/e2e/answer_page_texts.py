"""Prints the answer page's time cells and results box as a screen reader
reads them, one "name<TAB>text" line each (line ends shown as " | ").

Run by comma_locale.sh with the system Python (pyatspi is a Debian package).
"""
import sys
import time

import pyatspi

PAGE = 'ANSWER PAGE: Click "How to.." for column explanations.'


def descendants(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def window_titled(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "cat-practice":
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w is not None and w.name == title:
                return w
    return None


def wait_for(find):
    """What find() returns once it returns something, or None after 20 s."""
    deadline = time.time() + 20
    found = find()
    while found is None and time.time() < deadline:
        time.sleep(0.2)
        found = find()
    return found


def main():
    window = wait_for(lambda: window_titled(PAGE))
    if window is None:
        print("FAIL: the answer page is not in the accessibility tree")
        return 1
    for acc in descendants(window):
        if acc.name == "Results" or acc.name.startswith("Time and Stride Coach ratio"):
            text = acc.queryText().getText(0, -1)
            print("%s\t%s" % (acc.name, text.replace("\r\n", " | ").replace("\n", " | ")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
