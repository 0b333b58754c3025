#!/usr/bin/env python3
"""Keeps the examples of output in the docs true: each is run and compared.

    check_examples.py check    --root ROOT --l5s L5S
    check_examples.py refresh  --root ROOT --l5s L5S
    check_examples.py selftest --root ROOT --l5s L5S

An example is a fenced block marked ```console in README.md or docs/*.md.
Its lines that begin with "$ " are commands; the lines after each, up to the
next command, are what it prints (standard output and error together). The
commands of one block run in order as bash runs them (so `echo $?` gives the
status of the command before); the blocks of one document run in order in
one scratch folder, so that a later one may use the files an earlier one
made. The folder holds the files of docs/examples/ and
samples/street-2028.bin, and shows in the output as /home/user; the l5s
under test is first on the PATH, in the C locale. A block without a command
is an error.

The man pages' EXAMPLES (packaging/l5s*.1.scd) show commands alone: each
line of their literal block runs the same way, in one scratch folder a page,
and must exit 0; `l5s check` may also exit 1 with its report, its answer
that a plan is beyond the tolerance.

check:    prints one "ok"/"FAIL" line an example; exits 1 when any fails.
refresh:  writes what the commands print now into the docs' blocks, for
          when the behaviour changes on purpose; review the diff.
selftest: in a copy of the tree, changes one line of output in one example
          and sees check fail on it, so this check can fail.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```")
MARK = "\x1eL5-EXAMPLE-COMMAND\x1e"


class Block:
    def __init__(self, path, first, last, lines):
        self.path = path  # the document
        self.first = first  # index of the first line inside the fence
        self.last = last  # index of the closing fence
        self.lines = lines

    def where(self):
        return "%s:%d" % (self.path, self.first)

    def commands(self):
        """[(command, [expected lines])]"""
        steps = []
        for line in self.lines:
            if line.startswith("$ "):
                steps.append((line[2:], []))
            elif steps:
                steps[-1][1].append(line)
            else:
                raise ValueError("%s: output before the first command" % self.where())
        if not steps:
            raise ValueError("%s: a console block without a command" % self.where())
        return steps


def console_blocks(root):
    paths = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    blocks = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        start = None
        kind = None
        for i, line in enumerate(lines):
            if not FENCE.match(line):
                continue
            if start is None:
                start, kind = i + 1, line[3:].strip()
            else:
                if kind == "console":
                    blocks.append(Block(os.path.relpath(path, root), start, i, lines[start:i]))
                start = None
        if start is not None:
            raise ValueError("%s: a fence that is never closed" % path)
    return blocks


def man_examples(root):
    """[(page, command)] from each man page's EXAMPLES literal block."""
    found = []
    for path in sorted(glob.glob(os.path.join(root, "packaging", "l5s*.1.scd"))):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        try:
            at = next(i for i, line in enumerate(lines) if line.startswith("# ") and
                      line[2:].strip() in ("EXAMPLES", "ПРИМЕРЫ"))
        except StopIteration:
            raise ValueError("%s: no EXAMPLES section" % path)
        inside = False
        for line in lines[at + 1:]:
            if line.startswith("# "):
                break
            if FENCE.match(line):
                inside = not inside
                continue
            if inside and line.strip():
                found.append((os.path.relpath(path, root), line.strip()))
    return found


def scratch_folder(root):
    folder = tempfile.mkdtemp(prefix="l5-doc-example-")
    examples = os.path.join(root, "docs", "examples")
    for name in sorted(os.listdir(examples)):
        shutil.copy(os.path.join(examples, name), folder)
    shutil.copy(os.path.join(root, "samples", "street-2028.bin"), folder)
    return folder


def environment(l5s, folder):
    env = {
        "PATH": os.path.dirname(os.path.abspath(l5s)) + os.pathsep + "/usr/bin:/bin",
        "HOME": folder,
        "LANG": "C",
        "LC_ALL": "C",
        "TZ": "UTC",
    }
    return env


HOME = "/home/user"


def run_block(folder, l5s, commands):
    """What each command prints, in order, run as one bash script in
    `folder`."""
    script = "exec 2>&1\n"
    for command in commands:
        # Keeps the status of the command before for `echo $?`.
        script += "__status=$?; printf '%s\\n'; (exit $__status)\n%s\n" % (MARK, command)
    done = subprocess.run(["bash", "-c", script], cwd=folder, env=environment(l5s, folder),
                          stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=120)
    text = done.stdout.decode("utf-8", errors="backslashreplace").replace(folder, HOME)
    parts = text.split(MARK + "\n")
    outputs = []
    for part in parts[1:]:
        if part.endswith("\n"):
            part = part[:-1]
        outputs.append(part.split("\n") if part else [])
    return outputs


