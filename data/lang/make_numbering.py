#!/usr/bin/env python3
"""Rebuilds NUMBERING.md from hu.txt, en.txt and usage.tsv, and checks the two languages.

Run it after adding or changing texts:  python3 data/lang/make_numbering.py
It exits with status 1 when a number is set in only one language or a line cannot be read.
"""
import collections, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
GROUPS = {  # name: (first, last, title)
 'menu': (1, 14, 'main menu titles'), 'edit': (15, 20, 'edit menu: style and text entries'),
 'file': (21, 45, 'file menu'), 'layout': (46, 55, 'layout menu'), 'video': (56, 80, 'video menu'),
 'ops': (81, 115, 'operations menu'), 'list': (116, 124, 'list menu'), 'set': (136, 200, 'settings and view menu'),
 'help': (201, 205, 'help menu'), 'act': (221, 230, 'activities menu'), 'tool': (251, 266, 'tool buttons and counters'),
 'panel': (281, 360, 'panels and boxes of the main window'),
 'edp': (401, 528, 'tab pages, labels, check boxes and radio buttons of the editing panels'),
 'grid': (549, 557, 'grid column titles and time-base items'), 'popup': (560, 616, 'pop-up menus'),
 'brow': (635, 651, 'open/save browser TKereses'), 'msgbtn': (654, 657, 'message dialog buttons'),
 'other': (661, 789, 'other windows'), 'cap': (801, 811, 'message captions (caption i = 800 + i)'),
 'pair': (821, 950, 'two-line messages (pair N = 821 + N)'), 'msg': (951, 1005, 'message table (entry k = 950 + k)'),
 'res': (1021, 1044, 'result and problem-list captions (result caption i = 1020 + i)'),
 'prob': (1071, 1134, 'problem-list texts (text i = 1070 + i)'),
}
def cell(s): return s.replace('|', '\\|') if s else ''
ORDER = sorted(GROUPS, key=lambda g: GROUPS[g][0])
def group_of(n):
    for g in ORDER:
        a, b, _ = GROUPS[g]
        if a <= n <= b: return g
    # a number in a gap belongs to the group before it
    best = None
    for g in ORDER:
        if GROUPS[g][0] <= n: best = g
    return best


def parse(path):
    """number -> (caption, hint) with the escapes of the files undone."""
    out = {}
    for lineno, l in enumerate(open(path, encoding='utf-8'), 1):
        l = l.rstrip('\n').rstrip('\r')
        if not l or l.startswith(';'): continue
        parts, cur, i = [], '', 0
        while i < len(l):
            c = l[i]
            if c == '\\' and i + 1 < len(l):
                cur += '\n' if l[i + 1] == 'n' else l[i + 1]; i += 2; continue
            if c == '#': parts.append(cur); cur = ''; i += 1; continue
            cur += c; i += 1
        parts.append(cur)
        if not parts[0].isdigit() or len(parts) > 3:
            sys.exit(f'{path}:{lineno}: cannot read {l!r}')
        out[int(parts[0])] = (parts[1], parts[2] if len(parts) > 2 else '')
    return out

hu = parse(os.path.join(HERE, 'hu.txt'))
en = parse(os.path.join(HERE, 'en.txt'))
usage = {}
for l in open(os.path.join(HERE, 'usage.tsv'), encoding='utf-8'):
    if l.startswith('#') or not l.strip(): continue
    n, _, u = l.rstrip('\n').partition('\t')
    usage[int(n)] = u
problems = []
for n in sorted(set(hu) | set(en)):
    h, e = hu.get(n, ('', '')), en.get(n, ('', ''))
    for col in (0, 1):
        if bool(h[col]) != bool(e[col]):
            problems.append(f'text {n} column {col + 1} is set in only one language')
