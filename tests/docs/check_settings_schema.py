#!/usr/bin/env python3
"""Holds the plan settings' schema (docs/plan-settings.schema.json), the
settings files the docs show and the settings files l5s writes together.

    check_settings_schema.py examples  --root ROOT
    check_settings_schema.py read      --root ROOT --l5s L5S
    check_settings_schema.py written   --root ROOT --l5s L5S
    check_settings_schema.py refused   --root ROOT --l5s L5S

examples: every settings example of the docs fits the schema.
read:     l5s reads every settings example of the docs (plan --csv).
written:  the settings l5s writes beside a flash file fit the schema.
refused:  the schema and l5s both refuse each of a table of bad files,
          each one change away from a file both accept.
limits:   the schema's minimum and maximum of each number are the limits the
          programs take them from (planning/settings_limits.h).

A settings example is a fenced block marked ```json in README.md or
docs/*.md whose object has "channels" at its top; every ```json block must
be JSON (shortened output goes in a block of another kind), and the blocks
that are not settings are listed. Finding no settings example fails.

Prints one "ok"/"FAIL" line a check; exits 1 when any fails.
"""

import argparse
import concurrent.futures
import copy
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("FAIL python3-jsonschema is not installed: apt-get install python3-jsonschema "
          "(./scripts/test installs it, BASE_PACKAGES in scripts/lib.sh)")
    sys.exit(1)

SCHEMA = "docs/plan-settings.schema.json"

failures = []


def ok(what):
    print("ok   " + what)


def fail(what):
    print("FAIL " + what)
    failures.append(what)


def where(path):
    text = ""
    for part in path:
        text += "[%d]" % part if isinstance(part, int) else ("." if text else "") + part
    return text or "(top)"


def load_validator(root):
    with open(os.path.join(root, SCHEMA), encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


def schema_errors(validator, settings):
    return ["%s: %s" % (where(error.absolute_path), error.message)
            for error in validator.iter_errors(settings)]


def fenced_json_blocks(path):
    """(line, text) of each ```json block of a Markdown file."""
    blocks = []
    fence = None
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            marker = re.match(r" {0,3}(`{3,}|~{3,})\s*(\S*)", line)
            if fence is None:
                if marker:
                    fence = (marker.group(1), marker.group(2).lower(), number, [])
            elif marker and marker.group(1).startswith(fence[0]) and not marker.group(2):
                if fence[1] == "json":
                    blocks.append((fence[2], "".join(fence[3])))
                fence = None
            else:
                fence[3].append(line)
    if fence is not None:
        fail("%s:%d: a fenced block is not closed" % (path, fence[2]))
    return blocks


def docs_examples(root):
    """(name, settings) of every settings example of the docs."""
    files = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    examples = []
    for path in files:
        shown = os.path.relpath(path, root)
        for line, text in fenced_json_blocks(path):
            name = "%s:%d" % (shown, line)
            try:
                value = json.loads(text)
            except ValueError as error:
                fail("%s: a ```json block that is not JSON (%s); mark shortened output "
                     "```text" % (name, error))
                continue
            if isinstance(value, dict) and "channels" in value:
                examples.append((name, value))
            else:
                print("--   %s: JSON without \"channels\" at its top, not a settings file" % name)
    if not examples:
        fail("no settings example (a ```json block with \"channels\") in README.md or docs/*.md")
    return examples


# In English, whatever the user's locale: the refusals are matched by their
# English words.
def run_l5s(l5s, *arguments):
    return subprocess.run([l5s, *arguments], capture_output=True, text=True, timeout=60,
                          env=dict(os.environ, LC_ALL="C"))


def in_parallel(function, items):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(function, items))


def check_examples(args):
    validator = load_validator(args.root)
    for name, settings in docs_examples(args.root):
        errors = schema_errors(validator, settings)
        if errors:
            fail("%s does not fit the schema: %s" % (name, "; ".join(errors)))
        else:
            ok("%s fits the schema" % name)


def check_read(args):
    examples = docs_examples(args.root)
    with tempfile.TemporaryDirectory() as folder:

        def read(numbered):
            index, (name, settings) = numbered
            path = os.path.join(folder, "example-%d.json" % index)
            with open(path, "w", encoding="utf-8") as file:
                json.dump(settings, file, ensure_ascii=False)
            return name, run_l5s(args.l5s, "plan", "--csv", path)

        for name, result in in_parallel(read, enumerate(examples)):
            if result.returncode == 0 and result.stdout.startswith("day,date,channel,on,off\n"):
                ok("l5s plan --csv reads %s" % name)
            else:
                fail("l5s plan --csv refuses %s (exit code %d): %s"
                     % (name, result.returncode, result.stderr.strip()))


