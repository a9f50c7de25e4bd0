#!/usr/bin/env python3
"""Writes the shipped holidays file HOLIDAYS.DAT for the years 1900 to 2099.

Usage: python3 tools/holidays/make_holidays.py [output path]
       (default output: data/HOLIDAYS.DAT beside this tools folder)

Each record is "date,description" ended by CR LF, in ascending date order;
the date is YYMMDD for the years 1900 to 1999 and YYYYMMDD from 2000 on, the
two forms every reader of the suite takes.
The file holds the United States federal holidays as the law stood in each
year, and the start and end of daylight saving time in the years when it was
kept nationwide.  The programs take a record whose description contains the
word DAYLIGHT as a daylight date: one in a month before July is a start, one
in a month after July an end.  No other description may contain that word.

Holiday texts are shown on the day pages in at most 42 characters, and a "/"
would split a text into two names, so the descriptions stay short and hold no
"/" (nor a comma, to keep the date the only comma-delimited item).
"""

import calendar
import datetime
import pathlib
import sys

FIRST_YEAR = 1900
LAST_YEAR = 2099

MONDAY = calendar.MONDAY
THURSDAY = calendar.THURSDAY
SUNDAY = calendar.SUNDAY


def nth_weekday(year, month, weekday, n):
    """The n-th given weekday of the month (n = 1 for the first)."""
    first = datetime.date(year, month, 1)
    offset = (weekday - first.weekday()) % 7
    return first + datetime.timedelta(days=offset + 7 * (n - 1))


def last_weekday(year, month, weekday):
    """The last given weekday of the month."""
    days_in_month = calendar.monthrange(year, month)[1]
    last = datetime.date(year, month, days_in_month)
    offset = (last.weekday() - weekday) % 7
    return last - datetime.timedelta(days=offset)


# ---------------------------------------------------------------- holidays
#
# Each rule gives (date, description) for a year, or None when the holiday
# did not exist in that year.  The Uniform Monday Holiday Act moved four
# holidays to Mondays from 1971; Veterans Day went back to November 11 in
# 1978.


def new_years_day(year):
    return datetime.date(year, 1, 1), "New Year's Day"


def king_day(year):
    if year < 1986:
        return None
    return nth_weekday(year, 1, MONDAY, 3), "Martin Luther King Jr. Day"


def washingtons_birthday(year):
    if year <= 1970:
        return datetime.date(year, 2, 22), "Washington's Birthday"
    return nth_weekday(year, 2, MONDAY, 3), "Washington's Birthday"


def memorial_day(year):
    if year <= 1966:
        return datetime.date(year, 5, 30), "Memorial Day (Decoration Day)"
    if year <= 1970:
        return datetime.date(year, 5, 30), "Memorial Day"
    return last_weekday(year, 5, MONDAY), "Memorial Day"


def juneteenth(year):
    # A federal holiday since 17 June 2021.
    if year < 2021:
        return None
    return datetime.date(year, 6, 19), "Juneteenth National Independence Day"


def independence_day(year):
    return datetime.date(year, 7, 4), "Independence Day"


def labor_day(year):
    # A federal holiday since 1894, so in every year of the file.
    return nth_weekday(year, 9, MONDAY, 1), "Labor Day"


def columbus_day(year):
    if year < 1937:
        return None
    if year <= 1970:
        return datetime.date(year, 10, 12), "Columbus Day"
    return nth_weekday(year, 10, MONDAY, 2), "Columbus Day"


def veterans_day(year):
    if year < 1938:
        return None
    if year <= 1953:
        return datetime.date(year, 11, 11), "Armistice Day"
    if 1971 <= year <= 1977:
        return nth_weekday(year, 10, MONDAY, 4), "Veterans Day"
    return datetime.date(year, 11, 11), "Veterans Day"


def thanksgiving_day(year):
    # Proclaimed for the last Thursday of November until 1938; in 1939 to
    # 1941 the proclamation named the next-to-last Thursday instead; the
    # fourth Thursday is fixed by law from 1942.
    if year <= 1938:
        day = last_weekday(year, 11, THURSDAY)
    elif year <= 1941:
        day = last_weekday(year, 11, THURSDAY) - datetime.timedelta(days=7)
    else:
        day = nth_weekday(year, 11, THURSDAY, 4)
    return day, "Thanksgiving Day"


def christmas_day(year):
    return datetime.date(year, 12, 25), "Christmas Day"


HOLIDAY_RULES = (
    new_years_day,
    king_day,
    washingtons_birthday,
    memorial_day,
    juneteenth,
    independence_day,
    labor_day,
    columbus_day,
    veterans_day,
    thanksgiving_day,
    christmas_day,
)

# ---------------------------------------------------------- daylight time

DAYLIGHT_BEGINS = "Daylight saving time begins"
DAYLIGHT_ENDS = "Daylight saving time ends"