table = {n: [str(n), *hu.get(n, ('', '')), *en.get(n, ('', '')), usage.get(n, '')] for n in set(hu) | set(en)}
md = ['# Interface text numbers', '',
      'Every caption, hint and message text of the interface has a number n (1 … 1134) with two columns:',
      'the caption (column 1) and the hint (column 2), in Hungarian (`data/lang/hu.txt`) and English',
      '(`data/lang/en.txt`). Code reads them with `Tx(n)` / `TxHint(n)` (src/model/texts.h); windows bind',
      'them with `BindText` so that a language switch re-applies them.', '',
      'Derived ranges used by the message code:', '',
      '| Range | Read as |', '|---|---|',
      '| 801–811 | message caption i = text 800 + i (`MessageCaption(i)`) |',
      '| 821–950 | message pair N (0–129) = text 821 + N; column 1 is line 1, column 2 line 2 (`MessagePairLine1/2(N)`) |',
      '| 951–1005 | message table entry k = text 950 + k (`MessageText(k)`) |',
      '| 1021–1044 | result caption i = text 1020 + i (`ResultCaption(i)`) |',
      '| 1071–1134 | problem-list text i = text 1070 + i (`ProblemText(i)`) |', '',
      'Texts holding `%d` (the line-length threshold) or `%s` (a sign) are formatted when shown;',
      'bind them with a formatter (`BindText`) or replace the placeholder where the text is shown.',
      'The labels 1021 "Miről" and 1022 "Mire" are stored without a colon; the problem list writes',
      'them after three spaces and a colon (":Miről", ":Mire").', '',
      'Numbers never move once published: a new text takes a free number of its group. After adding',
      'texts to both `hu.txt` and `en.txt`, note their use in `usage.tsv` and run',
      '`python3 data/lang/make_numbering.py` to rebuild this page (it also reports a number that is set',
      'in only one language).', '',
      '## Using them', '',
      '- Core code: `Tx(n)`, `TxHint(n)`, `MessageCaption(i)`, `MessagePairLine1/2(N)`, `MessageText(k)`,',
      '  `ResultCaption(i)`, `ProblemText(i)` (src/model/texts.h); `FillNumber`/`FillSign` fill "%d"/"%s"',
      '  (src/model/languagebinding.h). Numbered messages: `BuildMessageLines(number, args)`',
      '  (src/model/messagetemplates.h); through the `Messages` interface: `ShowMessage(caption, kind, number, args)`.',
      '- Windows (src/shell/textbinding.h): `BindText(object, caption, hint, formatter)` for actions, menus,',
      '  buttons, labels, group boxes and window titles; `BindTabText(page, n)`; `BindItems(combo, {n, ...})`;',
      '  `BindAction(owner, fn)` for anything rebuilt from the table (grid headers); `BindSwitchingText(object,',
      '  fn)` for the captions that follow the timing mode (time/frame pairs below); `BindLanguageItems(hu, en)`',
      '  for the two language items (169 "magyar", 170 "angol"); `ApplyLanguage(code)`',
      '  switches and re-applies all of them; `ReapplyText(object)` after a formatter value changed.',
      '- The message dialog `TKiszoveg` (src/shell/tkiszoveg.h) implements `Messages`; its answers that save',
      '  run through `MessageDialogActions` (save, saveReplaced, secondAutoSave, closeBrowser, fileLoaded).', '',
      'Pair numbers that other code refers to but whose text is not known yet are left free; new',
      'message texts without a number were placed from 950 downwards.', '',
      '## Groups', '', '| Numbers | Texts of |', '|---|---|']
for g in ORDER:
    a, b, t = GROUPS[g]; md.append(f'| {a}–{b} | {t} |')
QUICK = [301, 302, 1071, 1121, 1122, 1021, 1022, 1077, 1078, 906, 907]
md += ['', '## Quick reference', '', '| n | Hungarian | English | Used by |', '|---|---|---|---|']
for n in QUICK + sorted(k for k, r in table.items() if 'SetupTimeEdits' in r[5]) + list(range(21, 27)):
    r = table[n]; md.append(f'| {n} | {cell(r[1])} | {cell(r[3])} | {cell(r[5])} |')
md += ['', '## All numbers', '']
cur = None
for n in sorted(table):
    g = group_of(n)
    if g != cur:
        a, b, t = GROUPS[g]
        md += ['', f'### {a}–{b}: {t}', '', '| n | Hungarian caption | Hungarian hint | English caption | English hint | Used by |', '|---|---|---|---|---|---|']
        cur = g
    r = table[n]
    md.append(f'| {n} | {cell(r[1])} | {cell(r[2])} | {cell(r[3])} | {cell(r[4])} | {cell(r[5])} |')
open(os.path.join(HERE, 'NUMBERING.md'), 'w', encoding='utf-8').write('\n'.join(md) + '\n')
for p in problems: print(p)
sys.exit(1 if problems else 0)
