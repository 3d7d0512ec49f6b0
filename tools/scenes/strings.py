"""The English string table as the generators see it: the scenes carry a text's id, and the
game shows that id's text in the player's language (assets/strings/<language>.json).

A generator writes a label's English text; text_id() finds its id in the English table. Texts
that are no words (numbers, a key's letter, a sign) stay as they are.
"""

import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
ENGLISH = ROOT / "assets" / "strings" / "en.json"
# Signs that read the same in every language.
LITERAL = {"II"}

_ids = None


def english_ids():
    global _ids
    if _ids is None:
        _ids = {}
        for ident, value in json.loads(ENGLISH.read_text(encoding="utf-8"))["strings"].items():
            _ids.setdefault(value, ident)
    return _ids


def is_words(value):
    return len(re.findall("[A-Za-z]", value)) >= 2 and value not in LITERAL


def text_id(value):
    """The id of an English text, None for a text that is no words; fails for words the
    English table lacks."""
    if not is_words(value):
        return None
    ident = english_ids().get(value)
    if ident is None:
        raise SystemExit(f"the text {value!r} is in no string table: add it with an id to {ENGLISH.relative_to(ROOT)} "
                         "and to every other table there")
    return ident