# Settings for l5s to write again: each setting the writer spells in a way
# of its own (a zone by offset, a fixed channel, exceptions, working days,
# a cut-off's nights, the holidays).
WRITTEN = {
    "offset-and-european-rule": {
        "year": 2031, "location": {"latitude": 43.12, "longitude": 131.9},
        "time_zone": {"utc_offset_minutes": 600, "daylight_saving": "european"},
        "channels": [{"mode": "fixed", "on": "19:30", "off": "07:15",
                      "exceptions": [{"from": "2031-12-31", "to": "2032-01-01", "state": "on"},
                                     {"from": "2031-06-01", "to": "2031-06-03", "state": "off"}]}]},
    "weekdays-and-holidays": {
        "year": 2027, "location": {"latitude": 55.75, "longitude": 37.62}, "zone": "Europe/Moscow",
        "holidays": ["RU", "12-31", "2027-05-10"],
        "channels": [
            {"mode": "dusk_to_dawn",
             "night_cut_off": {"from": "01:00", "to": "05:00",
                               "nights": ["sun", "mon", "tue", "wed", "thu"]}},
            {"mode": "fixed", "on": "22:00", "off": "02:00", "days": ["fri", "sat", "holidays"]},
            {"mode": "dusk_to_dawn", "depression_degrees": 6, "days": ["holidays"],
             "night_cut_off": {"from": "23:00", "to": "04:00", "nights": []}}]},
    "no-channels": {
        "year": 1901, "location": {"latitude": -33.87, "longitude": 151.21},
        "time_zone": {"utc_offset_minutes": -840, "daylight_saving": "none"}, "channels": []},
}


def check_written(args):
    validator = load_validator(args.root)
    inputs = [(os.path.relpath(path, args.root), path)
              for path in sorted(glob.glob(os.path.join(args.root, "tests/planning/same-plans/*.json")))]
    if not inputs:
        fail("no settings in tests/planning/same-plans")
    with tempfile.TemporaryDirectory() as folder:
        for name, settings in WRITTEN.items():
            path = os.path.join(folder, name + ".json")
            with open(path, "w", encoding="utf-8") as file:
                json.dump(settings, file)
            inputs.append((name, path))

        def write(numbered):
            index, (name, path) = numbered
            flash = os.path.join(folder, "plan-%d.bin" % index)
            return name, flash, run_l5s(args.l5s, "plan", path, flash)

        for name, flash, result in in_parallel(write, enumerate(inputs)):
            if result.returncode != 0:
                fail("l5s plan refuses %s (exit code %d): %s"
                     % (name, result.returncode, result.stderr.strip()))
                continue
            try:
                with open(flash + ".plan.json", encoding="utf-8") as file:
                    written = json.load(file)
            except (OSError, ValueError) as error:
                fail("l5s plan wrote no settings file for %s that reads as JSON: %s" % (name, error))
                continue
            errors = schema_errors(validator, written)
            if errors:
                fail("the settings l5s writes for %s do not fit the schema: %s"
                     % (name, "; ".join(errors)))
            else:
                ok("the settings l5s writes for %s fit the schema" % name)


# One file both the schema and l5s accept, with every part the bad files
# below change; a zone by offset, so that l5s needs no places module.
GOOD = {
    "year": 2027,
    "location": {"latitude": 59.94, "longitude": 30.31},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "holidays": ["RU", "12-31", "2027-05-10", "02-29"],
    "channels": [
        {"mode": "dusk_to_dawn", "on_offset_minutes": -720, "off_offset_minutes": 720,
         "depression_degrees": 0.833,
         "night_cut_off": {"from": "01:00", "to": "05:00", "nights": ["sun", "mon", "tue", "wed", "thu"]},
         "exceptions": [{"from": "2027-12-31", "to": "2028-01-01", "state": "on"}],
         "days": ["fri", "sat", "holidays"]},
        {"mode": "fixed", "on": "00:00", "off": "23:59"},
        {"mode": "off"},
    ],
}


def put(path, value):
    """A change of GOOD: the value at path (a list of keys), or removed."""
    def change(settings):
        *parents, last = path
        for key in parents:
            settings = settings[key]
        if value is REMOVE:
            del settings[last]
        elif isinstance(settings, list) and last == len(settings):
            settings.append(value)
        else:
            settings[last] = value
    return change


