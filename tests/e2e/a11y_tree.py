"""Walks the program's accessibility tree as a screen reader sees it, on the
introduction screen and then on the test screen, and checks that every control
is there with its name (and, where it has a tooltip, its description).

Run by accessibility.sh with the system Python (pyatspi is a Debian package).
"""
import re
import sys
import time

import pyatspi

INTRODUCTION = "BAXT/KOR INTRODUCTION"
TEST = "BAXT/KOR TEST"

# (role, name, description or None for "not checked")
INTRODUCTION_CONTROLS = [
    ("push button", "Instructions", None),
    ("push button", "About the Stride Coach", None),
    ("push button", "Press to Start", None),
    ("push button", "Review Prior Test", None),
    ("radio button", "High (>84 Percentile)", None),
    ("radio button", "Medium (50-84 Percentile)", None),
    ("radio button", "Low Scorer (<50 Percentile)", None),
    ("text", "Introduction text", None),
    ("label", "Math Section Test  5 : V. 8.0 10/01", None),
]

TEST_CONTROLS = [
    ("text", "Question", None),
    *[("radio button", "Answer " + c, None) for c in "ABCDE"],
    *[("text", "Choice " + c, None) for c in "ABCDE"],
    ("label", "Time left", "This is time remaining. Note: time remaining does not show seconds "
                           "until the last 5 minutes (as on test day)."),
    ("label", "Stride Coach pace", None),
    ("push button", "Next Question", "Press twice to continue"),
    ("push button", "Pause", "Press to Pause, press again to re-start"),
    ("push button", "Quit", "Quit test"),
    ("push button", "End Section", "End section and go to review page"),
    ("push button", "Hide Time", "Hide or Display time"),
    ("push button", "Help", None),
]

# What a reader must be able to name; fillers and scroll bars are the toolkit's frames.
CONTROL_ROLES = {"push button", "radio button", "text", "label", "image", "check box"}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def descendants(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def text_of(acc):
    try:
        text = acc.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def wait_for(what, find, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    print("FAIL: %s did not appear in the accessibility tree" % what)
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "cat-practice":
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and showing(w):
            return w
    return None


def check_screen(win, expected):
    controls = [a for a in descendants(win) if a.getRoleName() in CONTROL_ROLES and showing(a)]
    print("%s: %d controls a reader meets" % (win.name, len(controls)))
    for a in controls:
        print("  %-12s %r%s" % (a.getRoleName(), a.name,
                                 "  (" + a.description + ")" if a.description else ""))
        if not a.name.strip():
            fail("%s: a %s without a name" % (win.name, a.getRoleName()))
    for role, name, description in expected:
        matches = [a for a in controls if a.getRoleName() == role and a.name == name]
        if not matches:
            fail("%s: no %s named %r" % (win.name, role, name))
        elif description is not None and matches[0].description != description:
            fail("%s: %r is described as %r" % (win.name, name, matches[0].description))
    return {a.name: a for a in controls}


def main():
    app = wait_for("the program", application)
    intro = wait_for(INTRODUCTION, lambda: window(app, INTRODUCTION))
    controls = check_screen(intro, INTRODUCTION_CONTROLS)
    if not (text_of(controls.get("Introduction text")) or "").startswith("BAXT Instructions"):
        fail("the introduction text is not readable")

    # Start the section the way a reader does: the button's own action.
    start = controls["Press to Start"].queryAction()
    start.doAction(0)

    test = wait_for(TEST, lambda: window(app, TEST))

    def question():  # the first ticks fill it in
        q = next((a for a in descendants(test) if a.name == "Question" and showing(a)), None)
        return q if q is not None and text_of(q) else None

    print("Question reads %r" % text_of(wait_for("the question text", question))[:60])
    controls = check_screen(test, TEST_CONTROLS)
    # The time left and the pace are read with their figures, not only their names.
    for name, pattern in (("Time left", r"^\s*\d+(:\s*\d+)?$"), ("Stride Coach pace", r"\d")):
        figure = text_of(controls[name]) if name in controls else None
        print("%s reads %r" % (name, figure))
        if figure is None or not re.search(pattern, figure):
            fail("%s does not offer its figure: %r" % (name, figure))

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