def run_blocks(root, l5s, blocks):
    """Each block's outputs, the blocks of a document sharing a folder."""
    results = []
    folders = {}
    try:
        for block in blocks:
            if block.path not in folders:
                folders[block.path] = scratch_folder(root)
            steps = block.commands()
            results.append(run_block(folders[block.path], l5s, [c for c, _ in steps]))
        return results
    finally:
        for folder in folders.values():
            shutil.rmtree(folder, ignore_errors=True)


def run_man_example(root, l5s, commands):
    folder = scratch_folder(root)
    try:
        results = []
        for command in commands:
            done = subprocess.run(["bash", "-c", command], cwd=folder,
                                  env=environment(l5s, folder), stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=120)
            results.append((done.returncode, done.stdout.decode("utf-8", errors="replace")))
        return results
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def first_difference(expected, actual):
    for i in range(max(len(expected), len(actual))):
        want = expected[i] if i < len(expected) else "(nothing)"
        got = actual[i] if i < len(actual) else "(nothing)"
        if want != got:
            return "line %d: the doc has %r, the program prints %r" % (i + 1, want, got)
    return None


def check(root, l5s):
    failures = 0
    blocks = console_blocks(root)
    if not blocks:
        print("FAIL no ```console example found in README.md or docs/")
        return 1
    for block, outputs in zip(blocks, run_blocks(root, l5s, blocks)):
        steps = block.commands()
        for (command, expected), actual in zip(steps, outputs):
            difference = first_difference(expected, actual)
            if difference:
                failures += 1
                print("FAIL %s: $ %s\n     %s" % (block.where(), command, difference))
            else:
                print("ok   %s: $ %s" % (block.where(), command))
    by_page = {}
    for page, command in man_examples(root):
        by_page.setdefault(page, []).append(command)
    if not by_page:
        print("FAIL no man page example found")
        failures += 1
    for page, commands in by_page.items():
        for command, (status, output) in zip(commands, run_man_example(root, l5s, commands)):
            # A check beyond its tolerance still printed its report.
            reported = command.startswith("l5s check") and status == 1 and \
                "tolerance" in output
            if status != 0 and not reported:
                failures += 1
                head = "\n".join(output.split("\n")[:10])
                print("FAIL %s: $ %s exits %d:\n%s" % (page, command, status, head))
            else:
                print("ok   %s: $ %s" % (page, command))
    return 1 if failures else 0


def refresh(root, l5s):
    changed = {}
    blocks = console_blocks(root)
    for block, outputs in zip(blocks, run_blocks(root, l5s, blocks)):
        steps = block.commands()
        lines = []
        for (command, _), actual in zip(steps, outputs):
            lines.append("$ " + command)
            lines.extend(actual)
        changed.setdefault(block.path, []).append((block.first, block.last, lines))
    for path, edits in changed.items():
        full = os.path.join(root, path)
        with open(full, encoding="utf-8") as f:
            text = f.read().split("\n")
        for first, last, lines in reversed(edits):
            text[first:last] = lines
        with open(full, "w", encoding="utf-8") as f:
            f.write("\n".join(text))
    print("refreshed the examples of %d documents; review them with git diff" % len(changed))
    return 0


def selftest(root, l5s):
    copy = tempfile.mkdtemp(prefix="l5-doc-selftest-")
    try:
        shutil.copy(os.path.join(root, "README.md"), copy)
        for folder in ("docs", "packaging", "samples"):
            shutil.copytree(os.path.join(root, folder), os.path.join(copy, folder))
        block = next(b for b in console_blocks(copy) if any(b.commands()[0][1]))
        index = next(i for i, line in enumerate(block.lines) if line and not line.startswith("$ "))
        full = os.path.join(copy, block.path)
        with open(full, encoding="utf-8") as f:
            text = f.read().split("\n")
        text[block.first + index] += " (edited by hand)"
        with open(full, "w", encoding="utf-8") as f:
            f.write("\n".join(text))
        done = subprocess.run([sys.executable, os.path.abspath(__file__), "check", "--root", copy,
                               "--l5s", l5s], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        report = done.stdout.decode("utf-8", errors="replace")
        if done.returncode == 1 and "(edited by hand)" in report and block.where() in report:
            print("ok   an output line edited by hand in %s fails the check" % block.where())
            return 0
        print("FAIL an output line edited by hand in %s passed the check (exit %d):\n%s" %
              (block.where(), done.returncode, report))
        return 1
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["check", "refresh", "selftest"])
    parser.add_argument("--root", required=True)
    parser.add_argument("--l5s", required=True)
    args = parser.parse_args()
    action = {"check": check, "refresh": refresh, "selftest": selftest}[args.what]
    try:
        return action(os.path.abspath(args.root), os.path.abspath(args.l5s))
    except (ValueError, subprocess.TimeoutExpired) as error:
        print("FAIL %s" % error)
        return 1


if __name__ == "__main__":
    sys.exit(main())