REMOVE = object()
CHANNEL = ["channels", 0]
CUT = CHANNEL + ["night_cut_off"]

# (what, change of GOOD, where the schema must find the fault)
BAD = [
    ("unknown channel field night_cutoff",
     put(CHANNEL + ["night_cutoff"], {"from": "01:00", "to": "05:00"}), CHANNEL),
    ("unknown top-level field holiday", put(["holiday"], ["RU"]), []),
    ("unknown location field lat", put(["location", "lat"], 59.94), ["location"]),
    ("unknown time_zone field dst", put(["time_zone", "dst"], True), ["time_zone"]),
    ("unknown night_cut_off field night", put(CUT + ["night"], "fri"), CUT),
    ("unknown exception field date", put(CHANNEL + ["exceptions", 0, "date"], "2027-01-01"),
     CHANNEL + ["exceptions", 0]),
    ("weekday Mon", put(CUT + ["nights", 1], "Mon"), CUT + ["nights", 1]),
    ("weekday \"mon \"", put(CHANNEL + ["days", 0], "mon "), CHANNEL + ["days", 0]),
    ("day holiday", put(CHANNEL + ["days", 2], "holiday"), CHANNEL + ["days", 2]),
    ("holiday 02-30", put(["holidays", 1], "02-30"), ["holidays", 1]),
    ("holiday 04-31", put(["holidays", 1], "04-31"), ["holidays", 1]),
    ("holiday 13-01", put(["holidays", 1], "13-01"), ["holidays", 1]),
    ("holiday 00-10", put(["holidays", 1], "00-10"), ["holidays", 1]),
    ("holiday 2027-02-30", put(["holidays", 1], "2027-02-30"), ["holidays", 1]),
    ("holiday \"RU \"", put(["holidays", 0], "RU "), ["holidays", 0]),
    ("holiday ru", put(["holidays", 0], "ru"), ["holidays", 0]),
    ("holiday 12-31 with a line end", put(["holidays", 1], "12-31\n"), ["holidays", 1]),
    ("four channels", put(["channels", 3], {"mode": "off"}), ["channels"]),
    ("a channel without mode", put(CHANNEL + ["mode"], REMOVE), CHANNEL),
    ("mode auto", put(CHANNEL + ["mode"], "auto"), CHANNEL + ["mode"]),
    ("zone and time_zone together", put(["zone"], "Europe/Moscow"), []),
    ("neither place nor location", put(["location"], REMOVE), []),
    ("a location without a zone", put(["time_zone"], REMOVE), []),
    ("no year", put(["year"], REMOVE), []),
    ("year 1900", put(["year"], 1900), ["year"]),
    ("year 2100", put(["year"], 2100), ["year"]),
    ("year as text", put(["year"], "2027"), ["year"]),
    ("latitude 90.5", put(["location", "latitude"], 90.5), ["location", "latitude"]),
    ("longitude -180.5", put(["location", "longitude"], -180.5), ["location", "longitude"]),
    ("utc_offset_minutes 841", put(["time_zone", "utc_offset_minutes"], 841),
     ["time_zone", "utc_offset_minutes"]),
    ("daylight_saving summer", put(["time_zone", "daylight_saving"], "summer"),
     ["time_zone", "daylight_saving"]),
    ("on_offset_minutes -721", put(CHANNEL + ["on_offset_minutes"], -721),
     CHANNEL + ["on_offset_minutes"]),
    ("off_offset_minutes 2.5", put(CHANNEL + ["off_offset_minutes"], 2.5),
     CHANNEL + ["off_offset_minutes"]),
    ("depression_degrees 18.5", put(CHANNEL + ["depression_degrees"], 18.5),
     CHANNEL + ["depression_degrees"]),
    ("load_kw -1", put(CHANNEL + ["load_kw"], -1), CHANNEL + ["load_kw"]),
    ("load_kw 10001", put(CHANNEL + ["load_kw"], 10001), CHANNEL + ["load_kw"]),
    ("cut-off from 24:00", put(CUT + ["from"], "24:00"), CUT + ["from"]),
    ("fixed on 9:00", put(["channels", 1, "on"], "9:00"), ["channels", 1, "on"]),
    ("exception state maybe", put(CHANNEL + ["exceptions", 0, "state"], "maybe"),
     CHANNEL + ["exceptions", 0, "state"]),
    ("exception from 2027-13-01", put(CHANNEL + ["exceptions", 0, "from"], "2027-13-01"),
     CHANNEL + ["exceptions", 0, "from"]),
]


