/*
 * Runs a private CUPS scheduler for the printing tests. writeConfiguration builds a temporary
 * directory holding the config files and the etc, spool, cache, state and log folders. start
 * writes that layout and points libcups and child processes at the private socket. It then
 * launches cupsd in the foreground and polls `lpstat -r` until the scheduler answers. Queues are
 * managed by running lpadmin and cupsreject as children, which find the scheduler through
 * CUPS_SERVER; jobs and job attributes are read through libcups in this process. The constructor
 * records CUPS_SERVER, and the destructor stops cupsd and restores it. start must succeed before
 * any queue or job call, and every QString result is empty on success and error text otherwise.
 */
#include "tests/printing/CupsTestServer.h"

#include "tests/common/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace quillmoor::test {
namespace {

// CupsTestServerUnavailable checks that this path exists before any test tries to start it.
constexpr char kCupsd[] = "/usr/sbin/cupsd";
// The PPD model handed to lpadmin -m for every queue addPdfQueue makes.
constexpr char kPdfPrinterModel[] = "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd";

// No network listener, no printer sharing or discovery, no authentication:
// the socket lives in a folder only this test knows.
constexpr char kCupsdConf[] = R"(Listen @DIR@/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// writeConfiguration replaces each @DIR@ with the temporary directory's path, so the scheduler's
// config, spool, cache, state and logs all stay under it; FileDevice No refuses file: device URIs.
constexpr char kCupsFilesConf[] = R"(ServerRoot @DIR@/etc
RequestRoot @DIR@/spool
CacheDir @DIR@/cache
StateDir @DIR@/state
AccessLog @DIR@/log/access_log
ErrorLog @DIR@/log/error_log
PageLog @DIR@/log/page_log
FileDevice No
SystemGroup root
)";

// Gives true only if the file opened and every byte was written, so a short write counts as a
// failure.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// For example, lpadmin exiting with 1 yields "lpadmin -d Zeta failed (exit 1): " followed by its
// standard error.
QString Failure(const QString& what, const ProcessResult& result) {
  return what + QStringLiteral(" failed (exit ") + QString::number(result.exitCode) + QStringLiteral("): ") +
         QString::fromUtf8(result.err);
}

}  // namespace

// The folder comes from the passwd entry of the effective user rather than from HOME, so a test
// that swaps HOME does not move it; it is empty when there is no such entry.
QString CupsPdfOutputDir() {
  const passwd* user = getpwuid(geteuid());
  return user ? QDir(QString::fromLocal8Bit(user->pw_dir)).filePath(QStringLiteral("PDF")) : QString();
}

// Root is checked first, then the cupsd binary; an empty result means both conditions hold.
QString CupsTestServerUnavailable() {
  if (geteuid() != 0) return QStringLiteral("the cups-pdf backend and a private cupsd need root");
  if (!QFileInfo::exists(QString::fromLatin1(kCupsd))) return QStringLiteral("cupsd is not installed");
  return {};
}

// qEnvironmentVariableIsSet separates an unset variable from one set to an empty value, which
// qgetenv alone reports the same way; the destructor needs that distinction to restore the
// variable exactly.
CupsTestServer::CupsTestServer() : hadServer_(qEnvironmentVariableIsSet("CUPS_SERVER")) {
  previousServer_ = qgetenv("CUPS_SERVER");
}

