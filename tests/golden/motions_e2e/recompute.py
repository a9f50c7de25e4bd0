#!/usr/bin/env python3
"""A second computation of the lunar event files (VOC) and the planner
transit files (PLN) of a motions run from its daily place files (LOC) and
the subject records, written apart from the C++ code, to review the golden
files of the end-to-end test after they are made again:

  python3 tests/golden/motions_e2e/recompute.py tests/golden/motions_e2e \
      tests/data/samples MARY JOHN

It prints, for every file, the number of lines and of lines that differ.
"""
import math, struct, sys, os

SIGNS = "ATGMLVBWSCQPA"
PHASES = "0)@("

def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]

def lines_of(path):
    with open(path, 'rb') as f:
        data = f.read()
    assert data.endswith(b'\r\n'), path
    return data[:-2].split(b'\r\n')

def next_date(d):
    import datetime
    y, m, dd = 1900 + int(d[:2]), int(d[2:4]), int(d[4:6])
    t = datetime.date(y, m, dd) + datetime.timedelta(days=1)
    return "%02d%02d%02d" % (t.year - 1900, t.month, t.day)

def tt(minutes):
    return ("0000" + str(int(minutes)))[-4:]

# ---------------- clock changes
# The clock changes at 2 AM: the midnight that starts a date keeps the
# daylight state of the day before, so the first day of daylight time lasts
# 1380 minutes and its end date 1500. Minutes are computed on the 1440 scale
# of every day and written as the clock reads them.
HERE = os.path.dirname(os.path.abspath(__file__))

def daylight_records(name, records_dir):
    for folder in (records_dir, os.path.join(HERE, "..", "..", "..", "data")):
        path = os.path.join(folder, name + ".DAT")
        if os.path.exists(path):
            break
    out = []
    for line in lines_of(path):
        line = line.decode('latin-1')
        if ',' not in line: continue
        date, text = line.split(',', 1)
        date = date.strip()
        if len(date) < 4 or "DAYLIGHT" not in text.upper() or date[2:4] == "07": continue
        out.append((date, date[2:4] < "07"))
    return out

def prev_date(d):
    import datetime
    t = datetime.date(1900 + int(d[:2]), int(d[2:4]), int(d[4:6])) - datetime.timedelta(days=1)
    return "%02d%02d%02d" % (t.year % 100, t.month, t.day)

def daylight_on(d, recs):
    before = [r for r in recs if r[0] <= d]
    if before: return max(before)[1]
    after = [r for r in recs if r[0] > d]
    if after: return not min(after)[1]
    return False

def day_length(d, recs):
    at_start, at_end = daylight_on(prev_date(d), recs), daylight_on(d, recs)
    return 1440 + 60 * (int(at_start) - int(at_end))

def clock(m, length):
    if length == 1440 or m < 0 or m > 1440: return m
    e = m * length // 1440
    if e < 120: return e
    return e + 60 if length < 1440 else e - 60

def clock_line(line, recs):
    f = line.split(',')
    length = day_length(f[0], recs) if f[0] != "991299" else 1440
    if length == 1440: return line
    for k in (1, 2, 3):
        if len(f[k]) == 4 and f[k].isdigit(): f[k] = tt(clock(int(f[k]), length))
    return ','.join(f)

def read_loc(path):
    L = [l.decode() for l in lines_of(path)]
    header, body = L[:7], L[7:]
    assert len(body) % 101 == 0
    recs = []
    for i in range(0, len(body), 101):
        r = body[i:i + 101]
        v = [f32(float(x)) for x in r[1:]]
        rec = {'st': float(r[0]), 'moon': v[0:49]}
        names = ['sun', 'mercury', 'venus']
        for j, n in enumerate(names):
            rec[n] = v[49 + 9 * j:49 + 9 * j + 9]
        slow = ['mars', 'jupiter', 'saturn', 'uranus', 'neptune', 'pluto']
        for j, n in enumerate(slow):
            rec[n] = v[76 + 4 * j:76 + 4 * j + 4]
        recs.append(rec)
    return header, recs