def check_refused(args):
    validator = load_validator(args.root)
    errors = schema_errors(validator, GOOD)
    if errors:
        fail("the good file does not fit the schema: " + "; ".join(errors))
    with tempfile.TemporaryDirectory() as folder:

        def l5s_reads(numbered):
            index, settings = numbered
            path = os.path.join(folder, "settings-%d.json" % index)
            with open(path, "w", encoding="utf-8") as file:
                json.dump(settings, file)
            return run_l5s(args.l5s, "plan", "--csv", path)

        files = [GOOD]
        for what, change, path in BAD:
            settings = copy.deepcopy(GOOD)
            change(settings)
            files.append(settings)
            found = [list(error.absolute_path) for error in validator.iter_errors(settings)]
            if path in found:
                ok("the schema refuses %s at %s" % (what, where(path)))
            elif found:
                fail("the schema refuses %s, but at %s, not at %s"
                     % (what, ", ".join(where(p) for p in found), where(path)))
            else:
                fail("the schema takes %s" % what)

        results = in_parallel(l5s_reads, enumerate(files))
        if results[0].returncode == 0:
            ok("l5s reads the good file")
        else:
            fail("l5s refuses the good file: " + results[0].stderr.strip())
        for (what, _, _), result in zip(BAD, results[1:]):
            if result.returncode == 1 and "Invalid plan settings" in result.stderr:
                ok("l5s refuses %s: %s" % (what, result.stderr.strip()))
            else:
                fail("l5s takes %s (exit code %d)" % (what, result.returncode))


LIMITS = "planning/settings_limits.h"

# Each number of the schema, by its path of properties, and the limits of
# settings_limits.h it lies between: (lowest, highest), a name each, "-"
# before a name for its negative.
LIMITED = [
    (["year"], "kFirstPlanYear", "kLastPlanYear"),
    (["location", "latitude"], "-kLargestLatitude", "kLargestLatitude"),
    (["location", "longitude"], "-kLargestLongitude", "kLargestLongitude"),
    (["time_zone", "utc_offset_minutes"], "kSmallestUtcOffsetMinutes", "kLargestUtcOffsetMinutes"),
    (["channels", "on_offset_minutes"], "-kLargestSunOffsetMinutes", "kLargestSunOffsetMinutes"),
    (["channels", "off_offset_minutes"], "-kLargestSunOffsetMinutes", "kLargestSunOffsetMinutes"),
    (["channels", "depression_degrees"], "kSmallestDepression", "kLargestDepression"),
    (["channels", "load_kw"], "kSmallestLoadKw", "kLargestLoadKw"),
]


def header_limits(root):
    """The constants of settings_limits.h, their values worked out in the
    order they stand (each may use those before it)."""
    values = {}
    with open(os.path.join(root, LIMITS), encoding="utf-8") as file:
        for name, expression in re.findall(
                r"inline constexpr (?:int|double) (k\w+) = ([^;]+);", file.read()):
            if not re.fullmatch(r"[\w\s*+-/()]+", expression):
                raise ValueError("%s: %s = %s is not simple arithmetic" % (LIMITS, name, expression))
            values[name] = eval(expression.replace("/", "//"), {"__builtins__": {}}, dict(values))
    return values


def schema_property(schema, path):
    node = schema
    for name in path:
        if node.get("type") == "array":
            node = node["items"]
        node = node["properties"][name]
    if node.get("type") == "array":
        node = node["items"]
    return node


def check_limits(args):
    values = header_limits(args.root)
    with open(os.path.join(args.root, SCHEMA), encoding="utf-8") as file:
        schema = json.load(file)

    def value(name):
        return -values[name[1:]] if name.startswith("-") else values[name]

    for path, lowest, highest in LIMITED:
        node = schema_property(schema, path)
        wanted = (value(lowest), value(highest))
        found = (node.get("minimum"), node.get("maximum"))
        if found == wanted:
            ok("%s lies between %s and %s in both" % (".".join(path), *wanted))
        else:
            fail("%s lies between %s and %s in the schema, %s and %s in %s"
                 % (".".join(path), found[0], found[1], wanted[0], wanted[1], LIMITS))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("check", choices=["examples", "read", "written", "refused", "limits"])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--l5s", help="the l5s program")
    args = parser.parse_args()
    if args.check not in ("examples", "limits") and not args.l5s:
        parser.error("%s needs --l5s" % args.check)
    {"examples": check_examples, "read": check_read, "written": check_written,
     "refused": check_refused, "limits": check_limits}[args.check](args)
    if failures:
        print("FAIL %d of the checks above" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
