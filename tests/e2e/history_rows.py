"""Prints the rows of the History window's table as a screen reader reads
them, one line per sitting with its cells separated by tabs.

Run by history.sh with the system Python (pyatspi is a Debian package).
"""
import sys

from answer_page_texts import descendants, wait_for, window_titled


def table():
    window = window_titled("HISTORY")
    if window is not None:
        for acc in descendants(window):
            if acc.name == "Sittings, newest first":
                return acc
    return None


def main():
    found = wait_for(table)
    if found is None:
        print("FAIL: the history table is not in the accessibility tree")
        return 1
    cells = found.queryTable()
    for row in range(cells.nRows):
        print("\t".join(cells.getAccessibleAt(row, col).name for col in range(cells.nColumns)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