BODIES = ['sun', 'mercury', 'venus', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune', 'pluto']

class Voc:
    def __init__(self, start):
        self.out = []
        self.I = "0000"; self.idate = None; self.letter = 'A'
        self.A = (start, "-001"); self.B = (start, "-001")
        self.queue = []; self.merc = False; self.day = start

    def flush(self, d):
        while self.queue and self.queue[0][:6] <= d:
            self.out.append(self.queue.pop(0))

    def note(self, d, t):
        k = d + t
        if self.I == "0000":
            if k > self.A[0] + self.A[1]: self.A = (d, t)
            elif k > self.B[0] + self.B[1]: self.B = (d, t)
        elif t > self.I:
            if k > self.B[0] + self.B[1]: self.B = (d, t)
        else:
            if k > self.A[0] + self.A[1]: self.A = (d, t)

    def add_day(self, date, rec):
        self.day = date
        M0, M48 = rec['moon'][0], rec['moon'][-1]
        Ms = M0; Me = M48 + 360 if M48 < Ms else M48; dM = Me - Ms
        # ingress
        self.I = "0000"
        F = Me - (round(Me) // 30) * 30
        if F < dM:
            k = round(Me) // 30  # the sign that ends at the boundary passed
            I = tt(math.floor((dM - F) * 1440 / dM))
            if I <= "1440":
                self.I = I; self.idate = date; self.letter = SIGNS[k - 1]
        # aspects
        for b in BODIES:
            first, last = rec[b][0], rec[b][-1]
            Bs, Be = abs(first), abs(last)
            if Bs > Be and first >= 0 and last >= 0: Be += 360
            elif first < 0 and last < 0 and Be - Bs > 180: Be -= 360
            if Bs > Ms: Bs -= Ms; Be -= Me; ahead = 'body'
            else: Bs = Ms - Bs; Be = Me - Be; ahead = 'moon'
            if Bs > 220 or Be > 220:
                Bs = 360 - Bs; Be = 360 - Be; ahead = 'moon' if ahead == 'body' else 'body'
            rev = Bs > Be
            if rev: Bs, Be = Be, Bs
            for A in (0, 60, 90, 120, 180):
                if Bs <= A < Be:
                    m = (A - Bs) * 1440 / (Be - Bs)
                    if rev: m = 1440 - m
                    t = tt(math.floor(m))
                    if b == 'sun':
                        ph = {0: 1, 180: 3}.get(A)
                        if A == 90: ph = 4 if ahead == 'body' else 2
                        if ph:
                            L = round(dM * m / 1440 + Ms)
                            self.queue.append(date + ",0," + t + ",0,L" + PHASES[ph - 1] + SIGNS[L // 30])
                    self.note(date, t)
        mv = rec['mercury'][0]
        if mv < 0:
            self.queue.append(date + ",0,-001,0,MR" + SIGNS[int(abs(mv) / 30)]); self.merc = True
        elif self.merc:
            self.queue.append(date + ",0,-001,0,MD" + SIGNS[int(abs(mv) / 30)]); self.merc = False
        # close day
        if self.I != "0000":
            Ad, At = self.A
            self.flush(Ad)
            if Ad == self.idate:
                self.out.append("%s,%s,0,%s,LV%s" % (Ad, At, self.I, self.letter))
            else:
                self.out.append("%s,%s,0,1441,LV%s" % (Ad, At, self.letter))
                d = next_date(Ad)
                while True:
                    self.flush(d)
                    if d == self.idate:
                        self.out.append("%s,-1,0,%s,LV%s" % (d, self.I, self.letter)); break
                    self.out.append("%s,-1,0,1441,LV%s" % (d, self.letter))
                    d = next_date(d)
            if self.B[1] != "0000":
                self.A = self.B; self.B = (self.day, "0000")

def voc_of(loc_path, records_dir):
    header, recs = read_loc(loc_path)
    days = daylight_records(header[0], records_dir)
    start = header[3]
    v = Voc(start)
    d = start
    for r in recs:
        v.add_day(d, r)
        d = next_date(d)
    v.flush(d)
    v.out.append("991299,0,0,0,0")
    return [clock_line(l, days) for l in v.out]

# ---------------- texts
PHASE_TEXTS = [
    "NewMoon.ThisBeginsANewCycle.ProjectsBegunNowReflectSoberReasoning.BeginNewTasksNowForFavorableResults",
    "QuarterMoonAfterNewMoon.ProblemsMayRemainFromThePreviousCycle.AcceptFeedbackAndAdjustPlans.",
    "FullMoon.ProjectsAndPlansBegunAtNewMoonAreMadePublic.PlansMayBeFulfilledOrThwarted.ConsolidateActions",
    "QuarterMoonAfterFullMoon.ATimeForWithdrawal.TakeCareOfLooseEndsAndForgottenDetails.GetReadyForNewCycle"]
VOID = {
 'A': ["Others'ScatteredActivitiesMayInterfere", "Others'NeedForIndependenceMayInterfere", "OthersMayDecideToGoTheirOwnWay", "Others'PowerdriveMayInterfere"],
 'T': ["Others'ImpatienceMayConfuseIssue", "Others'ScatteringOfResourcesMayInterfere", "Others'StubbornnessMayPreventAction", "InertiaMayPreventChange"],
 'G': ["DistrustMayPreventCommunication", "ConfusionMayPreventChoices", "ShortsightednessMayDenyContacts", "TooManyOptionsMayPreventGoodChoices"],
 'M': ["Others'DesireForControlMayPreventAction", "MoodinessMayConfuseOptions", "NeedForSecurityMayLimitOptions", "ConfusionMayPreventChoice"],
 'L': ["ImpetuousnessMayPreventConstructiveAction", "EgotismMayCloudIssues", "IndependenceMayPreventAction", "FirstImpressionShouldBeDouble-checked"],
 'V': ["MaterialConfusionMayCauseProblems", "Self-sacrificeMayInviteProblems", "NitpickingMayPreventGoodChoices", "ConfusionMayTriggerIneptitude"],
 'B': ["WithdrawalMayHaltActivity", "SocialNicetiesMayInterfere", "VacillationMayPreventChoices", "PoorSelf-imageMayCauseProblems"],
 'W': ["ParanoiaMayHaltActivity", "NeedToControlMayInterfere", "BackgroundActivitiesMayVoidOvertActions", "StubbornnessMayWasteTime"],
 'S': ["ImpracticalGoalsMayHinder", "ScatteredResourcesMaySlowActivities", "JumpingToConclusionsMayInterfere", "IndependenceMayCauseProblems"],
 'C': ["InsecuritiesMaySlowChange", "PastCommitmentsMayHinderPresentGoals", "InflexibilitiesMayStopMotion", "PowerplaysMayStopThingsBeforeTheyStart"],
 'Q': ["ManipulationsMayConfuseIssues", "ShortsightednessMayTriggerUnexpectedProblems", "UnreliabilityMayVoidProjects", "GroupsMayConfuseProcess"],
 'P': ["SelfdestructiveBehaviorMayVoidProject", "ConfusionMayComplicateActivities", "BrainstormingMayNotBeEnough", "IdealsMayInterfereWithThePractical"]}
CLOSING = ".AllowForConfusion.ExpectFalseStartsAndPoorDecisions"

def mark(text):
    out = bytearray(text[0].encode())
    for k in range(1, len(text)):
        c = text[k]
        if 'A' <= c <= 'Z':
            out.append(ord(c) + (128 if text[k - 1] == '.' else 160))
        else:
            out.append(ord(c))
    return bytes(out)

rotation = {s: 0 for s in "ATGMLVBWSCQP"}
def void_text(s):
    rotation[s] += 1
    if rotation[s] > 4: rotation[s] = 1
    return mark(VOID[s][rotation[s] - 1]) + mark(CLOSING)

# ---------------- transits
def th(deg):
    return int(round(abs(deg) * 1000))  # python round: halves to even

ROWS = {1: (360000, 0), 2: (60000, 240000), 3: (90000, 180000), 4: (120000, 120000), 5: (180000, 0)}
def norm(x, a, below, above):
    if x < 0: x += 360000
    if a == 1 and x < 180000: x += 360000
    angle, off = ROWS[a]
    if angle - below < x < angle + above: return x
    if off and angle + off - below < x < angle + off + above: return x - off
    return 0
wide = lambda x, a: norm(x, a, 10000, 9000)
narrow = lambda x, a: norm(x, a, 3000, 3000)

def transit(P, q, step, direct, a):
    S, E = wide(P - q[0], a), wide(P - q[-1], a)
    if S + E == 0: return None
    angle = ROWS[a][0]
    entry, exact_l, exit_l = angle - 1000, angle, angle + 2000
    start = exact = end = 0
    for k in range(1, len(q)):
        lo, hi = narrow(P - q[k - 1], a), narrow(P - q[k], a)
        if lo == 0 or hi == 0: continue
        lo, hi = min(lo, hi), max(lo, hi)
        t = k * step - step // 2
        if lo < entry <= hi: start = t
        if lo < exact_l <= hi: exact = t
        if lo < exit_l <= hi: end = t
    if direct and (((end < exact or exact == 0) and start < end) or (end < start and exact < start)):
        start, end = end, start
    if entry <= S < exit_l: start = -1
    if entry <= E < exit_l: end = 1441
    if start + exact + end == 0: return None
    return start, exact, end

def mt(m):
    return ("" if m < 0 else " ") + str(m)

def pln_of(dirp, records, name):
    nat = [l.decode('latin-1') for l in lines_of(os.path.join(records, name + ".NAT"))]
    opts = "," + nat[1]
    if ",F(R)" in opts: months = 12
    else:
        i = opts.find(",P(")
        pos = "M2Q456789..Y".find(opts[i + 3])
        months = pos + 1 if pos >= 0 else 1
    i = opts.find(",I(")
    u = int(opts[i + 3:i + 7])
    birth_year = int(nat[2][:2])
    code = nat[4]
    cusps = [f32(float(nat[18 + j])) for j in range(6)]
    lons = [f32(float(nat[24 + 2 * j])) for j in range(10)]
    points = [th(x) for x in lons]
    mc = th(cusps[3]) + 180000
    if mc > 360000: mc -= 360000
    points += [mc, th(cusps[0])]
    prec = int(round((u // 100 - birth_year) * 5000 / 360))
    points = [(p + prec) % 360000 for p in points]
    header, recs = read_loc(os.path.join(dirp, code + ".LOC"))
    days = daylight_records(header[0], records)
    voc = [l.decode('latin-1') for l in lines_of(os.path.join(dirp, code + ".VOC"))]
    e = u + months - 1
    if e % 100 > 12: e += 88
    out = []
    d = header[3]; n = 0; vi = 0
    while int(d[:4]) <= e:
        rec = recs[n]; n += 1
        if int(d[:4]) >= u:
            out.append((":" + d).encode())
            while vi < len(voc):
                line = voc[vi]
                if line[:6] > d: break
                vi += 1
                if line[:6] < d: continue
                codef = line.split(',')[4]
                text = b""
                if codef[0] == 'L':
                    if codef[1] == 'V': text = void_text(codef[2])
                    else: text = mark(PHASE_TEXTS[PHASES.find(codef[1])])
                out.append(line[7:].encode() + text)
            bodies = [('l', rec['moon'], 30, True)]
            for b, letter in zip(BODIES, "rmvwjsunp"):
                step = 180 if b in ('sun', 'mercury', 'venus') else 480
                bodies.append((letter, rec[b], step, rec[b][0] >= 0))
            for pi, P in enumerate(points):
                for letter, vals, step, direct in bodies:
                    q = [th(v) for v in vals]
                    for a in range(1, 6):
                        r = transit(P, q, step, direct, a)
                        if r:
                            length = day_length(d, days)
                            r = [clock(m, length) for m in r]
                            out.append(("%s,%s,%s,%s%s%s" % (mt(r[0]), mt(r[1]), mt(r[2]), letter, "cxsto"[a - 1], "rlmvwjsunpha"[pi])).encode())
        d = next_date(d)
    return out

def compare(label, mine, path):
    theirs = lines_of(path)
    bad = 0
    for i in range(max(len(mine), len(theirs))):
        a = mine[i] if i < len(mine) else None
        b = theirs[i] if i < len(theirs) else None
        if a != b:
            print(label, "line", i + 1, "expected", a, "got", b); bad += 1
            if bad > 10: break
    print(label, "lines", len(theirs), "differences", bad)

if __name__ == '__main__':
    dirp, records, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    codes = []
    for name in names:
        code = lines_of(os.path.join(records, name + ".NAT"))[4].decode()
        if code not in codes: codes.append(code)
    for code in codes:
        compare(code + ".VOC", [l.encode() for l in voc_of(os.path.join(dirp, code + ".LOC"), records)], os.path.join(dirp, code + ".VOC"))
    for name in names:
        compare(name + ".PLN", pln_of(dirp, records, name), os.path.join(dirp, name + ".PLN"))
