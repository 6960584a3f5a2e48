// How long the programs take to reach their frame, beside a bare Qt main
// window (startup_bare: a menu bar, an MDI area and a status bar, nothing
// read), measured side by side.  Each round starts vistra and vodu on a
// demo data folder (made by newdata --demo, nobody logs in) started before,
// then each on a folder newdata has just made, its first start, and the bare
// window between every two, each as a new process, so that the load of a
// shared machine lands on all alike.  The probe loaded into each (startup_probe) reports the time from
// its launch to the first turn of its event loop with its main window shown;
// the medians and their ratio are printed.  The probe then closes the
// program as its user would (the close-down is not timed), so each start
// finds its folders as a start after a normal close does: no rows of dead
// sessions and open files, the stores' logs folded back into them.  (Ended
// at once, every start left its rows for all the later ones to read.)
// Each start gets a runtime folder of its own all the same, so that a start
// that failed to close leaves the next one no lock against a second copy.
// That folder is made where a desktop session keeps its runtime folder, in
// memory (inside the session's own when there is one, else /dev/shm): on
// disk, the flush of the lock file written at each start would be a disk
// write no user's start makes.  The work folder (KOLVERA) is the demo's own
// as well: the user's is shared with every program and test run on the
// machine, and the rows that those ended without their close-down leave
// there are read by each open of a work file.  BENCH_REPS sets the rounds;
// BENCH_PROGRAM starts another build's vistra instead.  A first start's
// folder is made outside what is timed.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Where each start's runtime folder is made: in the session's runtime folder
// when there is one, else in shared memory, else the temporary folder.
QString runtimeParent() {
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!session.isEmpty() && QFileInfo(session).isDir()) return session;
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir()) return QStringLiteral("/dev/shm");
    return QDir::tempPath();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One start: the milliseconds the probe reported, or a negative value.
double start(const QString& program, const QString& workingDir, const QString& workFolder) {
    QProcess p;
    p.setProgram(program);
    p.setWorkingDirectory(workingDir);
    auto env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PROBE_PATH));
    QTemporaryDir runtime(runtimeParent() + QStringLiteral("/startup_bench-XXXXXX"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("KOLVERA"), workFolder);
    env.insert(QStringLiteral("STARTUP_BENCH_LAUNCH"), QString::number(nowNs()));
    p.setProcessEnvironment(env);
    p.start();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "%s did not reach its window\n", qPrintable(program));
        return -1;
    }
    bool ok = false;
    const double ms = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    if (!ok) std::fprintf(stderr, "%s did not report: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return ok ? ms : -1;
}

// A new demo folder in `under`, made by newdata: false when it failed.
bool makeDemo(const QString& under) {
    QProcess make;
    make.start(QStringLiteral(NEWDATA_PATH), {QStringLiteral("--demo"), under});
    if (!make.waitForFinished(300000) || make.exitCode() != 0) {
        std::fprintf(stderr, "newdata failed: %s\n", make.readAllStandardError().constData());
        return false;
    }
    return true;
}

// One program's start: its program file and its working folder's name in
// a data folder; the folder it starts on, made again for each start when
// `fresh`; the milliseconds of each round.
struct Case {
    const char* name;
    QString program, working;
    bool fresh;
    std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!makeDemo(dir.path())) return 1;
    QString vistra = qEnvironmentVariable("BENCH_PROGRAM");
    if (vistra.isEmpty()) vistra = QStringLiteral(VISTRA_PATH);
    const QString vodu = QStringLiteral(VODU_PATH);
    const QString bare = QStringLiteral(BARE_PATH);
    const QString root = dir.path();
    auto working = [](const QString& folder, const QString& program) { return QDir(folder).filePath(program); };
    auto work = [](const QString& folder) { return QDir(folder).filePath(QStringLiteral("darbas")) + QLatin1Char('/'); };
    std::vector<Case> cases = {
        {"vistra, demo folder", vistra, QStringLiteral("vistra"), false, {}},
        {"vodu, demo folder", vodu, QStringLiteral("vodu"), false, {}},
        {"vistra, first start", vistra, QStringLiteral("vistra"), true, {}},
        {"vodu, first start", vodu, QStringLiteral("vodu"), true, {}},
    };
    const int n = qEnvironmentVariableIntValue("BENCH_REPS") > 0 ? qEnvironmentVariableIntValue("BENCH_REPS") : 9;
    std::vector<double> plain;
    // The first start of each brings the files into the cache (and makes
    // the demo folder's first start); not counted.
    for (const Case& c : cases)
        if (!c.fresh && start(c.program, working(root, c.working), work(root)) < 0) return 1;
    if (start(bare, working(root, QStringLiteral("vistra")), work(root)) < 0) return 1;
    for (int i = 0; i < n; ++i) {
        for (Case& c : cases) {
            QTemporaryDir made;
            const QString folder = c.fresh ? made.path() : root;
            if (c.fresh && !makeDemo(folder)) return 1;
            const double a = start(c.program, working(folder, c.working), work(folder));
            const double b = start(bare, working(root, QStringLiteral("vistra")), work(root));
            if (a < 0 || b < 0) return 1;
            c.ms.push_back(a);
            plain.push_back(b);
        }
    }
    const double b = median(plain);
    std::printf("%-32s %10s %8s\n", "start-up to the frame", "median ms", "ratio");
    for (const Case& c : cases) {
        const double a = median(c.ms);
        std::printf("%-32s %10.1f %8.2f\n", c.name, a, b > 0 ? a / b : 0.0);
    }
    std::printf("%-32s %10.1f\n", "bare Qt main window", b);
    std::printf("over %d rounds (goal: 1.5 times the bare window)\n", n);
    return 0;
}
