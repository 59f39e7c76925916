"""The calendar file of `orandelum --ics YEAR` read back by a real iCalendar parser
(python3-icalendar) and imported by a real calendar program (khal), which must take every event.

    python3 ics_check.py PROGRAM YEAR...

Prints one line per year and exits 0 when every check holds; otherwise names the first failure
and exits 1.
"""

import datetime
import os
import subprocess
import sys
import tempfile

import icalendar
from dateutil.easter import EASTER_ORTHODOX, easter


def fail(year, what):
    print(f"{year}: {what}")
    sys.exit(1)


def check_lines(year, data):
    """CRLF ends, at most 75 octets a line, each line whole UTF-8 on its own."""
    if not data.endswith(b"\r\n"):
        fail(year, "the file does not end with CRLF")
    for number, line in enumerate(data[:-2].split(b"\r\n"), 1):
        if b"\r" in line or b"\n" in line:
            fail(year, f"line {number} holds a bare CR or LF")
        if len(line) > 75:
            fail(year, f"line {number} has {len(line)} octets")
        try:
            line.decode("utf-8")
        except UnicodeDecodeError as e:
            fail(year, f"line {number} cuts a UTF-8 character: {e}")


def read_events(year, data):
    calendar = icalendar.Calendar.from_ical(data)
    if str(calendar.get("VERSION")) != "2.0" or not calendar.get("PRODID"):
        fail(year, "no VERSION 2.0 or no PRODID")
    first = datetime.date(year, 1, 1)
    last = datetime.date(year, 12, 31)
    events = {}
    for event in calendar.walk("VEVENT"):
        uid = str(event["UID"])
        start = event["DTSTART"].dt
        end = event["DTEND"].dt
        if uid in events:
            fail(year, f"UID {uid} twice")
        if not event.get("DTSTAMP"):
            fail(year, f"{uid} has no DTSTAMP")
        if isinstance(start, datetime.datetime) or isinstance(end, datetime.datetime):
            fail(year, f"{uid} is no all-day event")
        if event["DTSTART"].params.get("VALUE") != "DATE" or end <= start:
            fail(year, f"{uid}: DTSTART {start}, DTEND {end}")
        if start > last or end <= first:
            fail(year, f"{uid} ({start} to {end}) lies outside the year")
        events[uid] = (start, end - datetime.timedelta(days=1), str(event["SUMMARY"]))
    return events


def check_contents(year, events):
    summaries = [summary for (_, _, summary) in events.values()]
    # dateutil gives Orthodox Pascha for the years 1583 to 4099.
    pascha = easter(year, EASTER_ORTHODOX) if year <= 4099 else None
    if pascha and (pascha, pascha, "Пасха") not in events.values():
        fail(year, f"no Pascha on {pascha}")
    # Till then the Nativity fast begun in the year before also ends in January.
    if pascha and not any(s == "Рождественский пост" and start.year == year - 1
                          for (start, _, s) in events.values()):
        fail(year, "no Nativity fast from the year before")
    # About a hundred days and spans a year; the Wednesdays and Fridays would add a hundred more.
    if "Постный день" in summaries or len(events) > 130:
        fail(year, "Wednesdays and Fridays have events of their own")


def import_into_khal(year, path, events):
    with tempfile.TemporaryDirectory() as home:
        calendar_dir = os.path.join(home, "calendar")
        os.mkdir(calendar_dir)
        config = os.path.join(home, "config")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"[calendars]\n[[church]]\npath = {calendar_dir}\ntype = calendar\n"
                    "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
                    "longdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                    "longdatetimeformat = %Y-%m-%d %H:%M\n")
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home, XDG_CACHE_HOME=home,
                   XDG_CONFIG_HOME=home, LC_ALL="C.UTF-8", TZ="UTC")
        run = subprocess.run(["khal", "-c", config, "import", "--batch", path], env=env,
                             capture_output=True, text=True, check=False)
        if run.returncode != 0 or run.stdout or run.stderr:
            fail(year, f"khal import: status {run.returncode}\n{run.stdout}{run.stderr}")
        stored = len(os.listdir(calendar_dir))
        if stored != len(events):
            fail(year, f"khal stored {stored} of {len(events)} events")
        since = f"{year - 1}-11-01"
        # khal lists up to the day after its last date, which python cannot pass in 9999.
        until = f"{year + 1}-02-01" if year < 9999 else "9999-12-30"
        run = subprocess.run(["khal", "-c", config, "list", "--once", "--day-format", "",
                              "--format", "{uid}\t{start-date}\t{end-date}\t{title}",
                              since, until], env=env, capture_output=True, text=True,
                             check=False)
        if run.returncode != 0 or run.stderr:
            fail(year, f"khal list: status {run.returncode}\n{run.stderr}")
        listed = {}
        for line in run.stdout.splitlines():
            if not line:
                continue
            uid, start, end, title = line.split("\t")
            listed[uid] = (datetime.date.fromisoformat(start), datetime.date.fromisoformat(end),
                           title)
        if listed != events:
            missing = sorted(set(events) ^ set(listed))
            fail(year, f"khal lists other events than the file holds: {missing[:5]}")


def main():
    program = sys.argv[1]
    for year in (int(y) for y in sys.argv[2:]):
        run = subprocess.run([program, "--ics", str(year)], capture_output=True, check=False)
        if run.returncode != 0 or run.stderr:
            fail(year, f"status {run.returncode}: {run.stderr!r}")
        check_lines(year, run.stdout)
        events = read_events(year, run.stdout)
        check_contents(year, events)
        with tempfile.NamedTemporaryFile(suffix=".ics") as f:
            f.write(run.stdout)
            f.flush()
            import_into_khal(year, f.name, events)
        print(f"{year}: {len(events)} events read back and imported")


if __name__ == "__main__":
    main()