// Sends SIGTERM and allows cupsd 10 seconds to exit before killing it; a server that was never
// started is skipped.
CupsTestServer::~CupsTestServer() {
  if (cupsd_.state() != QProcess::NotRunning) {
    cupsd_.terminate();  // SIGTERM to the pid we started
    if (!cupsd_.waitForFinished(10000)) {
      cupsd_.kill();
      cupsd_.waitForFinished();
    }
  }
  // Restores CUPS_SERVER for children, then cupsSetServer(nullptr) drops the server libcups holds
  // in this process so later tests start from the default.
  if (hadServer_) qputenv("CUPS_SERVER", previousServer_);
  else qunsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

// This must match the Listen line that kCupsdConf writes into cupsd.conf.
QString CupsTestServer::socketPath() const { return dir_.filePath(QStringLiteral("cups.sock")); }

// Returns empty when the log cannot be opened, for example before start has run.
QString CupsTestServer::errorLog() const {
  QFile log(dir_.filePath(QStringLiteral("log/error_log")));
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QString CupsTestServer::pageLog() const {
  QFile log(dir_.filePath(QStringLiteral("log/page_log")));
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Owner gets rwx while group and others get execute only: lp can traverse to the spool but cannot
// list the directory.
QString CupsTestServer::writeConfiguration() {
  if (!dir_.isValid()) return QStringLiteral("no temporary directory");
  // The filters run as the lp user and must reach the spool below it.
  QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ExeGroup | QFileDevice::ExeOther);
  // mkpath creates the five folders that kCupsFilesConf names.
  for (const char* sub : {"etc", "spool", "cache", "state", "log"}) QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
  const QByteArray dir = dir_.path().toUtf8();
  if (!WriteFile(dir_.filePath(QStringLiteral("cupsd.conf")), QByteArray(kCupsdConf).replace("@DIR@", dir)) ||
      !WriteFile(dir_.filePath(QStringLiteral("cups-files.conf")), QByteArray(kCupsFilesConf).replace("@DIR@", dir)))
    return QStringLiteral("cannot write the scheduler's configuration");
  return {};
}

// The environment variable reaches child processes such as lpstat and lpadmin; cupsSetServer
// covers this process.
void CupsTestServer::pointClientsHere() {
  qputenv("CUPS_SERVER", socketPath().toUtf8());
  cupsSetServer(socketPath().toUtf8().constData());  // libcups may have read the old one already
}

// Order matters: the configuration must exist and clients must be pointed here before cupsd starts
// and lpstat polls it.
QString CupsTestServer::start() {
  if (QString error = writeConfiguration(); !error.isEmpty()) return error;
  pointClientsHere();
  // What it has to say goes to its error_log.
  cupsd_.setStandardOutputFile(QProcess::nullDevice());
  cupsd_.setStandardErrorFile(QProcess::nullDevice());
  // -f keeps cupsd in the foreground, so the pid QProcess holds is the scheduler itself and the
  // destructor can stop it; -c and -s name the two files written above.
  cupsd_.start(QString::fromLatin1(kCupsd), {QStringLiteral("-f"), QStringLiteral("-c"),
                                              dir_.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                                              dir_.filePath(QStringLiteral("cups-files.conf"))});
  if (!cupsd_.waitForStarted(5000)) return QStringLiteral("cupsd did not start");
  // Polls every 50 ms for up to 15 seconds and stops early if cupsd exits; on failure the error
  // log is appended to the message.
  const QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired() && cupsd_.state() == QProcess::Running) {
    if (runProcess(QStringLiteral("lpstat"), {QStringLiteral("-r")}).out.contains("scheduler is running")) return {};
    QThread::msleep(50);
  }
  return QStringLiteral("the scheduler never answered: ") + errorLog();
}

// -E enables the queue and lets it accept jobs; cups-pdf:/ is the device the backend writes
// through.
QString CupsTestServer::addPdfQueue(const QString& name) {
  const ProcessResult result =
      runProcess(QStringLiteral("lpadmin"),
                 {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                  QStringLiteral("-m"), QString::fromLatin1(kPdfPrinterModel),
                  // Ghostscript's PostScript conversion turns pages that carry a
                  // transparency group (as cairo's do) into one picture; poppler's
                  // cairo renderer keeps text and lines.
                  QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")});
  return result.exitCode == 0 ? QString() : Failure(QStringLiteral("lpadmin -p ") + name, result);
}

QString CupsTestServer::setDefaultQueue(const QString& name) {
  const ProcessResult result = runProcess(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
  return result.exitCode == 0 ? QString() : Failure(QStringLiteral("lpadmin -d ") + name, result);
}

// After this, the queue still exists but refuses new jobs.
QString CupsTestServer::rejectJobs(const QString& name) {
  const ProcessResult result = runProcess(QStringLiteral("cupsreject"), {name});
  return result.exitCode == 0 ? QString() : Failure(QStringLiteral("cupsreject ") + name, result);
}

// Sends an IPP Get-Job-Attributes request for the job's URI on the default connection, which is
// this server's socket because of CUPS_SERVER and cupsSetServer.
QString CupsTestServer::jobAttribute(int id, const char* name) const {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees the request
  QString value;
  // IPP_TAG_ZERO matches the attribute whatever its value tag, and a failed request leaves value
  // empty.
  if (ipp_attribute_t* attribute = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
    // ippAttributeString truncates to this buffer, so a value longer than 255 bytes comes back cut
    // short.
    char text[256];
    ippAttributeString(attribute, text, sizeof text);
    value = QString::fromUtf8(text);
  }
  ippDelete(response);
  return value;
}

std::vector<CupsJob> CupsTestServer::jobs() const {
  cups_job_t* list = nullptr;
  // A null queue name covers all queues, 0 means not only this user's jobs, and CUPS_WHICHJOBS_ALL
  // includes completed jobs.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
  std::vector<CupsJob> result;
  for (int i = 0; i < count; ++i) result.push_back({list[i].id, QString::fromUtf8(list[i].title), list[i].state});
  cupsFreeJobs(count, list);
  return result;
}

// Polls every 100 ms; returns false on timeout, including when job `id` never appears.
bool CupsTestServer::waitUntilFinished(int id, int timeoutMs) const {
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    for (const CupsJob& job : jobs())
      if (job.id == id && job.state >= IPP_JSTATE_CANCELED) return true;
    QThread::msleep(100);
  }
  return false;
}

}  // namespace quillmoor::test
