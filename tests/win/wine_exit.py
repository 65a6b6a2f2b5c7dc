"""What Wine's exit code of a program means where an exception stopped it:
Wine ends such a program with the low byte of the exception's code.  The codes
stand in wine-exit-codes.tsv beside this file.

    python3 wine_exit.py CODE    prints what CODE means, or nothing
"""
import os
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-exit-codes.tsv")


def codes():
    """{exit code: (exception code, what it means)}, from the table's lines
    EXIT-CODE<TAB>EXCEPTION-CODE<TAB>WHAT IT MEANS."""
    found = {}
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if not line.startswith("#") and len(fields) == 3:
                found[int(fields[0])] = (fields[1], fields[2])
    return found


def described(code):
    """"0xC000001D, an illegal instruction ...", or "the code of the C
    library's abort()" where the code is not an exception's; None for a code
    that the table does not hold."""
    found = codes().get(code)
    if found is None:
        return None
    exception, meaning = found
    return "the code of " + meaning if exception.startswith("(") else "%s, %s" % (exception, meaning)


if __name__ == "__main__":
    said = described(int(sys.argv[1]))
    if said:
        print(said)