# War Time ran without a break from 1942-02-09 to 1945-09-30.  The file gives
# it as one daylight period: a start record on 1942-02-09 (a February date,
# so the programs read it as a start) and an end record on 1945-09-30 (a
# September date, read as an end), with no daylight records for 1943 and
# 1944.  A planner starting in 1942 then finds this start and end and is in
# daylight time from February 9 on; one starting in 1943, 1944 or 1945 finds
# the 1945 end first and the next start after it (1967), which the programs
# take as a daylight period spanning the turn of the year, so every day up to
# 1945-09-29 is daylight time.  A record for 1943 or 1944 would be dated in
# some month and so read as a start or an end, breaking the period in two.
WAR_TIME_BEGINS = "War Time begins (daylight time all year)"
WAR_TIME_ENDS = "War Time ends (daylight time ends)"


def last_sunday_of_april_to_october(year):
    return last_weekday(year, 4, SUNDAY), last_weekday(year, 10, SUNDAY)


def daylight_records(year):
    """The daylight start and end records of the year, as the law set them."""
    if year in (1918, 1919):
        begins, ends = last_weekday(year, 3, SUNDAY), last_weekday(year, 10, SUNDAY)
    elif year == 1942:
        return [(datetime.date(1942, 2, 9), WAR_TIME_BEGINS)]
    elif year == 1945:
        return [(datetime.date(1945, 9, 30), WAR_TIME_ENDS)]
    elif 1967 <= year <= 1973 or 1976 <= year <= 1986:
        begins, ends = last_sunday_of_april_to_october(year)
    elif year == 1974:
        # Emergency year-round daylight time, begun in January.
        begins, ends = datetime.date(1974, 1, 6), datetime.date(1974, 10, 27)
    elif year == 1975:
        begins, ends = datetime.date(1975, 2, 23), datetime.date(1975, 10, 26)
    elif 1987 <= year <= 2006:
        begins, ends = nth_weekday(year, 4, SUNDAY, 1), last_weekday(year, 10, SUNDAY)
    elif year >= 2007:
        # The Energy Policy Act of 2005, in force from 2007.
        begins, ends = nth_weekday(year, 3, SUNDAY, 2), nth_weekday(year, 11, SUNDAY, 1)
    else:
        return []
    return [(begins, DAYLIGHT_BEGINS), (ends, DAYLIGHT_ENDS)]


# ------------------------------------------------------------------ output


def records_of_year(year):
    records = [rule(year) for rule in HOLIDAY_RULES]
    records = [record for record in records if record is not None]
    records += daylight_records(year)
    return sorted(records)


def date_text(day):
    """The stored form of a date: six digits in the 1900s, else eight."""
    return f"{day:%y%m%d}" if 1900 <= day.year <= 1999 else f"{day:%Y%m%d}"


# Dates the law fixes, checked against the rules above: the daylight
# periods before and after the change of 2007, and the first Juneteenth.
KNOWN_DATES = (
    (datetime.date(1991, 4, 7), DAYLIGHT_BEGINS),
    (datetime.date(1991, 10, 27), DAYLIGHT_ENDS),
    (datetime.date(2006, 4, 2), DAYLIGHT_BEGINS),
    (datetime.date(2006, 10, 29), DAYLIGHT_ENDS),
    (datetime.date(2007, 3, 11), DAYLIGHT_BEGINS),
    (datetime.date(2007, 11, 4), DAYLIGHT_ENDS),
    (datetime.date(2021, 3, 14), DAYLIGHT_BEGINS),
    (datetime.date(2021, 6, 19), "Juneteenth National Independence Day"),
    (datetime.date(2021, 11, 7), DAYLIGHT_ENDS),
)


def check_records(records):
    """Stops with a message when a record would mislead the programs."""
    for (day, text), (next_day, _) in zip(records, records[1:]):
        if next_day <= day:
            sys.exit(f"two records on {day} or out of order: {text}")
    for day, text in records:
        is_daylight = "DAYLIGHT" in text.upper()
        if is_daylight and day.month == 7:
            sys.exit(f"a daylight record in July is never read: {day}")
        if len(text) > 42 or "/" in text or "," in text:
            sys.exit(f"description unfit for the day pages: {text}")
        if is_daylight != (text in (DAYLIGHT_BEGINS, DAYLIGHT_ENDS,
                                    WAR_TIME_BEGINS, WAR_TIME_ENDS)):
            sys.exit(f"holiday text mentions daylight time: {text}")
    for known in KNOWN_DATES:
        if known not in records:
            sys.exit(f"missing the record of {known[0]}: {known[1]}")
    if any(text == "Juneteenth National Independence Day" and day.year < 2021 for day, text in records):
        sys.exit("Juneteenth before 2021")


def main():
    default = pathlib.Path(__file__).resolve().parents[2] / "data" / "HOLIDAYS.DAT"
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    records = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        records += records_of_year(year)
    check_records(records)
    lines = [f"{date_text(day)},{text}\r\n" for day, text in records]
    output.write_bytes("".join(lines).encode("ascii"))
    print(f"{output}: {len(lines)} records")


if __name__ == "__main__":
    main()
